/*
 * Covers what happens over one run: scoring per frame, the level clock, what ends a run, the
 * stored scores, and pause, music and keys. The fixture enters the plain Tamberly scene and
 * switches spawning off, so time and score run on undisturbed until a test steps in. Score, level,
 * pause and game-over state are static, so tests set them directly and let the next step react. A
 * restart builds a new controller, after which spawning must be silenced again if the test needs
 * quiet.
 */
#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Toggle.h"
#include "Tests/HotUpdate/FineRivozo/DiviriZozazed/DiviriZozazedTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Lumora::Testing {
namespace {

using Tamberly::TamberlyGameController;
using Tamberly::TamberlyPlayerController;

class DiviriZozazedRunTest : public DiviriZozazedTest {
protected:
    // The base fixture must be set up before a scene can be entered, and Quiet needs the entered
    // scene's controller and ball.
    void SetUp() override {
        DiviriZozazedTest::SetUp();
        Enter("TamberlyGame");
        Quiet();
    }
};

TEST_F(DiviriZozazedRunTest, EachFrameScoresTheWholePartOfLevelTimesLog2) {
    // Levels 3 and 7 are where log2 is whole; a float product just below 6 or 21 would lose a point.
    const int points[] = {1, 3, 6, 9, 12, 16, 21, 25, 29, 34};
    for (int level = 1; level <= 10; ++level) {
        TamberlyGameController::currentLevel = level;
        // Only the difference counts, as the frames run since the scene was entered have already
        // scored.
        const int before = TamberlyPlayerController::playerScore;
        Step();
        EXPECT_EQ(TamberlyPlayerController::playerScore - before, points[level - 1]) << "level " << level;
    }
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/Score"), std::to_string(TamberlyPlayerController::playerScore));
}

TEST_F(DiviriZozazedRunTest, TheLevelClockLeavesPausedTimeOutAndStopsAtTen) {
    RunFor(5.0);
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/BtnPause"));
    RunFor(30.0);
    EXPECT_EQ(TamberlyGameController::currentLevel, 1);
    ASSERT_TRUE(Ui().Click("UICanvas/PausePanel/Box/BtnResume"));
    // About 5.1 s were played before the pause.
    RunFor(19.7);
    EXPECT_EQ(TamberlyGameController::currentLevel, 1);
    RunFor(0.3);
    EXPECT_EQ(TamberlyGameController::currentLevel, 2);
    EXPECT_FLOAT_EQ(TamberlyGameController::moveSpeed, 1.8f);
    EXPECT_FLOAT_EQ(TamberlyGameController::cloneInterval, 1.82f);

    const size_t sounds = Heard("levelAdvance");
    // Level 10 is due at 9 x 25 = 225 s and an eleventh would be at 250 s; about 285 s have been
    // played by the end of this wait, so the cap is really put to the test.
    RunFor(260.0, 0.25);
    EXPECT_EQ(TamberlyGameController::currentLevel, 10);
    // Eight more levels add 0.6 each to the speed, 1.8 + 4.8 = 6.6, and take 0.18 each from the
    // interval, 1.82 - 1.44 = 0.38.
    EXPECT_NEAR(TamberlyGameController::moveSpeed, 6.6f, 1e-4f);
    EXPECT_NEAR(TamberlyGameController::cloneInterval, 0.38f, 1e-4f);
    // Eight sounds for levels 3 to 10, and none once the cap is reached.
    EXPECT_EQ(Heard("levelAdvance"), sounds + 8);

    // The next run starts its clock afresh: a pause in this one does not delay it.
    Game().ClickOnRestartButton();
    RunFrames(2);
    Quiet();
    EXPECT_EQ(TamberlyGameController::currentLevel, 1);
    // pauseTime is static and outlives the scene, so the start of a run has to clear it; the
    // earlier 30 s would otherwise shift this run's clock.
    EXPECT_FLOAT_EQ(TamberlyGameController::pauseTime, 0.0f);
    RunFor(25.1);
    EXPECT_EQ(TamberlyGameController::currentLevel, 2);
}

TEST_F(DiviriZozazedRunTest, OnlyAnObjectNamedExactlyMazeChildEndsTheRun) {
    // Near misses by suffix, by prefix and by letter case, so a looser comparison than full
    // equality would end the run here.
    for (const char* name : {"MazeChild2", "MazeChildren", "Maze", "mazechild", "MazeGapLeft(Clone)"}) {
        PutOnBall(name);
        Step();
        EXPECT_FALSE(TamberlyGameController::gameOver) << name;
    }
    // A best score out of this run's reach, so the end must leave it as it is while still writing
    // the last score.
    Engine::Prefs::SetInt("TamberlyBestScore", 1000000);
    const size_t sounds = Heard("gameOver");
    PutOnBall("MazeChild");
    Step();
    EXPECT_TRUE(TamberlyGameController::gameOver);
    // A further step with the game already over must not play the sound again.
    Step();
    EXPECT_EQ(Heard("gameOver"), sounds + 1);
    EXPECT_TRUE(Shows("UICanvas/GameOver"));
    const int score = TamberlyPlayerController::playerScore;
    EXPECT_EQ(Engine::Prefs::GetInt("TamberlyLastScore", -1), score);
    EXPECT_EQ(Engine::Prefs::GetInt("TamberlyBestScore", -1), 1000000);
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOver/Box/Score"), std::to_string(score));
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOver/Box/BestScore"), "历史最佳：1000000");
    // The ball stands and scores no more; a plain scene does not reload itself.
    const Engine::Vector3 at = Ball().GetTransform()->Position();
    // Longer than the 4 s after which a split-screen scene reloads itself.
    RunFor(5.0);
    EXPECT_EQ(TamberlyPlayerController::playerScore, score);
    EXPECT_EQ(Ball().GetTransform()->Position(), at);
    EXPECT_EQ(Active(), "TamberlyGame");
    EXPECT_TRUE(Shows("UICanvas/GameOver"));
}

TEST_F(DiviriZozazedRunTest, ARunOfNoPointsStillWritesItsLastScoreAndAGreaterOneTheBest) {
    Engine::Prefs::SetInt("TamberlyLastScore", 77);
    Engine::Prefs::SetInt("TamberlyBestScore", 40);
    TamberlyPlayerController::playerScore = 0;
    // Setting the flag stands for a collision. The step after it scores nothing, so 0 replaces the
    // stored 77, while the best of 40 stays because 0 does not beat it.
    TamberlyGameController::gameOver = true;
    Step();
    EXPECT_EQ(Engine::Prefs::GetInt("TamberlyLastScore", -1), 0);
    EXPECT_EQ(Engine::Prefs::GetInt("TamberlyBestScore", -1), 40);

    // The end is handled once per run, so the second score needs a new one.
    Game().ClickOnRestartButton();
    RunFrames(2);
    TamberlyPlayerController::playerScore = 41;
    TamberlyGameController::gameOver = true;
    Step();
    EXPECT_EQ(Engine::Prefs::GetInt("TamberlyBestScore", -1), 41);
    // Scores are kept under the mode's own name, so a Tamberly run must not create another mode's
    // key.
    EXPECT_FALSE(Engine::Prefs::HasKey("DiviriZozazedBestScore"));
}

TEST_F(DiviriZozazedRunTest, ResumingRestoresTheVolumeTheMusicToggleSays) {
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/BtnPause"));
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.0f) << "paused: silent";
    // Switched while paused, when the volume is 0 either way; the choice must reach the store at
    // once and be heard only on resuming.
    ASSERT_TRUE(Ui().Click("UICanvas/PausePanel/Box/MusicToggle"));
    EXPECT_FALSE(Game().ToggleMusic->IsOn());
    EXPECT_EQ(Engine::Prefs::GetInt("TamberlyMusic", -1), 0);
    ASSERT_TRUE(Ui().Click("UICanvas/PausePanel/Box/BtnResume"));
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.0f) << "the toggle is off";

    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/BtnPause"));
    ASSERT_TRUE(Ui().Click("UICanvas/PausePanel/Box/MusicToggle"));
    EXPECT_EQ(Engine::Prefs::GetInt("TamberlyMusic", -1), 1);
    ASSERT_TRUE(Ui().Click("UICanvas/PausePanel/Box/BtnResume"));
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 1.0f);

    // A stored 0 starts the next load muted with the toggle off.
    Engine::Prefs::SetInt("TamberlyMusic", 0);
    Game().ClickOnRestartButton();
    RunFrames(2);
    EXPECT_FALSE(Game().ToggleMusic->IsOn());
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.0f);
}

TEST_F(DiviriZozazedRunTest, TheKeysPauseAndRestartAndAPauseAfterTheEndDoesNothing) {
    // Each key is released after its step, so it does not count as held when the next one is
    // tried. P pauses here and Escape resumes.
    Rt().GetInput().InjectKey(Engine::KeyCode::P, true);
    Step();
    Rt().GetInput().InjectKey(Engine::KeyCode::P, false);
    EXPECT_TRUE(TamberlyGameController::isPaused);
    Rt().GetInput().InjectKey(Engine::KeyCode::Escape, true);
    Step();
    Rt().GetInput().InjectKey(Engine::KeyCode::Escape, false);
    Step();
    EXPECT_FALSE(TamberlyGameController::isPaused);

    TamberlyGameController::gameOver = true;
    // Lets the controller take in the end of the run before the pause is tried.
    Step();
    Game().PauseGame();
    EXPECT_FALSE(TamberlyGameController::isPaused);
    EXPECT_FALSE(Shows("UICanvas/PausePanel"));

    // The restart loads a scene of the same name, so the old controller's death is the proof that
    // R worked.
    const Engine::Handle<TamberlyGameController> first(&Game());
    Rt().GetInput().InjectKey(Engine::KeyCode::R, true);
    RunFrames(2);
    Rt().GetInput().InjectKey(Engine::KeyCode::R, false);
    EXPECT_FALSE(first.Alive());
    EXPECT_EQ(Active(), "TamberlyGame");
    EXPECT_FALSE(TamberlyGameController::gameOver);
}

}  // namespace
}  // namespace Lumora::Testing
