#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BoxCollider.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Physics3D/SphereCollider.h"
#include "Tests/Engine/Physics3D/Physics3DTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Lumora::Testing {
namespace {

using Engine::Quaternion;
using Engine::Rigidbody;
using Engine::Vector3;

class RigidbodyTest : public Physics3DTest {
protected:
    Rigidbody* Floating(const std::string& name, Vector3 at = {0, 0, 0}) {
        auto* rb = Box(name, at, Kind::Dynamic)->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        return rb;
    }
};

TEST_F(RigidbodyTest, FallsUnderGravityAndWritesItsPoseBackEachFixedStep) {
    Rigidbody* rb = Box("Crate", {0, 10, 0}, Kind::Dynamic)->GetComponent<Rigidbody>();
    RunFrames(50);  // one second
    EXPECT_NEAR(rb->Velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(rb->GetTransform()->Position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_EQ(rb->Position(), rb->GetTransform()->Position());
}

TEST_F(RigidbodyTest, GravityChangesReachEveryBodyAndResetToTheDefault) {
    EXPECT_EQ(Engine::Physics::Gravity(), Engine::Physics::kDefaultGravity);
    Rigidbody* rb = Box("Crate", {0, 10, 0}, Kind::Dynamic)->GetComponent<Rigidbody>();
    Engine::Physics::SetGravity({0, 0, 0});
    RunFrames(10);
    EXPECT_EQ(rb->Velocity(), Vector3::zero);

    Engine::Physics::SetGravity({0, 0, 5});
    RunFrames(10);
    EXPECT_NEAR(rb->Velocity().z, 1.0f, 1e-3f);

    // What the scene switcher does on the way into another scene.
    Engine::Physics::SetGravity(Engine::Physics::kDefaultGravity);
    rb->SetVelocity(Vector3::zero);
    RunFrames(10);
    EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.2f, 1e-3f);

    Engine::Physics::SetGravity({1, 2, 3});
    Engine::StaticReset::RunAll();
    EXPECT_EQ(Engine::Physics::Gravity(), Engine::Physics::kDefaultGravity);
}

TEST_F(RigidbodyTest, ForceActsForOneFixedStepAndImpulseAtOnce) {
    Rigidbody* rb = Floating("Puck");
    rb->SetMass(2.0f);
    rb->AddForce({10, 0, 0});  // 10 N on 2 kg for 0.02 s
    Step(0.06);
    EXPECT_NEAR(rb->Velocity().x, 0.1f, 1e-5f);

    rb->SetVelocity(Vector3::zero);
    rb->AddForce({4, 0, 0}, Engine::ForceMode::Impulse);
    EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-5f);
    rb->AddForce({1, 0, 0}, Engine::ForceMode::VelocityChange);
    EXPECT_NEAR(rb->Velocity().x, 3.0f, 1e-5f);
    rb->SetVelocity(Vector3::zero);
    rb->AddForce({5, 0, 0}, Engine::ForceMode::Acceleration);
    Step();
    EXPECT_NEAR(rb->Velocity().x, 0.1f, 1e-5f);
}

TEST_F(RigidbodyTest, ImpulseAtAPointOffTheCenterMakesTheBodySpin) {
    Rigidbody* central = Floating("Central", {-5, 0, 0});
    Rigidbody* offCenter = Floating("OffCenter", {5, 0, 0});
    central->AddForceAtPosition({0, 0, 1}, central->Position(), Engine::ForceMode::Impulse);
    offCenter->AddForceAtPosition({0, 0, 1}, offCenter->Position() + Vector3{0.5f, 0, 0}, Engine::ForceMode::Impulse);

    EXPECT_EQ(central->AngularVelocity(), Vector3::zero);
    EXPECT_NEAR(central->Velocity().z, 1.0f, 1e-5f);
    EXPECT_NEAR(offCenter->Velocity().z, 1.0f, 1e-5f);
    // r x F = (0.5, 0, 0) x (0, 0, 1) points down: a turn about -y.
    EXPECT_LT(offCenter->AngularVelocity().y, -0.1f);
    EXPECT_NEAR(offCenter->AngularVelocity().x, 0.0f, 1e-5f);

    RunFrames(5);
    EXPECT_GT(Quaternion::Angle(Quaternion::identity, offCenter->GetTransform()->Rotation()), 1.0f);
    EXPECT_EQ(central->GetTransform()->Rotation(), Quaternion::identity);
}

TEST_F(RigidbodyTest, TorqueTurnsAndFrozenAxesStayPut) {
    Rigidbody* rb = Floating("Top");
    rb->AddTorque({0, 2, 0}, Engine::ForceMode::VelocityChange);
    EXPECT_NEAR(rb->AngularVelocity().y, 2.0f, 1e-4f);

    rb->SetAngularVelocity(Vector3::zero);
    rb->SetConstraints(Engine::RigidbodyConstraints::FreezePositionY | Engine::RigidbodyConstraints::FreezeRotation);
    rb->SetUseGravity(true);
    rb->AddForce({3, 5, 0}, Engine::ForceMode::VelocityChange);
    rb->AddTorque({1, 1, 1}, Engine::ForceMode::VelocityChange);
    RunFrames(10);
    EXPECT_EQ(rb->GetTransform()->Position().y, 0.0f);
    EXPECT_EQ(rb->GetTransform()->Rotation(), Quaternion::identity);
    EXPECT_NEAR(rb->GetTransform()->Position().x, 0.6f, 1e-4f);

    rb->SetConstraints(Engine::RigidbodyConstraints::None);
    RunFrames(10);
    EXPECT_LT(rb->GetTransform()->Position().y, -0.1f);
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndWakesWhenPushed) {
    Box("Ground", {0, -0.5f, 0}, Kind::Static, false, {20, 1, 20});
    Rigidbody* rb = Box("Crate", {0, 0.6f, 0}, Kind::Dynamic)->GetComponent<Rigidbody>();
    ASSERT_FALSE(rb->IsSleeping());
    ASSERT_TRUE(Rt().RunUntil([&] { return rb->IsSleeping(); }, 500));
    EXPECT_NEAR(rb->GetTransform()->Position().y, 0.5f, 0.02f);
    EXPECT_LT(rb->Velocity().Magnitude(), 0.1f);

    rb->AddForce({0, 0, 2}, Engine::ForceMode::VelocityChange);
    EXPECT_FALSE(rb->IsSleeping());
    Step();
    EXPECT_GT(rb->GetTransform()->Position().z, 0.0f);

    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rb->Velocity(), Vector3::zero);
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(RigidbodyTest, DynamicBodyWhoseTransformCodeSetsIsTeleported) {
    Rigidbody* rb = Floating("Ball");
    rb->SetVelocity({1, 0, 0});
    rb->GetTransform()->SetPosition({0, 100, 0});
    Step();
    EXPECT_NEAR(rb->GetTransform()->Position().y, 100.0f, 1e-4f);
    EXPECT_NEAR(rb->GetTransform()->Position().x, 0.02f, 1e-5f);
    EXPECT_NEAR(rb->Velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesDynamicBodiesAndMovesTheTransform) {
    Engine::GameObject* paddle = Box("Paddle", {0, 0, 0}, Kind::Kinematic);
    Rigidbody* kinematic = paddle->GetComponent<Rigidbody>();
    Rigidbody* ball = Floating("Ball", {1.2f, 0, 0});
    for (int i = 1; i <= 10; ++i) {
        kinematic->MovePosition({0.05f * static_cast<float>(i), 0, 0});
        Step();
    }
    EXPECT_NEAR(paddle->GetTransform()->Position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(kinematic->Velocity().x, 2.5f, 1e-3f);
    EXPECT_GT(ball->Velocity().x, 0.5f);
    EXPECT_GT(ball->GetTransform()->Position().x, 1.5f);
}

TEST_F(RigidbodyTest, SwitchingKinematicStopsAndReleasesTheBody) {
    Rigidbody* rb = Box("Rider", {0, 5, 0}, Kind::Kinematic)->GetComponent<Rigidbody>();
    RunFrames(10);
    EXPECT_EQ(rb->GetTransform()->Position().y, 5.0f);
    rb->AddForce({0, 10, 0}, Engine::ForceMode::Impulse);  // ignored while kinematic
    EXPECT_EQ(rb->Velocity(), Vector3::zero);

    rb->SetIsKinematic(false);
    rb->AddForceAtPosition({0, 3, 0}, rb->Position() + Vector3{0.5f, 0, 0}, Engine::ForceMode::Impulse);
    EXPECT_NEAR(rb->Velocity().y, 3.0f, 1e-4f);
    RunFrames(5);
    EXPECT_GT(rb->GetTransform()->Position().y, 5.0f);
    EXPECT_GT(rb->AngularVelocity().Magnitude(), 0.1f);

    rb->SetIsKinematic(true);
    Vector3 held = rb->GetTransform()->Position();
    RunFrames(5);
    EXPECT_EQ(rb->GetTransform()->Position(), held);
    EXPECT_EQ(rb->Velocity(), Vector3::zero);
}

TEST_F(RigidbodyTest, DragSlowsAndDetectCollisionsOffPassesThrough) {
    Box("Ground", {0, -0.5f, 0}, Kind::Static, false, {20, 1, 20});
    Rigidbody* ghost = Box("Ghost", {0, 0.6f, 0}, Kind::Dynamic)->GetComponent<Rigidbody>();
    ghost->SetDetectCollisions(false);
    Record(ghost->GetGameObject());
    RunFrames(25);
    EXPECT_LT(ghost->GetTransform()->Position().y, -0.3f);
    EXPECT_TRUE(events.empty());

    Rigidbody* slow = Floating("Slow", {10, 0, 0});
    slow->SetDrag(5.0f);
    slow->SetVelocity({10, 0, 0});
    Step();
    EXPECT_NEAR(slow->Velocity().x, 10.0f / 1.1f, 0.05f);
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesItsCollidersStatic) {
    Engine::GameObject* go = Box("Crate", {0, 2, 0}, Kind::Dynamic);
    auto* rb = go->GetComponent<Rigidbody>();
    auto* box = go->GetComponent<Engine::BoxCollider>();
    Step();
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    rb->SetEnabled(false);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    float y = go->GetTransform()->Position().y;
    RunFrames(5);
    EXPECT_EQ(go->GetTransform()->Position().y, y);
    EXPECT_TRUE(box->InWorld());
}

// The same scene built in two runtimes one after the other gives the same poses, bit for bit.
TEST_F(RigidbodyTest, ReplayedSceneSimulatesIdentically) {
    auto run = [this]() {
        std::vector<Vector3> poses;
        Engine::Runtime runtime;
        Box("Ground", {0, -0.5f, 0}, Kind::Static, false, {20, 1, 20});
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 12; ++i) {
            Engine::GameObject* go =
                i % 2 ? Ball("B", {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.1f * i})
                      : Box("C", {0.2f * static_cast<float>(i % 4), 1.0f + 1.1f * static_cast<float>(i), 0});
            auto* rb = go->AddComponent<Rigidbody>();
            rb->AddTorque({0.1f * static_cast<float>(i), 0, 0.2f}, Engine::ForceMode::VelocityChange);
            bodies.push_back(rb);
        }
        runtime.RunFrames(150);
        for (Rigidbody* rb : bodies) poses.push_back(rb->GetTransform()->Position());
        return poses;
    };
    std::vector<Vector3> first = run();
    std::vector<Vector3> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
        EXPECT_EQ(first[i].z, second[i].z);
    }
}

}  // namespace
}  // namespace Lumora::Testing
