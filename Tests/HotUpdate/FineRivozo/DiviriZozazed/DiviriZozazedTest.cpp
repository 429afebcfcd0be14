/*
 * Looks up the live controller, ball, maze pieces and enemy balls of the loaded scene for the
 * tests. The lookups search again on each call and keep no pointer, so they go on working after a
 * restart has replaced the scene's objects.
 */
#include "Tests/HotUpdate/FineRivozo/DiviriZozazed/DiviriZozazedTest.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BoxCollider.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/DiviriZozazedScenes.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyEnemyBallController.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyGlobalObjectMover.h"
#include "Scripts/Tools/UtilityTool.h"

namespace Lumora::Testing {

using Tamberly::TamberlyGameController;

DiviriZozazedTest::DiviriZozazedTest() : SceneTest({.Physics3D = true, .Register = RegisterDiviriZozazedScenes}) {}

TamberlyGameController& DiviriZozazedTest::Game() {
    auto* game = Engine::FindObjectOfType<TamberlyGameController>();
    EXPECT_NE(game, nullptr);
    return *game;
}

Tamberly::TamberlyPlayerController& DiviriZozazedTest::Ball() {
    auto* ball = Engine::FindObjectOfType<Tamberly::TamberlyPlayerController>();
    EXPECT_NE(ball, nullptr);
    return *ball;
}

std::string DiviriZozazedTest::Active() {
    return UtilityTool::ScenesUtility::GetActiveScene();
}

// Acts on the controller of the current scene, so a test that restarts has to call it again.
// Coroutines stop before the flags are cleared, so none still waiting can act afterwards. The
// lists are built before the first object is destroyed, so destroying does not disturb the loops.
void DiviriZozazedTest::Quiet() {
    Game().StopAllCoroutines();
    Game().createMaze = false;
    Game().createEnemyBall = false;
    for (Engine::GameObject* go : Mazes()) Engine::DestroyImmediate(go);
    for (Engine::GameObject* go : EnemyBalls()) Engine::DestroyImmediate(go);
}

Engine::GameObject* DiviriZozazedTest::PutOnBall(const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->GetTransform()->SetPosition(Ball().GetTransform()->Position());
    go->AddComponent<Engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    return go;
}

std::vector<Engine::GameObject*> DiviriZozazedTest::Mazes() {
    std::vector<Engine::GameObject*> found;
    for (const auto* mover : Engine::FindObjectsOfType<Tamberly::TamberlyGlobalObjectMover>()) {
        // An object already marked for destruction can still be found, and counting it would make
        // a removed piece look in play.
        if (!mover->GetGameObject()->IsDestroyPending()) found.push_back(mover->GetGameObject());
    }
    return found;
}

std::vector<Engine::GameObject*> DiviriZozazedTest::EnemyBalls() {
    std::vector<Engine::GameObject*> found;
    for (const auto* ball : Engine::FindObjectsOfType<Tamberly::TamberlyEnemyBallController>()) {
        if (!ball->GetGameObject()->IsDestroyPending()) found.push_back(ball->GetGameObject());
    }
    return found;
}

}  // namespace Lumora::Testing
