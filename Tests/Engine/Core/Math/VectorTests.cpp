/*
 * Checks the float and integer vector types, partly at compile time and partly at run time. Float
 * vectors compare with a small tolerance, so EXPECT_EQ on them accepts rounding error, while
 * integer vectors compare exactly and can serve as hash keys. The stepping functions MoveTowards,
 * SmoothDamp and RotateTowards are called with a limit or time step and must stop on the target.
 * Zero-length input gets a defined result instead of a division by zero.
 */
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector2Int.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Math/Vector3Int.h"
#include "Engine/Core/Math/Vector4.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unordered_set>

namespace Engine {
namespace {

// These are evaluated by the compiler, so the operators, constants and conversions used must stay
// constexpr or the build fails.
static_assert(Vector3{1, 2, 3} + Vector3::one == Vector3{2, 3, 4});
// The order of the operands sets the sign: swapping them would give back instead of forward.
static_assert(Vector3::Cross(Vector3::right, Vector3::up) == Vector3::forward);
static_assert(Vector3::Cross(Vector3::up, Vector3::forward) == Vector3::right);
static_assert(ToVector3(Vector2{1, 2}).z == 0.0f && Vector3{1, 2, 3}.ToVector2().y == 2.0f);

TEST(VectorTests, EqualityIsApproximate) {
    // A difference of 1e-6 counts as equal and 1e-4 does not. The pair around zero narrows the
    // limit to between 5e-6 and 2e-5, and it is absolute, not relative.
    EXPECT_EQ((Vector3{1, 2, 3}), (Vector3{1.000001f, 2, 3}));
    EXPECT_NE((Vector3{1, 2, 3}), (Vector3{1.0001f, 2, 3}));
    EXPECT_EQ((Vector2{0, 0}), (Vector2{5e-6f, -5e-6f}));
    EXPECT_NE((Vector2{0, 0}), (Vector2{2e-5f, 0}));
}

TEST(VectorTests, ArithmeticAndIndexing) {
    Vector3 v{1, 2, 3};
    v += {1, 1, 1};
    v *= 2.0f;
    EXPECT_EQ(v, (Vector3{4, 6, 8}));
    EXPECT_EQ(0.5f * v, v / 2.0f);
    EXPECT_EQ(-v, (Vector3{-4, -6, -8}));
    EXPECT_EQ(Vector3::Scale(v, {1, 0, -1}), (Vector3{4, 0, -8}));
    v[1] = 7.0f;
    EXPECT_EQ(v[1], 7.0f);
    // An index past z must throw instead of reading beyond the vector.
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 4, 6}), (Vector3{1, 4, 3}));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 4, 6}), (Vector3{2, 5, 6}));
    std::ostringstream os;
    os << Vector3{1.5f, -2, 0.1f};
    // Numbers print in the stream's default short form, so 0.1f appears as 0.1.
    EXPECT_EQ(os.str(), "(1.5, -2, 0.1)");
}

TEST(VectorTests, NormalizeKeepsTinyVectorsZero) {
    EXPECT_EQ((Vector3{0, 3, 4}).Normalized(), (Vector3{0, 0.6f, 0.8f}));
    // Too short a vector has no reliable direction; it becomes zero, not a unit vector.
    EXPECT_EQ((Vector3{1e-6f, 0, 0}).Normalized(), Vector3::zero);
    Vector2 v{3, 4};
    v.Normalize();
    EXPECT_FLOAT_EQ(v.Magnitude(), 1.0f);
    EXPECT_EQ((Vector4{0, 0, 0, 2}).Normalized(), (Vector4{0, 0, 0, 1}));
}

TEST(VectorTests, AnglesProjectionsReflection) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::back), 180.0f);
    // The angle to a zero vector is undefined and reported as 0.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    // 1e-4 radians are 0.005729578 degrees. The cosine differs from 1 by only 5e-9, which a float
    // cannot hold, so an acos of a float dot product would return 0.
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1e-4f, 0}), 0.005729578f, 1e-6f);
    // The axis decides the sign: seen along up, forward to right is positive and forward to left
    // negative.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
    EXPECT_EQ(Vector3::Project({2, 3, 4}, {0, 5, 0}), (Vector3{0, 3, 0}));
    EXPECT_EQ(Vector3::Project({2, 3, 4}, Vector3::zero), Vector3::zero);
    // Only the part along the normal is removed, here y = 3.
    EXPECT_EQ(Vector3::ProjectOnPlane({2, 3, 4}, Vector3::up), (Vector3{2, 0, 4}));
    // The part along the normal changes sign and the rest stays.
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up), (Vector3{1, 1, 0}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 10, 0}, 2.0f), (Vector3{0, 2, 0}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2.0f), (Vector3{0, 1, 0}));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

TEST(VectorTests, LerpClampsAndMoveTowardsStops) {
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, {10, 0, 0}, 2.0f), (Vector3{10, 0, 0}));
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, {10, 0, 0}, 2.0f), (Vector3{20, 0, 0}));
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, {10, 0, 0}, -1.0f), Vector3::zero);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {0, 0, 10}, 3.0f), (Vector3{0, 0, 3}));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 9}, {0, 0, 10}, 3.0f), (Vector3{0, 0, 10}));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 10.0f), (Vector2{3, 4}));
    // The gap is 5 long, so a step of 2.5 covers half of it: (1.5, 2).
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f), (Vector2{1.5f, 2.0f}));
}

TEST(VectorTests, SmoothDampArrivesWithoutOvershoot) {
    Vector3 target{3, -4, 12};
    Vector3 position = Vector3::zero, velocity = Vector3::zero;
    float distance = Vector3::Distance(position, target);
    for (int frame = 0; frame < 600; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, 1.0f / 60.0f);
        float now = Vector3::Distance(position, target);
        // The distance may not grow from frame to frame, apart from rounding.
        ASSERT_LE(now, distance + 1e-5f);
        // Stays on the segment: never goes past the target.
        ASSERT_GE(Vector3::Dot(target - position, target), -1e-4f);
        distance = now;
    }
    // After 600 frames, 10 seconds, the rest of the way must be below the equality tolerance.
    EXPECT_EQ(position, target);
    Vector2 v2 = Vector2::zero;
    // A zero last argument leaves the position where it is.
    EXPECT_EQ(Vector2::SmoothDamp({1, 1}, {5, 5}, v2, 0.3f, 0.0f), (Vector2{1, 1}));
}

TEST(VectorTests, RotateTowardsTurnsByAtMostTheStep) {
    // Direction and length have separate limits. The turn covers 45 of the 90 degrees, and the
    // length goes from 2 towards 4 by at most 1, which gives 3. The angle limit is in radians,
    // while Angle reports degrees.
    Vector3 r = Vector3::RotateTowards(Vector3::forward * 2.0f, Vector3::right * 4.0f, Mathf::PI / 4.0f, 1.0f);
    EXPECT_NEAR(r.Magnitude(), 3.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(r, Vector3::forward), 45.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(r, Vector3::right), 45.0f, 1e-3f);
    // 10 radians exceed the quarter turn that is left, so the result stops on the target.
    EXPECT_EQ(Vector3::RotateTowards(Vector3::forward, Vector3::right, 10.0f, 0.0f), Vector3::right);
    // Opposite directions still turn.
    Vector3 flipped = Vector3::RotateTowards(Vector3::forward, Vector3::back, Mathf::PI / 2.0f, 0.0f);
    // Opposite vectors define no plane of rotation, so only the size of the turn is checked, not
    // its side.
    EXPECT_NEAR(Vector3::Angle(flipped, Vector3::forward), 90.0f, 1e-3f);
    // A zero start has no direction to turn from; it takes the target's and grows by the length
    // limit, 0.5.
    EXPECT_EQ(Vector3::RotateTowards(Vector3::zero, {0, 2, 0}, 1.0f, 0.5f), (Vector3{0, 0.5f, 0}));
}

TEST(VectorTests, IntVectorsAreExactAndHashable) {
    Vector2Int a{3, -4};
    EXPECT_EQ(a * 2, (Vector2Int{6, -8}));
    EXPECT_EQ(a.SqrMagnitude(), 25);
    EXPECT_FLOAT_EQ(a.Magnitude(), 5.0f);
    EXPECT_EQ(a + Vector2Int::up, (Vector2Int{3, -3}));
    // Ties go to the even number, as with Mathf::RoundToInt: 2.5 becomes 2.
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, -1.6f}), (Vector2Int{2, -2}));
    // Floor goes down, not towards zero, so -0.5 lands in cell -1.
    EXPECT_EQ(Vector3Int::FloorToInt({-0.5f, 1.5f, 2.0f}), (Vector3Int{-1, 1, 2}));
    EXPECT_EQ((Vector3Int{1, 2, 3}).ToVector3(), (Vector3{1, 2, 3}));
    Vector3Int c{5, -5, 0};
    // Each component is limited on its own: 5 drops to 3 and -5 rises to 0.
    c.Clamp({0, 0, 0}, {3, 3, 3});
    EXPECT_EQ(c, (Vector3Int{3, 0, 0}));
    // The repeated (0, 0) must be found again, which needs equal vectors to have equal hashes;
    // three entries remain.
    std::unordered_set<Vector2Int> cells{{0, 0}, {0, 1}, {1, 0}, {0, 0}};
    EXPECT_EQ(cells.size(), 3u);
}

}  // namespace
}  // namespace Engine
