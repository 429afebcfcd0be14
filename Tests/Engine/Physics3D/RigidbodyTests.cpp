/*
 * Checks the engine's rigidbody against a real physics world: scenes are built with the fixture's
 * helpers, advanced in fixed steps of 0.02 s, then read back through the body, its transform, ray
 * casts or the collision log. Expected values are mostly worked out by hand from mass, time and
 * step count, with tolerances for the step-by-step integration. The later tests look below the
 * engine's interface at Bullet's own objects, to tell a body changed in place from one taken out
 * and added again. Gravity is shared by the whole program, so the test that changes it also covers
 * its reset.
 */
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

#include <btBulletDynamicsCommon.h>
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
    // Turns gravity off so that a velocity read later comes from what the test itself applied. The
    // body is dynamic and belongs to its game object; callers get a plain pointer to it.
    Rigidbody* Floating(const std::string& name, Vector3 at = {0, 0, 0}) {
        auto* rb = Box(name, at, Kind::Dynamic)->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        return rb;
    }
};

TEST_F(RigidbodyTest, FallsUnderGravityAndWritesItsPoseBackEachFixedStep) {
    Rigidbody* rb = Box("Crate", {0, 10, 0}, Kind::Dynamic)->GetComponent<Rigidbody>();
    RunFrames(50);  // one second
    // Each step adds 9.81 * 0.02 = 0.196 m/s, so a tolerance of 0.05 also proves that exactly 50
    // steps ran.
    EXPECT_NEAR(rb->Velocity().y, -9.81f, 0.05f);
    // Integrating step by step, with velocity updated before position, falls 9.81 * 0.0004 * 1275
    // = 5.00 m instead of the exact 4.905 m, which is why the tolerance is as wide as 0.15.
    EXPECT_NEAR(rb->GetTransform()->Position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_EQ(rb->Position(), rb->GetTransform()->Position());
}

TEST_F(RigidbodyTest, GravityChangesReachEveryBodyAndResetToTheDefault) {
    EXPECT_EQ(Engine::Physics::Gravity(), Engine::Physics::kDefaultGravity);
    Rigidbody* rb = Box("Crate", {0, 10, 0}, Kind::Dynamic)->GetComponent<Rigidbody>();
    // The body already exists here, so this checks that a new gravity reaches bodies made before
    // the change.
    Engine::Physics::SetGravity({0, 0, 0});
    RunFrames(10);
    EXPECT_EQ(rb->Velocity(), Vector3::zero);

    Engine::Physics::SetGravity({0, 0, 5});
    RunFrames(10);
    // Ten steps are 0.2 s, and 5 * 0.2 = 1.
    EXPECT_NEAR(rb->Velocity().z, 1.0f, 1e-3f);

    // What the scene switcher does on the way into another scene.
    Engine::Physics::SetGravity(Engine::Physics::kDefaultGravity);
    // Gravity alone does not undo the 1 m/s already gathered along z, so the body is brought to
    // rest before the default pull is measured.
    rb->SetVelocity(Vector3::zero);
    RunFrames(10);
    EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.2f, 1e-3f);

    // A value unlike the default on every axis, so the check after the reset cannot pass on a
    // leftover.
    Engine::Physics::SetGravity({1, 2, 3});
    Engine::StaticReset::RunAll();
    EXPECT_EQ(Engine::Physics::Gravity(), Engine::Physics::kDefaultGravity);
}

TEST_F(RigidbodyTest, ForceActsForOneFixedStepAndImpulseAtOnce) {
    Rigidbody* rb = Floating("Puck");
    rb->SetMass(2.0f);
    rb->AddForce({10, 0, 0});  // 10 N on 2 kg for 0.02 s
    // Spans three fixed steps on purpose: the force counts in the first one alone, giving 10 / 2 *
    // 0.02 = 0.1. Were it kept for all three, the speed would be 0.3.
    Step(0.06);
    EXPECT_NEAR(rb->Velocity().x, 0.1f, 1e-5f);

    rb->SetVelocity(Vector3::zero);
    // No step runs before the next two checks, since these modes change the velocity at once. The
    // impulse is divided by the mass, 4 / 2 = 2, while VelocityChange ignores it and adds 1 to
    // make 3.
    rb->AddForce({4, 0, 0}, Engine::ForceMode::Impulse);
    EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-5f);
    rb->AddForce({1, 0, 0}, Engine::ForceMode::VelocityChange);
    EXPECT_NEAR(rb->Velocity().x, 3.0f, 1e-5f);
    rb->SetVelocity(Vector3::zero);
    // Like a force this waits for the step, but the mass plays no part: 5 * 0.02 = 0.1, where
    // dividing by 2 kg would give 0.05.
    rb->AddForce({5, 0, 0}, Engine::ForceMode::Acceleration);
    Step();
    EXPECT_NEAR(rb->Velocity().x, 0.1f, 1e-5f);
}

TEST_F(RigidbodyTest, ImpulseAtAPointOffTheCenterMakesTheBodySpin) {
    Rigidbody* central = Floating("Central", {-5, 0, 0});
    Rigidbody* offCenter = Floating("OffCenter", {5, 0, 0});
    // Both bodies get the same impulse, so the point it is applied at is the one thing that can
    // make their results differ. The linear speed must come out the same for both.
    central->AddForceAtPosition({0, 0, 1}, central->Position(), Engine::ForceMode::Impulse);
    offCenter->AddForceAtPosition({0, 0, 1}, offCenter->Position() + Vector3{0.5f, 0, 0}, Engine::ForceMode::Impulse);

    EXPECT_EQ(central->AngularVelocity(), Vector3::zero);
    EXPECT_NEAR(central->Velocity().z, 1.0f, 1e-5f);
    EXPECT_NEAR(offCenter->Velocity().z, 1.0f, 1e-5f);
    // r x F = (0.5, 0, 0) x (0, 0, 1) points down: a turn about -y.
    EXPECT_LT(offCenter->AngularVelocity().y, -0.1f);
    EXPECT_NEAR(offCenter->AngularVelocity().x, 0.0f, 1e-5f);

    // The spin has so far been read from the velocity; stepping shows that it also reaches the
    // transform, while the centrally pushed body keeps exactly its starting rotation.
    RunFrames(5);
    EXPECT_GT(Quaternion::Angle(Quaternion::identity, offCenter->GetTransform()->Rotation()), 1.0f);
    EXPECT_EQ(central->GetTransform()->Rotation(), Quaternion::identity);
}

TEST_F(RigidbodyTest, TorqueTurnsAndFrozenAxesStayPut) {
    Rigidbody* rb = Floating("Top");
    rb->AddTorque({0, 2, 0}, Engine::ForceMode::VelocityChange);
    EXPECT_NEAR(rb->AngularVelocity().y, 2.0f, 1e-4f);

    rb->SetAngularVelocity(Vector3::zero);
    // The flags combine with a bitwise or. Gravity, an upward push and a torque on all three axes
    // then work against the frozen axes, while x stays free and must travel 3 * 0.2 = 0.6.
    rb->SetConstraints(Engine::RigidbodyConstraints::FreezePositionY | Engine::RigidbodyConstraints::FreezeRotation);
    rb->SetUseGravity(true);
    rb->AddForce({3, 5, 0}, Engine::ForceMode::VelocityChange);
    rb->AddTorque({1, 1, 1}, Engine::ForceMode::VelocityChange);
    RunFrames(10);
    EXPECT_EQ(rb->GetTransform()->Position().y, 0.0f);
    EXPECT_EQ(rb->GetTransform()->Rotation(), Quaternion::identity);
    EXPECT_NEAR(rb->GetTransform()->Position().x, 0.6f, 1e-4f);

    rb->SetConstraints(Engine::RigidbodyConstraints::None);
    // The body has to fall, by about 0.2 m in ten steps. If the blocked upward 5 m/s had been
    // stored instead of dropped, it would rise by some 0.8 m here.
    RunFrames(10);
    EXPECT_LT(rb->GetTransform()->Position().y, -0.1f);
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndWakesWhenPushed) {
    Box("Ground", {0, -0.5f, 0}, Kind::Static, false, {20, 1, 20});
    Rigidbody* rb = Box("Crate", {0, 0.6f, 0}, Kind::Dynamic)->GetComponent<Rigidbody>();
    ASSERT_FALSE(rb->IsSleeping());
    // Sleep comes after an unspecified number of quiet steps, so the test polls for it with a
    // limit of 500. It is an ASSERT because the checks below mean nothing for a body still awake.
    ASSERT_TRUE(Rt().RunUntil([&] { return rb->IsSleeping(); }, 500));
    // The ground's top is at -0.5 + 0.5 = 0, so a unit crate rests with its centre at 0.5.
    EXPECT_NEAR(rb->GetTransform()->Position().y, 0.5f, 0.02f);
    EXPECT_LT(rb->Velocity().Magnitude(), 0.1f);

    rb->AddForce({0, 0, 2}, Engine::ForceMode::VelocityChange);
    EXPECT_FALSE(rb->IsSleeping());
    Step();
    EXPECT_GT(rb->GetTransform()->Position().z, 0.0f);

    // Sleeping by request must also clear the speed left over from the push; otherwise the body
    // would move off again on waking.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rb->Velocity(), Vector3::zero);
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(RigidbodyTest, DynamicBodyWhoseTransformCodeSetsIsTeleported) {
    Rigidbody* rb = Floating("Ball");
    rb->SetVelocity({1, 0, 0});
    // The write has to be taken into the simulation before the step, or the step would put the old
    // pose back over it. The velocity survives the jump, so x still advances by 1 * 0.02.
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
        // One target per step: 0.05 m in 0.02 s gives the paddle the 2.5 m/s checked below. The
        // gap to the other box is 0.2 m, so they meet after about four steps, and the paddle's
        // face ends at 1.0, which forces a box of half width 0.5 beyond 1.5.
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
    // Exactly 3 also shows that the impulse ignored earlier was not saved up for the switch, which
    // would give 13.
    EXPECT_NEAR(rb->Velocity().y, 3.0f, 1e-4f);
    RunFrames(5);
    EXPECT_GT(rb->GetTransform()->Position().y, 5.0f);
    EXPECT_GT(rb->AngularVelocity().Magnitude(), 0.1f);

    // Switched while moving and spinning: the pose must hold from this moment and the velocity
    // read zero, with nothing carried over.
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
    // In 0.5 s the box falls about 1.28 m, to roughly -0.68; a box stopped by the ground would
    // stay near 0.5. The empty log shows that no contact was reported on the way through either.
    EXPECT_LT(ghost->GetTransform()->Position().y, -0.3f);
    EXPECT_TRUE(events.empty());

    Rigidbody* slow = Floating("Slow", {10, 0, 0});
    slow->SetDrag(5.0f);
    slow->SetVelocity({10, 0, 0});
    Step();
    // Drag divides the speed by 1 + 5 * 0.02 = 1.1, giving 9.09. Subtracting a tenth instead would
    // give 9.0, which the tolerance rejects.
    EXPECT_NEAR(slow->Velocity().x, 10.0f / 1.1f, 0.05f);
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesItsCollidersStatic) {
    Engine::GameObject* go = Box("Crate", {0, 2, 0}, Kind::Dynamic);
    auto* rb = go->GetComponent<Rigidbody>();
    auto* box = go->GetComponent<Engine::BoxCollider>();
    Step();
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    // Disabling the component is what removes the body here. The collider must let go of it at
    // once, without waiting for a step, yet stay in the world; the crate, already falling, then
    // stops where it is.
    rb->SetEnabled(false);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    float y = go->GetTransform()->Position().y;
    RunFrames(5);
    EXPECT_EQ(go->GetTransform()->Position().y, y);
    EXPECT_TRUE(box->InWorld());
}

// The same scene built in two runtimes one after the other gives the same poses, bit for bit.
// The world's entry for a body: its broadphase proxy (whose id is new each time the body is added again) and bounds.
const btRigidBody* BulletBodyOf(const Rigidbody* rb) {
    // Searches by the user pointer, which holds the Rigidbody a Bullet object was made for. A null
    // result means that the world has no body for it at the moment.
    const btCollisionObjectArray& objects = Engine::PhysicsSystem3D::Current().BulletWorld().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        if (objects[i]->getUserPointer() == rb) return btRigidBody::upcast(objects[i]);
    }
    return nullptr;
}

// A body's collider scaled by code is resized where it stands, whether it is the body's whole shape, off the body's
// centre or on a child object: the body keeps its entry in the world and, at every scale and before any step, has the
// bounds, the ray hits and the inertia of a body made at that scale.
TEST_F(RigidbodyTest, ABodyWhosePartIsScaledKeepsItsEntryAndIsTheBodyAFreshOneWouldBe) {
    struct Case {
        const char* name;
        Vector3 center;
        bool onChild;
    };
    for (const Case& k : {Case{"whole shape", {0, 0, 0}, false}, Case{"off centre", {0, 0.5f, 0}, false},
                          Case{"on a child", {0, 0, 0}, true}}) {
        SCOPED_TRACE(k.name);
        // The object whose scale changes.
        auto make = [&](const std::string& name, Vector3 at, Vector3 scale) {
            Engine::GameObject* root = Engine::GameObject::Create(name);
            root->GetTransform()->SetPosition(at);
            root->AddComponent<Rigidbody>()->SetUseGravity(false);
            Engine::GameObject* holder = root;
            if (k.onChild) {
                holder = Engine::GameObject::Create(name + "Part", root->GetTransform());
                holder->GetTransform()->SetLocalPosition({0, 0, 0.5f});
            }
            auto* box = holder->AddComponent<Engine::BoxCollider>();
            box->SetCenter(k.center);
            holder->GetTransform()->SetLocalScale(scale);
            // Returns the object carrying the collider, which is the child in the third case.
            // Callers therefore reach the body through GetComponentInParent and delete through
            // Root.
            return holder;
        };
        Engine::GameObject* scaled = make("Scaled", {0, 0, 0}, {1, 1, 1});
        Rigidbody* rb = scaled->GetComponentInParent<Rigidbody>();
        RunFrames(1);
        const btRigidBody* body = BulletBodyOf(rb);
        ASSERT_NE(body, nullptr);
        // Kept as a number, because comparing body pointers alone would miss the same body being
        // removed and added again.
        const int entry = body->getBroadphaseHandle()->m_uniqueId;

        // Covers even growth, uneven stretching and flattening, and finally the original size, so
        // errors that build up from one change to the next would show.
        for (const Vector3 scale : {Vector3{1.5f, 1.5f, 1.5f}, {0.5f, 3.0f, 1.0f}, {2.0f, 0.2f, 2.0f}, {1, 1, 1}}) {
            scaled->GetTransform()->SetLocalScale(scale);
            const Vector3 away{50, 0, 0};
            Engine::GameObject* fresh = make("Fresh", away, scale);
            // What a query does first: no step has run since the change.
            Engine::PhysicsSystem3D::Current().SyncTransforms();
            const btRigidBody* freshBody = BulletBodyOf(fresh->GetComponentInParent<Rigidbody>());
            ASSERT_NE(freshBody, nullptr);
            EXPECT_EQ(BulletBodyOf(rb), body);
            EXPECT_EQ(body->getBroadphaseHandle()->m_uniqueId, entry);

            const btBroadphaseProxy* mine = body->getBroadphaseHandle();
            const btBroadphaseProxy* theirs = freshBody->getBroadphaseHandle();
            // The fresh body stands 50 m away so that the two never touch; taking that offset off
            // its bounds makes them comparable.
            const btVector3 shift(away.x, away.y, away.z);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(mine->m_aabbMin[axis], (theirs->m_aabbMin - shift)[axis], 1e-4f) << "axis " << axis;
                EXPECT_NEAR(mine->m_aabbMax[axis], (theirs->m_aabbMax - shift)[axis], 1e-4f) << "axis " << axis;
                EXPECT_NEAR(body->getInvInertiaDiagLocal()[axis], freshBody->getInvInertiaDiagLocal()[axis], 1e-4f);
            }
            // A ray down past the unscaled box's side finds the top of a widened one.
            for (const float x : {0.0f, 0.6f}) {
                Engine::RaycastHit hit, freshHit;
                const bool hits = Engine::Physics::Raycast({x, 10, 0.1f}, Vector3::down, hit, 20);
                ASSERT_EQ(hits, Engine::Physics::Raycast({x + away.x, 10, 0.1f}, Vector3::down, freshHit, 20));
                if (hits) {
                    EXPECT_NEAR(hit.Distance, freshHit.Distance, 1e-4f);
                }
            }
            // Removed at once because the next scale puts its fresh body in the same place.
            Engine::DestroyImmediate(fresh->GetTransform()->Root()->GetGameObject());
        }
        Engine::DestroyImmediate(rb->GetGameObject());
    }
}

// A box growing on the ground, as a swelling does over a few frames, stays in contact throughout and stands on the
// ground at its new size.
TEST_F(RigidbodyTest, ABoxGrowingOnTheGroundKeepsItsContactAndStandsOnTop) {
    Box("Ground", {0, -0.5f, 0}, Kind::Static, false, {20, 1, 20});
    Engine::GameObject* crate = Box("Crate", {0, 0.5f, 0}, Kind::Dynamic);
    // Lets the crate settle before recording starts, so that its first CollisionEnter stays out of
    // the log and any Enter counted below means that contact was lost and made again.
    RunFrames(25);
    Record(crate);
    for (int frame = 1; frame <= 10; ++frame) {
        // Runs from 1.1 to 2.0, so the crate ends with its centre at half of 2.0. Growth and
        // settling take 35 frames, which leaves room for more than 30 Stay events.
        const float s = 1.0f + 0.1f * static_cast<float>(frame);
        crate->GetTransform()->SetLocalScale({s, s, s});
        RunFrames(1);
    }
    RunFrames(25);
    EXPECT_EQ(Count("Crate CollisionExit Ground"), 0);
    EXPECT_EQ(Count("Crate CollisionEnter Ground"), 0);
    EXPECT_GT(Count("Crate CollisionStay Ground"), 30);
    EXPECT_NEAR(crate->GetTransform()->Position().y, 1.0f, 0.02f);
}

TEST_F(RigidbodyTest, ReplayedSceneSimulatesIdentically) {
    auto run = [this]() {
        std::vector<Vector3> poses;
        // Each run has its own runtime, which ends with the lambda; the poses are copied out as
        // values because the bodies do not outlive it.
        Engine::Runtime runtime;
        Box("Ground", {0, -0.5f, 0}, Kind::Static, false, {20, 1, 20});
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 12; ++i) {
            // Balls and boxes alternate, stacked 1.1 apart so that unit shapes start clear of each
            // other, with small sideways offsets that make the pile topple and collide in many
            // ways.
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
        // Exact equality is intended: a tolerance would hide a difference in the order of contacts
        // or bodies, which is what this test is there to catch.
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
        EXPECT_EQ(first[i].z, second[i].z);
    }
}

}  // namespace
}  // namespace Lumora::Testing
