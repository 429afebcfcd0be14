/*
 * Sets up the scene test with 3D physics and the game's scenes, and gives the tests short ways to
 * reach the game's objects. The accessors build on each other: the ball is found through the
 * track, and the track through the game manager. They look the object up at each call, so they
 * follow a scene reload, but they need an entered scene.
 */
#include "Tests/HotUpdate/Stereoscopic/Ster_0/Quorrel/QuorrelTest.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderSystem.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/QuorrelScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_ObjectPooling.h"

#include <algorithm>

namespace Lumora::Testing {

// The visibility pass runs with the renderer in the app; the track recycles its pieces on it, so the tests run it too.
QuorrelTest::QuorrelTest()
    : SceneTest({.Physics3D = true, .Register = [] {
                     Engine::RenderSystem::Install(*Engine::Runtime::Current());
                     RegisterQuorrelScenes();
                 }}) {}

Quorrel_GameManager& QuorrelTest::Game() {
    Quorrel_GameManager* game = Quorrel_GameManager::Instance.Get();
    // EXPECT, since ASSERT can't be used in a function returning a reference. A missing manager is
    // reported, yet the dereference still follows.
    EXPECT_NE(game, nullptr);
    return *game;
}

Quorrel_PlayerController& QuorrelTest::Track() {
    Quorrel_PlayerController* track = Game().playerController.Get();
    EXPECT_NE(track, nullptr);
    return *track;
}

Quorrel_UIManager& QuorrelTest::Panels() {
    auto* ui = Engine::FindObjectOfType<Quorrel_UIManager>();
    EXPECT_NE(ui, nullptr);
    return *ui;
}

Quorrel_PlayerBallController* QuorrelTest::Ball() {
    Engine::GameObject* ball = Track().playerBall.Get();
    // Null is a normal answer here: before the run starts there is no ball.
    return ball ? ball->GetComponent<Quorrel_PlayerBallController>() : nullptr;
}

void QuorrelTest::EnterAndStart() {
    Enter(QuorrelScenes::kGame);
    // Works only when the scene waits on its start panel.
    ASSERT_TRUE(Ui().Click("MainCanvas/PanelMain/Box/BtnStart"));
    ASSERT_EQ(State(), Quorrel_GameState::Playing);
}

bool QuorrelTest::WaitForSteering() {
    return Rt().RunUntil(
        [] {
            const Quorrel_PlayerBallController* ball = Ball();
            // A ball that doesn't exist yet counts as not ready, so this may be called right after
            // the start.
            return ball && ball->start;
        },
        300);
}

std::vector<Engine::GameObject*> QuorrelTest::PiecesByZ() {
    std::vector<Engine::GameObject*> pieces;
    for (const auto& h : Track().planes) {
        // Handles whose piece is gone are skipped. The pointers are a snapshot and not owned.
        if (Engine::GameObject* g = h.Get()) pieces.push_back(g);
    }
    std::sort(pieces.begin(), pieces.end(), [](const Engine::GameObject* a, const Engine::GameObject* b) {
        return a->GetTransform()->Position().z < b->GetTransform()->Position().z;
    });
    return pieces;
}

std::vector<Engine::GameObject*> QuorrelTest::LiveBalls() {
    std::vector<Engine::GameObject*> balls;
    const Quorrel_ObjectPooling* pool = Quorrel_ObjectPooling::SharedInstance.Get();
    if (!pool) return balls;
    for (const auto& h : pool->pooledObjects) {
        // Pooled balls at rest are inactive and left out, as are those under an inactive parent.
        if (Engine::GameObject* g = h.Get(); g && g->ActiveInHierarchy()) balls.push_back(g);
    }
    return balls;
}

}  // namespace Lumora::Testing
