/*
 * Checks how road vehicles speed up, follow, swerve and get recycled. The fixture enters a run
 * with no vehicles or obstacles of its own and holds the skater at the start, so a test's cars
 * meet only what the test places. Vehicles drive toward -z: a larger z is behind, a smaller one
 * ahead. Expected speeds follow from a gain of 20 per second squared, from the speed of a vehicle
 * in front, or from halving at an obstacle.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ObstacleController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_VehicleController.h"
#include "Tests/HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorTest.h"

#include <gtest/gtest.h>

namespace Lumora::Testing {
namespace {

using Engine::Vector3;

// Far past the roads a run places at its start, with the skater held back at the start line.
constexpr float kFar = 1000.0f;

class DozedizEruvorTrafficTest : public DozedizEruvorTest {
protected:
    // The rows are emptied before the run is entered, and the skater is held afterwards, since it
    // has to be in the run first.
    void SetUp() override {
        DozedizEruvorTest::SetUp();
        EveryRow([](H_S_LevelConfiguration& row) { row.vehicleFrequency = row.obstacleFrequency = 0.0f; });
        EnterRun();
        HoldSkater({0.0f, 0.0f, 0.0f});
    }
    // The first template's vehicles are 3 wide.
    static H_S_VehicleController* Car(Vector3 at, float speed) {
        // The scripted value is pushed right before the vehicle is requested, so that request
        // draws it and gets the first template. The swerve limits below count on its width.
        Engine::Random::PushScripted(0.0);
        return VehicleAt(at, speed);
    }
};

TEST_F(DozedizEruvorTrafficTest, AVehicleStartsFromRestAndSpeedsUpAtTwentyPerSecondSquared) {
    H_S_VehicleController* car = Car({0.0f, 0.0f, kFar}, 12.0f);
    Rt().RunFor(0.3, 1.0 / 60.0);
    // 0.3 s at 20 per second squared gives 6. One more frame adds about 0.33, which the tolerance
    // of 0.7 covers.
    EXPECT_NEAR(car->CurrentSpeed(), 6.0f, 0.7f) << "a step of the frame it was placed in comes first";
    Rt().RunFor(1.0, 1.0 / 60.0);
    // After 1.3 s the gain alone would give 26, so 12 shows that the speed stops at the vehicle's
    // own limit.
    EXPECT_FLOAT_EQ(car->CurrentSpeed(), 12.0f);
    EXPECT_LT(car->GetTransform()->Position().z, kFar) << "toward the skater";
}

TEST_F(DozedizEruvorTrafficTest, CatchingUpWithASlowerVehicleTakesItsSpeedAtOnceAndSwerves) {
    H_S_VehicleController* slow = Car({0.0f, 0.0f, kFar}, 2.0f);
    // Starting 16 behind in the same lane, the fast car has to close up on the slow one, whose
    // limit is 2.
    H_S_VehicleController* fast = Car({0.0f, 0.0f, kFar + 16.0f}, 30.0f);
    fast->OnSetup(30.0f);
    ASSERT_TRUE(Rt().RunUntil([fast] { return fast->IsSteering(); }, 120));
    EXPECT_FLOAT_EQ(fast->CurrentSpeed(), slow->MovementSpeed);
    EXPECT_NE(fast->FixedDir().x, 0.0f);
    ASSERT_TRUE(Rt().RunUntil([fast] { return !fast->IsSteering(); }, 600)) << "the way clears once it is beside";
    const float after = fast->CurrentSpeed();
    Rt().RunFor(0.5, 1.0 / 60.0);
    // Half a second at 20 per second squared adds 10, well short of the car's limit of 30, so the
    // limit does not blur the check.
    EXPECT_NEAR(fast->CurrentSpeed(), after + 10.0f, 0.5f) << "speeding up again";
}

TEST_F(DozedizEruvorTrafficTest, AnObstacleAheadHalvesTheSpeedOnceWhenTheSwerveBegins) {
    H_S_VehicleController* car = Car({0.0f, 0.0f, kFar}, 20.0f);
    // Reaching 20 takes 1 s, so the car is at full speed before the obstacle appears and the
    // halved value is a clear 10.
    Rt().RunFor(1.2, 1.0 / 60.0);
    ASSERT_FLOAT_EQ(car->CurrentSpeed(), 20.0f);
    H_S_ObstacleController* cone = Pool().GetObstacleController();
    cone->GetTransform()->SetPosition(car->GetTransform()->Position() + Vector3{0.0f, 0.0f, -15.0f});
    cone->GetGameObject()->SetActive(true);
    ASSERT_TRUE(Rt().RunUntil([car] { return car->IsSteering(); }, 60));
    EXPECT_FLOAT_EQ(car->CurrentSpeed(), 10.0f);
    Step(1.0 / 60.0);
    Step(1.0 / 60.0);
    // Halving again would give 5 and then 2.5; speeding up would give more than 10. Exactly 10
    // rules out both.
    EXPECT_FLOAT_EQ(car->CurrentSpeed(), 10.0f) << "not halved again while it swerves";
}

TEST_F(DozedizEruvorTrafficTest, RoomToSwerveDependsOnTheVehiclesWidthAndPlace) {
    struct Case {
        float x;
        bool left, right;
    };
    // A car 3 wide (half width 1.5): room toward -x past x = -6, toward +x short of x = 6.
    for (const Case c : {Case{-10.0f, false, true},
                         {10.0f, true, false},
                         {0.0f, true, true},
                         {-6.0f, false, true},
                         {5.9f, true, true}}) {
        H_S_VehicleController* car = Car({c.x, 0.0f, kFar}, 0.0f);
        EXPECT_EQ(car->IsAbleTurningLeft(), c.left) << c.x;
        EXPECT_EQ(car->IsAbleTurningRight(), c.right) << c.x;
        // Without this the car would stay on the road beside those of the next cases.
        car->GetGameObject()->SetActive(false);
    }
}

TEST_F(DozedizEruvorTrafficTest, AVehicleOnTheOuterLaneSwervesInwardAndStaysOnTheRoad) {
    Car({-10.0f, 0.0f, kFar}, 1.0f);
    H_S_VehicleController* car = Car({-10.0f, 0.0f, kFar + 16.0f}, 20.0f);
    ASSERT_TRUE(Rt().RunUntil([car] { return car->IsSteering(); }, 120));
    // x -10 lies beyond the -6 limit, so there is no room to the left and the swerve can go one
    // way only.
    EXPECT_EQ(car->FixedDir().x, 1.0f) << "only toward +x";
    Rt().RunFor(1.0, 1.0 / 60.0);
    // The car's centre may go no further than half the road width less its own half width of 1.5
    // and a margin of 0.5.
    const float limit = -(Pool().GetRoadSize().x / 2.0f - 1.5f - 0.5f);
    EXPECT_GE(car->GetTransform()->Position().x, limit - 1e-3f);
}

TEST_F(DozedizEruvorTrafficTest, AKnockedVehicleIsRecycled25BehindWithItsColourBackAndItsFireOut) {
    H_S_VehicleController* car = Car({0.0f, 0.0f, 40.0f}, 0.0f);
    const Engine::Color colour = car->meshRenderer->GetMaterial()->Color();
    car->HandleCollideWithPlayer();
    EXPECT_EQ(car->meshRenderer->GetMaterial()->Color(), Game().VehicleBurnedColor());
    // The pointer is kept from here on because recycling detaches the fire from the car, and the
    // checks below still need to find it.
    Engine::Transform* fire = car->vehicleBurnEffectTrans.Get();
    ASSERT_NE(fire, nullptr);
    Rt().RunFor(1.5);
    // This puts the car 30 behind the skater, past the 25 at which it is taken back.
    HoldSkater({0.0f, 0.0f, car->GetTransform()->Position().z + 30.0f});
    Step();
    EXPECT_FALSE(car->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(fire->GetGameObject()->ActiveSelf());
    EXPECT_EQ(fire->Parent(), nullptr);
    EXPECT_EQ(car->meshRenderer->GetMaterial()->Color(), colour);
    H_S_VehicleController* again = Car({0.0f, 0.0f, kFar}, 5.0f);
    // The pool hands out the same object again, so a crash flag left set would spoil its next use.
    EXPECT_EQ(again, car) << "ready for reuse";
    EXPECT_FALSE(again->IsCrashed);
}

}  // namespace
}  // namespace Lumora::Testing
