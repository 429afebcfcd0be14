/*
 * Plays both game kinds in one scene and checks the rhythm of spawning, the end of a survival run,
 * the gap after a pause and the steering by touch. Each test stores a kind, enters the scene
 * through Start and then advances simulated time, often stopping just before and just after a due
 * moment. Objects are moved straight into place where waiting for them to roll there would be slow
 * or left to chance.
 */
#include "Engine/Core/Input.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/SphereCollider.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Camera.h"
#include "Tests/HotUpdate/FineRivozo/DiviriZozazed/DiviriZozazedTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Lumora::Testing {
namespace {

using Tamberly::TamberlyGameController;
using Tamberly::TamberlyPlayerController;

class DiviriZozazedPlayTest : public DiviriZozazedTest {
protected:
    // How far the newest maze piece is.
    static float NewestZ() {
        // With no piece in play the result stays at -100, far behind the spawn line at z 7, so
        // callers need no separate check for an empty list.
        float z = -100.0f;
        for (const Engine::GameObject* go : Mazes()) z = std::max(z, go->GetTransform()->Position().z);
        return z;
    }
    // The kind has to be stored first, because the plain scene reads it while starting.
    void Start(int kind) {
        Engine::Prefs::SetInt(TamberlyGameController::kGameModeKey, kind);
        Enter("DiviriZozazedGame");
    }
};

TEST_F(DiviriZozazedPlayTest, SurvivalSendsABallEveryThirdOfASecondAndOneThatGetsPastEndsTheRun) {
    Start(TamberlyGameController::kSurvival);
    EXPECT_EQ(TamberlyGameController::gameMode, TamberlyGameController::kSurvival);
    EXPECT_TRUE(Mazes().empty());
    ASSERT_EQ(EnemyBalls().size(), 1u);
    const Engine::GameObject* first = EnemyBalls()[0];
    EXPECT_EQ(first->Name(), "EnemyBall");
    EXPECT_FLOAT_EQ(first->GetTransform()->Position().z, 7.0f);
    EXPECT_LE(std::abs(first->GetTransform()->Position().x), 3.2f);
    EXPECT_NEAR(first->GetTransform()->Rotation().EulerAngles().y, 180.0f, 1e-3f);
    const Engine::Vector3 scale = first->GetTransform()->LocalScale();
    EXPECT_FLOAT_EQ(scale.x, scale.z) << "one draw for both";
    EXPECT_FLOAT_EQ(scale.y, 1.0f);
    EXPECT_GE(scale.x, 0.6f);
    EXPECT_LE(scale.x, 1.1f);
    // The first ball is there on entry and the second is due after about 0.333 s: not yet at 0.32
    // s, but there by 0.38 s.
    RunFor(0.32);
    EXPECT_EQ(EnemyBalls().size(), 1u);
    RunFor(0.06);
    EXPECT_EQ(EnemyBalls().size(), 2u);

    // A ball touched is collected and gives nothing; the score is time alone.
    Engine::GameObject* ball = EnemyBalls()[0];
    ball->GetTransform()->SetPosition(Ball().GetTransform()->Position());
    const Engine::Handle<Engine::GameObject> caught(ball);
    // Two steps leave time for the contact and for the removal that follows it.
    Step();
    Step();
    EXPECT_FALSE(caught.Alive());
    EXPECT_FALSE(TamberlyGameController::gameOver);

    // One at the edge of the floor, past the ball: the run ends.
    RunFor(0.4);
    // Two are needed: one is sent over the edge, and another must remain to show that rolling goes
    // on after the end.
    ASSERT_GE(EnemyBalls().size(), 2u);
    Engine::GameObject* escaping = EnemyBalls()[0];
    // The player's ball goes no further back than z -5, so at -6.45 this one is behind its reach,
    // and at x 3.2 it is also at the side limit of the spawn range.
    escaping->GetTransform()->SetPosition({3.2f, 0.5f, -6.45f});
    const Engine::Handle<Engine::GameObject> past(escaping);
    RunFor(0.2);
    EXPECT_TRUE(TamberlyGameController::gameOver);
    EXPECT_FALSE(past.Alive());
    EXPECT_TRUE(Shows("UICanvas/GameOver"));
    // Nothing new comes, but what is on its way keeps rolling.
    const size_t left = EnemyBalls().size();
    ASSERT_GT(left, 0u);
    const float z = EnemyBalls()[0]->GetTransform()->Position().z;
    RunFor(0.5);
    // Balls may still leave the floor in this time, so the count can fall but must not grow. A
    // newly sent one would start at z 7, which the next check rules out.
    EXPECT_LE(EnemyBalls().size(), left);
    for (const Engine::GameObject* go : EnemyBalls()) EXPECT_LT(go->GetTransform()->Position().z, 7.0f);
    // If the last ball has rolled away meanwhile, -100 stands in for its position and the
    // comparison still holds.
    EXPECT_LT(EnemyBalls().empty() ? -100.0f : EnemyBalls()[0]->GetTransform()->Position().z, z);
}

TEST_F(DiviriZozazedPlayTest, EscapeSendsMazePiecesAndTheFirstAfterAPauseKeepsTwiceTheGap) {
    Start(TamberlyGameController::kEscape);
    ASSERT_EQ(Mazes().size(), 1u);
    const Engine::GameObject* piece = Mazes()[0];
    EXPECT_FLOAT_EQ(piece->GetTransform()->Position().z, 7.0f);
    EXPECT_LE(std::abs(piece->GetTransform()->Position().x), 1.0f);
    // The ball's own collider off, so no piece ends the run while the test watches the rhythm.
    Ball().GetComponent<Engine::SphereCollider>()->SetEnabled(false);
    // The stops at 1.96 s and 2.02 s bracket the 2 s interval.
    RunFor(1.96);
    EXPECT_EQ(Mazes().size(), 1u);
    RunFor(0.06);
    EXPECT_EQ(Mazes().size(), 2u) << "every cloneInterval (2 s)";

    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/BtnPause"));
    const float paused = NewestZ();
    RunFor(3.0);
    EXPECT_FLOAT_EQ(NewestZ(), paused) << "pieces stand while paused";
    // The wait ran out during the pause: the first piece after it comes with the resume, then nothing for twice the
    // interval.
    ASSERT_TRUE(Ui().Click("UICanvas/PausePanel/Box/BtnResume"));
    EXPECT_GT(NewestZ(), 6.9f);
    RunFor(3.9);
    EXPECT_LT(NewestZ(), 0.0f);
    EXPECT_FALSE(Game().createMaze);
    // This makes 4.1 s since the resume, just past twice the 2 s interval, so a fresh piece is
    // close to the spawn line again.
    RunFor(0.2);
    EXPECT_GT(NewestZ(), 6.5f);
    EXPECT_FALSE(Game().PauseOnce);
}

TEST_F(DiviriZozazedPlayTest, OnAPhoneTheBallFollowsTheFingerHeldAboveItOnlyWhileItTouches) {
    Start(TamberlyGameController::kEscape);
    // With no pieces about, nothing can end the run while the steering is measured.
    Quiet();
    const Engine::Vector3 start = Ball().GetTransform()->Position();
    RunFor(0.5);
    EXPECT_EQ(Ball().GetTransform()->Position(), start) << "no finger: no following";

    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Vector2 finger{700.0f, 700.0f};
    // The target lies 100 pixels above the finger, so the fingertip does not cover the ball. Depth
    // 10 is where the view ray meets world height 0.
    const Engine::Vector3 aim = camera->ScreenToWorldPoint({finger.x, finger.y + 100.0f, 10.0f});
    EXPECT_NEAR(aim.y, 0.0f, 1e-3f) << "a point on the floor";
    Rt().GetInput().InjectTouch(5, Engine::TouchPhase::Began, finger);
    Step();
    const float firstStep = Ball().GetTransform()->Position().x - start.x;
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, aim.x - start.x) << "smoothed, not a jump";
    RunFor(1.0);
    EXPECT_NEAR(Ball().GetTransform()->Position().x, aim.x, 0.02f);
    // The target's z is clamped to the ball's range before comparing, since the ball stops at the
    // limit when the finger points beyond it. Its height stays 0.5 although the target is at 0.
    EXPECT_NEAR(Ball().GetTransform()->Position().z, std::clamp(aim.z, -5.0f, 2.9f), 0.02f);
    EXPECT_FLOAT_EQ(Ball().GetTransform()->Position().y, 0.5f);

    // Far to the side and up: held inside the floor.
    Rt().GetInput().InjectTouch(5, Engine::TouchPhase::Moved, {1079.0f, 1900.0f});
    RunFor(1.0);
    EXPECT_LE(Ball().GetTransform()->Position().x, TamberlyPlayerController::kMaxX);
    EXPECT_FLOAT_EQ(Ball().GetTransform()->Position().z, TamberlyPlayerController::kMaxZ);
    // The same finger id ends the touch that began above. Exact equality afterwards shows that no
    // leftover smoothing carries the ball on.
    Rt().GetInput().InjectTouch(5, Engine::TouchPhase::Ended, {1079.0f, 1900.0f});
    Step();
    const Engine::Vector3 held = Ball().GetTransform()->Position();
    RunFor(0.5);
    EXPECT_EQ(Ball().GetTransform()->Position(), held);
}

}  // namespace
}  // namespace Lumora::Testing
