/*
 * Drives the running game through its physics and checks the rules of play: losing balls, the
 * effect of each pick-up, breaking bricks and bridges, bounces off the paddle and side walls, the
 * laser, and the paddle's pointer control. Chance is taken out by scripting random draws before
 * the call that uses them, and position by parking or aiming the ball, so the expected outcome can
 * be worked out beforehand. Waits run until a condition holds or a limit is reached, and a wait
 * that runs into its limit fails the test.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerLayout.h"
#include "Tests/HotUpdate/FineRivozo/BricksBreaker/BricksBreakerTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Engine::Vector2;
using State = BricksBreakerGameState;

// Slack for plain float arithmetic. Checks that depend on a moving ball's contact use wider
// margins of their own.
constexpr float kTolerance = 1e-3f;

class BricksBreakerPlayTest : public BricksBreakerTest {
protected:
    // Waits until no pick-up is left. That is also the case once one has fallen past the paddle,
    // so a test that wants a real catch must first point the paddle at the drop's x.
    bool Catch() {
        return Rt().RunUntil([] { return Game().Drops().empty(); }, 200);
    }
    // A ball sent down past the paddle's right, onto the bottom wall.
    bool LoseAtTheBottom(BricksBreakerBall& ball) {
        // A handle and not a pointer, since losing the ball may destroy it while the wait still
        // asks about it.
        const Engine::Handle<BricksBreakerBall> h(&ball);
        const int count = Game().BallCount;
        Aim(ball, {1.9f, -3.6f}, {0.0f, -5.0f});
        // The loss shows in different ways: with another ball in play the count changes or the
        // ball disappears, while losing the last one takes the game out of Playing. Any of these
        // signs ends the wait.
        return Rt().RunUntil(
            [&] { return !h.Alive() || Game().BallCount != count || Game().State() != State::Playing; }, 100);
    }
    // Gives the first ball not flagged as the main one, or null when there is none, so callers
    // have to check before using it.
    static BricksBreakerBall* ExtraBall() {
        for (BricksBreakerBall* ball : Game().Balls()) {
            if (!ball->isMainGame) return ball;
        }
        return nullptr;
    }
};

TEST_F(BricksBreakerPlayTest, WithTwoBallsTheFirstLostLeavesPlayAndTheLastEndsIt) {
    // Both orders matter. Losing the extra ball leaves the main one as it was, but losing the main
    // ball has to hand its role to the extra one.
    for (bool mainFirst : {false, true}) {
        SCOPED_TRACE(mainFirst ? "main ball lost first" : "extra ball lost first");
        Enter("BricksBreaker");
        StartPlaying();
        Park(MainBall(), {1.8f, -1.0f});
        PointAt(-0.5f);
        ScriptDrop(0, -0.5f);
        Game().SetBallCount();
        ASSERT_EQ(Game().Drops().size(), 1u);
        EXPECT_EQ(Game().Drops()[0]->Name(), "ballsbrick(Clone)");
        EXPECT_EQ(Game().BallCount, 1) << "a falling pick-up is no ball yet";
        ASSERT_TRUE(Catch());
        ASSERT_EQ(Game().BallCount, 2);
        BricksBreakerBall* extra = ExtraBall();
        ASSERT_NE(extra, nullptr);
        EXPECT_NEAR(extra->Velocity().Magnitude(), 5.0f, kTolerance);
        EXPECT_GT(extra->Velocity().y, 0.0f);
        EXPECT_NEAR(extra->GetTransform()->Position().x, -0.5f, 0.2f);

        BricksBreakerBall* first = mainFirst ? &MainBall() : extra;
        BricksBreakerBall* last = mainFirst ? extra : &MainBall();
        const Engine::Handle<BricksBreakerBall> lastHandle(last);
        // The survivor waits on the left, away from the right side where the other ball is sent
        // down.
        Park(*last, {-1.8f, -1.0f});
        ASSERT_TRUE(LoseAtTheBottom(*first));
        Step();
        EXPECT_EQ(Game().State(), State::Playing);
        EXPECT_EQ(Game().BallCount, 1);
        ASSERT_EQ(Game().Balls().size(), 1u);
        ASSERT_TRUE(lastHandle.Alive());
        // The role is held in three places, the ball's flag, the game's reference and the paddle's
        // reference to the body. All three must name the survivor, or later pick-ups would act on
        // a lost ball.
        EXPECT_TRUE(lastHandle->isMainGame);
        EXPECT_EQ(Game().MainBall.Get(), lastHandle.Get());
        EXPECT_EQ(Paddle().balls.Get(), lastHandle->Body()) << "the paddle's effects follow the main ball";

        ASSERT_TRUE(LoseAtTheBottom(*lastHandle));
        EXPECT_EQ(Game().State(), State::GameOver);
    }
}

// The count may rise only when the pick-up is caught. If it rose on the drop, a missed one would
// leave it at 2 and losing the only ball would not end the game.
TEST_F(BricksBreakerPlayTest, AMissedBallsPickUpLeavesTheLastBallDeadly) {
    Enter("PickingPeach");
    StartPlaying();
    Park(MainBall(), {1.8f, -1.0f});
    // At -1.4 with a half width of 0.7 the paddle covers -2.1 to -0.7, so the drop at 1.0 misses
    // it.
    PointAt(-1.4f);
    ScriptDrop(0, 1.0f);
    Game().SetBallCount();
    ASSERT_TRUE(Rt().RunUntil([] { return Game().Drops().empty(); }, 300));
    EXPECT_EQ(Game().BallCount, 1);
    EXPECT_EQ(Game().Balls().size(), 1u);
    ASSERT_TRUE(LoseAtTheBottom(MainBall()));
    EXPECT_EQ(Game().State(), State::GameOver);
}

TEST_F(BricksBreakerPlayTest, ALevelTwoBallsPickUpStartsHighAboveTheField) {
    Enter("BricksBreaker");
    StartPlaying();
    Game().BreakBricks = Game().NormalBricks;
    Step();
    TapField();
    ASSERT_EQ(Game().Level, 2);
    Park(MainBall(), {1.8f, -1.0f});
    // Item 3 is the control. It starts at height 0, which shows that the start at 10 belongs to
    // the balls pick-up and not to all drops of level 2.
    for (int item : {0, 3}) {
        ScriptDrop(item, 0.5f);
        Game().SetBallCount();
    }
    const std::vector<Engine::GameObject*> drops = Game().Drops();
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0]->GetTransform()->Position(), Engine::Vector3(0.5f, 10.0f, 0.0f));
    EXPECT_EQ(drops[1]->GetTransform()->Position(), Engine::Vector3(0.5f, 0.0f, 0.0f));
}

TEST_F(BricksBreakerPlayTest, BricksAndBridgesBrokenByTheBall) {
    struct Case {
        const char* piece;
        int score;
        size_t sounds;
        bool draws;
    };
    // A brick is worth 100, sounds once and draws for a pick-up. A bridge is worth 1000, is silent
    // and makes no draw, yet counts as one break towards the quota just the same.
    const Case cases[] = {{"brick_5_2", 100, 1, true}, {"bridge_1_2", 1000, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        Enter("CatExterminateRat");
        StartPlaying();
        PointAt(-0.36f);
        // The bricks under the bridge are out of the way already.
        for (int row = 2; row <= 5 && std::string(c.piece).starts_with("bridge"); ++row) {
            // Runs for the bridge only. Destroying the bricks directly goes past the game's
            // scoring, so the score and break count checked below come from the bridge alone.
            Engine::DestroyImmediate(PieceNamed("brick_" + std::to_string(row) + "_2"));
        }
        const size_t hits = Heard("Hit");
        // A draw that would drop the balls pick-up if the break drew at all.
        Engine::Random::PushScripted({0.0, 0.0, 0.0});
        ASSERT_TRUE(BreakFromBelow(MainBall(), c.piece));
        EXPECT_EQ(Game().Score, c.score);
        EXPECT_EQ(TextOf(Game().GameScoreText.Get()), std::to_string(c.score));
        EXPECT_EQ(Game().BreakBricks, 1);
        EXPECT_EQ(Heard("Hit"), hits + c.sounds);
        EXPECT_EQ(Game().Drops().size(), c.draws ? 1u : 0u);
        EXPECT_LT(MainBall().Velocity().y, 0.0f) << "the bounce stands";
        // The bridge leaves its scripted draws unused, and without this they would feed the random
        // calls of whatever runs next.
        Engine::Random::ClearScripted();
    }
}

TEST_F(BricksBreakerPlayTest, ThePaddleSendsTheBallOffByWhereItLanded) {
    Enter("BricksBreaker");
    StartPlaying();
    PointAt(0.0f);
    ASSERT_NEAR(Paddle().HalfWidth(), 0.7f, kTolerance);
    // The angle comes from the offset over half the collider's own (unscaled) width.
    const float half = 0.5f * Paddle().boxCollider->Size().x;
    // 0.7 is the half width in the world and 0.35 the normal scale, so the unscaled half is 2. A
    // ball landing 0.35 to the right then leaves along (2 * 0.35 / 2, 1) = (0.35, 1), which at
    // speed 5 is about (1.65, 4.72).
    ASSERT_NEAR(half, 0.7f / 0.35f, kTolerance);
    for (float dx : {0.0f, 0.35f, -0.6f}) {
        SCOPED_TRACE(dx);
        const size_t hits = Heard("Hit");
        Aim(MainBall(), {dx, -2.3f}, {0.0f, -5.0f});
        ASSERT_TRUE(Rt().RunUntil([] { return MainBall().Velocity().y > 0.0f; }, 50));
        // Where the centres were at the contact sets the direction; the ball moved on by one step since.
        const Vector2 expected = Vector2{2.0f * dx / half, 1.0f}.Normalized() * 5.0f;
        EXPECT_NEAR(MainBall().Velocity().x, expected.x, 0.05f);
        EXPECT_NEAR(MainBall().Velocity().y, expected.y, 0.05f);
        EXPECT_EQ(Heard("Hit"), hits + 1);
    }
}

TEST_F(BricksBreakerPlayTest, ANearlyFlatBallIsTippedAtASideAndASteepOneBouncesOn) {
    struct Case {
        const char* what;
        Vector2 velocity;
        std::vector<double> draws;
        Vector2 after;
    };
    // A flat ball gets a new vertical part from the draws. A single 1.0 tips it up along (-5, 1),
    // about (-4.90, 0.98) at speed 5. A 0.0 is followed by a second draw, whose 2.0 points down
    // along (-5, -2), about (-4.64, -1.86). The steep ball only has its x turned round and needs
    // no draw.
    const Case cases[] = {
        {"flat, tipped up", {5.0f, 0.01f}, {1.0}, Vector2{-5.0f, 1.0f}.Normalized() * 5.0f},
        {"flat, tipped down", {5.0f, 0.01f}, {0.0, 2.0}, Vector2{-5.0f, -2.0f}.Normalized() * 5.0f},
        {"steep", {3.0f, 4.0f}, {}, {-3.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter("BricksBreaker");
        StartPlaying();
        PointAt(-1.4f);
        Aim(MainBall(), {1.6f, -1.0f}, c.velocity);
        for (double d : c.draws) Engine::Random::PushScripted(d);
        ASSERT_TRUE(Rt().RunUntil([] { return MainBall().Velocity().x < 0.0f; }, 50));
        EXPECT_NEAR(MainBall().Velocity().x, c.after.x, 0.01f);
        EXPECT_NEAR(MainBall().Velocity().y, c.after.y, 0.01f);
        // Nothing left over means that the bounce used up the draws scripted for the case.
        EXPECT_EQ(Engine::Random::ScriptedLeft(), 0u);
    }
}

TEST_F(BricksBreakerPlayTest, LaserVolleysBreakBricksAndTheQuotasLastBreakWinsTheLevel) {
    Enter("PickingPeach");
    StartPlaying();
    Park(MainBall(), {-1.8f, -1.0f});
    PointAt(0.0f);
    ScriptDrop(1, 0.0f);
    Game().SetBallCount();
    const size_t zaps = Heard("Laser");
    ASSERT_TRUE(Rt().RunUntil([] { return Paddle().flag; }, 200));
    // The first volley goes at once: two shots beside the paddle, straight up.
    const std::vector<Engine::GameObject*> volley = Paddle().Shots();
    ASSERT_EQ(volley.size(), 2u);
    for (Engine::GameObject* shot : volley) {
        EXPECT_EQ(shot->Name(), "laser(Clone)");
        EXPECT_EQ(shot->GetTransform()->Parent()->GetGameObject()->Name(), "LaserParent");
        EXPECT_EQ(shot->GetComponent<Engine::Rigidbody2D>()->Velocity(), Vector2(0.0f, 30.0f));
        // The absolute value makes the order of the left and the right shot in the list
        // irrelevant.
        EXPECT_NEAR(std::fabs(shot->GetTransform()->Position().x), 0.5f, kTolerance);
        EXPECT_NEAR(shot->GetTransform()->Position().y, -2.8f, kTolerance);
    }
    EXPECT_EQ(Heard("Laser"), zaps + 1);

    // Laser hits score and count but draw no pick-up.
    Engine::Random::PushScripted(0.0);
    const int broken = Game().BreakBricks;
    ASSERT_TRUE(Rt().RunUntil([&] { return Game().BreakBricks >= broken + 2; }, 50));
    EXPECT_EQ(Game().Score, 100 * Game().BreakBricks);
    EXPECT_TRUE(Game().Drops().empty());
    // The scripted value is still waiting, so no laser break asked for a draw. It has to be
    // cleared before the next ScriptDrop, whose own values would otherwise queue up behind it.
    EXPECT_EQ(Engine::Random::ScriptedLeft(), 1u);
    Engine::Random::ClearScripted();

    // Twenty volleys, then the laser is off.
    ASSERT_TRUE(Rt().RunUntil([] { return !Paddle().flag; }, 400));
    // The sounds were first counted before the pick-up was caught, so the first volley is included
    // in the total.
    EXPECT_EQ(Heard("Laser"), zaps + BricksBreakerPlayer::kMaxVolleys);
    EXPECT_EQ(Paddle().VolleyCount(), 0);
    EXPECT_EQ(Game().State(), State::Playing);

    // Columns 2 and 3 are gone; from here the shots reach columns 4 and 5.
    PointAt(1.3f);
    ScriptDrop(1, 1.3f);
    Game().SetBallCount();
    ASSERT_TRUE(Rt().RunUntil([] { return Paddle().flag; }, 200));
    // With the count at 28 of 29 the next brick a shot breaks is the deciding one, so the win
    // comes from a laser hit and not from a count set to the full quota.
    Game().BreakBricks = Game().NormalBricks - 1;
    ASSERT_TRUE(Rt().RunUntil([] { return Game().State() != State::Playing; }, 100));
    EXPECT_EQ(Game().State(), State::Interval);
    EXPECT_EQ(Game().Level, 2);
    EXPECT_EQ(Game().TimeTotal(), 60.0f);
    EXPECT_EQ(Game().NormalBricks, 25);
    // Score and count start again from zero with the new level. The laser, its shots and the
    // ball's motion must not carry over either.
    EXPECT_EQ(Game().Score, 0);
    EXPECT_EQ(Game().BreakBricks, 0);
    EXPECT_TRUE(Game().IsClickToStart);
    EXPECT_FALSE(Paddle().flag);
    EXPECT_TRUE(Paddle().Shots().empty());
    EXPECT_EQ(MainBall().Velocity(), Vector2::zero);
}

TEST_F(BricksBreakerPlayTest, PickUpsChangeThePaddleAndTheMainBallForEightSecondsOfPlay) {
    struct Case {
        int item;
        const char* name;
        float paddleWidth;
        float ballScale;
        float ballSpeed;
    };
    // Normal values are 0.35 for the paddle, 0.2 for the ball and 5 for the speed, so each row
    // departs from them in one column. Items 0, 1 and 6 have tests of their own.
    const Case cases[] = {
        {2, "slowbrick", 0.35f, 0.2f, 3.0f}, {3, "fastbrick", 0.35f, 0.2f, 7.0f}, {4, "expand", 0.45f, 0.2f, 5.0f},
        {5, "shrink", 0.25f, 0.2f, 5.0f},    {7, "bigball", 0.35f, 0.6f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter("PickingPeach");
        StartPlaying();
        Park(MainBall(), {1.8f, -1.0f});
        PointAt(0.0f);
        ScriptDrop(c.item, 0.0f);
        Game().SetBallCount();
        ASSERT_EQ(Game().Drops().size(), 1u);
        ASSERT_EQ(Game().Drops()[0]->Name(), std::string(c.name) + "(Clone)");
        // Slow and clear of everything while the pick-up falls.
        Aim(MainBall(), {0.5f, -1.5f}, {0.6f, 0.8f});
        ASSERT_TRUE(Catch());
        EXPECT_FLOAT_EQ(Paddle().GetTransform()->LocalScale().x, c.paddleWidth);
        EXPECT_FLOAT_EQ(MainBall().GetTransform()->LocalScale().x, c.ballScale);
        // The ball was aimed along (0.6, 0.8), a vector of length 1. A slow or fast pick-up sets
        // its speed to 3 or 7, while a 5 in the table means that the pick-up leaves speed alone,
        // so the ball keeps its 1 and the paddle its 5.
        EXPECT_NEAR(MainBall().Velocity().Magnitude(), c.ballSpeed == 5.0f ? 1.0f : c.ballSpeed, kTolerance);
        EXPECT_NEAR(MainBall().Velocity().Normalized().x, 0.6f, kTolerance) << "the direction is kept";
        EXPECT_EQ(Paddle().Speed(), c.ballSpeed == 5.0f ? 5 : static_cast<int>(c.ballSpeed));

        // Sizes go back after 8 s of play; the paddle bounce goes back to the ball's own speed.
        Park(MainBall(), {1.8f, -1.0f});
        // Just past the 8 s, with the ball parked so that it is neither lost nor breaking anything
        // meanwhile.
        RunFor(8.1);
        EXPECT_FLOAT_EQ(Paddle().GetTransform()->LocalScale().x, BricksBreakerPlayer::_normalSize);
        EXPECT_FLOAT_EQ(MainBall().GetTransform()->LocalScale().x, BricksBreakerBall::kScale);
        Aim(MainBall(), {0.0f, -2.3f}, {0.0f, -5.0f});
        ASSERT_TRUE(Rt().RunUntil([] { return MainBall().Velocity().y > 0.0f; }, 50));
        EXPECT_NEAR(MainBall().Velocity().Magnitude(), 5.0f, kTolerance);
    }
}

TEST_F(BricksBreakerPlayTest, TheDeadlyPickUpEndsTheRun) {
    Enter("BricksBreaker");
    StartPlaying();
    Park(MainBall(), {1.8f, -1.0f});
    PointAt(0.0f);
    // This value makes the break drop nothing, so the scripted item 6 is the only pick-up in play.
    Engine::Random::PushScripted(99.0);
    ASSERT_TRUE(BreakFromBelow(MainBall(), "brick_5_5"));
    Park(MainBall(), {1.8f, -1.0f});
    ScriptDrop(6, 0.0f);
    Game().SetBallCount();
    ASSERT_TRUE(Catch());
    EXPECT_EQ(Game().State(), State::GameOver);
    // The panel keeps the finished run's score, although Score itself is back at 0 by the time
    // both are read.
    EXPECT_EQ(TextOf(Game().OverUIScoreText.Get()), "200");
    EXPECT_EQ(Game().Score, 0);
    EXPECT_EQ(Pieces().size(), 36u) << "level 1 is set up again behind the panel";
}

TEST_F(BricksBreakerPlayTest, ThePaddleFollowsThePointerBetweenTheWalls) {
    Enter("CatExterminateRat");
    StartPlaying();
    Park(MainBall(), {1.8f, -1.0f});
    // The paddle's centre stops where its edge plus the safety distance meets the side wall. With
    // the limit at 1.4 a pointer at 2.5 leaves the paddle at 1.4 and one at -2.5 at -1.4, while
    // 0.8 is followed exactly.
    const float limit = BricksBreakerLayout::kSideWallX - Paddle().HalfWidth() - Game().SafeDisToBorder();
    ASSERT_NEAR(limit, 1.4f, kTolerance);
    for (float x : {0.8f, -0.3f, 2.5f, -2.5f}) {
        SCOPED_TRACE(x);
        PointAt(x);
        EXPECT_NEAR(Paddle().GetTransform()->Position().x, std::clamp(x, -limit, limit), kTolerance);
    }
    // A finger lifted leaves the paddle where the finger was.
    Ui().Tap(ScreenOf({0.9f, -2.0f}));
    RunFrames(5);
    EXPECT_NEAR(Paddle().GetTransform()->Position().x, 0.9f, kTolerance);
    // Not before the launch.
    Game().BreakBricks = Game().NormalBricks;
    Step();
    ASSERT_EQ(Game().State(), State::Interval);
    // Read after the step, because the level change may itself have moved the paddle.
    const float waitingAt = Paddle().GetTransform()->Position().x;
    PointAt(-1.0f);
    EXPECT_EQ(Paddle().GetTransform()->Position().x, waitingAt);
}

}  // namespace
}  // namespace Lumora::Testing
