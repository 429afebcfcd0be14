/*
 * Exercises how bodies move and how their colliders follow: gravity, forces, mass, sleep,
 * constraints, body types, materials, shape changes and cloning. A test builds objects with the
 * fixture's helpers, sets them going through Rigidbody2D, advances the world with FixedSteps, then
 * reads the pose back from the Transform or the body. The expected numbers rest on a fixed step of
 * 0.02 s, so 50 steps make one second. Gravity is global to the world, so tests that need exact
 * straight motion set it to zero before the first step. Many edits reach the simulation with the
 * next step, which is why a single step often stands between a change and its check.
 */
#include "Engine/Core/Scene.h"
#include "Engine/Physics2D/EdgeCollider2D.h"
#include "Engine/Physics2D/PhysicsMaterial2D.h"
#include "Tests/Engine/Physics2D/Physics2DFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Engine;

namespace Lumora::Testing {
namespace {

TEST_F(Physics2DTest, GravityDefaultsSetsAndSurvivesSceneLoads) {
    // Read before anything sets it, so this also needs the world to start every test with default
    // gravity.
    EXPECT_EQ(Physics2D::Gravity(), (Vector2{0.0f, -9.81f}));
    Physics2D::SetGravity({0.0f, -20.0f});
    EXPECT_EQ(Physics2D::Gravity(), (Vector2{0.0f, -20.0f}));

    GameObject* box = MakeBox("Box", {0.0f, 0.0f}, BodyKind::Dynamic);
    FixedSteps(50);
    // 50 steps of 0.02 s at -20 add up to a speed of -20, whatever the box weighs.
    EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->Velocity().y, -20.0f, 1e-3f);

    SceneRegistry::Register("Next", "Scenes/Next", [](Scene&) {});
    ASSERT_TRUE(Rt().LoadSceneNow("Next"));
    EXPECT_EQ(Physics2D::Gravity(), (Vector2{0.0f, -20.0f}));
    // Drops the scene name registered above so that it does not outlive this test.
    SceneRegistry::Clear();
}

TEST_F(Physics2DTest, DynamicBodyWritesItsPoseBackKeepingZ) {
    GameObject* box = MakeBox("Box", {1.0f, 5.0f}, BodyKind::Dynamic);
    // The 2D body knows nothing of z, so the write-back has to replace x and y and leave the 7 as
    // it was.
    box->GetTransform()->SetPosition({1.0f, 5.0f, 7.0f});
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->SetAngularVelocity(90.0f);
    Physics2D::SetGravity(Vector2::zero);
    // Drag would eat into the spin, and the body would stop short of the 90 degrees that one
    // second at 90 degrees a second gives.
    rb->SetAngularDrag(0.0f);
    rb->SetVelocity({2.0f, 0.0f});
    FixedSteps(50);
    const Vector3 p = box->GetTransform()->Position();
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 5.0f, 1e-5f);
    EXPECT_EQ(p.z, 7.0f);
    EXPECT_NEAR(box->GetTransform()->EulerAngles().z, 90.0f, 1e-2f);
    EXPECT_NEAR(rb->Rotation(), 90.0f, 1e-2f);
    // Compared exactly: the Transform and the body must report the same floats, not two roundings
    // of one pose.
    EXPECT_EQ(rb->Position(), Pos2(box));
}

TEST_F(Physics2DTest, ForceActsForOneStepImpulseAtOnce) {
    struct Case {
        const char* name;
        ForceMode2D mode;
        float vxBeforeStep, vxAfterOne, vxAfterTwo;
    };
    // Mass 2, push of 10: a force gives 10 / 2 * 0.02 over one step; an impulse 10 / 2 at once.
    const Case cases[] = {
        {"force", ForceMode2D::Force, 0.0f, 0.1f, 0.1f},
        {"impulse", ForceMode2D::Impulse, 5.0f, 5.0f, 5.0f},
    };
    Physics2D::SetGravity(Vector2::zero);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = MakeBox("Body", {0.0f, 0.0f}, BodyKind::Dynamic);
        auto* rb = go->GetComponent<Rigidbody2D>();
        rb->SetMass(2.0f);
        // Steps once without a push, so the measurement starts from a body the world has already
        // taken in with its mass of 2.
        FixedSteps(1);
        rb->AddForce({10.0f, 0.0f}, c.mode);
        // AddForce in Force mode is only stored until the step, so the speed is still 0 here; an
        // impulse shows at once as 5.
        EXPECT_NEAR(rb->Velocity().x, c.vxBeforeStep, 1e-5f);
        FixedSteps(1);
        EXPECT_NEAR(rb->Velocity().x, c.vxAfterOne, 1e-5f);
        // A second step without a new push: if the force were kept, the speed would climb from 0.1
        // to 0.2.
        FixedSteps(1);
        EXPECT_NEAR(rb->Velocity().x, c.vxAfterTwo, 1e-5f);
        // The next case builds its body at the same spot, so this one must be gone before then or
        // the two would overlap.
        DestroyImmediate(go);
    }
}

TEST_F(Physics2DTest, AutoMassComesFromAreaTimesDensity) {
    GameObject* go = MakeBox("Body", {0.0f, 0.0f}, BodyKind::Dynamic, false, {2.0f, 3.0f});
    auto* rb = go->GetComponent<Rigidbody2D>();
    go->GetComponent<BoxCollider2D>()->SetDensity(0.5f);
    rb->SetUseAutoMass(true);
    FixedSteps(1);
    // Area 2 x 3 = 6, times density 0.5, gives a mass of 3.
    EXPECT_NEAR(rb->Mass(), 3.0f, 1e-4f);
    rb->SetMass(4.0f);
    // Setting a mass by hand switches auto mass off, or the next step would overwrite the 4 with
    // the computed value.
    EXPECT_FALSE(rb->UseAutoMass());
    EXPECT_NEAR(rb->Mass(), 4.0f, 1e-5f);
    // Triggers weigh nothing.
    go->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    // Has to be switched on again, because SetMass above cleared it.
    rb->SetUseAutoMass(true);
    FixedSteps(1);
    // With no solid area left the mass falls back to 1 and not to 0, which would leave a dynamic
    // body with nothing to divide a force by.
    EXPECT_NEAR(rb->Mass(), 1.0f, 1e-5f);
}

TEST_F(Physics2DTest, BodySwitchedToStaticAndBackMovesAgainWithTheRestoredVelocity) {
    Physics2D::SetGravity(Vector2::zero);
    GameObject* go = MakeBox("Ball", {0.0f, 0.0f}, BodyKind::Dynamic);
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->SetVelocity({2.0f, 1.0f});
    FixedSteps(5);
    const Vector2 stored = rb->Velocity();
    EXPECT_EQ(stored, (Vector2{2.0f, 1.0f}));

    rb->SetBodyType(RigidbodyType2D::Static);
    // Turning static wipes the velocity, so a caller that wants to resume must have read it
    // beforehand, as is done here with stored.
    EXPECT_EQ(rb->Velocity(), Vector2::zero);
    const Vector2 pausedAt = Pos2(go);
    FixedSteps(10);
    EXPECT_EQ(Pos2(go), pausedAt);

    rb->SetBodyType(RigidbodyType2D::Dynamic);
    // Going back to dynamic does not bring the old velocity back by itself.
    EXPECT_EQ(rb->Velocity(), Vector2::zero);
    rb->SetVelocity(stored);
    FixedSteps(10);
    // 10 steps are 0.2 s, so a velocity of (2, 1) covers 0.4 in x and 0.2 in y.
    EXPECT_NEAR(Pos2(go).x, pausedAt.x + 0.4f, 1e-4f);
    EXPECT_NEAR(Pos2(go).y, pausedAt.y + 0.2f, 1e-4f);
}

TEST_F(Physics2DTest, BouncingBallKeepsItsSpeed) {
    Physics2D::SetGravity(Vector2::zero);
    // A 10 x 10 room of static walls.
    MakeBox("Floor", {0.0f, -5.5f}, BodyKind::None, false, {12.0f, 1.0f});
    // The walls are 12 long around a gap of 10, so they overlap in the corners and leave no hole
    // for the ball to slip through.
    MakeBox("Roof", {0.0f, 5.5f}, BodyKind::None, false, {12.0f, 1.0f});
    MakeBox("Left", {-5.5f, 0.0f}, BodyKind::None, false, {1.0f, 12.0f});
    MakeBox("Right", {5.5f, 0.0f}, BodyKind::None, false, {1.0f, 12.0f});
    // Friction 0 and bounciness 1: friction would turn some of the speed into spin at a slanted
    // hit.
    auto bouncy = std::make_shared<PhysicsMaterial2D>("Bouncy", 0.0f, 1.0f);
    GameObject* ball = MakeCircle("Ball", {0.0f, 0.0f}, 0.5f, BodyKind::Dynamic);
    ball->GetComponent<CircleCollider2D>()->SetSharedMaterial(bouncy);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetVelocity({4.0f, 3.0f});
    FixedSteps(1500);
    // In 30 s the ball travels 120 units in x and 90 in y, with 9 units between opposite hits, so
    // about 13 side hits and 10 on floor and roof are due.
    EXPECT_GE(CountKind("CE"), 20);
    // The starting speed is sqrt(4 * 4 + 3 * 3) = 5.
    EXPECT_NEAR(rb->Velocity().Magnitude(), 5.0f, 0.05f);
    const Vector2 p = Pos2(ball);
    // The inner wall faces lie at 5 and the radius is 0.5, so the centre should stay within 4.5;
    // the rest is slack for the solver.
    EXPECT_LT(std::fabs(p.x), 4.6f);
    EXPECT_LT(std::fabs(p.y), 4.6f);
}

TEST_F(Physics2DTest, RestingBodyFallsAsleepAndWakes) {
    MakeBox("Ground", {0.0f, 0.0f}, BodyKind::None, false, {10.0f, 1.0f});
    GameObject* crate = MakeBox("Crate", {0.0f, 1.2f}, BodyKind::Dynamic);
    auto* rb = crate->GetComponent<Rigidbody2D>();
    EXPECT_FALSE(rb->IsSleeping());
    // Three seconds cover the short drop onto the ground and the still time needed before the body
    // is put to sleep.
    FixedSteps(150);
    EXPECT_TRUE(rb->IsSleeping());
    const Vector2 restingAt = Pos2(crate);
    // The push itself must wake the body, since WakeUp is not called, and it must be strong enough
    // to lift the crate within one step.
    rb->AddForce({0.0f, 500.0f});
    FixedSteps(1);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_GT(Pos2(crate).y, restingAt.y);
    // Sleep acts on request, even though the crate is still on its way up.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_TRUE(rb->IsAwake());
}

TEST_F(Physics2DTest, ConstraintsHoldAndSwitch) {
    Physics2D::SetGravity({0.0f, -10.0f});
    GameObject* go = MakeBox("Body", {0.0f, 0.0f}, BodyKind::Dynamic);
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->SetConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    rb->SetVelocity({1.0f, 0.0f});
    rb->AddTorque(50.0f);
    FixedSteps(20);
    // Exact zero: gravity and the torque are both at work, and a frozen axis may not drift even by
    // a rounding error.
    EXPECT_EQ(Pos2(go).y, 0.0f);
    EXPECT_NEAR(Pos2(go).x, 0.4f, 1e-4f);
    EXPECT_EQ(rb->Rotation(), 0.0f);

    // Freed the next frame: it falls (and may turn).
    rb->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    // SetConstraints replaces the earlier set, so y and rotation are free again and only x is
    // held. Ten steps at -10 drop the body by about 0.22.
    FixedSteps(10);
    EXPECT_LT(Pos2(go).y, -0.1f);
    EXPECT_NEAR(Pos2(go).x, 0.4f, 1e-4f);
    // Freezing x also removes the speed of 1 it had along that axis.
    EXPECT_EQ(rb->Velocity().x, 0.0f);
}

TEST_F(Physics2DTest, KinematicMovePositionSweepsAndKeepsVelocity) {
    Physics2D::SetGravity(Vector2::zero);
    GameObject* paddle = MakeBox("Paddle", {0.0f, 0.0f}, BodyKind::Kinematic);
    auto* rb = paddle->GetComponent<Rigidbody2D>();
    GameObject* puck = MakeCircle("Puck", {1.2f, 0.0f}, 0.3f, BodyKind::Dynamic);
    FixedSteps(1);
    rb->MovePosition({1.0f, 0.0f});
    // The move of 1 unit has to fit in this one step, so for its length the paddle travels at 50
    // units a second. Its front edge goes from 0.5 to 1.5 and meets the puck, whose near side is
    // at 0.9.
    FixedSteps(1);
    EXPECT_NEAR(Pos2(paddle).x, 1.0f, 1e-5f);
    // That speed belongs to the move alone; the body's own velocity is back at zero afterwards.
    EXPECT_EQ(rb->Velocity(), Vector2::zero);
    // The swept paddle pushed the puck on.
    EXPECT_GT(puck->GetComponent<Rigidbody2D>()->Velocity().x, 1.0f);
    EXPECT_EQ(Count("Puck:CE Paddle"), 1);

    rb->MoveRotation(30.0f);
    FixedSteps(1);
    EXPECT_NEAR(rb->Rotation(), 30.0f, 1e-3f);
    EXPECT_NEAR(paddle->GetTransform()->EulerAngles().z, 30.0f, 1e-3f);
}

// A kinematic body of triggers only is simulated through its trigger twin alone; it must still move, report, take a
// solid collider and turn dynamic like any body.
TEST_F(Physics2DTest, KinematicTriggerBodyMovesReportsAndChangesType) {
    Physics2D::SetGravity(Vector2::zero);
    GameObject* probe = MakeCircle("Probe", {-3.0f, 0.0f}, 0.25f, BodyKind::Kinematic, true);
    MakeBox("Wall", {0.0f, 0.0f});
    auto* rb = probe->GetComponent<Rigidbody2D>();
    rb->SetVelocity({2.0f, 0.0f});
    rb->SetAngularVelocity(45.0f);
    FixedSteps(50);
    // -3 plus one second at 2 gives -1. The probe's edge is then at -0.75, still short of the
    // wall's face at -0.5.
    EXPECT_NEAR(Pos2(probe).x, -1.0f, 1e-4f);
    EXPECT_NEAR(rb->Position().x, -1.0f, 1e-4f);
    EXPECT_NEAR(probe->GetTransform()->EulerAngles().z, 45.0f, 1e-2f);
    FixedSteps(25);
    EXPECT_EQ(Count("Probe:TE Wall"), 1);
    EXPECT_EQ(rb->Velocity(), (Vector2{2.0f, 0.0f}));

    // A solid shape joins: the body keeps its pose and velocity.
    auto* solid = probe->AddComponent<BoxCollider2D>();
    solid->SetSize({0.2f, 0.2f});
    FixedSteps(1);
    // 75 steps brought the probe to x = 0, and this one adds 2 * 0.02. A body rebuilt from an
    // outdated pose or without its velocity would miss this value.
    EXPECT_NEAR(Pos2(probe).x, 0.04f, 1e-4f);
    EXPECT_EQ(rb->Velocity(), (Vector2{2.0f, 0.0f}));
    DestroyImmediate(solid);

    // Dynamic now: gravity pulls it, and its trigger goes on touching the wall without a new enter.
    Physics2D::SetGravity({0.0f, -10.0f});
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Events.clear();
    FixedSteps(5);
    EXPECT_LT(rb->Velocity().y, -0.5f);
    // One stay for each of the five steps: the change of type must keep the touching pair alive.
    EXPECT_EQ(Count("Probe:TS Wall"), 5);
    EXPECT_EQ(CountKind("TE") + CountKind("TX"), 0);
}

TEST_F(Physics2DTest, MaterialsComeFromTheBodyAndEditsApplyNextStep) {
    MakeBox("Ground", {0.0f, 0.0f}, BodyKind::None, false, {10.0f, 1.0f});
    GameObject* ball = MakeCircle("Ball", {0.0f, 3.0f}, 0.5f, BodyKind::Dynamic);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    auto* circle = ball->GetComponent<CircleCollider2D>();
    EXPECT_EQ(circle->Friction(), PhysicsMaterial2D::kDefaultFriction);
    auto rubber = std::make_shared<PhysicsMaterial2D>("Rubber", 0.2f, 0.9f);
    rb->SetSharedMaterial(rubber);
    // The circle has no material of its own, so it reports the body's, and does so before any step
    // has run.
    EXPECT_EQ(circle->Bounciness(), 0.9f);
    float maxUp = 0.0f;
    // The upward speed is highest just after the bounce and then falls off, so the peak is tracked
    // step by step.
    for (int i = 0; i < 60; ++i) {
        FixedSteps(1);
        maxUp = std::max(maxUp, rb->Velocity().y);
    }
    EXPECT_GT(maxUp, 3.0f);

    // The ball shares this material object, so the edit has to reach a collider that is already
    // being simulated.
    rubber->SetBounciness(0.0f);
    FixedSteps(150);
    EXPECT_NEAR(Pos2(ball).y, 1.0f, 0.05f);
    EXPECT_NEAR(rb->Velocity().y, 0.0f, 0.05f);
}

TEST_F(Physics2DTest, CollidersJoinAndLeaveABodyAddedAtRunTime) {
    Physics2D::SetGravity({0.0f, -10.0f});
    GameObject* go = MakeBox("Crate", {0.0f, 0.0f});
    auto* box = go->GetComponent<BoxCollider2D>();
    FixedSteps(5);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    EXPECT_EQ(Pos2(go), Vector2::zero);

    auto* rb = go->AddComponent<Rigidbody2D>();
    // The link between collider and body exists at once, without waiting for a step.
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    FixedSteps(10);
    const float fallen = Pos2(go).y;
    EXPECT_LT(fallen, -0.05f);

    DestroyImmediate(rb);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    FixedSteps(10);
    // Without its body the crate is static again and stays exactly where it had fallen to, not
    // where it was first placed.
    EXPECT_EQ(Pos2(go).y, fallen);
    EXPECT_EQ(box->ShapeCount(), 1);
}

TEST_F(Physics2DTest, ChildCollidersMoveWithTheParentBody) {
    Physics2D::SetGravity(Vector2::zero);
    GameObject* ship = GameObject::Create("Ship");
    auto* rb = ship->AddComponent<Rigidbody2D>();
    GameObject* wing = GameObject::Create("Wing", ship->GetTransform());
    wing->GetTransform()->SetLocalPosition({2.0f, 0.0f, 0.0f});
    auto* box = wing->AddComponent<BoxCollider2D>();
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    rb->SetVelocity({0.0f, 1.0f});
    FixedSteps(50);
    const Bounds b = box->Bounds();
    EXPECT_NEAR(b.center.x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.center.y, 1.0f, 1e-4f);
    // The wing moved under its parent: the shape is rebuilt where it now is.
    wing->GetTransform()->SetLocalPosition({-2.0f, 0.0f, 0.0f});
    // The ship keeps moving during this step, from y = 1 to 1.02, hence the point queried below.
    FixedSteps(1);
    EXPECT_NEAR(box->Bounds().center.x, -2.0f, 1e-4f);
    EXPECT_TRUE(Physics2D::OverlapPoint({-2.0f, 1.02f}) == box);
}

TEST_F(Physics2DTest, ShapesFollowSizeOffsetAndScale) {
    GameObject* go = MakeBox("Box", {3.0f, 4.0f}, BodyKind::None, false, {2.0f, 1.0f});
    auto* box = go->GetComponent<BoxCollider2D>();
    Bounds b = box->Bounds();
    EXPECT_EQ(b.center, (Vector3{3.0f, 4.0f, 0.0f}));
    EXPECT_EQ(b.Size(), (Vector3{2.0f, 1.0f, 0.0f}));

    box->SetOffset({1.0f, 0.0f});
    go->GetTransform()->SetLocalScale({2.0f, -1.0f, 1.0f});
    FixedSteps(1);
    b = box->Bounds();
    // The scale applies to the offset too: 3 + 1 * 2 = 5 in x, and the width becomes 2 * 2 = 4.
    // The negative y scale flips the box but still gives a positive height.
    EXPECT_EQ(b.center, (Vector3{5.0f, 4.0f, 0.0f}));
    EXPECT_EQ(b.Size(), (Vector3{4.0f, 1.0f, 0.0f}));

    // Scaled to nothing (a fade-in): no shape, no crash; back to full size: a shape again.
    go->GetTransform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    FixedSteps(1);
    EXPECT_EQ(box->ShapeCount(), 0);
    EXPECT_FALSE(box->OverlapPoint({5.0f, 4.0f}));
    go->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    FixedSteps(1);
    EXPECT_EQ(box->ShapeCount(), 1);
    // At scale 1 the offset counts once again, so the centre is 3 + 1 = 4.
    EXPECT_TRUE(box->OverlapPoint({4.0f, 4.0f}));
}

TEST_F(Physics2DTest, BallRestsOnAnEdge) {
    GameObject* ground = GameObject::Create("Ground");
    auto* edge = ground->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-5.0f, 0.0f}, {0.0f, -1.0f}, {5.0f, 0.0f}});
    EXPECT_EQ(edge->ShapeCount(), 0);  // built at the next flush
    GameObject* ball = MakeCircle("Ball", {0.0f, 2.0f}, 0.5f, BodyKind::Dynamic);
    FixedSteps(200);
    // Three points make two segments, with one shape for each.
    EXPECT_EQ(edge->ShapeCount(), 2);
    // It rolls to the valley and settles above it.
    EXPECT_NEAR(Pos2(ball).x, 0.0f, 0.05f);
    // Touching both slopes, the ball's centre sits at about -1 + 0.51 = -0.49.
    EXPECT_GT(Pos2(ball).y, -0.6f);
    EXPECT_LT(Pos2(ball).y, 0.0f);
}

// The same scene, stepped twice from scratch, ends bit for bit in the same place.
TEST_F(Physics2DTest, SteppingIsDeterministic) {
    auto run = [this] {
        std::vector<GameObject*> made;
        made.push_back(MakeBox("Ground", {0.0f, 0.0f}, BodyKind::None, false, {20.0f, 1.0f}));
        for (int i = 0; i < 12; ++i) {
            GameObject* go = i % 2 ? MakeCircle("C", {0.37f * i - 2.0f, 1.5f + 1.1f * i}, 0.4f, BodyKind::Dynamic)
                                   : MakeBox("B", {0.41f * i - 2.0f, 1.5f + 1.1f * i}, BodyKind::Dynamic);
            go->GetTransform()->SetEulerAngles({0.0f, 0.0f, 7.0f * i});
            made.push_back(go);
        }
        FixedSteps(300);
        std::vector<float> poses;
        for (GameObject* go : made) {
            const Vector3 p = go->GetTransform()->Position();
            // Takes the raw quaternion component, since a conversion to degrees could round away a
            // small difference.
            poses.insert(poses.end(), {p.x, p.y, go->GetTransform()->Rotation().z});
        }
        // Clears the scene so that the second run starts as empty as the first.
        for (GameObject* go : made) DestroyImmediate(go);
        return poses;
    };
    const std::vector<float> first = run();
    // The world is replaced as well, so nothing it built up during the first run can steer the
    // second.
    PhysicsSystem2D::Uninstall(Rt());
    // World must be pointed at the new system, because the old one was just uninstalled.
    World = &PhysicsSystem2D::Install(Rt());
    const std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    // The index tells the object and the value: three floats per object, so 7 is the y of the
    // third object made.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

TEST_F(Physics2DTest, ClonesGetTheirOwnBodies) {
    Physics2D::SetGravity(Vector2::zero);
    GameObject* original = MakeBox("Rock", {0.0f, 0.0f}, BodyKind::Dynamic);
    original->GetComponent<Rigidbody2D>()->SetVelocity({1.0f, 0.0f});
    FixedSteps(1);
    GameObject* clone = Instantiate(*original, Vector3{0.0f, 5.0f, 0.0f}, Quaternion::identity);
    // The clone has the velocity before any step has run on it.
    EXPECT_EQ(clone->GetComponent<Rigidbody2D>()->Velocity(), (Vector2{1.0f, 0.0f}));
    FixedSteps(10);
    EXPECT_NEAR(Pos2(clone).x, 0.2f, 1e-4f);
    EXPECT_NEAR(Pos2(clone).y, 5.0f, 1e-5f);
    // The original had one step more than the clone: 11 * 0.02 = 0.22 against 0.2.
    EXPECT_NEAR(Pos2(original).x, 0.22f, 1e-4f);
}

}  // namespace
}  // namespace Lumora::Testing
