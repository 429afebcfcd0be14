/*
 * Checks the 2D rectangle and the 3D box, whose borders follow different rules. Rect includes its
 * lower edges but not its upper ones, so neighbours do not share points, whereas Bounds includes
 * its faces and counts touching as intersecting. Rect is given by corner and size, Bounds by
 * centre and full size, stored as half-size extents. The editing calls run in sequence on one
 * object, so each expectation builds on the previous step.
 */
#include "Engine/Core/Math/Bounds.h"
#include "Engine/Core/Math/Rect.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(RectTests, EdgesContainsAndOverlaps) {
    Rect r{1, 2, 4, 3};
    EXPECT_EQ(r.XMax(), 5.0f);
    EXPECT_EQ(r.YMax(), 5.0f);
    EXPECT_EQ(r.Center(), (Vector2{3, 3.5f}));
    EXPECT_EQ(r, Rect::MinMaxRect(1, 2, 5, 5));
    EXPECT_TRUE(r.Contains({1, 2}));
    EXPECT_FALSE(r.Contains({5, 3}));
    EXPECT_FALSE(r.Contains({3, 5}));
    EXPECT_TRUE(r.Contains({4.999f, 4.999f}));
    EXPECT_TRUE(r.Overlaps({4, 4, 2, 2}));
    EXPECT_FALSE(r.Overlaps({5, 2, 1, 1}));  // touching edge
    // Moving the left edge keeps the right one at 5, so the width grows from 4 to 5.
    r.SetXMin(0);
    EXPECT_EQ(r, (Rect{0, 2, 5, 3}));
    // x gives 2.5 / 5 = 0.5; y would give (10 - 2) / 3 = 2.67 and is clamped to 1.
    EXPECT_EQ(r.PointToNormalized({2.5f, 10}), (Vector2{0.5f, 1}));
}

TEST(BoundsTests, MinMaxEncapsulateExpand) {
    Bounds b({1, 1, 1}, {2, 4, 6});
    EXPECT_EQ(b.extents, (Vector3{1, 2, 3}));
    EXPECT_EQ(b.Min(), (Vector3{0, -1, -2}));
    EXPECT_EQ(b.Max(), (Vector3{2, 3, 4}));
    b.Encapsulate(Vector3{5, 0, 0});
    EXPECT_EQ(b.Min(), (Vector3{0, -1, -2}));
    EXPECT_EQ(b.Max(), (Vector3{5, 3, 4}));
    // The added box spans 9 to 11 in z and -1 to 1 in x, so it also pulls the minimum x from 0 to
    // -1.
    b.Encapsulate(Bounds({0, 0, 10}, {2, 2, 2}));
    EXPECT_EQ(b.Max(), (Vector3{5, 3, 11}));
    // The amount is added to the full size, so each face moves out by half of it, 1.
    b.Expand(2.0f);
    EXPECT_EQ(b.Min(), (Vector3{-2, -2, -3}));
    EXPECT_EQ(b.Max(), (Vector3{6, 4, 12}));
    Bounds c;
    c.SetMinMax({-1, -1, -1}, {1, 3, 1});
    EXPECT_EQ(c.center, (Vector3{0, 1, 0}));
    EXPECT_EQ(c.Size(), (Vector3{2, 4, 2}));
}

TEST(BoundsTests, QueriesIncludeFaces) {
    Bounds b(Vector3::zero, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    // The second box starts at x = 2 - 1 = 1, exactly on the first one's face.
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_EQ(b.ClosestPoint({5, 0.5f, -3}), (Vector3{1, 0.5f, -1}));
    EXPECT_EQ(b.ClosestPoint({0.5f, 0, 0}), (Vector3{0.5f, 0, 0}));
    // The gaps to the faces are 4 - 1 = 3 and 5 - 1 = 4, so 9 + 16 = 25.
    EXPECT_FLOAT_EQ(b.SqrDistance({4, 5, 0}), 25.0f);
    EXPECT_EQ(b.SqrDistance({0, 0, 0}), 0.0f);
}

TEST(BoundsTests, IntersectRay) {
    Bounds b(Vector3::zero, {2, 2, 2});
    struct Case {
        Vector3 origin, direction;
        bool hit;
        float distance;
    };
    // Distance is in world units whatever the direction's length: (0, 0, 10) still gives 4, not
    // 0.4. The diagonal travels 4 in x and y, 4 * sqrt(2) = 5.656854. A start inside hits at 0,
    // while a box behind the ray or a zero direction is a miss.
    for (Case c : {Case{{0, 0, -5}, {0, 0, 1}, true, 4.0f},
                   {{0, 0, -5}, {0, 0, 10}, true, 4.0f},
                   {{0, 0, -5}, {0, 0, -1}, false, 0},
                   {{0, 3, -5}, {0, 0, 1}, false, 0},
                   {{0, 0, 0}, {1, 0, 0}, true, 0.0f},
                   {{-5, -5, 0}, {1, 1, 0}, true, 5.656854f},
                   {{0, 0, -5}, {0, 0, 0}, false, 0}}) {
        float distance = -1.0f;
        EXPECT_EQ(b.IntersectRay(c.origin, c.direction, distance), c.hit) << c.origin << c.direction;
        // On a miss the distance has no checked meaning.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f) << c.origin << c.direction;
        }
    }
}

}  // namespace
}  // namespace Engine
