/*
 * Follows whole runs through the game's screens: start panel, wait for the tap, play, pause, level
 * change and game over, with restart and home from the panels that offer them. Clicks and taps
 * drive the game, and then its state, its visible panels, its texts and the stored best score are
 * checked against each other. Scores stay predictable because one named brick worth 100 is broken
 * with its pick-up draw scripted away. A second fixture reads the best score from the SQLite file
 * over its own connection, to see when the game really writes.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Text.h"
#include "Tests/HotUpdate/FineRivozo/BricksBreaker/BricksBreakerTest.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace Lumora::Testing {
namespace {

using State = BricksBreakerGameState;

class BricksBreakerRunTest : public BricksBreakerTest {
protected:
    // A brick of the bottom row broken by the ball (no pick-up), then the ball let past the paddle.
    void ScoreOneBrickThenLoseTheBall() {
        // At the right end the paddle is out of the way of a ball coming back down from column 0
        // on the left. In a level with no score yet this helper ends the game on 100, the figure
        // its callers compare with.
        PointAt(1.4f);
        Engine::Random::PushScripted(99.0);
        ASSERT_TRUE(BreakFromBelow(MainBall(), "brick_5_0"));
        ASSERT_TRUE(Rt().RunUntil([] { return Game().State() == State::GameOver; }, 200));
    }

    bool Shows(const std::string& path) { return Ui().IsVisible(path); }
};

TEST_F(BricksBreakerRunTest, FromTheStartPanelToGameOverTheBestIsStoredUnderTheSceneKey) {
    Enter("PickingPeach");
    EXPECT_EQ(Game().State(), State::Menu);
    EXPECT_TRUE(Shows("UICanvas/StartUI"));
    EXPECT_FALSE(Shows("UICanvas/GameUI"));
    EXPECT_EQ(Ui().TextOf("UICanvas/StartUI/Box/Title"), "摘桃子");

    ASSERT_TRUE(Ui().Click("UICanvas/StartUI/Box/BtnStart"));
    EXPECT_EQ(Game().State(), State::Interval);
    EXPECT_FALSE(Shows("UICanvas/StartUI"));
    EXPECT_TRUE(Shows("UICanvas/GameUI"));
    EXPECT_TRUE(Shows("UICanvas/GameUI/TapHint"));
    EXPECT_EQ(TextOf(Game().TimeText.Get()), "90");
    EXPECT_EQ(TextOf(Game().GameScoreText.Get()), "0");
    EXPECT_EQ(TextOf(Game().LevelText.Get()), "第1关");
    EXPECT_TRUE(Game().IsClickToStart);
    EXPECT_EQ(MainBall().Velocity(), Engine::Vector2::zero);
    RunFor(2.0);
    EXPECT_EQ(TextOf(Game().TimeText.Get()), "90") << "the clock waits for the launch";

    TapField();
    ASSERT_EQ(Game().State(), State::Playing);
    EXPECT_FALSE(Game().IsClickToStart);
    EXPECT_FALSE(Shows("UICanvas/GameUI/TapHint"));
    EXPECT_NEAR(MainBall().Velocity().Magnitude(), 5.0f, 1e-3f);
    EXPECT_GT(MainBall().Velocity().y, 0.0f);

    const size_t hitsBefore = Heard("Hit");
    ScoreOneBrickThenLoseTheBall();
    // The paddle plays the same sound, so exactly one more means that the ball went by without
    // touching it.
    EXPECT_EQ(Heard("Hit"), hitsBefore + 1);
    EXPECT_TRUE(Shows("UICanvas/EndUI"));
    EXPECT_FALSE(Shows("UICanvas/SetPanel"));
    EXPECT_EQ(TextOf(Game().OverUIScoreText.Get()), "100");
    EXPECT_EQ(TextOf(Game().OverUIHighScoreText.Get()), "历史最高分: 100");
    // The default of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(Engine::Prefs::GetInt("PickingPeachHighScore", -1), 100);
    // The run is already reset behind the panel.
    EXPECT_EQ(Game().Score, 0);
    EXPECT_EQ(Game().Level, 1);
    // The reset run is not open for a launch yet. The flag comes back with the restart button, as
    // the next test shows.
    EXPECT_FALSE(Game().IsClickToStart);
}

TEST_F(BricksBreakerRunTest, RestartClearsTheRunInPlaceAndWaitsForTheTap) {
    Enter("BricksBreaker");
    StartPlaying();
    // A busy run: two balls, a pick-up falling, the laser firing, a wide paddle.
    Park(MainBall(), {1.8f, -1.0f});
    PointAt(0.0f);
    // Item 4 widens the paddle, 1 starts the laser and 0 brings the second ball. Each is caught
    // before the next is dropped, and only one follows the laser, which has a limited number of
    // volleys and must still be firing at the checks below.
    for (int item : {4, 1, 0}) {
        ScriptDrop(item, 0.0f);
        Game().SetBallCount();
        ASSERT_TRUE(Rt().RunUntil([] { return Game().Drops().empty(); }, 200));
    }
    PointAt(-1.0f);
    // Dropped at 1.3 with the paddle at -1, so that it is still falling when the game is
    // restarted.
    ScriptDrop(2, 1.3f);
    Game().SetBallCount();
    ASSERT_TRUE(Paddle().flag);
    ASSERT_EQ(Game().BallCount, 2);
    ASSERT_FALSE(Paddle().Shots().empty());
    ASSERT_EQ(Game().Drops().size(), 1u);
    // The handle tells whether the old level was destroyed. Comparing names would not, since the
    // new instance is called CurrentLevel.
    const Engine::Handle<Engine::GameObject> oldLevel(Game().currentLevelInstance.Get());

    ASSERT_TRUE(Ui().Click("UICanvas/GameUI/TopBar/BtnSetting"));
    ASSERT_EQ(Game().State(), State::Setting);
    ASSERT_TRUE(Ui().Click("UICanvas/SetPanel/Box/BtnRestart"));

    EXPECT_EQ(Game().State(), State::Interval);
    EXPECT_TRUE(Shows("UICanvas/GameUI"));
    EXPECT_FALSE(Shows("UICanvas/SetPanel"));
    EXPECT_EQ(Game().Level, 1);
    EXPECT_EQ(Game().Score, 0);
    EXPECT_EQ(Game().BreakBricks, 0);
    EXPECT_EQ(Game().BallCount, 1);
    EXPECT_TRUE(Game().IsClickToStart);
    EXPECT_EQ(TextOf(Game().TimeText.Get()), "90");
    EXPECT_FALSE(oldLevel.Alive());
    EXPECT_EQ(Game().currentLevelInstance->Name(), "CurrentLevel");
    EXPECT_EQ(Pieces().size(), 36u);
    ASSERT_EQ(Game().Balls().size(), 1u);
    EXPECT_TRUE(MainBall().isMainGame);
    EXPECT_EQ(MainBall().Velocity(), Engine::Vector2::zero);
    EXPECT_EQ(MainBall().GetTransform()->Position(), Engine::Vector3(0.0f, -2.72f, 0.0f));
    EXPECT_TRUE(Game().Drops().empty());
    EXPECT_TRUE(Paddle().Shots().empty());
    EXPECT_FALSE(Paddle().flag);
    EXPECT_EQ(Paddle().GetTransform()->LocalScale(), Paddle().OriginScale());
    EXPECT_EQ(Paddle().GetTransform()->Position(), Paddle().OriginPosition());
    RunFor(1.0);
    EXPECT_EQ(MainBall().Velocity(), Engine::Vector2::zero) << "the pause's velocities are not given back";

    TapField();
    EXPECT_EQ(Game().State(), State::Playing);
    EXPECT_NEAR(MainBall().Velocity().Magnitude(), 5.0f, 1e-3f);

    // After a game over the over panel's restart does the same.
    ScoreOneBrickThenLoseTheBall();
    ASSERT_TRUE(Ui().Click("UICanvas/EndUI/Box/BtnRestart"));
    EXPECT_EQ(Game().State(), State::Interval);
    EXPECT_FALSE(Shows("UICanvas/EndUI"));
    EXPECT_TRUE(Game().IsClickToStart);
}

TEST_F(BricksBreakerRunTest, HomeReloadsTheSceneOntoItsStartPanel) {
    struct Case {
        const char* from;
        const char* button;
    };
    for (const Case& c :
         {Case{"pause", "UICanvas/SetPanel/Box/BtnHome"}, Case{"game over", "UICanvas/EndUI/Box/BtnHome"}}) {
        SCOPED_TRACE(c.from);
        Enter("CatExterminateRat");
        StartPlaying();
        if (std::string(c.from) == "pause") {
            ASSERT_TRUE(Ui().Click("UICanvas/GameUI/TopBar/BtnSetting"));
        } else {
            ScoreOneBrickThenLoseTheBall();
        }
        // This handle dies only if the scene is really loaded anew; a manager that merely reset
        // itself would stay alive.
        const Engine::Handle<BricksBreakerGameManager> before(&Game());
        ASSERT_TRUE(Ui().Click(c.button));
        EXPECT_FALSE(before.Alive());
        EXPECT_EQ(Rt().ActiveSceneName(), "CatExterminateRat");
        EXPECT_EQ(Game().State(), State::Menu);
        EXPECT_TRUE(Shows("UICanvas/StartUI"));
        EXPECT_FALSE(Shows("UICanvas/GameUI"));
        EXPECT_EQ(Game().Level, 1);
    }
}

TEST_F(BricksBreakerRunTest, TheClockRunsOnlyInPlayAndItsEndIsGameOver) {
    Enter("PickingPeach");
    ASSERT_TRUE(Ui().Click("UICanvas/StartUI/Box/BtnStart"));
    TapField();
    // Taken right after the tap, because the 90 s count from the launch and not from the start
    // button.
    const float launched = Engine::Time::GameTime();
    // The ball held mid-field, so only the clock can end the run.
    Park(MainBall(), {0.0f, -1.0f});
    RunFor(30.0);
    EXPECT_EQ(TextOf(Game().TimeText.Get()), "60");
    EXPECT_NEAR(Game().TimeCount(), 60.0f, 0.1f);
    // The limit has to be long enough for the 60 s still on the clock.
    ASSERT_TRUE(Rt().RunUntil([] { return Game().State() == State::GameOver; }, 3100));
    EXPECT_NEAR(Engine::Time::GameTime() - launched, 90.0f, 0.1f);
    EXPECT_EQ(TextOf(Game().OverUIScoreText.Get()), "0");
    EXPECT_EQ(TextOf(Game().OverUIHighScoreText.Get()), "历史最高分: 0");
    EXPECT_FALSE(Engine::Prefs::HasKey("PickingPeachHighScore")) << "a score of 0 does not beat a missing best";
    // The next run's clock is full again.
    EXPECT_EQ(TextOf(Game().TimeText.Get()), "90");
}

TEST_F(BricksBreakerRunTest, WinningLevelTwoShowsTheScoreOfLevelTwoAlone) {
    Enter("BricksBreaker");
    StartPlaying();
    Engine::Random::PushScripted(99.0);
    ASSERT_TRUE(BreakFromBelow(MainBall(), "brick_5_0"));
    EXPECT_EQ(Game().Score, 100);
    // The rest of level 1's quota, as if broken.
    Game().BreakBricks = Game().NormalBricks;
    Step();
    ASSERT_EQ(Game().State(), State::Interval);
    EXPECT_EQ(Game().Level, 2);
    // The 100 from level 1 is dropped here. If it were carried over, the over panel below would
    // show 200 and not the 100 of level 2's single brick.
    EXPECT_EQ(Game().Score, 0);
    EXPECT_EQ(TextOf(Game().GameScoreText.Get()), "0");
    EXPECT_EQ(TextOf(Game().LevelText.Get()), "第2关");
    EXPECT_EQ(TextOf(Game().TimeText.Get()), "90");
    EXPECT_TRUE(Game().IsClickToStart);
    EXPECT_EQ(MainBall().Velocity(), Engine::Vector2::zero);
    EXPECT_EQ(Pieces().size(), 40u);

    TapField();
    ASSERT_EQ(Game().State(), State::Playing);
    Engine::Random::PushScripted(99.0);
    ASSERT_TRUE(BreakFromBelow(MainBall(), "brick_6_2"));
    Game().BreakBricks = Game().NormalBricks;
    Step();
    // Level 2 is the last one, so meeting its quota leads to the same over state as a lost ball,
    // not to another Interval.
    EXPECT_EQ(Game().State(), State::GameOver);
    EXPECT_EQ(TextOf(Game().OverUIScoreText.Get()), "100");
    EXPECT_EQ(TextOf(Game().OverUIHighScoreText.Get()), "历史最高分: 100");
    EXPECT_EQ(Engine::Prefs::GetInt("BricksBreakerHighScore", -1), 100);
    EXPECT_EQ(MainBall().Velocity(), Engine::Vector2::zero);
}

TEST_F(BricksBreakerRunTest, AStoredBestThatIsNoWholeNumberCountsAsNone) {
    Enter("PickingPeach");
    ASSERT_TRUE(Ui().Click("UICanvas/StartUI/Box/BtnStart"));
    // The values are stored as strings. Even "120", which as a number would beat the run's 100,
    // does not count as a best, and the run replaces it with a whole number.
    for (const char* stored : {"abc", "120", ""}) {
        SCOPED_TRACE(stored);
        Engine::Prefs::SetString("PickingPeachHighScore", stored);
        TapField();
        ScoreOneBrickThenLoseTheBall();
        EXPECT_EQ(TextOf(Game().OverUIHighScoreText.Get()), "历史最高分: 100");
        EXPECT_EQ(Engine::Prefs::GetInt("PickingPeachHighScore", -1), 100);
        // The restart makes the game wait for a tap again, which the TapField of the next round
        // relies on.
        ASSERT_TRUE(Ui().Click("UICanvas/EndUI/Box/BtnRestart"));
    }
}

// The best is written to the preferences file at once, and only when it grows: a second connection to the file
// sees each commit the game makes.
class BricksBreakerBestFileTest : public BricksBreakerRunTest {
protected:
    // The switch to file preferences has to come before the open: a read-only connection does not
    // create a missing database, so the open would fail.
    void SetUp() override {
        BricksBreakerRunTest::SetUp();
        UseFilePreferences();
        ASSERT_EQ(sqlite3_open_v2((Data().Path() / "prefs.db").c_str(), &_db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
    }
    // The connection is closed before the base class cleans up, so nothing here still holds the
    // file by then. Closing a null connection does nothing, which covers a SetUp that stopped
    // early.
    void TearDown() override {
        sqlite3_close(_db);
        BricksBreakerRunTest::TearDown();
    }

    // Gives the first column of the first row, or -1 when the statement fails or finds no row, so
    // a missing key reads as -1. The statement is finalized on every path, because sqlite3_close
    // refuses to close a connection with an open one.
    long long Query(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        long long value = -1;
        if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        return value;
    }
    // SQLite changes this number for a connection when another connection commits to the file.
    // Equal readings over the same connection therefore mean that the game wrote nothing in
    // between.
    long long DataVersion() { return Query("PRAGMA data_version"); }
    long long StoredOnDisk() { return Query("SELECT value FROM preferences WHERE key = 'CatExterminateRatHighScore'"); }

    sqlite3* _db = nullptr;
};

TEST_F(BricksBreakerBestFileTest, AnEqualOrLowerScoreLeavesTheStoredBestUntouched) {
    struct Case {
        int stored;
        bool written;
        int best;
    };
    // Each run scores 100. That beats a stored 40, which is overwritten, but neither an equal 100
    // nor a higher 300, where the file must stay as it is.
    const Case cases[] = {{100, false, 100}, {40, true, 100}, {300, false, 300}};
    Enter("CatExterminateRat");
    ASSERT_TRUE(Ui().Click("UICanvas/StartUI/Box/BtnStart"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Engine::Prefs::SetInt("CatExterminateRatHighScore", c.stored);
        // Read after SetInt, whose own commit would otherwise be taken for a write by the game.
        const long long before = DataVersion();
        TapField();
        ASSERT_EQ(Game().State(), State::Playing);
        ScoreOneBrickThenLoseTheBall();
        EXPECT_EQ(TextOf(Game().OverUIScoreText.Get()), "100");
        EXPECT_EQ(TextOf(Game().OverUIHighScoreText.Get()), "历史最高分: " + std::to_string(c.best));
        EXPECT_EQ(DataVersion() != before, c.written);
        EXPECT_EQ(StoredOnDisk(), c.best);
        ASSERT_TRUE(Ui().Click("UICanvas/EndUI/Box/BtnRestart"));
    }
}

}  // namespace
}  // namespace Lumora::Testing
