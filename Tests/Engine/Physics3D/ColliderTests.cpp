/*
 * Checks that 3D colliders have the right shape in the world, whatever sets it: their own size,
 * the object's scale, a mesh or a clone. Bounds and ray distances serve as the measure, since both
 * follow by simple arithmetic from the position and half extents. Most shape changes are read back
 * at once, without a step, so queries have to pick up pending changes themselves. The tests with
 * falling bodies step the world instead and look at where a body rests or how fast it rebounds.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BoxCollider.h"
#include "Engine/Physics3D/CapsuleCollider.h"
#include "Engine/Physics3D/MeshCollider.h"
#include "Engine/Physics3D/PhysicMaterial.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Physics3D/SphereCollider.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Tests/Engine/Physics3D/Physics3DTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace Lumora::Testing {
namespace {

using Engine::Bounds;
using Engine::Physics;
using Engine::RaycastHit;
using Engine::Vector3;

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class ColliderTest : public Physics3DTest {};

// Uses EXPECT throughout, so one failure still reports the other axes, each tagged with `what` to
// tell which case it came from.
void ExpectBounds(const Bounds& b, Vector3 center, Vector3 size, float tolerance, const std::string& what) {
    EXPECT_NEAR(b.center.x, center.x, tolerance) << what;
    EXPECT_NEAR(b.center.y, center.y, tolerance) << what;
    EXPECT_NEAR(b.center.z, center.z, tolerance) << what;
    EXPECT_NEAR(b.Size().x, size.x, tolerance) << what;
    EXPECT_NEAR(b.Size().y, size.y, tolerance) << what;
    EXPECT_NEAR(b.Size().z, size.z, tolerance) << what;
}

// One row of the scale table. `make` is a plain function pointer, so the lambdas in the table
// cannot capture anything. `boundsSize` is the expected size in world space, with the parent's
// scale of (1, 2, 1) already included.
struct ScaleCase {
    const char* name;
    Engine::Collider* (*make)(Engine::GameObject*);
    Vector3 scale;
    Vector3 boundsSize;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class ColliderScaleTest : public Physics3DTest, public ::testing::WithParamInterface<ScaleCase> {};

// Sizes follow the object's lossy scale (the parent's included) and the center moves with it.
TEST_P(ColliderScaleTest, WorldBoundsFollowTheLossyScale) {
    const ScaleCase& c = GetParam();
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    // Uneven on purpose: a collider that ignored the parent would come out half as tall as the
    // table says.
    parent->GetTransform()->SetLocalScale({1, 2, 1});
    parent->GetTransform()->SetPosition({10, 0, 0});
    Engine::GameObject* go = Engine::GameObject::Create("Shape", parent->GetTransform());
    go->GetTransform()->SetLocalScale(c.scale);
    Engine::Collider* collider = c.make(go);
    Vector3 lossy = go->GetTransform()->LossyScale();
    // The local center (0, 1, 0) is scaled before the parent's position is added. For "Box" the
    // lossy scale is (2, 2, 0.5), so the center lands at (10, 2, 0).
    ExpectBounds(collider->Bounds(), Vector3{10, 0, 0} + Vector3::Scale({0, 1, 0}, lossy), c.boundsSize, 1e-3f, c.name);

    // Scaling again later rebuilds the shape at the next step or query.
    go->GetTransform()->SetLocalScale(c.scale * 2.0f);
    // Read with no step in between, so Bounds itself must notice the new scale. Doubling all three
    // axes doubles the height of each shape, including those whose radius follows the largest
    // axis.
    Bounds twice = collider->Bounds();
    EXPECT_NEAR(twice.Size().y, c.boundsSize.y * 2.0f, 2e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ColliderScaleTest,
    ::testing::Values(ScaleCase{"Box",
                                [](Engine::GameObject* go) -> Engine::Collider* {
                                    // Size (1, 2, 3) times the lossy scale (2, 2, 0.5) gives (2,
                                    // 4, 1.5). The parent doubles only y.
                                    auto* b = go->AddComponent<Engine::BoxCollider>();
                                    b->SetSize({1, 2, 3});
                                    b->SetCenter({0, 1, 0});
                                    return b;
                                },
                                {2, 1, 0.5f},
                                {2, 4, 1.5f}},
                      // The radius takes the largest axis: 3 here (2 from the parent times 1.5).
                      ScaleCase{"Sphere",
                                [](Engine::GameObject* go) -> Engine::Collider* {
                                    auto* s = go->AddComponent<Engine::SphereCollider>();
                                    s->SetRadius(0.5f);
                                    s->SetCenter({0, 1, 0});
                                    return s;
                                },
                                {1, 1.5f, 1},
                                {3, 3, 3}},
                      // Along y the height scales by 2 (parent) x 1; across, the radius by max(3, 1) = 3.
                      ScaleCase{"CapsuleY",
                                [](Engine::GameObject* go) -> Engine::Collider* {
                                    auto* s = go->AddComponent<Engine::CapsuleCollider>();
                                    s->SetRadius(0.25f);
                                    // The height includes the round caps: 4 x 2 = 8 is the full
                                    // extent along y, with nothing added for the radius. Across,
                                    // 0.25 x 3 x 2 = 1.5.
                                    s->SetHeight(4.0f);
                                    s->SetCenter({0, 1, 0});
                                    return s;
                                },
                                {3, 1, 1},
                                {1.5f, 8, 1.5f}},
                      // Along x: length 4 x 1 = 4; across, radius 0.25 x max(2, 1) = 0.5.
                      ScaleCase{"CapsuleX",
                                [](Engine::GameObject* go) -> Engine::Collider* {
                                    auto* s = go->AddComponent<Engine::CapsuleCollider>();
                                    s->SetRadius(0.25f);
                                    s->SetHeight(4.0f);
                                    // Turns the long axis to x, so the parent's doubled y now
                                    // widens the radius and leaves the length alone.
                                    s->SetDirection(Engine::CapsuleCollider::Axis::X);
                                    s->SetCenter({0, 1, 0});
                                    return s;
                                },
                                {1, 1, 1},
                                {4, 1, 1}}),
    [](const ::testing::TestParamInfo<ScaleCase>& tested) { return std::string(tested.param.name); });

TEST_F(ColliderTest, ChangingTheSizeAtRunTimeRebuildsTheShape) {
    Engine::GameObject* go = Box("Wall", {0, 0, 5});
    auto* box = go->GetComponent<Engine::BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    // A unit box centered at z = 5 has its near face at 4.5.
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-4f);
    box->SetSize({1, 1, 4});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    // Now 4 deep, so the near face is at 5 - 2 = 3.
    EXPECT_NEAR(hit.Distance, 3.0f, 1e-4f);
    // The offset is local to the object: the box's middle moves to z = 4 and its near face to 2.
    box->SetCenter({0, 0, -1});
    ASSERT_TRUE(box->Raycast(Engine::Ray({0, 0, 0}, Vector3::forward), hit, 100));
    EXPECT_NEAR(hit.Distance, 2.0f, 1e-4f);
    // The face is at 2, beyond the limit of 1.5.
    EXPECT_FALSE(box->Raycast(Engine::Ray({0, 0, 0}, Vector3::forward), hit, 1.5f));
}

// A box scaled by code is resized in place: at every scale it is the box a new collider would be there, down to no
// size at all and thin enough to need a thinner margin.
TEST_F(ColliderTest, ABoxScaledAgainAndAgainIsTheBoxANewColliderWouldBe) {
    Engine::GameObject* go = Box("Scaled", {0, 0, 5});
    auto* box = go->GetComponent<Engine::BoxCollider>();
    box->SetSize({2, 2, 2});
    // The steps cover uneven scaling, a collapse to zero, a height of 2 x 0.02 = 0.04, and a
    // return to the start. The return shows that the zero and thin steps leave nothing behind in
    // the reused shape.
    for (const Vector3 scale :
         {Vector3{1.5f, 1.5f, 1.5f}, {0.5f, 3.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, {4.0f, 0.02f, 4.0f}, {1.0f, 1.0f, 1.0f}}) {
        go->GetTransform()->SetLocalScale(scale);
        // Placed 50 units up so that neither ray can meet the other box. It is built anew in each
        // round, so it has no history of earlier scales.
        Engine::GameObject* fresh = Box("Fresh", {0, 50, 5});
        fresh->GetTransform()->SetLocalScale(scale);
        fresh->GetComponent<Engine::BoxCollider>()->SetSize({2, 2, 2});
        const Bounds expected = fresh->GetComponent<Engine::BoxCollider>()->Bounds();
        // Only the size comes from the fresh box; the center is the scaled box's own, since the
        // two stand in different places.
        ExpectBounds(box->Bounds(), {0, 0, 5}, expected.Size(), 1e-5f, "scaled");
        RaycastHit hit, freshHit;
        const bool hits = box->Raycast(Engine::Ray({0, 0, 0}, Vector3::forward), hit, 100);
        // At zero scale the test does not say whether a ray should hit, only that both boxes must
        // agree. Distances are compared only after a hit, as there is none to compare otherwise.
        ASSERT_EQ(hits, fresh->GetComponent<Engine::BoxCollider>()->Raycast(Engine::Ray({0, 50, 0}, Vector3::forward),
                                                                            freshHit, 100));
        if (hits) {
            EXPECT_NEAR(hit.Distance, freshHit.Distance, 1e-5f);
        }
        // Removed at once, so the next round's fresh box does not share its place with this one.
        Engine::DestroyImmediate(fresh);
    }
}

TEST_F(ColliderTest, CapsuleAndSphereRaysHitTheirRoundSurfaces) {
    Engine::GameObject* pill = Engine::GameObject::Create("Pill");
    pill->GetTransform()->SetPosition({0, 0, 5});
    auto* capsule = pill->AddComponent<Engine::CapsuleCollider>();
    capsule->SetHeight(3.0f);
    capsule->SetRadius(0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1.0f, 0}, Vector3::forward, hit));  // at the height of the top cap's center
    // Height 3 and radius 0.5 put the cap centers 1 above and below the middle. At y = 1 the
    // capsule still has its full radius, so the ray meets it at 5 - 0.5 = 4.5.
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 5, 5}, Vector3::down, hit));
    // Straight down onto the top cap, whose highest point is at 1.5: 5 - 1.5 = 3.5.
    EXPECT_NEAR(hit.Distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.Normal.y, 1.0f, 1e-4f);

    Ball("Ball", {3, 0, 0}, Kind::Static, false, 1.0f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right, hit));
    // Radius 1 at x = 3 puts the near surface at 2. The pill at z = 5 is well away from this ray.
    EXPECT_NEAR(hit.Distance, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.Normal.x, -1.0f, 1e-4f);
}

TEST_F(ColliderTest, MeshColliderTakesTheMeshFilterMeshAndFollowsIt) {
    Engine::GameObject* go = Engine::GameObject::Create("Block");
    go->GetTransform()->SetPosition({0, 0, 5});
    auto* filter = go->AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(Engine::Mesh::Box({2, 2, 2}));
    auto* mesh = go->AddComponent<Engine::MeshCollider>();
    // The collider was given no mesh of its own, so it reports the filter's.
    EXPECT_EQ(mesh->SharedMesh(), filter->SharedMesh());
    ExpectBounds(mesh->Bounds(), {0, 0, 5}, {2, 2, 2}, 1e-3f, "box mesh");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    EXPECT_EQ(hit.Collider, mesh);
    // The mesh is 2 deep around z = 5, which puts its near face at 4.
    EXPECT_NEAR(hit.Distance, 4.0f, 1e-3f);

    // A new skin: the filter's mesh changes, and so does the collider.
    filter->SetSharedMesh(Engine::Mesh::Box({1, 1, 6}));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    // Depth 6 brings the face to 5 - 3 = 2. The collider was not touched, so it must have followed
    // the filter.
    EXPECT_NEAR(hit.Distance, 2.0f, 1e-3f);

    // A mesh set on the collider wins over the filter's.
    mesh->SetSharedMesh(Engine::Mesh::Box({1, 1, 1}));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    // Depth 1 puts the face at 4.5. Had the filter's mesh still been in use, the distance would
    // have stayed at 2.
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-3f);
}

TEST_F(ColliderTest, ConvexMeshBodyComesToRestOnAStaticTriangleMesh) {
    Engine::GameObject* ground = Engine::GameObject::Create("Ground");
    ground->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Plane(20, 20, 4, 4));
    ground->AddComponent<Engine::MeshCollider>();

    Engine::GameObject* rock = Engine::GameObject::Create("Rock");
    rock->GetTransform()->SetPosition({0, 2, 0});
    rock->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Box({1, 1, 1}));
    auto* hull = rock->AddComponent<Engine::MeshCollider>();
    // Set before the Rigidbody is added, so the dynamic body does not start out with a non-convex
    // mesh, the case that falls back to a hull with a warning.
    hull->SetConvex(true);
    auto* rb = rock->AddComponent<Engine::Rigidbody>();
    Record(rock);
    RunFrames(100);
    // Half the rock's height above the plane at y = 0.
    EXPECT_NEAR(rock->GetTransform()->Position().y, 0.5f, 0.03f);
    // Exactly one enter means the contact held from the landing on; a rock that hopped off and
    // landed again would log more.
    EXPECT_EQ(Count("Rock CollisionEnter Ground"), 1);
    EXPECT_LT(rb->Velocity().Magnitude(), 0.05f);
}

TEST_F(ColliderTest, NonConvexMeshOnADynamicBodyFallsBackToItsHullWithAWarning) {
    // The center at -0.5 and a thickness of 1 put the top at y = 0.
    Box("Ground", {0, -0.5f, 0}, Kind::Static, false, {20, 1, 20});
    Engine::GameObject* rock = Engine::GameObject::Create("Rock");
    rock->GetTransform()->SetPosition({0, 2, 0});
    rock->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Box({1, 1, 1}));
    rock->AddComponent<Engine::MeshCollider>();
    // The mesh collider was left non-convex, and adding a dynamic body to it is what calls for the
    // hull. For a box mesh the hull is the box itself, so the rock must still come to rest at 0.5.
    rock->AddComponent<Engine::Rigidbody>();
    RunFrames(100);
    EXPECT_TRUE(LogContains("its convex hull is used"));
    EXPECT_NEAR(rock->GetTransform()->Position().y, 0.5f, 0.03f);
}

TEST_F(ColliderTest, MeshColliderWithoutAMeshIsNotInTheWorld) {
    Engine::GameObject* go = Engine::GameObject::Create("Empty");
    auto* mesh = go->AddComponent<Engine::MeshCollider>();
    // With no mesh and no filter to take one from, there is no shape to add: the collider stays
    // out of the world and its bounds have no size.
    EXPECT_FALSE(mesh->InWorld());
    EXPECT_EQ(mesh->Bounds().Size(), Vector3::zero);
    mesh->SetSharedMesh(Engine::Mesh::Box());
    // Assigning a mesh brings the collider into the world right away, without a step.
    EXPECT_TRUE(mesh->InWorld());
}

TEST_F(ColliderTest, BouncinessAndFrictionCombineByTheStrongerMode) {
    using Engine::PhysicMaterial;
    using Engine::PhysicMaterialCombine;
    // When the two modes differ, one of them decides for the pair. These cases give the order
    // Average, Minimum, Multiply, Maximum, weakest first: Minimum beats Average (0.2), Multiply
    // beats Minimum (0.2 x 0.6 = 0.12), and Maximum beats Multiply (0.6).
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Average, 0.6f, PhysicMaterialCombine::Average),
                    0.4f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Minimum, 0.6f, PhysicMaterialCombine::Average),
                    0.2f);
    EXPECT_FLOAT_EQ(
        PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Minimum, 0.6f, PhysicMaterialCombine::Multiply), 0.12f);
    EXPECT_FLOAT_EQ(
        PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Maximum, 0.6f, PhysicMaterialCombine::Multiply), 0.6f);

    // A bouncy ball on a bouncy floor comes back up; the same ball on a dead floor does not.
    auto bounce = [this](float floorBounce) {
        Engine::GameObject* floor = Box("Floor", {0, -0.5f, 0}, Kind::Static, false, {20, 1, 20});
        auto floorMaterial = std::make_shared<PhysicMaterial>();
        floorMaterial->Bounciness = floorBounce;
        floor->GetComponent<Engine::Collider>()->SetSharedMaterial(floorMaterial);
        Engine::GameObject* ball = Ball("Ball", {0, 2, 0}, Kind::Dynamic);
        auto* collider = ball->GetComponent<Engine::Collider>();
        collider->Material()->Bounciness = 1.0f;
        // With Minimum in force, the pair's bounciness is the smaller of 1.0 and the floor's, so
        // 0.9 in the first run and 0 in the second. An average would give the dead floor 0.5 and
        // the ball would still rebound.
        collider->Material()->BounceCombine = PhysicMaterialCombine::Minimum;
        // Starts far below the speeds expected here, so the first step replaces it even though the
        // ball is falling and its velocity is negative.
        float best = -100.0f;
        auto* rb = ball->GetComponent<Engine::Rigidbody>();
        for (int i = 0; i < 60; ++i) {
            Step();
            // Sampled after every step, because the upward speed peaks just after the impact and
            // then fades; looking only at the end would miss it.
            best = std::max(best, rb->Velocity().y);
        }
        // Both go before the lambda returns, so the second run does not meet the first run's floor
        // or ball.
        Engine::DestroyImmediate(floor);
        Engine::DestroyImmediate(ball);
        return best;
    };
    EXPECT_GT(bounce(0.9f), 3.0f);
    EXPECT_LT(bounce(0.0f), 0.5f);
}

TEST_F(ColliderTest, ClosestPointIsOnTheSurfaceOrThePointItself) {
    auto* box = Box("Box", {0, 0, 0}, Kind::Static, false, {2, 2, 2})->GetComponent<Engine::Collider>();
    Vector3 outside = box->ClosestPoint({5, 0.5f, 0});
    // Only x is pulled in, to the face at 1; y = 0.5 already lies within the box and is kept.
    EXPECT_NEAR(outside.x, 1.0f, 1e-3f);
    EXPECT_NEAR(outside.y, 0.5f, 1e-3f);
    // A point inside is returned unchanged, not pushed out to the nearest face.
    EXPECT_EQ(box->ClosestPoint({0.2f, 0.1f, 0}), (Vector3{0.2f, 0.1f, 0}));
}

TEST_F(ColliderTest, ClonesCopySettingsAndJoinTheWorldOnTheirOwn) {
    Engine::GameObject* original = Box("Crate", {0, 0, 5}, Kind::Kinematic, true, {1, 1, 2});
    Engine::GameObject* clone = Engine::Instantiate(*original);
    // Moved along z so that both crates stay on the ray used at the end.
    clone->GetTransform()->SetPosition({0, 0, 10});
    auto* c = clone->GetComponent<Engine::BoxCollider>();
    EXPECT_TRUE(c->IsTrigger());
    EXPECT_EQ(c->Size(), (Vector3{1, 1, 2}));
    EXPECT_TRUE(clone->GetComponent<Engine::Rigidbody>()->IsKinematic());
    // The clone's collider must be tied to the clone's own body and not to the original's.
    EXPECT_EQ(c->AttachedRigidbody(), clone->GetComponent<Engine::Rigidbody>());
    // Two hits show that the clone has its own shape in the world. Both crates are triggers, and
    // this query reports them.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, Vector3::forward).size(), 2u);
}

}  // namespace
}  // namespace Lumora::Testing
