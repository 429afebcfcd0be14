// Where this game deliberately differs from a literal reading of its rules: one refresh routine per scene, a
// restart that is not faster than the first run, the score shown while the game-over panel is hidden, and stored
// skin data read tolerantly.
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGameUI.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionStore.h"
#include "Tests/HotUpdate/FineRivozo/BallEvasion/BallEvasionTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Corvath::BallEvasionStore;
using Corvath::GameState;

class BallEvasionMendTest : public BallEvasionTest {};

TEST_F(BallEvasionMendTest, RestartsLeaveOneRefreshRoutineSoTheCorridorGrowsAtItsOwnPace) {
    Enter("BallEvasion");
    for (int restart = 0; restart < 3; ++restart) {
        RunFor(6.0);  // long enough that an earlier routine would be adding pairs by now
        Game().gameUI->OnClickRestart();
        ASSERT_EQ(Game().Pairs().size(), 40u);
    }
    RunFor(5.4);
    EXPECT_EQ(Game().Pairs().size(), 40u);
    RunFor(0.2);
    EXPECT_EQ(Game().Pairs().size(), 41u);
    RunFor(2.0);
    EXPECT_EQ(Game().Pairs().size(), 45u);
}

TEST_F(BallEvasionMendTest, ARestartedRunMovesExactlyLikeTheFirst) {
    Enter("BallEvasion");
    // Where the ball is after each frame of the run, until it ends.
    const auto track = [this] {
        std::vector<Engine::Vector3> path;
        while (State() == GameState::Playing && path.size() < 200) {
            Step();
            path.push_back(BallAt());
        }
        return path;
    };
    StartRun();
    const std::vector<Engine::Vector3> first = track();
    ASSERT_EQ(State(), GameState::Over);
    EXPECT_GT(Game().moveSpeed, 1.3f) << "the first run sped up";

    ASSERT_TRUE(Ui().Click(kOverRestart));
    EXPECT_FLOAT_EQ(Game().moveSpeed, 1.3f);
    EXPECT_FLOAT_EQ(Game().passTime, 0.0f);
    EXPECT_FLOAT_EQ(Game().levelUpTime, 0.02f);
    EXPECT_EQ(Game().level, 1);
    ASSERT_TRUE(Ui().Click(kWait));
    const std::vector<Engine::Vector3> again = track();
    // Each corridor ends the run elsewhere; up to the earlier end both runs take the same steps.
    const size_t common = std::min(first.size(), again.size()) - 1;
    ASSERT_GE(common, 8u);
    for (size_t i = 0; i < common; ++i) {
        EXPECT_FLOAT_EQ(again[i].x, first[i].x) << i;
        EXPECT_FLOAT_EQ(again[i].y, first[i].y) << i;
    }
}

TEST_F(BallEvasionMendTest, TheScoreFollowsTheRunWhileTheGameOverPanelIsHidden) {
    Enter("BallEvasion");
    StartRun();
    for (int i = 0; i < 10; ++i) {
        Step();
        ASSERT_EQ(Ui().TextOf(kScore), std::to_string(Game().CurrentScore));
    }
    ASSERT_TRUE(Ui().Click(kSetting));
    const std::string paused = Ui().TextOf(kScore);
    RunFrames(5);
    EXPECT_EQ(Ui().TextOf(kScore), paused);
    ASSERT_TRUE(Ui().Click(kContinue));
    ASSERT_TRUE(PlayUntilOver());
    RunFrames(5);
    EXPECT_EQ(Ui().TextOf(kScore), "0") << "the game-over panel shows the score instead";
}

TEST_F(BallEvasionMendTest, StoredSkinDataIsReadTolerantlyAndKeptWithinTheSkinList) {
    struct Case {
        const char* unlocked;
        int selected;
        std::vector<bool> locked;  // per skin, after the scene start
        const char* ball;
    };
    const Case cases[] = {
        {"0;2", 2, {false, true, false, true}, "Player2"},
        {" 0 ; 3;;x;-1;9;2.5;1e1;3", 3, {false, true, true, false}, "Player3"},
        {"garbage", 0, {false, true, true, true}, "Player0"},
        {"0;1", 7, {false, false, true, true}, "Player0"},   // an index past the list
        {"0;1", -2, {false, false, true, true}, "Player0"},  // and below it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked);
        Engine::Prefs::SetString("TouchZooUnlockedPlayerInfos", c.unlocked);
        Engine::Prefs::SetInt("TouchZooCurrentPlayerIndex", c.selected);
        Enter("TouchZoo");
        ASSERT_EQ(Game().playerInfos.size(), c.locked.size());
        for (size_t k = 0; k < c.locked.size(); ++k) EXPECT_EQ(Game().playerInfos[k].locked, c.locked[k]) << k;
        EXPECT_EQ(Game().Player()->Name().rfind(c.ball, 0), 0u) << Game().Player()->Name();
        EXPECT_EQ(Engine::Prefs::GetString("TouchZooUnlockedPlayerInfos"), c.unlocked) << "left as it was";
    }
    EXPECT_EQ(BallEvasionStore::ParseUnlocked("", 4), std::vector<int>{});
    EXPECT_EQ(BallEvasionStore::ParseUnlocked("3;0;3", 4), (std::vector<int>{3, 0, 3}));
    EXPECT_EQ(BallEvasionStore::ParseUnlocked("4;1", 4), std::vector<int>{1});
}

}  // namespace
}  // namespace Lumora::Testing
