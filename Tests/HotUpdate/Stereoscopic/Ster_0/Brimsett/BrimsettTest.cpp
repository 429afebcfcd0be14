/*
 * Brings a test into the running arena by entering the game scene and pressing its start button.
 * The controller and the live copies are then looked up afresh on each call.
 */
#include "Tests/HotUpdate/Stereoscopic/Ster_0/Brimsett/BrimsettTest.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BrimsettScenes.h"

#include <gtest/gtest.h>

namespace Lumora::Testing {

BrimsettTest::BrimsettTest() : SceneTest({.Physics3D = true, .Register = [] { RegisterBrimsettScenes(); }}) {}

BrimsettGame::BQZGameController& BrimsettTest::Game() {
    auto* game = Engine::FindObjectOfType<BrimsettGame::BQZGameController>();
    EXPECT_NE(game, nullptr);
    return *game;
}

void BrimsettTest::EnterAndStart() {
    Enter(BrimsettScenes::kGame);
    ASSERT_TRUE(Ui().Click("MainCanvas/PanelMain/Box/BtnStart"));
    ASSERT_FALSE(Game().isGameOver);
}

int BrimsettTest::Count(const std::string& name) {
    int n = 0;
    for (const auto& go : Engine::Runtime::Current()->Objects()) {
        // The test adds 0 or 1, and a null entry stops at its first operand, so nothing is read
        // through it.
        n += go && go->ActiveInHierarchy() && !go->IsDestroyPending() && go->Name() == name + "(Clone)";
    }
    return n;
}

}  // namespace Lumora::Testing
