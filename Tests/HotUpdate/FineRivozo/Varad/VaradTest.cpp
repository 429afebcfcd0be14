/*
 * Implements the shared fixture of the corridor tests. The accessors search the running scene at
 * each call and keep no pointers, so they stay usable after a scene change but need a scene that
 * holds the controller and the craft. Quiet and the object helpers build on them.
 */
#include "Tests/HotUpdate/FineRivozo/Varad/VaradTest.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BoxCollider.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/Varad/OQVGlobalObjectMover.h"
#include "HotUpdate/FineRivozo/Varad/OQVHelperController.h"
#include "HotUpdate/FineRivozo/Varad/VaradScenes.h"
#include "Scripts/Tools/UtilityTool.h"

namespace Lumora::Testing {

using Ostrovane::OQVGameController;

VaradTest::VaradTest() : SceneTest({.Physics3D = true, .Register = RegisterVaradScenes}) {}

OQVGameController& VaradTest::Game() {
    auto* game = Engine::FindObjectOfType<OQVGameController>();
    EXPECT_NE(game, nullptr);
    return *game;
}

Ostrovane::OQVPlayerManager& VaradTest::Craft() {
    auto* craft = Engine::FindObjectOfType<Ostrovane::OQVPlayerManager>();
    EXPECT_NE(craft, nullptr);
    return *craft;
}

Ostrovane::OQVHelperController& VaradTest::Helper() {
    return *Game().GetComponent<Ostrovane::OQVHelperController>();
}

std::string VaradTest::Active() {
    return UtilityTool::ScenesUtility::GetActiveScene();
}

// This acts on the controller of the current scene, so it has to follow each Enter.
void VaradTest::Quiet() {
    Game().createDoor = false;
    Game().createLaser = false;
    Game().createVisualLayer = false;
    Helper().SetEnabled(false);
}

Engine::GameObject* VaradTest::PutOnCraft(const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    // The position is copied once, and the object does not follow a craft that moves later.
    go->GetTransform()->SetPosition(Craft().GetTransform()->Position());
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.5f, 0.5f, 0.5f});
    return go;
}

std::vector<Engine::GameObject*> VaradTest::Copies(const std::string& name) {
    std::vector<Engine::GameObject*> copies;
    for (const Ostrovane::OQVGlobalObjectMover* mover : Engine::FindObjectsOfType<Ostrovane::OQVGlobalObjectMover>()) {
        Engine::GameObject* go = mover->GetGameObject();
        // A destroyed object can still be found until its removal is carried out, so those already
        // marked are left out of the count. The name must match in full, which keeps "Laser" from
        // matching longer names.
        if (go->Name() == name + "(Clone)" && !go->IsDestroyPending()) copies.push_back(go);
    }
    return copies;
}

Engine::Color VaradTest::ColourOf(const Engine::GameObject* go) {
    return go->GetComponent<Engine::MeshRenderer>()->SharedMaterial()->Color();
}

float VaradTest::Alpha() {
    return ColourOf(Craft().GetGameObject()).a;
}

bool IsRedOr(Engine::Color c, Engine::Color second) {
    return c == ArcadeColors::Red || c == second;
}

}  // namespace Lumora::Testing
