/*
 * Plays the snake runner frame by frame and compares its public counters, panels and poses with
 * numbers worked out by hand. A test first enters the run, at once or once the snake is at speed,
 * because the accessors look up managers that exist only with the scene. It then changes one
 * input, such as the score, a touch, a block ahead or the camera position, and steps frames so the
 * game can react before anything is read. Sounds are judged by how far their counters rise, since
 * a test may enter the run more than once.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Camera.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CameraController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridScenes.h"
#include "Tests/HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Lumora::Testing {
namespace {

using Engine::Vector3;
using Scenes = ZeviroZiridScenes;

class ZeviroZiridRunTest : public ZeviroZiridTest {
protected:
    // Euler angles come back in 0 to 360, so a turn to the left would read as a large positive
    // number. Angles above 180 are moved down one turn: 330 becomes -30, while 30 stays 30.
    static float Heading() {
        const float y = Snake().GetTransform()->EulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
    // The screen point whose world x at the snake's input depth is `x`.
    static Engine::Vector2 ScreenAt(float x) {
        // The middle of the 1080 x 1920 screen is projected to depth 10, and its world x is then
        // replaced by the wanted one, since centre.x + (x - centre.x) = x. Going through the
        // camera at the moment of the call keeps the result right wherever the camera has moved.
        const Engine::Camera* camera = Engine::Camera::Main();
        const Vector3 centre = camera->ScreenToWorldPoint({540.0f, 960.0f, 10.0f});
        const Vector3 screen = camera->WorldToScreenPoint(centre + Vector3{x - centre.x, 0.0f, 0.0f});
        return {screen.x, screen.y};
    }
    // A press at world x `from`, then one held frame at each x of `path`.
    void Drag(float from, const std::vector<float>& path) {
        // A touch is injected before the Step that has to see it; two injections without a frame
        // between them would not give the snake a step of its own to compare.
        auto& input = Rt().GetInput();
        input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Began, ScreenAt(from));
        Step();
        for (const float x : path) {
            input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Moved, ScreenAt(x));
            Step();
        }
        // The finger lifts where it last was, so the release adds no movement. With an empty path
        // that is the press point.
        input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Ended, ScreenAt(path.empty() ? from : path.back()));
        Step();
    }
};

// Checks the scene straight after entry, before any further frame. Each message names the start
// order that the value depends on.
TEST_F(ZeviroZiridRunTest, TheRunStartsWithTenTilesTenSegmentsAndThePlayingPanelListening) {
    Enter(Scenes::kIngame);
    EXPECT_EQ(Director().IngameState(), B_S_IngameState::Ingame_Playing);
    EXPECT_EQ(Snake().PlayerState(), B_S_PlayerState::Player_Living) << "the director came after the snake";
    EXPECT_TRUE(Shows("MainCanvas/IngameView/PlayingView")) << "the view listened before play was entered";
    EXPECT_FALSE(Shows("MainCanvas/IngameView/GameOverView"));
    EXPECT_EQ(Pool().listGroundControl.size(), 10u);
    EXPECT_EQ(Segments(), 10);
    EXPECT_EQ(Pool().listLeftWall.size(), 10u);
    EXPECT_EQ(Director().currentBlockNumber, 5);
}

// The listener is added after entry, so the change to playing at the start of the run is not among
// the heard states. Four calls give two events, because the second pause and the second resume
// change nothing.
TEST_F(ZeviroZiridRunTest, StateEventsAreRaisedOnlyOnChange) {
    Enter(Scenes::kIngame);
    std::vector<B_S_IngameState> heard;
    const int id = B_S_IngameManager::GameStateChanged().Add([&heard](B_S_IngameState s) { heard.push_back(s); });
    Director().PauseGame();
    Director().PauseGame();
    Director().UnPauseGame();
    Director().UnPauseGame();
    // The listener holds a reference to the local `heard`, so it has to be removed before the test
    // returns.
    B_S_IngameManager::GameStateChanged().Remove(id);
    EXPECT_EQ(heard, (std::vector<B_S_IngameState>{B_S_IngameState::Ingame_Pause, B_S_IngameState::Ingame_Playing}));
}

// The climb is linear: 6 after one second, 12 after two. From there the score adds 1 for each full
// 30 points: 29 adds nothing, 90 gives 12 + 3 = 15 and 540 gives 12 + 18 = 30.
TEST_F(ZeviroZiridRunTest, TheSpeedClimbsToTwelveInTwoSecondsThenFollowsTheScore) {
    Enter(Scenes::kIngame);
    Rt().RunFor(1.0);
    EXPECT_NEAR(Snake().currentMovingSpeed, 6.0f, 0.25f);
    // The extra 0.05 s carries the clock past the two-second mark, so the exact comparison doesn't
    // depend on where a frame falls.
    Rt().RunFor(1.05);
    EXPECT_FLOAT_EQ(Snake().currentMovingSpeed, 12.0f);
    SetScore(29);
    Step();
    EXPECT_FLOAT_EQ(Snake().currentMovingSpeed, 12.0f);
    SetScore(90);
    Step();
    EXPECT_FLOAT_EQ(Snake().currentMovingSpeed, 15.0f);
    SetScore(540);
    Step();
    EXPECT_FLOAT_EQ(Snake().currentMovingSpeed, 30.0f);
}

// With n full thirties in the score, the caps are 2 + n, 5 + n and 3 + n until a ceiling holds
// them. At 240, n is 8: the adders stay at 8 instead of 10, while blocks reach 13 and obstacles
// 11.
TEST_F(ZeviroZiridRunTest, CapsGrowEveryThirtyPointsUpToTheirCeilingsAndAfterAPause) {
    Enter(Scenes::kIngame);
    struct Case {
        int score, adders, blocks, obstacles;
    };
    // The rows share one run, so the scores must rise. The jump from 30 to 180 also shows that a
    // single frame catches up on several thirties at once.
    for (const Case c : {Case{29, 2, 5, 3}, {30, 3, 6, 4}, {180, 8, 11, 9}, {240, 8, 13, 11}}) {
        SetScore(c.score);
        Step();
        EXPECT_EQ(Director().currentBodyPartAdderNumber, c.adders) << c.score;
        EXPECT_EQ(Director().currentBlockNumber, c.blocks) << c.score;
        EXPECT_EQ(Director().currentObstacleNumber, c.obstacles) << c.score;
    }
    Director().PauseGame();
    // 270 is nine thirties, which means 3 + 9 = 12 obstacles, but the value stays at 11 until a
    // frame runs after the pause.
    SetScore(270);
    Step();
    EXPECT_EQ(Director().currentObstacleNumber, 11) << "paused, the caps wait";
    Director().UnPauseGame();
    Step();
    EXPECT_EQ(Director().currentObstacleNumber, 12) << "and grow again after the pause";
    // Thirteen thirties would give 16 obstacles; the ceiling is 13.
    SetScore(400);
    Step();
    EXPECT_EQ(Director().currentObstacleNumber, 13);
}

// A block of 2 takes two hits and gives two points with or without the shield; the shield saves
// the segments alone. The run is entered anew for each case, so score and length start fresh.
TEST_F(ZeviroZiridRunTest, ABlockCostsOneSegmentPerHitUnlessShielded) {
    struct Case {
        bool shielded;
        int lost;
    };
    for (const Case c : {Case{false, 2}, {true, 0}}) {
        EnterRunAtSpeed();
        if (c.shielded) Snake().IsImmortal = true;
        const int before = Segments();
        BlockAhead(2, 3.0f);
        // The count is taken before any frame runs, so a break heard in the previous case can't
        // satisfy the wait.
        const size_t broke = Heard("destroyBlock");
        ASSERT_TRUE(Rt().RunUntil([&] { return Heard("destroyBlock") > broke; }, 120));
        EXPECT_EQ(Score(), 2) << "shielded " << c.shielded;
        Rt().RunFor(0.3);
        EXPECT_EQ(Segments(), before - c.lost) << "shielded " << c.shielded;
    }
}

// The best score is stored before the run is entered. As 10 is below 30, the panel must show 10 as
// the score and still 30 as the best.
TEST_F(ZeviroZiridRunTest, DeathEndsTheRunHalfASecondLaterWithTheStoredBestShown) {
    Engine::Prefs::SetInt("ZeviroZiridHistory", 30);
    EnterRunAtSpeed();
    // Ten hits against ten segments: after nine, one segment is left, and the tenth hit kills.
    // That last hit scores too, hence the 10 points.
    BlockAhead(10, 3.0f);
    const size_t deaths = Heard("playerDead");
    ASSERT_TRUE(Rt().RunUntil([deaths] { return Heard("playerDead") > deaths; }, 400));
    EXPECT_EQ(Segments(), 1) << "nine hits took nine segments, the tenth found the head alone";
    EXPECT_EQ(Snake().PlayerState(), B_S_PlayerState::Player_Dead);
    // The clock is read in the frame in which the death sound was first found, so the half second
    // is measured from there, with 0.05 s allowed for frame steps.
    const float diedAt = Engine::Time::GameTime();
    ASSERT_TRUE(Rt().RunUntil([] { return Director().IngameState() == B_S_IngameState::Ingame_GameOver; }, 60));
    EXPECT_NEAR(Engine::Time::GameTime() - diedAt, 0.5f, 0.05f);
    EXPECT_EQ(Score(), 10);
    EXPECT_TRUE(Shows("MainCanvas/IngameView/GameOverView"));
    EXPECT_EQ(TextOf("MainCanvas/IngameView/GameOverView/Box/ScoreText"), "10");
    EXPECT_EQ(TextOf("MainCanvas/IngameView/GameOverView/Box/BestText"), "历史最佳：30");
    // The default of -1 tells a missing key from a stored distance of 0.
    EXPECT_GE(Engine::Prefs::GetFloat("BEST_DISTANCE", -1.0f), 0.0f);
}

// The drags run on one snake and the heading carries over from one to the next, so their order
// matters: the two that must not turn it come first, while it is still 0.
TEST_F(ZeviroZiridRunTest, SteeringComparesAbsoluteXAndStopsAtThirtyDegrees) {
    EnterRunAtSpeed();
    Drag(-0.3f, {0.3f});
    EXPECT_FLOAT_EQ(Heading(), 0.0f) << "-0.3 to 0.3: equal absolute values";
    // The finger travels 0.1 in all, in two steps of 0.05, and neither is large enough to turn the
    // snake.
    Drag(0.0f, {0.05f, 0.1f});
    EXPECT_FLOAT_EQ(Heading(), 0.0f) << "steps of 0.1 or less";
    Drag(0.0f, {0.5f});
    EXPECT_GT(Heading(), 0.0f);
    Drag(0.0f, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f});
    EXPECT_FLOAT_EQ(Heading(), 30.0f);
    // This path has thirteen steps against nine before, because it starts from +30 and has to
    // swing through 60 degrees to reach the other stop.
    Drag(0.0f, {-0.5f, -1.0f, -1.5f, -2.0f, -2.5f, -3.0f, -3.5f, -4.0f, -4.5f, -5.0f, -5.5f, -6.0f, -6.5f});
    EXPECT_FLOAT_EQ(Heading(), -30.0f);
}

// Moves the camera 2400 x 0.5 = 1200 units and compares the wall pools halfway with those at the
// end. A pool that still grew once the track was cycling would differ between the two readings.
TEST_F(ZeviroZiridRunTest, PoolsReachASteadyStateAsTheSweepRecyclesTheTrack) {
    Enter(Scenes::kIngame);
    B_S_CameraController* camera = B_S_CameraController::Instance.Get();
    ASSERT_NE(camera, nullptr);
    // The sweep rides behind the camera: carrying the camera on at a run's pace recycles the track behind it.
    std::vector<size_t> sizes;
    for (int i = 0; i < 2400; ++i) {
        camera->GetTransform()->SetPosition(camera->GetTransform()->Position() + Vector3{0.0f, 0.0f, 0.5f});
        Step();
        if (i == 1200) sizes = {Pool().listLeftWall.size(), Pool().listRightWall.size()};
    }
    EXPECT_EQ(Pool().listGroundControl.size(), 10u) << "the queue keeps ten tiles";
    // A new tile takes its walls before the old ones hear the sweep: one spare wall a side, then no more.
    EXPECT_EQ(Pool().listLeftWall.size(), sizes[0]);
    EXPECT_EQ(Pool().listRightWall.size(), sizes[1]);
    EXPECT_LE(sizes[0], 11u);
    int shown = 0;
    // ActiveInHierarchy adds 1 for a shown tile and 0 for a hidden one, so the sum proves that all
    // ten queued tiles are in use.
    for (const auto& h : Pool().listGroundControl) shown += h->ActiveInHierarchy();
    EXPECT_EQ(shown, 10);
    // Sixty tiles were filled; at score 0 a tile holds at most four blocks and four coins.
    EXPECT_LE(Pool().listBlockControl.size(), 40u) << "blocks are reused, not made anew";
    EXPECT_LE(Pool().listCoinControl.size(), 40u);
}

// Resuming starts a three-second count, and the game state stays paused until it runs out. The
// snake's z is read after the pause click and serves twice: it must be unchanged during the pause
// and passed after the count.
TEST_F(ZeviroZiridRunTest, PauseHoldsTheSnakeAndResumingCountsThreeTwoOne) {
    EnterRunAtSpeed();
    ASSERT_TRUE(Ui().Click("MainCanvas/IngameView/PlayingView/TopBar/BtnPause"));
    const float z = Snake().GetTransform()->Position().z;
    Rt().RunFor(1.0);
    EXPECT_FLOAT_EQ(Snake().GetTransform()->Position().z, z);
    ASSERT_TRUE(Ui().Click("MainCanvas/IngameView/PlayingView/UnPauseView/BtnUnPause"));
    EXPECT_EQ(TextOf("MainCanvas/IngameView/PlayingView/CountDownView/CountText"), "3");
    Rt().RunFor(1.0);
    EXPECT_EQ(TextOf("MainCanvas/IngameView/PlayingView/CountDownView/CountText"), "2");
    Rt().RunFor(1.0);
    EXPECT_EQ(TextOf("MainCanvas/IngameView/PlayingView/CountDownView/CountText"), "1");
    EXPECT_EQ(Director().IngameState(), B_S_IngameState::Ingame_Pause);
    // With the two seconds before, this makes 3.05 s, just beyond the end of the count.
    Rt().RunFor(1.05);
    EXPECT_EQ(Director().IngameState(), B_S_IngameState::Ingame_Playing);
    Rt().RunFor(0.2);
    EXPECT_GT(Snake().GetTransform()->Position().z, z);
}

}  // namespace
}  // namespace Lumora::Testing
