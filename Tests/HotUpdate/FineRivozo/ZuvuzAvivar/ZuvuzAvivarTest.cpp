/*
 * Helpers for playing the game's scenes in a test: they find the live manager and flyer, count
 * obstacles, and drop trigger objects onto the flyer. Found objects are not cached, so a lookup
 * still fits after a scene reload, but a scene that holds the object must be loaded first.
 */
#include "Tests/HotUpdate/FineRivozo/ZuvuzAvivar/ZuvuzAvivarTest.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "HotUpdate/FineRivozo/ZuvuzAvivar/RorozaRarudMovement.h"
#include "HotUpdate/FineRivozo/ZuvuzAvivar/ZuvuzAvivarScenes.h"
#include "Scripts/Tools/UtilityTool.h"

namespace Lumora::Testing {

ZuvuzAvivarTest::ZuvuzAvivarTest() : SceneTest({.Physics2D = true, .Register = RegisterZuvuzAvivarScenes}) {}

RorozaRarudGameManager& ZuvuzAvivarTest::Game() {
    auto* game = Engine::FindObjectOfType<RorozaRarudGameManager>();
    EXPECT_NE(game, nullptr);
    return *game;
}

RorozaRarudPlayerControl& ZuvuzAvivarTest::Flyer() {
    auto* flyer = Engine::FindObjectOfType<RorozaRarudPlayerControl>();
    EXPECT_NE(flyer, nullptr);
    return *flyer;
}

Engine::Rigidbody2D& ZuvuzAvivarTest::Body() {
    return *Flyer().rb.Get();
}

std::string ZuvuzAvivarTest::Active() {
    return UtilityTool::ScenesUtility::GetActiveScene();
}

int ZuvuzAvivarTest::ObstaclesInPlay() {
    int n = 0;
    for (const RorozaRarudMovement* m : Engine::FindObjectsOfType<RorozaRarudMovement>()) {
        // The tag check adds 1 or 0, so three movers of which two are tagged "Finish" give 2.
        n += m->CompareTag("Finish");
    }
    return n;
}

Engine::GameObject* ZuvuzAvivarTest::PutOnFlyer(const std::string& name, const std::string& tag) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->SetTag(tag);
    go->GetTransform()->SetPosition(Flyer().GetTransform()->Position());
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({0.5f, 0.5f});
    return go;
}

void ZuvuzAvivarTest::Hover() {
    // Both are needed: with the speed alone zeroed, gravity would build it up again from the next
    // step.
    Body().SetGravityScale(0.0f);
    Body().SetVelocity({0.0f, 0.0f});
}

}  // namespace Lumora::Testing
