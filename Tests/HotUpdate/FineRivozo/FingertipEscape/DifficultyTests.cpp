// The level: what rises every level, the one-second floor of the spawn intervals, the speed each mover takes when it
// is shown, and a restart that continues at the difficulty the run reached.
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeCharactor.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeObstacle.h"
#include "Tests/HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Lumora::Testing {
namespace {

using State = FingertipEscapeGameState;

struct Difficulty {
    int Level, MaxEnemies, MaxKeys, MaxPairs;
    float Speed, BarSpeed, EnemyEvery, KeyEvery, PairEvery, LevelEvery;

    friend bool operator==(const Difficulty&, const Difficulty&) = default;
};

class FingertipEscapeDifficultyTest : public FingertipEscapeTest {
protected:
    Difficulty Now() {
        FingertipEscapeGameManager& g = Game();
        return {g.Level(),       g.MaxEnemyCount(),    g.MaxKeyCount(),    g.MaxObstacleCount(),    g.Speed,
                g.ObstacleSpeed, g.EnemyCreateTimer(), g.KeyCreateTimer(), g.ObstacleCreateTimer(), g.LevelUpTimer()};
    }
};

TEST_F(FingertipEscapeDifficultyTest, EachLevelRaisesLimitsAndSpeedsButObjectsKeepTheSpeedTheyWereShownWith) {
    Enter("FingertipEscape");
    StartPlaying();
    MakePlayerUntouchable();
    EXPECT_EQ(Now(), (Difficulty{1, 15, 5, 30, 5.0f, 2.0f, 8.0f, 5.0f, 4.0f, 20.0f}));

    ASSERT_TRUE(
        RunUntil([&] { return !Game().EnemyExistsList().empty() && !Game().ObstacleExistsList().empty(); }, 19.0));
    FingertipEscapeCharactor* early = Mover(Game().EnemyExistsList().front());
    const FingertipEscapeObstacle* earlyBar = Game().ObstacleExistsList().front().First.Get();
    EXPECT_FLOAT_EQ(early->MoveSpeed(), 5.0f * 0.3f);
    EXPECT_FLOAT_EQ(earlyBar->Speed.Magnitude(), 2.0f);

    ASSERT_TRUE(RunUntil([&] { return Game().Level() == 2; }, 20.0));
    const Difficulty two = Now();
    EXPECT_EQ(two.MaxEnemies, 18);
    EXPECT_EQ(two.MaxKeys, 6);
    EXPECT_EQ(two.MaxPairs, 31);
    EXPECT_FLOAT_EQ(two.Speed, 5.3f);
    EXPECT_FLOAT_EQ(two.BarSpeed, 2.3f);
    EXPECT_FLOAT_EQ(two.EnemyEvery, 7.9f);
    EXPECT_FLOAT_EQ(two.KeyEvery, 4.9f);
    EXPECT_FLOAT_EQ(two.PairEvery, 3.9f);
    EXPECT_NEAR(two.LevelEvery, 21.41f, 0.01f);
    EXPECT_FLOAT_EQ(early->MoveSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(earlyBar->Speed.Magnitude(), 2.0f);

    // What is shown from now on takes the new speeds.
    const size_t pairsBefore = Game().ObstacleExistsList().size();
    ASSERT_TRUE(RunUntil([&] { return Game().ObstacleExistsList().size() > pairsBefore; }, 5.0));
    EXPECT_FLOAT_EQ(Game().ObstacleExistsList().back().First->Speed.Magnitude(), 2.3f);
    ASSERT_TRUE(RunUntil(
        [&] {
            for (FingertipEscapeCharactor* e : EnemiesInPlay()) {
                if (e->IsFading()) return true;
            }
            return false;
        },
        10.0));
    for (FingertipEscapeCharactor* e : EnemiesInPlay()) {
        if (e->IsFading()) {
            EXPECT_FLOAT_EQ(e->MoveSpeed(), 5.3f * 0.3f);
        }
    }

    ASSERT_TRUE(RunUntil([&] { return Game().Level() == 3; }, 22.0));
    EXPECT_NEAR(Game().LevelUpTimer(), 20.0f + std::sqrt(2.0f) + std::sqrt(3.0f), 0.01f);
}

// Frames of 30 s each: every frame in play adds a level while the level time is short, so the intervals reach their
// floor within a few hundred frames.
TEST_F(FingertipEscapeDifficultyTest, SpawnIntervalsNeverFallBelowOneSecondHoweverHighTheLevel) {
    Enter("FingertipEscape");
    StartPlaying();
    MakePlayerUntouchable();
    int frames = 0;
    while ((Game().EnemyCreateTimer() > 1.0f || Game().Level() < 90) && frames++ < 5000) {
        Rt().Step(30.0);
        ASSERT_EQ(Game().CurrentState(), State::Playing);
        ASSERT_GE(Game().EnemyCreateTimer(), 1.0f);
        ASSERT_GE(Game().KeyCreateTimer(), 1.0f);
        ASSERT_GE(Game().ObstacleCreateTimer(), 1.0f);
    }
    EXPECT_GE(Game().Level(), 90);
    EXPECT_EQ(Game().EnemyCreateTimer(), 1.0f);
    EXPECT_EQ(Game().KeyCreateTimer(), 1.0f);
    EXPECT_EQ(Game().ObstacleCreateTimer(), 1.0f);
    EXPECT_EQ(Game().MaxEnemyCount(), 15 + 3 * (Game().Level() - 1));
}

TEST_F(FingertipEscapeDifficultyTest, ARestartContinuesAtTheDifficultyTheRunReached) {
    Enter("FingertipEscape");
    StartPlaying();
    MakePlayerUntouchable();
    ASSERT_TRUE(RunUntil([&] { return Game().Level() == 3; }, 60.0));
    const Difficulty reached = Now();

    // Restart from the settings panel.
    Tap("UICanvas/GameUI/BtnSeting");
    Tap("UICanvas/SetPanel/BtnRestart");
    ASSERT_EQ(Game().CurrentState(), State::Playing);
    EXPECT_EQ(Now(), reached);
    EXPECT_FLOAT_EQ(Game().Player()->GetComponent<FingertipEscapeCharactor>()->MoveSpeed(), reached.Speed);

    // A game over and the restart button.
    MakePlayerUntouchable(false);
    ASSERT_TRUE(RunIntoAnEnemy());
    const Difficulty atOver = Now();
    EXPECT_EQ(atOver.Level, reached.Level);
    EXPECT_EQ(atOver.EnemyEvery, reached.EnemyEvery);
    Tap("UICanvas/EndUI/BtnRestart");
    EXPECT_EQ(Now(), atOver);
    EXPECT_FLOAT_EQ(Game().Player()->GetComponent<FingertipEscapeCharactor>()->MoveSpeed(), atOver.Speed);

    // The first bar pair of the new run comes after the shorter interval and at the higher speed.
    MakePlayerUntouchable();
    ASSERT_TRUE(RunUntil([&] { return !Game().ObstacleExistsList().empty(); }, 10.0));
    EXPECT_FLOAT_EQ(Game().ObstacleExistsList().front().First->Speed.Magnitude(), atOver.BarSpeed);
    ASSERT_TRUE(RunUntil([&] { return !EnemiesInPlay().empty(); }, 10.0));
    EXPECT_FLOAT_EQ(EnemiesInPlay().front()->MoveSpeed(), atOver.Speed * 0.3f);
}

}  // namespace
}  // namespace Lumora::Testing
