#include "Bench/Support/CountingAllocator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BoxCollider.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Tests/Engine/Physics3D/Physics3DTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

// A kinematic body whose walls are child objects, the way an arcade maze is built: moved only by its transform, it
// should step without rebuilding (the rebuild takes the body out of the world and allocates).
class SteadyStepTest : public Physics3DTest {
protected:
    Engine::GameObject* Maze(Vector3 at, const Quaternion& rotation) {
        Engine::GameObject* root = Engine::GameObject::Create("Maze");
        root->GetTransform()->SetPositionAndRotation(at, rotation);
        AddBody(root, Kind::Kinematic);
        for (const Vector3 local : {Vector3{-2.1f, 0.0f, 0.0f}, Vector3{1.7f, 0.0f, 2.5f}}) {
            Engine::GameObject* wall = Engine::GameObject::Create("Wall", root->GetTransform());
            wall->GetTransform()->SetLocalPosition(local);
            wall->AddComponent<Engine::BoxCollider>()->SetSize({3.0f, 1.0f, 0.3f});
        }
        return root;
    }
};

struct GlideCase {
    std::string name;
    Vector3 start;
    Quaternion rotation;
    Vector3 stepBy;
    float turnDegreesPerStep;
};
std::ostream& operator<<(std::ostream& os, const GlideCase& c) {
    return os << c.name;
}

class SteadyGlideTest : public SteadyStepTest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(SteadyGlideTest, ABodyMovedByItsTransformStepsWithoutAllocating) {
    const GlideCase& c = GetParam();
    Engine::GameObject* maze = Maze(c.start, c.rotation);
    Engine::Transform* t = maze->GetTransform();
    auto move = [&] {
        t->SetPositionAndRotation(t->Position() + c.stepBy,
                                  Quaternion::Euler(0.0f, c.turnDegreesPerStep, 0.0f) * t->Rotation());
    };
    for (int i = 0; i < 5; ++i) {
        move();
        Step();
    }
    const long before = BenchSupport::AllocationCount();
    for (int i = 0; i < 300; ++i) {
        move();
        Step();
    }
    EXPECT_EQ(BenchSupport::AllocationCount() - before, 0);

    // It is still where its transform is: the walls are found in the world where they are now.
    Engine::RaycastHit hit;
    const Vector3 wall = maze->GetTransform()->GetChild(1)->Position();
    ASSERT_TRUE(Engine::Physics::Raycast(wall + Vector3{0.0f, 5.0f, 0.0f}, Vector3::down, hit));
    EXPECT_EQ(hit.Collider->GetGameObject(), maze->GetTransform()->GetChild(1)->GetGameObject());
    EXPECT_NEAR(hit.Point.y, wall.y + 0.5f, 1e-3f);
}

// A skater's hit test over a road whose traffic bunches up: once the lists have served a query, a later one that
// finds more of the world than any before takes no new memory.
TEST_F(SteadyStepTest, AQueryFindingMoreThanEverBeforeAllocatesNothing) {
    for (int i = 0; i < 40; ++i) Box("Car", Vector3{static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
    Step();
    std::vector<Engine::Collider*> found;
    found.reserve(40);
    ASSERT_EQ(Engine::Physics::OverlapSphereNonAlloc(Vector3::zero, 0.5f, found), 1);
    const long before = BenchSupport::AllocationCount();
    int most = 0;
    for (const float radius : {3.0f, 21.0f, 90.0f})
        most = Engine::Physics::OverlapSphereNonAlloc(Vector3::zero, radius, found);
    EXPECT_EQ(BenchSupport::AllocationCount() - before, 0);
    EXPECT_EQ(most, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, SteadyGlideTest,
    ::testing::Values(
        GlideCase{"GlidingTowardsTheCamera", {0.0f, 0.5f, 7.0f}, Quaternion::identity, {0.0f, 0.0f, -0.137f}, 0.0f},
        GlideCase{
            "GlidingFarFromTheOrigin", {300.0f, 0.5f, 900.0f}, Quaternion::identity, {0.013f, 0.0f, -0.71f}, 0.0f},
        GlideCase{
            "GlidingTurned", {0.0f, 0.5f, 7.0f}, Quaternion::Euler(0.0f, 30.0f, 0.0f), {0.0f, 0.0f, -0.137f}, 0.0f},
        GlideCase{"TurningInPlace", {1.0f, 0.5f, 3.0f}, Quaternion::identity, {}, 1.7f}),
    [](const ::testing::TestParamInfo<GlideCase>& tested) { return tested.param.name; });

TEST_F(SteadyStepTest, AWallMovedWithinItsBodyByAHairStillMovesInTheWorld) {
    Engine::GameObject* maze = Maze({0.0f, 0.5f, 7.0f}, Quaternion::identity);
    Step();
    Engine::Transform* wall = maze->GetTransform()->GetChild(1);
    wall->SetLocalPosition(wall->LocalPosition() + Vector3{0.0f, 0.001f, 0.0f});
    Step();
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast(wall->Position() + Vector3{0.0f, 5.0f, 0.0f}, Vector3::down, hit));
    EXPECT_NEAR(hit.Point.y, 1.001f, 1e-4f);
}

// Counts exits without a log, whose strings would allocate.
class ExitCounter : public Engine::Component {
public:
    int exits = 0;
    void OnTriggerExit(Engine::Collider&) override { ++exits; }
};

// A tile recycled while it lies in the snake's trigger: it leaves the world touching it and comes back.
TEST_F(SteadyStepTest, CollidersRecycledWhileTouchingATriggerAllocateNothingOnceWarm) {
    Engine::GameObject* head = Box("Head", {0.0f, 0.5f, 0.0f}, Kind::Kinematic, true, {4.0f, 1.0f, 4.0f});
    auto* counter = head->AddComponent<ExitCounter>();
    std::vector<Engine::GameObject*> tiles;
    for (const float x : {-1.0f, 0.0f, 1.0f}) tiles.push_back(Box("Tile", {x, 0.5f, 0.0f}));
    Step();
    Step();
    auto recycle = [&] {
        for (Engine::GameObject* tile : tiles) {
            tile->SetActive(false);
            tile->SetActive(true);
        }
        Step();
        Step();
    };
    recycle();
    const long before = BenchSupport::AllocationCount();
    recycle();
    EXPECT_EQ(BenchSupport::AllocationCount() - before, 0);
    EXPECT_EQ(counter->exits, 6);  // each recycle ends each tile's contact
}

// A snake's head cast along a row of blocks meets more colliders than any query before it: the first such query in
// the middle of play finds its buffers in place.
TEST_F(SteadyStepTest, AQueryMeetingMoreCollidersThanAnyBeforeAllocatesNothing) {
    constexpr int kBlocks = 40;
    for (int i = 0; i < kBlocks; ++i) {
        Engine::GameObject* block = Engine::GameObject::Create("Block");
        block->GetTransform()->SetPosition({0.0f, 0.5f, 2.0f + 1.5f * static_cast<float>(i)});
        block->AddComponent<Engine::BoxCollider>();
    }
    Step();
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast({0.0f, 5.0f, 2.0f}, Vector3::down, hit));  // meets one block

    const long before = BenchSupport::AllocationCount();
    const bool found = Engine::Physics::Raycast({0.0f, 0.5f, -1.0f}, Vector3::forward, hit);
    EXPECT_EQ(BenchSupport::AllocationCount() - before, 0);
    ASSERT_TRUE(found);
    EXPECT_NEAR(hit.Point.z, 1.5f, 1e-4f);  // the nearest block's face
}

}  // namespace
}  // namespace Lumora::Testing
