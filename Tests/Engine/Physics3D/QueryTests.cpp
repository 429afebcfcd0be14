/*
 * These tests ask the physics for ray, box and sphere casts and for overlaps, and check which
 * colliders come back, in what order and at what distance. Scenes are built from boxes at simple
 * coordinates, so each expected distance follows from the face positions. Most never run a step,
 * so queries must see colliders as soon as they are created. Layer masks and trigger settings are
 * varied to show what each filter removes.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BoxCollider.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Tests/Engine/Physics3D/Physics3DTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Engine::Physics;
using Engine::Quaternion;
using Engine::QueryTriggerInteraction;
using Engine::RaycastHit;
using Engine::Vector3;

class QueryTest : public Physics3DTest {
protected:
    // Turns results into object names in the order received, so one comparison checks both content
    // and order.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits) out.push_back(h.Collider->GetGameObject()->Name());
        return out;
    }
    static std::vector<std::string> Names(const std::vector<Engine::Collider*>& colliders) {
        std::vector<std::string> out;
        for (const Engine::Collider* c : colliders) out.push_back(c->GetGameObject()->Name());
        return out;
    }
};

TEST_F(QueryTest, RaycastHitsTheNearestColliderOnAnAllowedLayer) {
    Engine::GameObject* near = Box("Near", {0, 0, 5});
    Box("Far", {0, 0, 10});
    near->SetLayer(8);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    EXPECT_EQ(hit.Collider->GetGameObject()->Name(), "Near");
    // The box is centred at z = 5 with side 1, so its near face is at 4.5. The normal points back
    // towards the ray's origin.
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.Point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.Normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.Transform, near->GetTransform());
    EXPECT_EQ(hit.Rigidbody, nullptr);

    // Layer 8 masked out: the ray goes on to the far box.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit, Physics::kInfinity, ~(1 << 8)));
    EXPECT_EQ(hit.Collider->GetGameObject()->Name(), "Far");
    EXPECT_NEAR(hit.Distance, 9.5f, 1e-3f);

    // The ray ends at 4, short of the near face at 4.5, so a limited length must give a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward, 4.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::back));
    // Coming from z = 20 the ray meets Far first, at its face at z = 10.5, so the nearest hit
    // depends on the ray and not on creation order.
    EXPECT_TRUE(Physics::Raycast(Engine::Ray({0, 0, 20}, {0, 0, -1}), hit));
    EXPECT_EQ(hit.Collider->GetGameObject()->Name(), "Far");
}

TEST_F(QueryTest, RaycastSkipsTheIgnoreRaycastLayerAndCollidersItStartsIn) {
    Box("Inside", {0, 0, 0}, Kind::Static, false, {2, 2, 2});
    Box("Hidden", {0, 0, 3})->SetLayer(Physics::kIgnoreRaycastLayer);
    Box("Wall", {0, 0, 6});
    RaycastHit hit;
    // The ray starts in the middle of Inside, which is skipped, and the default mask leaves out
    // the layer Hidden is on, so only Wall remains.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    EXPECT_EQ(hit.Collider->GetGameObject()->Name(), "Wall");
    // Starting at z = -10 puts the origin outside all three boxes and the mask admits every layer,
    // so both reasons for skipping are gone. The faces lie at distances 9, 12.5 and 15.5.
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, -10}, Vector3::forward, 100, Physics::kAllLayers)),
              (std::vector<std::string>{"Inside", "Hidden", "Wall"}));
}

TEST_F(QueryTest, TriggersAreHitByDefaultAndSkippedOnRequest) {
    Box("Zone", {0, 0, 3}, Kind::Static, true);
    Box("Wall", {0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    EXPECT_EQ(hit.Collider->GetGameObject()->Name(), "Zone");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.Collider->GetGameObject()->Name(), "Wall");

    // This changes what a query does when it names no trigger mode; the last call shows that an
    // explicit Collide still finds the trigger.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    EXPECT_EQ(hit.Collider->GetGameObject()->Name(), "Wall");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.Collider->GetGameObject()->Name(), "Zone");
}

TEST_F(QueryTest, RaycastAllOrdersByDistanceThenCreation) {
    // Two colliders with the same near face are tied: the older one comes first.
    Box("Second", {0, 0, 4});
    Box("TieOld", {0.2f, 0, 2});
    Box("TieNew", {-0.2f, 0, 2});
    Box("First", {0, 0, 1}, Kind::Static, false, {0.5f, 0.5f, 0.5f});
    // From z = -3 the near faces are at 3.75 for First, 4.5 for both ties and 6.5 for Second.
    // Second was created first, so sorting by creation alone would fail.
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, -3}, Vector3::forward);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"First", "TieOld", "TieNew", "Second"}));
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].Distance, hits[i].Distance);
}

TEST_F(QueryTest, QueriesSeeObjectsCodeJustMovedAndBodyParts) {
    Engine::GameObject* box = Box("Mover", {0, 0, 50});
    Engine::GameObject* car = Box("Car", {0, 0, 80}, Kind::Kinematic);
    // The step lets the physics take in the old positions, so the following queries must notice
    // changes made since then.
    Step();
    box->GetTransform()->SetPosition({0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    EXPECT_EQ(hit.Collider->GetGameObject(), box);
    // Deactivating works at once as well: with no step in between, the ray passes on to the car.
    box->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    EXPECT_EQ(hit.Collider->GetGameObject(), car);
    EXPECT_EQ(hit.Rigidbody, car->GetComponent<Engine::Rigidbody>());
}

TEST_F(QueryTest, BoxCastFindsTheFirstColliderAlongTheSweepInStableOrder) {
    // The vehicles' look-ahead: a box swept along -z.
    Box("Ahead", {0.8f, 0, -6});
    Box("Further", {-0.8f, 0, -9});
    Box("Behind", {0, 0, 3});
    Box("Aside", {6, 0, -6});
    RaycastHit hit;
    // The second argument holds half sizes, so the swept box starts with its front at z = -0.5 and
    // reaches Ahead's face at -5.5 after 5. It covers x from -1 to 1, which includes Ahead and
    // Further but not Aside, whose nearest side is at 5.5.
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {1, 0.5f, 0.5f}, Vector3::back, hit, Quaternion::identity, 20));
    EXPECT_EQ(hit.Collider->GetGameObject()->Name(), "Ahead");
    EXPECT_NEAR(hit.Distance, 5.0f, 0.02f);
    EXPECT_NEAR(hit.Normal.z, 1.0f, 1e-2f);
    EXPECT_EQ(Names(Physics::BoxCastAll({0, 0, 0}, {1, 0.5f, 0.5f}, Vector3::back, Quaternion::identity, 20)),
              (std::vector<std::string>{"Ahead", "Further"}));
    // A sweep of 4 ends before the first contact at 5.
    EXPECT_FALSE(Physics::BoxCast({0, 0, 0}, {1, 0.5f, 0.5f}, Vector3::back, Quaternion::identity, 4.0f));
    // Turned a quarter about y the box is narrow across x and misses both.
    EXPECT_FALSE(Physics::BoxCast({0, 0, 0}, {1, 0.5f, 0.1f}, Vector3::back, Quaternion::Euler(0, 90, 0), 20));

    RaycastHit ball;
    ASSERT_TRUE(Physics::SphereCast({0.8f, 0, 0}, 0.25f, Vector3::back, ball, 20));
    EXPECT_EQ(ball.Collider->GetGameObject()->Name(), "Ahead");
    // The sphere's front starts at z = -0.25, so it travels 5.5 - 0.25 = 5.25 before touching.
    EXPECT_NEAR(ball.Distance, 5.25f, 0.02f);
}

TEST_F(QueryTest, CastsStartingInsideAColliderSkipIt) {
    // This box reaches from -2 to 2 on each axis and encloses both cast shapes at their start.
    Box("Start", {0, 0, 0}, Kind::Static, false, {4, 4, 4});
    Box("Wall", {0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Vector3::forward, hit));
    EXPECT_EQ(hit.Collider->GetGameObject()->Name(), "Wall");
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::forward, hit));
    EXPECT_EQ(hit.Collider->GetGameObject()->Name(), "Wall");
}

TEST_F(QueryTest, OverlapsListCollidersInCreationOrder) {
    Box("A", {0, 0, 2});
    Box("B", {0, 0, -2}, Kind::Kinematic);
    Box("C", {2, 0, 0}, Kind::Static, true);
    Box("Outside", {0, 5, 0});
    // D is created last but lies nearest, its closest face at x = -0.7, so a list sorted by
    // distance would put it first. Outside begins at y = 4.5, beyond the radius of 2.
    Engine::GameObject* vehicle = Box("D", {-1.2f, 0, 0});
    vehicle->SetLayer(9);

    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f)), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f, 1 << 9)), std::vector<std::string>{"D"});
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f, Physics::kAllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 2.0f));
    // The closest face is 0.7 away, so a radius of 0.5 reaches nothing.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.5f));
}

TEST_F(QueryTest, OverlapsIntoAKeptListEmptyItFirstAndKeepItsRoom) {
    Box("A", {0, 0, 2});
    Box("B", {0, 0, -2});
    Box("Far", {0, 0, 20});
    std::vector<Engine::Collider*> found;
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 2.0f, found), 2);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"A", "B"}));
    // Capacity and address are both noted, since a new block of equal capacity would go unnoticed
    // if only the size were compared.
    const size_t room = found.capacity();
    const Engine::Collider* const* storage = found.data();
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 20}, {1, 1, 1}, found), 1);
    EXPECT_EQ(Names(found), std::vector<std::string>{"Far"}) << "what the last query found, nothing before";
    // An empty result must still clear the list, or Far from the query before would remain in it.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 10, 0}, 1.0f, found), 0);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(found.capacity(), room);
    EXPECT_EQ(found.data(), storage) << "the same storage, not a new one";
}

TEST_F(QueryTest, OverlapBoxIsAxisAlignedOrTurned) {
    Box("Corner", {1.6f, 0, 1.6f}, Kind::Static, false, {0.4f, 0.4f, 0.4f});
    Box("Edge", {0, 0, 2.0f}, Kind::Static, false, {0.4f, 0.4f, 0.4f});
    // Axis aligned, half size 1.5: the corner box is in, the edge box from z = 1.8 is out.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, {1.5f, 1.5f, 1.5f})), std::vector<std::string>{"Corner"});
    // Turned 45 degrees the box reaches 2.12 along z but no longer reaches the corner.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, {1.5f, 1.5f, 1.5f}, Quaternion::Euler(0, 45, 0))),
              std::vector<std::string>{"Edge"});
    // The check agrees with the list query above, where Corner begins at 1.4 on x and z, within
    // 1.5. With half size 1 both boxes are out of reach, as Edge begins at 1.8.
    EXPECT_TRUE(Physics::CheckBox({0, 0, 0}, {1.5f, 1.5f, 1.5f}));
    EXPECT_FALSE(Physics::CheckBox({0, 0, 0}, {1, 1, 1}));
}

}  // namespace
}  // namespace Lumora::Testing
