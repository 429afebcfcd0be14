/*
 * Plays two scenes that share the same managers, from the main menu through to game over. The
 * start button leads from MENU to GAME, a tap on the field to PLAYING, and only the next press
 * begins the run and its score. Pausing, ending and restarting are then checked against the state,
 * the panels, the score label and the stored values, whose keys begin with the scene's name. Tests
 * that measure the score over time switch the player's gravity off, so that no fall ends the run
 * early.
 */
#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowGameManager.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowObstacle.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowScoreManager.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowUIManager.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RedodedaVudoScenes.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using State = RainbowGameState;

// The game's real scenes on a portrait phone screen with the event system and the 2D world, played through taps,
// held presses and frames.
class JumperTest : public SceneTest {
protected:
    JumperTest() : SceneTest({.Physics2D = true, .Register = RegisterRedodedaVudoScenes}) {}

    // Instance is read again at each call, so a test that enters a second scene gets that scene's
    // managers; a reference kept from before would not follow.
    static RainbowGameManager& Game() { return *RainbowGameManager::Instance.Get(); }
    static RainbowUIManager& Panels() { return *RainbowUIManager::Instance.Get(); }
    static RainbowScoreManager& Score() { return *RainbowScoreManager::Instance.Get(); }
    static State Now() { return Panels().gameState; }
    bool Shows(const std::string& path) { return Ui().IsVisible(path); }

    // Start button, then the first tap on the field: PLAYING, waiting for the press that begins the run.
    void ToPlaying() {
        // The ASSERT macros return from the enclosing function, so this helper has to stay void.
        ASSERT_TRUE(Ui().Click("UICanvas/MainMenu/Box/BtnStart"));
        ASSERT_EQ(Now(), State::GAME);
        Ui().Tap(kField);
        ASSERT_EQ(Now(), State::PLAYING);
    }
    // The finger stays down until Release, and each of the two runs one frame so the game sees the
    // touch. Time measured after both therefore already includes two frames.
    void Press() {
        Rt().GetInput().InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Began, kField);
        Step();
    }
    void Release() {
        Rt().GetInput().InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Ended, kField);
        Step();
    }
    // The speed of each row's platforms by their height, lowest first.
    static std::vector<float> RowSpeeds() {
        // The map sorts by height and keeps one entry for each height, so platforms on the same
        // height count as one row and the last one read gives its speed.
        std::map<float, float> rows;
        for (const RainbowObstacle* o : Engine::FindObjectsOfType<RainbowObstacle>()) {
            if (o->GetGameObject()->ActiveInHierarchy()) rows[o->GetTransform()->Position().y] = o->obstacleSpeed;
        }
        std::vector<float> speeds;
        for (const auto& [y, speed] : rows) speeds.push_back(speed);
        return speeds;
    }

    static constexpr Engine::Vector2 kField{540.0f, 1200.0f};
};

// In the first scene a single draw of 3 must select entry 3 of both the player and the platform
// sprites, with white leaving the sprite's own colours as they are. The second scene is checked
// for red or blue on each piece, without demanding that the pieces agree.
TEST_F(JumperTest, TheFiveLookSceneTakesOneLookForAllAndTheOtherTintsEachPiece) {
    Enter("ZudidovArizura");
    EXPECT_EQ(Now(), State::MENU);
    EXPECT_TRUE(Shows("UICanvas/MainMenu"));
    EXPECT_TRUE(Shows("UICanvas/TipText"));
    EXPECT_FALSE(Shows("UICanvas/Gameplay"));
    EXPECT_TRUE(Engine::Prefs::HasKey("ZudidovArizuraHighScore"));
    // The draw has to be queued before the click, as the look is chosen when the game starts.
    Engine::Random::PushScripted(3.0);
    ASSERT_TRUE(Ui().Click("UICanvas/MainMenu/Box/BtnStart"));
    EXPECT_EQ(Game().player->GetComponent<Engine::SpriteRenderer>()->Sprite(), Game().PlayerSprites[3]);
    EXPECT_EQ(Game().player->GetComponent<Engine::SpriteRenderer>()->Color(), Engine::Color::white);
    EXPECT_EQ(Game().startPlatform->GetComponent<Engine::SpriteRenderer>()->Sprite(), Game().PlatformSprites[3]);
    EXPECT_FLOAT_EQ(Game().startPlatform->GetTransform()->Position().y, -2.5f);

    Enter("VavaVuze");
    ASSERT_TRUE(Ui().Click("UICanvas/MainMenu/Box/BtnStart"));
    const auto isTint = [](Engine::Color c) { return c == ArcadeColors::Red || c == ArcadeColors::Blue; };
    EXPECT_TRUE(isTint(Game().player->GetComponent<Engine::SpriteRenderer>()->Color()));
    EXPECT_TRUE(isTint(Game().startPlatform->GetComponent<Engine::SpriteRenderer>()->Color()));
    EXPECT_FLOAT_EQ(Game().startPlatform->GetTransform()->Position().y, -2.6f);
    for (const RainbowObstacle* o : Engine::FindObjectsOfType<RainbowObstacle>()) {
        if (o->GetGameObject()->ActiveInHierarchy()) {
            EXPECT_TRUE(isTint(o->GetComponent<Engine::SpriteRenderer>()->Color()));
        }
    }
}

TEST_F(JumperTest, OnlyAStoredOneTurnsTheMusicOn) {
    // The setting is stored before the scene is entered, because the toggle is expected to show it
    // right after loading.
    Engine::Prefs::SetInt("VavaVuzeAudio", 0);
    Enter("VavaVuze");
    EXPECT_FALSE(Panels().ToggleMusic.Get()->IsOn());
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.0f);
    Engine::Prefs::SetInt("ZudidovArizuraAudio", 1);
    // The volume is static and still 0 from the first scene, so it is put back before the second
    // one is entered.
    Engine::AudioListener::SetVolume(1.0f);
    Enter("ZudidovArizura");
    EXPECT_TRUE(Panels().ToggleMusic.Get()->IsOn());
}

TEST_F(JumperTest, TheStartingPressDropsThePlayerAndTheScoreCountsTenthsButNotWhilePaused) {
    Enter("ZudidovArizura");
    ToPlaying();
    EXPECT_FALSE(Shows("UICanvas/TipText"));
    EXPECT_EQ(Ui().TextOf("UICanvas/Gameplay/CurrentScore"), "0.0");
    Game().playerRigidbody2D->SetGravityScale(0.0f);
    Press();
    EXPECT_TRUE(Game().started);
    EXPECT_FALSE(Game().startPlatform->ActiveSelf()) << "the start platform goes";
    EXPECT_FALSE(Game().inAir) << "the starting press does not jump";
    EXPECT_TRUE(Game().trail->ActiveSelf());
    Release();
    RunFor(0.05);
    EXPECT_EQ(Ui().TextOf("UICanvas/Gameplay/CurrentScore"), "0.1");
    RunFor(0.1);
    EXPECT_EQ(Ui().TextOf("UICanvas/Gameplay/CurrentScore"), "0.2");
    RunFor(0.3);
    EXPECT_EQ(Ui().TextOf("UICanvas/Gameplay/CurrentScore"), "0.5");

    ASSERT_TRUE(Ui().Click("UICanvas/Gameplay/BtnPause"));
    EXPECT_EQ(Now(), State::PAUSED);
    // The value is taken after the pause began, so a whole second without any change shows that
    // counting stands still. The body is made static meanwhile, which keeps physics from moving
    // the player.
    const float score = Score().currentScore;
    RunFor(1.0);
    EXPECT_FLOAT_EQ(Score().currentScore, score);
    EXPECT_EQ(Game().playerRigidbody2D->BodyType(), Engine::RigidbodyType2D::Static);
    ASSERT_TRUE(Ui().Click("UICanvas/Pause/Box/BtnResume"));
    EXPECT_EQ(Now(), State::PLAYING);
    RunFor(0.35);
    // More than 0.2 on top means at least three further tenths, so counting really resumed.
    EXPECT_GT(Score().currentScore, score + 0.2f);
    EXPECT_EQ(Game().playerRigidbody2D->BodyType(), Engine::RigidbodyType2D::Dynamic);
}

TEST_F(JumperTest, ARunEndsBelowTheViewWithItsBestStoredAndLabelledWithOneDecimal) {
    // A low best is stored before loading, so that the short fall is enough to beat it and the new
    // best can be seen in both the label and the stored value.
    Engine::Prefs::SetFloat("VavaVuzeHighScore", 0.3f);
    Enter("VavaVuze");
    ToPlaying();
    Press();
    Release();
    // No jump: the player drops past the bottom of the view.
    ASSERT_TRUE(Rt().RunUntil([] { return Now() == State::GAMEOVER; }, 300));
    EXPECT_TRUE(Shows("UICanvas/GameOver"));
    EXPECT_FALSE(Game().player->ActiveSelf());
    const float run = Score().currentScore;
    EXPECT_GT(run, 0.3f);
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOver/Box/CurrentScore"), RainbowScoreManager::OneDecimal(run));
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOver/Box/HighScore"), "历史最佳：" + RainbowScoreManager::OneDecimal(run));
    EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("VavaVuzeHighScore", -1.0f), run);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(Score().currentScore, run) << "counting stopped";

    // A shorter run keeps the best.
    ASSERT_TRUE(Ui().Click("UICanvas/GameOver/Box/BtnRestart"));
    EXPECT_EQ(Now(), State::PLAYING);
    EXPECT_EQ(Ui().TextOf("UICanvas/Gameplay/CurrentScore"), "0.0");
    EXPECT_TRUE(Game().player->ActiveSelf());
    EXPECT_TRUE(Game().startPlatform->ActiveSelf());
    // Ending the run by hand before any press leaves its score at 0, so the best shown must still
    // be that of the first run.
    Game().GameOver();
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOver/Box/HighScore"), "历史最佳：" + RainbowScoreManager::OneDecimal(run));

    ASSERT_TRUE(Ui().Click("UICanvas/GameOver/Box/BtnHome"));
    // The return to the menu is given two frames to finish before the state is read.
    RunFrames(2);
    EXPECT_EQ(Now(), State::MENU);
    EXPECT_TRUE(Shows("UICanvas/MainMenu"));
}

// Even rows, counted from the lowest, must move right, giving the signs +, -, +, -. The count only
// works while the first row is still the lowest one standing, so the speeds are read as soon as
// lineNumber reaches 4. The second round would fail if the restart carried on with the direction
// left by the first.
TEST_F(JumperTest, RowsAlternateDirectionFromARightMovingFirstRowAlsoAfterARestart) {
    Enter("ZudidovArizura");
    ToPlaying();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Rt().RunUntil([] { return Game().lineNumber >= 4; }, 300)) << round;
        const std::vector<float> speeds = RowSpeeds();
        // With fewer rows the alternation would hardly be tested.
        ASSERT_GE(speeds.size(), 3u);
        for (size_t i = 0; i < speeds.size(); ++i) {
            EXPECT_EQ(speeds[i] > 0.0f, i % 2 == 0) << "round " << round << " row " << i;
            // The sign is only the direction, so the limits apply to the size of the speed.
            EXPECT_GE(std::abs(speeds[i]), Game().minHorizontalSpeed);
            EXPECT_LE(std::abs(speeds[i]), Game().maxHorizontalSpeed);
        }
        Game().RestartGame();
        RunFrames(1);
        EXPECT_EQ(Now(), State::PLAYING);
    }
}

// Ticks at 0, 0.1, 0.2, 0.3, 0.4 and 0.5 s make 0.6 within the 0.52 s. A counter surviving from
// the first run would add its own tenths and bring the score to about twice that.
TEST_F(JumperTest, ARunBegunAgainRightAfterItsEndCountsAtTheSameRate) {
    Enter("ZudidovArizura");
    ToPlaying();
    Game().playerRigidbody2D->SetGravityScale(0.0f);
    Press();
    Release();
    RunFor(0.35);
    // No frame runs between the end and the restart, so a counter that stopped only on a later
    // frame would still be alive here.
    Game().GameOver();
    Game().RestartGame();
    Game().playerRigidbody2D->SetGravityScale(0.0f);
    Press();
    Release();
    RunFor(0.52);
    EXPECT_NEAR(Score().currentScore, 0.6f, 0.05f) << "one counter, not two";
}

// Pausing during PLAYING gives PAUSED, but here the game still waits for its first tap. Resuming
// must lead back to GAME, or that tap would be skipped.
TEST_F(JumperTest, APausePanelShownBeforeTheFirstTapKeepsTheWaitingState) {
    Enter("ZudidovArizura");
    ASSERT_TRUE(Ui().Click("UICanvas/MainMenu/Box/BtnStart"));
    Panels().ShowPauseMenu();
    EXPECT_EQ(Now(), State::GAME);
    EXPECT_TRUE(Shows("UICanvas/Pause"));
    Panels().HidePauseMenu();
    EXPECT_EQ(Now(), State::GAME);
}

}  // namespace
}  // namespace Lumora::Testing
