/*
 * Gives the flying game's tests their access to the running scene and their ways into a run. The
 * accessors go through the singletons or the services manager, so a scene has to be entered before
 * they are used. EnterAndPlay starts a run by the real button, and PlayUntouchable builds on it.
 */
#include "Tests/HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaTest.h"

#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BoxCollider.h"
#include "Engine/Physics3D/MeshCollider.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaScoreManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaServicesManager.h"

#include <gtest/gtest.h>

namespace Lumora::Testing {

VovIradaTest::VovIradaTest() : SceneTest({.Physics3D = true, .Register = [] { RegisterVovIradaScenes(); }}) {}

// Uses EXPECT because ASSERT needs a void function; a missing instance is thus reported before the
// reference is formed.
VovIradaGameManager& VovIradaTest::Game() {
    VovIradaGameManager* game = VovIradaGameManager::Instance.Get();
    EXPECT_NE(game, nullptr);
    return *game;
}

VovIradaPlayerController& VovIradaTest::Flyer() {
    VovIradaPlayerController* flyer = VovIradaPlayerController::Instance.Get();
    EXPECT_NE(flyer, nullptr);
    return *flyer;
}

VovIradaUIManager& VovIradaTest::Panels() {
    VovIradaUIManager* ui = VovIradaUIManager::Instance.Get();
    EXPECT_NE(ui, nullptr);
    return *ui;
}

TarnwickGames::VovIradaScoreManager& VovIradaTest::Score() {
    return *TarnwickGames::VovIradaServicesManager::Score();
}

TarnwickGames::VovIradaCoinManager& VovIradaTest::Coins() {
    return *TarnwickGames::VovIradaServicesManager::Coins();
}

void VovIradaTest::EnterAndPlay() {
    Enter(VovIradaScenes::kGame);
    ASSERT_TRUE(Ui().Click(std::string(kStart) + "BtnPlay"));
    // Checked with no frame in between: the click itself must change the state.
    ASSERT_EQ(State(), VovIradaGameState::Playing);
}

void VovIradaTest::PlayUntouchable() {
    EnterAndPlay();
    // The blink waits 0.03 s per step but counts one frame: at 50 frames a second it lasts 2 s.
    RunFor(2.2, 0.02);
    // Switched off only after the blink has run out; 2.2 s leaves ten frames to spare.
    Flyer().meshCollider.Get()->SetEnabled(false);
}

Engine::GameObject* VovIradaTest::Obstacle(Engine::Vector3 at, Engine::Vector3 size) {
    Engine::GameObject* go = Engine::GameObject::Create("TestObstacle");
    go->SetTag("Finish");
    go->GetTransform()->SetPosition(at);
    go->AddComponent<Engine::BoxCollider>()->SetSize(size);
    return go;
}

std::vector<Engine::GameObject*> VovIradaTest::PooledPieces() {
    std::vector<Engine::GameObject*> pieces;
    for (const VovIradaEnvironmentPath& pool : Game().listEnvironmentPath) {
        for (const auto& h : pool.listPath) {
            // Handles that yield null are skipped, so callers get usable pointers only.
            if (Engine::GameObject* g = h.Get()) pieces.push_back(g);
        }
    }
    return pieces;
}

}  // namespace Lumora::Testing
