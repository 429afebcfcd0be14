/*
 * Checks the rules of a whole run in OstrovaneGame: points per frame, rising levels, pauses, spawn
 * ticks, the first laser, stored scores and the end of the run. Level, speed, interval, score,
 * health and the stop and game-over flags are static fields, so the tests set or read them
 * directly and let simulated frames act on them. Most time rules are tested by running to just
 * before a due moment and then just past it. Spawning is off from the set-up on, so that no stray
 * obstacle can end a run.
 */
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Image.h"
#include "Tests/HotUpdate/FineRivozo/Varad/VaradTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Lumora::Testing {
namespace {

using Ostrovane::OQVGameController;
using Ostrovane::OQVPlayerManager;

class VaradRunTest : public VaradTest {
protected:
    // The base set-up comes first, then the scene, then Quiet, which needs the scene's controller.
    void SetUp() override {
        VaradTest::SetUp();
        Enter("OstrovaneGame");
        Quiet();
    }
};

TEST_F(VaradRunTest, EachFrameScoresByTheLevelWithAWholeLog2) {
    // level x floor(log2(level + 1)); 7 is where a rounded-down float log2 of 8 would give 14.
    const int points[] = {1, 2, 6, 8, 10, 12, 21, 24, 27, 30};
    for (int level = 1; level <= 10; ++level) {
        OQVGameController::current_level = level;
        // The score adds up over the loop, so each level is measured by its difference over one
        // frame. Level 6 gives 6 x floor(log2 7) = 12 and level 7 gives 7 x 3 = 21.
        const int before = OQVPlayerManager::playerScore;
        Step();
        EXPECT_EQ(OQVPlayerManager::playerScore - before, points[level - 1]) << "level " << level;
    }
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Score"), std::to_string(OQVPlayerManager::playerScore));
}

TEST_F(VaradRunTest, TheLevelRisesEvery15SecondsUpToTenAndNoFurther) {
    const size_t sounds = Heard("levelAdvance");
    RunFor(14.9);
    EXPECT_EQ(OQVGameController::current_level, 1);
    RunFor(0.2);
    EXPECT_EQ(OQVGameController::current_level, 2);
    // Each level adds 0.5 to the speed and takes 0.3 from the interval. Eight more levels lead
    // from 1.7 to 5.7 and from 5.7 to 3.3.
    EXPECT_FLOAT_EQ(OQVGameController::moveSpeed, 1.7f);
    EXPECT_FLOAT_EQ(OQVGameController::cloneInterval, 5.7f);

    // Level 10 is due after 9 x 15 = 135 s, and this run reaches about 165 s. The values are
    // compared with a tolerance because repeated float steps gather rounding errors.
    RunFor(150.0, 0.25);
    EXPECT_EQ(OQVGameController::current_level, 10);
    EXPECT_NEAR(OQVGameController::moveSpeed, 5.7f, 1e-4f);
    EXPECT_NEAR(OQVGameController::cloneInterval, 3.3f, 1e-4f);
    EXPECT_EQ(Heard("levelAdvance"), sounds + 9);
    // Another 40 s spans at least two more steps of 15 s, and neither may change the level, the
    // speed or the sound count.
    RunFor(40.0, 0.25);
    EXPECT_EQ(OQVGameController::current_level, 10);
    EXPECT_NEAR(OQVGameController::moveSpeed, 5.7f, 1e-4f);
    EXPECT_EQ(Heard("levelAdvance"), sounds + 9);
}

TEST_F(VaradRunTest, LevelsThatFellDueInAPauseComeOnePerFrameWhileSpawnsKeepTheirPlayedRhythm) {
    RunFor(16.0);
    ASSERT_EQ(OQVGameController::current_level, 2);
    // Ticks at 1, 7, 13 and 19 s of play: the next is due at 19.
    EXPECT_FLOAT_EQ(Game().startTime, 19.0f);
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnPause"));
    EXPECT_TRUE(OQVGameController::isStopGame);
    EXPECT_TRUE(Shows("UICanvas/PausePanel"));
    const int score = OQVPlayerManager::playerScore;
    RunFor(40.0);
    EXPECT_EQ(OQVGameController::current_level, 2);
    EXPECT_EQ(OQVPlayerManager::playerScore, score);

    // The pause covered the steps due at 30 and 45 s.
    ASSERT_TRUE(Ui().Click("UICanvas/PausePanel/Box/BtnResume"));
    // Levels rise by one per frame, so going from 2 to 4 here means that the click itself took
    // enough frames for both steps.
    EXPECT_EQ(OQVGameController::current_level, 4);
    Step();
    EXPECT_EQ(OQVGameController::current_level, 4);
    EXPECT_FLOAT_EQ(Game().startTime, 19.0f);
    // About 16.1 s were played before the pause: the tick at 19 comes after three more.
    RunFor(2.7);
    EXPECT_FLOAT_EQ(Game().startTime, 19.0f);
    RunFor(0.4);
    EXPECT_NEAR(Game().startTime, 19.0f + 5.1f, 1e-4f) << "the interval of level 4";
}

TEST_F(VaradRunTest, APauseKeyToggleLetsTheLevelsCatchUpOnePerFrame) {
    RunFor(16.0);
    // P already toggles on its press, as the flag is checked before any frame has seen the
    // release.
    Rt().GetInput().InjectKey(Engine::KeyCode::P, true);
    Step();
    Rt().GetInput().InjectKey(Engine::KeyCode::P, false);
    EXPECT_TRUE(OQVGameController::isStopGame);
    RunFor(40.0);
    Rt().GetInput().InjectKey(Engine::KeyCode::Escape, true);
    Step();
    EXPECT_TRUE(OQVGameController::isStopGame) << "Escape toggles on its release";
    Rt().GetInput().InjectKey(Engine::KeyCode::Escape, false);
    Step();
    EXPECT_FALSE(OQVGameController::isStopGame);
    EXPECT_FALSE(Shows("UICanvas/PausePanel"));
    // The frame that resumes raises no level yet. The next two bring 3 and 4, and the third finds
    // nothing more due.
    const int levels[] = {3, 4, 4};
    for (const int level : levels) {
        Step();
        EXPECT_EQ(OQVGameController::current_level, level);
    }
}

TEST_F(VaradRunTest, NoLaserComesInTheFirst26AndAHalfSeconds) {
    Game().createLaser = true;
    // A short interval makes spawn ticks frequent, so the laser is held back by its own time limit
    // and not by a missing tick.
    OQVGameController::cloneInterval = 0.5f;
    RunFor(26.4);
    EXPECT_TRUE(Copies("Laser").empty());
    EXPECT_TRUE(Game().createLaser) << "each tick tries again";
    // The first wait, the template, its depth; then the next laser's wait.
    Engine::Random::PushScripted({3.5, 0, 6.5, 7.0});
    RunFor(0.6);
    EXPECT_FALSE(Game().createLaser) << "a laser is on its way";
    // A wait of 3.5 s that starts at about 26.5 s ends at about 30 s. The clock stands at 29.9 s
    // here and at 30.3 s after the next run.
    RunFor(2.9);
    EXPECT_TRUE(Copies("Laser").empty());
    RunFor(0.4);
    ASSERT_EQ(Copies("Laser").size(), 1u);
    EXPECT_LE(Copies("Laser")[0]->GetTransform()->Position().z, 6.5f);
    EXPECT_GT(Copies("Laser")[0]->GetTransform()->Position().z, 5.5f);
}

// One row holds the best score stored before the run, the score the run ends with and the best
// expected afterwards.
struct SaveCase {
    const char* name;
    int storedBest;  // -1: none
    int score;
    int best;
};

TEST_F(VaradRunTest, AFinishedRunStoresItsLastScoreAlwaysAndTheBestOnlyWhenGreater) {
    const SaveCase cases[] = {
        {"a run of 0 points", 40, 0, 40},
        {"an equal score", 40, 40, 40},
        {"a greater score", 40, 55, 55},
        {"the first run", -1, 12, 12},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Prefs::DeleteAll();
        // The 999 stands in for an older last score, so the test notices if a run of 0 points
        // fails to overwrite it.
        Engine::Prefs::SetInt("OstrovaneGamelastScore", 999);
        if (c.storedBest >= 0) Engine::Prefs::SetInt("OstrovaneGamebestScore", c.storedBest);
        OQVPlayerManager::playerScore = c.score;
        // The same scene serves all the cases, so the flag goes back to false before each new
        // ending is brought about.
        Game().gameOverFlag = false;
        OQVGameController::gameOver = true;
        Step();
        EXPECT_EQ(Engine::Prefs::GetInt("OstrovaneGamelastScore", -1), c.score);
        EXPECT_EQ(Engine::Prefs::GetInt("OstrovaneGamebestScore", -1), c.best);
        Step();
        EXPECT_EQ(Ui().TextOf("UICanvas/GameOver/Box/BestScore"), "历史最佳：" + std::to_string(c.best));
        EXPECT_EQ(Ui().TextOf("UICanvas/GameOver/Box/NewScore"), std::to_string(c.score));
    }
}

TEST_F(VaradRunTest, TheLastLifeEndsTheRunAndTheCraftSlidesBackBeforeThePanel) {
    Craft().GetTransform()->SetPosition({1.0f, 0.5f, 2.0f});
    OQVPlayerManager::playerHealth = 1;
    const size_t over = Heard("gameOver");
    // The box is created where the craft is at this moment, so the craft has to be placed before
    // it.
    PutOnCraft("DoorPanel");
    Step();
    EXPECT_TRUE(OQVGameController::gameOver);
    EXPECT_EQ(OQVPlayerManager::playerHealth, 0);
    EXPECT_FALSE(Ui().Find("UICanvas/GamePanel/TopBar/Life0")->GetComponent<Engine::Image>()->Enabled());
    EXPECT_EQ(Heard("gameOver"), over + 1);
    const int score = OQVPlayerManager::playerScore;
    EXPECT_EQ(Engine::Prefs::GetInt("OstrovaneGamelastScore", -1), score);
    EXPECT_FLOAT_EQ(Craft().GetTransform()->Position().y, OQVGameController::kGameOverHeight);

    // The slide takes about 2 s from z 2 to z -16, so after 1 s the craft should be near -7. The
    // panel must wait for the end of the slide.
    RunFor(1.0);
    const Engine::Vector3 halfway = Craft().GetTransform()->Position();
    EXPECT_NEAR(halfway.z, (2.0f - 16.0f) / 2.0f, 0.3f) << "eased: half the way at half the time";
    EXPECT_FLOAT_EQ(halfway.x, 1.0f);
    EXPECT_FALSE(Shows("UICanvas/GameOver"));
    RunFor(1.1);
    EXPECT_FLOAT_EQ(Craft().GetTransform()->Position().z, -16.0f);
    EXPECT_TRUE(Shows("UICanvas/GameOver"));
    EXPECT_EQ(OQVPlayerManager::playerScore, score) << "no points after the end";

    ASSERT_TRUE(Ui().Click("UICanvas/GameOver/Box/BtnRestart"));
    RunFrames(2);
    EXPECT_EQ(Active(), "OstrovaneGame");
    EXPECT_FALSE(OQVGameController::gameOver);
    EXPECT_EQ(OQVPlayerManager::playerHealth, 3);
    // The new run has already scored in the frames since the restart, at 1 point each on level 1,
    // so the score is small but need not be 0.
    EXPECT_LT(OQVPlayerManager::playerScore, 10);
}

}  // namespace
}  // namespace Lumora::Testing
