/*
 * Checks what the static 2D queries return: rays, lines, overlaps and shape casts, along with
 * polygon colliders tested point by point. Each test places colliders at known coordinates, so
 * expected distances follow from the box faces and circle edges. Results are compared as lists of
 * names, which tests their order as well as their content: by distance along a cast, by creation
 * for overlaps and ties. Apart from one test of moved transforms, the queries run without stepping
 * the world first.
 */
#include "Engine/Physics2D/PolygonCollider2D.h"
#include "Tests/Engine/Physics2D/Physics2DFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace Lumora::Testing {
namespace {

// Keeps the query's order, so comparing the result with a list also checks sorting.
std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (Collider2D* c : cs) out.push_back(c->Name());
    return out;
}

std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit2D& h : hits) out.push_back(h.Collider->Name());
    return out;
}

TEST_F(Physics2DTest, RaycastHitsTheNearestUnmaskedCollider) {
    // Created from far to near, so a query that returned creation order would fail the checks
    // below.
    MakeBox("Far", {6.0f, 0.0f});
    MakeBox("Middle", {4.0f, 0.0f});
    GameObject* near = MakeBox("Near", {2.0f, 0.0f});
    near->SetLayer(8);

    // The direction has length 2 on purpose. Near's left face is at 2 - 0.5 = 1.5, and the
    // distance must come out as 1.5 world units, not 0.75 multiples of the direction.
    RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {2.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Collider->Name(), "Near");
    EXPECT_NEAR(hit.Distance, 1.5f, 0.02f);
    EXPECT_NEAR(hit.Point.x, 1.5f, 0.02f);
    EXPECT_EQ(hit.Normal, (Vector2{-1.0f, 0.0f}));

    // All bits set except bit 8, so Near drops out and Middle becomes the first hit.
    const int withoutLayer8 = ~(1 << 8);
    hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, Physics2D::Infinity, withoutLayer8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Collider->Name(), "Middle");
    EXPECT_EQ(Names(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f})),
              (std::vector<std::string>{"Near", "Middle", "Far"}));
    // Middle's face at 3.5 is within the limit of 4, Far's at 5.5 is beyond it, and the mask
    // removes Near.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 4.0f, withoutLayer8)),
              (std::vector<std::string>{"Middle"}));

    // Short, wrong way, or nothing on the line: no hit.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f));
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {-1.0f, 0.0f}));
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 3.0f}, {1.0f, 0.0f}));
    // A zero direction counts as a miss.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, Vector2::zero));
    // The second argument is an end point, not a direction: a line to x = 3 crosses Near's face at
    // 1.5, one to x = 1 stops short of it.
    ASSERT_TRUE(Physics2D::Linecast({0.0f, 0.0f}, {3.0f, 0.0f}));
    EXPECT_FALSE(Physics2D::Linecast({0.0f, 0.0f}, {1.0f, 0.0f}));
}

TEST_F(Physics2DTest, RaysStartingInsideAndTriggersFollowTheQuerySwitches) {
    // Spans -1 to 1 on both axes, so a ray from the origin starts inside it, and it is a trigger:
    // both switches can affect it.
    MakeBox("Zone", {0.0f, 0.0f}, BodyKind::None, true, {2.0f, 2.0f});
    MakeBox("Wall", {3.0f, 0.0f});
    EXPECT_EQ(Names(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f})), (std::vector<std::string>{"Zone", "Wall"}));
    RaycastHit2D inside = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f});
    EXPECT_EQ(inside.Collider->Name(), "Zone");
    // A ray that starts inside a collider reports it at distance zero, not at the face where it
    // leaves.
    EXPECT_EQ(inside.Distance, 0.0f);

    Physics2D::QueriesStartInColliders = false;
    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}).Collider->Name(), "Wall");
    // Turned back on so that only the trigger switch is under test. The next ray starts at x = -5,
    // outside Zone, so being a trigger is the only reason to skip it.
    Physics2D::QueriesStartInColliders = true;
    Physics2D::QueriesHitTriggers = false;
    EXPECT_EQ(Physics2D::Raycast({-5.0f, 0.0f}, {1.0f, 0.0f}).Collider->Name(), "Wall");
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
}

TEST_F(Physics2DTest, OverlapResultsComeInCreationOrder) {
    // Made in this order but placed so that neither position nor size suggests it.
    MakeBox("First", {0.4f, 0.0f}, BodyKind::None, false, {3.0f, 3.0f});
    MakeCircle("Second", {-0.3f, 0.2f}, 1.0f, BodyKind::Dynamic);
    MakeBox("Third", {0.0f, -0.2f}, BodyKind::Kinematic, true);
    MakeBox("Elsewhere", {10.0f, 0.0f});
    const std::vector<std::string> all{"First", "Second", "Third"};
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.0f, 0.0f})), all);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.5f)), all);
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.0f, 0.0f}, {0.5f, 0.5f}, 30.0f)), all);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f})->Name(), "First");
    // Elsewhere's top is at y = 0.5 and the circle reaches down to 0.8 - 0.4 = 0.4, so they
    // overlap by 0.1.
    EXPECT_EQ(Physics2D::OverlapCircle({10.0f, 0.8f}, 0.4f)->Name(), "Elsewhere");
    EXPECT_EQ(Physics2D::OverlapBox({10.0f, 3.0f}, {1.0f, 1.0f}, 0.0f), nullptr);
    // Two colliders at the same distance: creation order decides.
    MakeBox("TwinA", {0.0f, 8.0f});
    MakeBox("TwinB", {0.0f, 8.0f});
    EXPECT_EQ(Names(Physics2D::RaycastAll({-5.0f, 8.0f}, {1.0f, 0.0f})), (std::vector<std::string>{"TwinA", "TwinB"}));
}

TEST_F(Physics2DTest, QueriesSeeMovesAfterTheStepOrAfterSyncTransforms) {
    GameObject* box = MakeBox("Box", {0.0f, 0.0f});
    EXPECT_NE(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    box->GetTransform()->SetPosition({5.0f, 0.0f, 0.0f});
    // Moving the transform alone does not move the collider in the physics world: the box is still
    // found at its old place until a sync or a step.
    EXPECT_NE(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({5.0f, 0.0f}), nullptr);
    box->GetTransform()->SetPosition({-5.0f, 0.0f, 0.0f});
    // A fixed step picks up the pending move too, with no explicit SyncTransforms.
    FixedSteps(1);
    EXPECT_NE(Physics2D::OverlapPoint({-5.0f, 0.0f}), nullptr);
}

TEST_F(Physics2DTest, ShapeCastsStopAtTheFirstSurface) {
    MakeBox("Ground", {0.0f, 0.0f}, BodyKind::None, false, {10.0f, 1.0f});
    MakeBox("Post", {3.0f, 3.0f});

    RaycastHit2D hit = Physics2D::CircleCast({0.0f, 5.0f}, 0.5f, {0.0f, -1.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Collider->Name(), "Ground");
    // Surface at 0.5, circle bottom at 4.5: about 4 to go (less the solver's skin).
    EXPECT_NEAR(hit.Distance, 4.0f, 0.05f);
    EXPECT_NEAR(hit.Normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.Point.y, 0.5f, 0.05f);
    // Point lies on the surface that was hit, while Centroid is the circle's center where it
    // stopped: 0.5 + radius 0.5 = 1.0.
    EXPECT_NEAR(hit.Centroid.y, 1.0f, 0.05f);

    hit = Physics2D::BoxCast({3.0f, 6.0f}, {1.0f, 1.0f}, 0.0f, {0.0f, -1.0f}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Collider->Name(), "Post");
    // The box's bottom starts at 5.5 and Post's top is at 3.5, leaving 2.
    EXPECT_NEAR(hit.Distance, 2.0f, 0.05f);
    // Ground is wide enough to lie under Post, 5 units below the box's start and so within the
    // cast's 10; the nearer Post comes first.
    EXPECT_EQ(Names(Physics2D::BoxCastAll({3.0f, 6.0f}, {1.0f, 1.0f}, 0.0f, {0.0f, -1.0f}, 10.0f)),
              (std::vector<std::string>{"Post", "Ground"}));
    // The circle needs about 4 units to touch the ground, so a limit of 3 misses.
    EXPECT_FALSE(Physics2D::CircleCast({0.0f, 5.0f}, 0.5f, {0.0f, -1.0f}, 3.0f));
    // Starting inside.
    hit = Physics2D::CircleCast({0.0f, 0.0f}, 0.2f, {1.0f, 0.0f}, 1.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Distance, 0.0f);
}

TEST_F(Physics2DTest, ConcavePolygonIsFilledExactly) {
    GameObject* go = GameObject::Create("L");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    // An L: the notch at the top right is outside. Clockwise on purpose.
    poly->SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
    // An L is not convex, so it has to be split into at least two convex pieces.
    EXPECT_GE(poly->ShapeCount(), 2);

    // Many corners (a 20-gon) still make one filled shape.
    std::vector<Vector2> ring;
    for (int i = 0; i < 20; ++i) {
        // Steps of 18 degrees round a circle of radius 2 centered at (5, 0), clear of the L, whose
        // right edge is at x = 2.
        const float a = 6.2831853f * i / 20.0f;
        ring.push_back({5.0f + 2.0f * std::cos(a), 2.0f * std::sin(a)});
    }
    // Index 1 adds a second path next to the L's path 0, hence the count of 2.
    poly->SetPath(1, ring);
    EXPECT_EQ(poly->PathCount(), 2);
    EXPECT_TRUE(poly->OverlapPoint({5.0f, 0.0f}));
    // Close to the rim but inside: the 20-gon's flat sides are still about 1.97 from its center,
    // and this point is 1.8 away.
    EXPECT_TRUE(poly->OverlapPoint({6.8f, 0.0f}));
    EXPECT_FALSE(poly->OverlapPoint({5.0f, 2.5f}));

    // A path that crosses itself falls back to its hull, with a warning.
    poly->SetPath(1, {{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    // The edges (0,0)-(2,2) and (2,0)-(0,2) cross here, in the middle of the 2 x 2 square that is
    // the hull.
    EXPECT_TRUE(poly->OverlapPoint({1.0f, 1.0f}));
    EXPECT_TRUE(LogContains("crosses itself"));
}

}  // namespace
}  // namespace Lumora::Testing
