#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGameManager.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionScenes.h"
#include "Tests/Support/SceneTest.h"

#include <string>

namespace Lumora::Testing {

// A portrait phone screen, the event system, a 2D world and the three ball evasion scenes, loaded by name and
// played through their buttons and taps.
class BallEvasionTest : public SceneTest {
protected:
    BallEvasionTest() : SceneTest({.Physics2D = true, .Register = RegisterBallEvasionScenes}) {}

    static constexpr const char* kStart = "UICanvas/StartPanel/BtnStart";
    static constexpr const char* kSkins = "UICanvas/StartPanel/BtnSkins";
    static constexpr const char* kWait = "UICanvas/GamePanel/BtnWaitToStart";
    static constexpr const char* kSetting = "UICanvas/GamePanel/BtnSetting";
    static constexpr const char* kScore = "UICanvas/GamePanel/CurrentScoreText";
    static constexpr const char* kContinue = "UICanvas/PausePanel/Card/BtnContinue";
    static constexpr const char* kPauseRestart = "UICanvas/PausePanel/Card/BtnRestart";
    static constexpr const char* kOverPanel = "UICanvas/OverPanel";
    static constexpr const char* kOverScore = "UICanvas/OverPanel/Card/ScoreText";
    static constexpr const char* kOverBest = "UICanvas/OverPanel/Card/BestText";
    static constexpr const char* kOverRestart = "UICanvas/OverPanel/Card/BtnRestart";
    static constexpr const char* kOverHome = "UICanvas/OverPanel/Card/BtnHome";
    static constexpr const char* kList = "UICanvas/PlayerSelectPanel/ListContent";
    static constexpr const char* kCoins = "UICanvas/PlayerSelectPanel/CoinText";
    static constexpr const char* kBack = "UICanvas/PlayerSelectPanel/BtnBack";

    static Corvath::BallEvasionGameManager& Game() { return *Corvath::BallEvasionGameManager::Instance.Get(); }
    static Corvath::GameState State() { return Game().gameState(); }
    static Engine::Vector3 BallAt() { return Game().Player()->GetTransform()->Position(); }
    static std::string Key(const std::string& scene, const char* suffix) { return scene + suffix; }

    // Start panel, then the wait-to-start button: the run is on.
    void StartRun() {
        ASSERT_TRUE(Ui().Click(kStart));
        ASSERT_EQ(State(), Corvath::GameState::WaitToStart);
        ASSERT_TRUE(Ui().Click(kWait));
        ASSERT_EQ(State(), Corvath::GameState::Playing);
    }

    // Frames until the ball meets a wall; false when it never does.
    bool PlayUntilOver(int maxFrames = 2000) {
        return Rt().RunUntil([] { return State() == Corvath::GameState::Over; }, maxFrames);
    }

    // A tap on the open field, low on the screen, away from every button and card.
    void TapField() { Ui().Tap({540.0f, 300.0f}); }
};

}  // namespace Lumora::Testing
