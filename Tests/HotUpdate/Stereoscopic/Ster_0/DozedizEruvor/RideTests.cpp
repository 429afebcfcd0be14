/*
 * Drives the skater through a live run and checks what a crash costs, how the restart works and
 * what items do. A test edits level rows if it needs to, enters the run, places the skater,
 * vehicles, obstacles or items by hand, then advances frames and reads back lives, mode flags, HUD
 * state and sounds. The x -12 edge of the road serves as a hit that needs no placed object, so
 * several tests use it to start a crash. Row edits come before the run is entered, and a placement
 * takes effect only once a frame has been stepped.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_HeartItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ObstacleController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_VehicleController.h"
#include "Tests/HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Lumora::Testing {
namespace {

using Engine::Vector3;

// The barrier along the road's -x edge stands at x -12.25; the board reaches it from x -12.
constexpr float kAtLeftBarrier = -12.0f;

class DozedizEruvorRideTest : public DozedizEruvorTest {
protected:
    // A quiet run: nothing on the roads.
    void EnterQuietRun() {
        // With these frequencies at zero, a change in lives or coins can be traced to what the
        // test itself puts down or to a barrier.
        EveryRow([](H_S_LevelConfiguration& row) {
            row.vehicleFrequency = row.obstacleFrequency = row.coinItemFrequency = 0.0f;
            row.magnetItemFrequency = row.shieldItemFrequency = 0.0f;
        });
        EnterRun();
    }
    // The skater put at `at` for the frame's hit tests.
    void RideAt(Vector3 at) {
        // Position and rotation are set together, so a turn left over from earlier frames does not
        // carry into the hit.
        Skater().GetTransform()->SetPositionAndRotation(at, Engine::Quaternion::identity);
        Step();
    }
    // The pooled obstacle is moved before it is activated, so it is never active at the place
    // where it was last used.
    static H_S_ObstacleController* ObstacleAt(Vector3 at) {
        H_S_ObstacleController* obstacle = Pool().GetObstacleController();
        obstacle->GetTransform()->SetPosition(at);
        obstacle->GetGameObject()->SetActive(true);
        return obstacle;
    }
    // The caller chooses the pool getter, which lets one helper serve coins, magnets and shields.
    // As with obstacles, the position is set before activation.
    static H_S_ItemController* ItemAt(H_S_ItemController* item, Vector3 at) {
        item->GetTransform()->SetPosition(at);
        item->GetGameObject()->SetActive(true);
        return item;
    }
    // Waits out a crash: the rider at rest (or the wait's cap) and the restart.
    bool Restarted() {
        // The bound has to outlast the longest crash wait. If it runs out first the result is
        // false, and the callers' ASSERT stops them before they read a restart that has not
        // happened.
        return Rt().RunUntil([] { return !Skater().IsStopControl(); }, 60 * 8);
    }
    static int Collected() { return Hub().CoinManager()->CollectedCoins(); }
};

TEST_F(DozedizEruvorRideTest, HoldingTheScreenBendsTheCourseRightUpTo45DegreesAndLettingGoBendsItLeft) {
    EnterQuietRun();
    Rt().GetInput().InjectMouseButton(0, true, {540.0f, 1500.0f});
    Rt().RunFor(0.5);
    EXPECT_GT(Skater().SteeringDirection().x, 0.0f);
    Rt().GetInput().InjectMouseButton(0, false, {540.0f, 1500.0f});
    // The x at release is the reference for the second half. The course needs time to swing from
    // right to left, so the check below allows up to 1 unit of further drift to the right.
    const float x = Skater().GetTransform()->Position().x;
    Rt().RunFor(1.0);
    EXPECT_LT(Skater().SteeringDirection().x, 0.0f);
    EXPECT_LT(Skater().GetTransform()->Position().x, x + 1.0f);
    // With a forward part of 1, a sideways part of -1 is exactly 45 degrees.
    EXPECT_GE(Skater().SteeringDirection().x, -1.0f) << "at most 45 degrees";
    EXPECT_LE(Skater().MovementSpeed(), Skater().PlayerParams().MovementSpeed);
}

// The run starts with 3 lives. Three hits counted separately would leave 0, so a result of 2 shows
// that one frame took a single life although vehicle, obstacle and barrier were all touched.
TEST_F(DozedizEruvorRideTest, AFrameCostsOneLifeAtMostWithTheVehicleCrashFirst) {
    EnterQuietRun();
    // The skater is off while the vehicle and the obstacle are put down, so neither can hit it
    // early. The step inside RideAt is then the first frame in which it meets them, together with
    // the barrier.
    Skater().SetEnabled(false);
    H_S_VehicleController* vehicle = VehicleAt({kAtLeftBarrier, 0.0f, 100.0f}, 0.0f);
    // Vehicle and obstacle end up at the same spot, x -11.5, half a unit in from where the skater
    // will be.
    vehicle->GetTransform()->SetPosition({kAtLeftBarrier + 0.5f, 0.0f, 100.0f});
    ObstacleAt({kAtLeftBarrier + 0.5f, 0.0f, 100.0f});
    Skater().SetEnabled(true);
    RideAt({kAtLeftBarrier, 0.0f, 100.0f});
    EXPECT_EQ(Skater().LifeAmount(), 2) << "vehicle, obstacle and barrier together";
    const auto* hud = dynamic_cast<H_S_IngameViewController*>(Views().IngameViewController());
    // Indices 0 and 2 are read below, so a list of another size has to stop the test here.
    ASSERT_EQ(hud->listHeartItemController.size(), 3u);
    EXPECT_EQ(hud->listActiveHeartItem.size(), 2u);
    EXPECT_TRUE(hud->listHeartItemController[2]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(hud->listHeartItemController[2]->disabledImageTrans->GetGameObject()->ActiveSelf())
        << "the last heart stays, as a lost one";
    EXPECT_FALSE(hud->listHeartItemController[0]->disabledImageTrans->GetGameObject()->ActiveSelf());
    Rt().RunFor(0.1);
    // This is how the order of the hits shows: the switched-off mesh collider belongs to the
    // vehicle crash, so that crash was the one handled. The body is no longer kinematic, which
    // leaves its motion to the physics simulation.
    EXPECT_FALSE(Skater().skaterMeshCollider->Enabled()) << "the vehicle crash switches the colliders off";
    EXPECT_FALSE(Skater().skaterRigidbody->IsKinematic());
    EXPECT_EQ(Skater().LifeAmount(), 2);
}

// Ties go to the even whole number: 102.5 gives 102 while 103.5 gives 104, and -0.5 gives 0. A
// value off the tie, such as 102.4, goes to the nearest as usual. The second half then plays a
// real crash at z 102.5.
TEST_F(DozedizEruvorRideTest, TheRestartComesAtTheHitsZToTheNearestEvenHalf) {
    struct Case {
        float z;
        int restart;
    };
    for (const Case c : {Case{102.5f, 102}, {103.5f, 104}, {102.4f, 102}, {-0.5f, 0}}) {
        EXPECT_EQ(H_S_PlayerController::RestartZ(c.z), c.restart) << c.z;
    }
    EnterQuietRun();
    RideAt({kAtLeftBarrier, 0.0f, 102.5f});
    ASSERT_EQ(Skater().LifeAmount(), 2);
    ASSERT_TRUE(Restarted());
    const Vector3 p = Skater().GetTransform()->Position();
    // The restart ignores the x of the crash: the skater hit at x -12 and comes back at x 0, one
    // unit up. The looser z leaves the exact tie to the table above.
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, 102.0f, 0.5f);
    EXPECT_TRUE(Skater().IsFlashing());
    // The crash handed the body to physics; the restart has to take it back, or the skater would
    // go on tumbling.
    EXPECT_TRUE(Skater().skaterRigidbody->IsKinematic());
}

TEST_F(DozedizEruvorRideTest, TheRestartWaitsASecondAndAtMostFiveMoreForTheRiderToRest) {
    EnterQuietRun();
    RideAt({kAtLeftBarrier, 0.0f, 50.0f});
    // The rider is kept moving: only the cap ends the wait.
    double waited = 0.0;
    // The loop has its own 8 s bound, so it ends even if control never comes back. In that case
    // `waited` is about 8 and fails the upper check, given the five seconds in the test's name.
    while (Skater().IsStopControl() && waited < 8.0) {
        // A kinematic body is not driven by its velocity, so the push is applied only while
        // physics moves the rider. Repeating it each frame keeps friction or a collision from
        // bringing the rider to rest.
        if (Engine::Rigidbody* body = Skater().skaterRigidbody.Get(); !body->IsKinematic()) {
            body->SetVelocity({0.0f, 0.0f, 3.0f});
        }
        Step(1.0 / 60.0);
        waited += 1.0 / 60.0;
    }
    EXPECT_GE(waited, 1.0 + H_S_PlayerController::kRestWaitLimit - 0.1);
    EXPECT_LE(waited, 1.0 + H_S_PlayerController::kRestWaitLimit + 0.2);
}

// The first barrier hit takes the count from 3 to 2 and its restart starts the blinking. The
// second barrier hit must land while that blinking still lasts.
TEST_F(DozedizEruvorRideTest, ABlinkingSkaterPassesVehiclesAndObstaclesButNotABarrier) {
    EnterQuietRun();
    RideAt({kAtLeftBarrier, 0.0f, 60.0f});
    ASSERT_TRUE(Restarted());
    ASSERT_TRUE(Skater().IsFlashing());
    const Vector3 at = Skater().GetTransform()->Position();
    // The restarted skater stands at y 1, so one unit down puts the vehicle and the obstacle at
    // ground height, right on top of its position.
    VehicleAt(at + Vector3{0.0f, -1.0f, 0.0f}, 0.0f);
    ObstacleAt(at + Vector3{0.0f, -1.0f, 0.0f});
    Rt().RunFor(0.2);
    EXPECT_EQ(Skater().LifeAmount(), 2) << "passes through while blinking";
    RideAt({kAtLeftBarrier, 1.0f, Skater().GetTransform()->Position().z});
    EXPECT_EQ(Skater().LifeAmount(), 1) << "a barrier always hits";
    // The end of the blinking is looked at one frame after the hit. The renderer must be on then,
    // whichever phase the blink was in when it was cut short.
    Step();
    EXPECT_FALSE(Skater().IsFlashing()) << "and ends the blinking";
    EXPECT_TRUE(Skater().skaterMeshRenderer->Enabled());
}

// The vehicle hit leaves all 3 lives, and the obstacle hit then takes one. The shield flag is
// still set after both, so neither contact uses it up.
TEST_F(DozedizEruvorRideTest, TheShieldKnocksVehiclesAwayButAnObstacleStillCostsALife) {
    EnterQuietRun();
    Skater().ActiveShieldMode();
    const Vector3 at = Skater().GetTransform()->Position() + Vector3{0.0f, 0.0f, 40.0f};
    H_S_VehicleController* vehicle = VehicleAt(at, 0.0f);
    RideAt(at);
    EXPECT_EQ(Skater().LifeAmount(), 3);
    EXPECT_TRUE(vehicle->IsCrashed);
    EXPECT_GE(Heard("vehicleCrashed"), 1u);
    EXPECT_NE(vehicle->vehicleBurnEffectTrans.Get(), nullptr);
    // The obstacle stands 20 further on, apart from the place where the vehicle was struck.
    ObstacleAt(at + Vector3{0.0f, 0.0f, 20.0f});
    RideAt(at + Vector3{0.0f, 0.0f, 20.0f});
    EXPECT_EQ(Skater().LifeAmount(), 2);
    EXPECT_TRUE(Skater().IsActiveShieldMode) << "the shield stays on";
}

TEST_F(DozedizEruvorRideTest, TheLastLifeEndsTheRunOnceTheRiderRestsAndTheEndViewFollows) {
    EveryRow([](H_S_LevelConfiguration& row) {
        // With a single life the first barrier hit is also the last, so no restart comes in
        // between.
        row.playerLifeAmount = 1;
        row.vehicleFrequency = row.obstacleFrequency = 0.0f;
    });
    EnterRun();
    RideAt({kAtLeftBarrier, 0.0f, 30.0f});
    EXPECT_EQ(Skater().LifeAmount(), 0);
    // These 0.9 s plus the one frame of the hit stay below the 1 s wait, so the run must still
    // count as playing although no life is left.
    Rt().RunFor(0.9);
    EXPECT_EQ(Game().IngameState(), H_S_IngameState::Ingame_Playing) << "not before the 1 s wait";
    ASSERT_TRUE(Rt().RunUntil([] { return Game().IngameState() == H_S_IngameState::Ingame_GameOver; }, 60 * 7));
    // Game state and player state are separate: the game is over while the player still counts as
    // living.
    EXPECT_EQ(Skater().PlayerState(), H_S_PlayerState::Player_Living) << "it lies where it fell";
    Rt().RunFor(1.1);
    EXPECT_TRUE(Ui().IsVisible("MainCanvas/ViewManager/EndGameView/Box/Fail"));
}

// One coin and one magnet make 2, and the shield adds nothing. Each pick-up must also sound
// exactly once, which shows that no item was taken twice.
TEST_F(DozedizEruvorRideTest, CoinsAndAMagnetCountOneEachAShieldNone) {
    EnterQuietRun();
    HoldSkater({0.0f, 0.0f, 40.0f});
    const Vector3 at = Skater().GetTransform()->Position();
    Skater().SetEnabled(true);
    ItemAt(Pool().GetCoinItemController(), at);
    ItemAt(Pool().GetMagnetItemController(), at);
    ItemAt(Pool().GetShielItemdController(), at);
    // The skater's component is off in the one frame stepped here, and the items lying on it are
    // still expected to be taken.
    Skater().SetEnabled(false);
    Step();
    EXPECT_EQ(Collected(), 2);
    EXPECT_TRUE(Skater().IsActiveMagnetMode);
    EXPECT_TRUE(Skater().IsActiveShieldMode);
    EXPECT_EQ(Heard("collectCoinItem"), 1u);
    EXPECT_EQ(Heard("enableMagnetMode"), 1u);
    EXPECT_EQ(Heard("enableShieldMode"), 1u);
}

TEST_F(DozedizEruvorRideTest, AMagnetPullsCoinsWithinFiftyAheadUntilTheyAreTaken) {
    EnterQuietRun();
    HoldSkater({0.0f, 0.0f, 40.0f});
    const Vector3 at = Skater().GetTransform()->Position();
    // All three coins are 10 to the side, clear of the held skater, and differ in their distance
    // ahead: 60 is beyond the reach of fifty, 30 is inside it, and -5 is behind.
    H_S_ItemController* far = ItemAt(Pool().GetCoinItemController(), at + Vector3{10.0f, 0.0f, 60.0f});
    H_S_ItemController* near = ItemAt(Pool().GetCoinItemController(), at + Vector3{10.0f, 0.0f, 30.0f});
    H_S_ItemController* behind = ItemAt(Pool().GetCoinItemController(), at + Vector3{10.0f, 0.0f, -5.0f});
    Step();
    Skater().ActiveMagnetMode();
    Step(1.0 / 60.0);
    Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(far->GetTransform()->Position().z, at.z + 60.0f) << "60 ahead: not pulled";
    EXPECT_LT(near->GetTransform()->Position().z, at.z + 30.0f);
    // Once begun, the pull goes on without the magnet.
    Skater().IsActiveMagnetMode = false;
    Rt().RunFor(0.5);
    EXPECT_FALSE(near->GetGameObject()->ActiveSelf()) << "flown to the skater and taken";
    EXPECT_EQ(Collected(), 1);
    EXPECT_FLOAT_EQ(behind->GetTransform()->Position().z, at.z - 5.0f) << "behind: never pulled";
}

// The mode lasts 1 s and the second call comes at 0.6 s. At 1.1 s a restarted mode would still run
// until 1.6 s and a lengthened one until 2 s, so finding it off rules out both.
TEST_F(DozedizEruvorRideTest, ASecondMagnetNeitherRestartsNorLengthensTheMode) {
    EveryRow([](H_S_LevelConfiguration& row) {
        row.magnetModeActiveTime = 1;
        row.vehicleFrequency = row.obstacleFrequency = 0.0f;
    });
    EnterRun();
    HoldSkater({0.0f, 0.0f, 40.0f});
    Skater().ActiveMagnetMode();
    Rt().RunFor(0.6);
    Skater().ActiveMagnetMode();
    Rt().RunFor(0.5);
    EXPECT_FALSE(Skater().IsActiveMagnetMode);
    EXPECT_FALSE(Ui().IsVisible("MainCanvas/ViewManager/IngameView/MagnetPanel"));
}

}  // namespace
}  // namespace Lumora::Testing
