/*
 * Checks rotations mostly by what they do to known axes, since different numbers can describe the
 * same rotation. Angles are in degrees with the left-handed sense, and Euler angles apply z, then
 * x, then y. EulerAngles turns a rotation back into angles, which need not be the ones it was
 * built from, so the round trips also rebuild and compare the rotation. Zero vectors, opposite
 * directions and gimbal lock have defined results here.
 */
#include "Engine/Core/Math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

// Component-wise check with a tighter default tolerance of 1e-5, suited to unit vectors.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(QuaternionTests, EulerFollowsLeftHandedSense) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // One quarter turn per axis fixes the signs: about y forward goes to right, about x it tips
    // down, and about z right goes up. A flipped sign in one axis fails its own row.
    for (Case c : {Case{{0, 90, 0}, Vector3::forward, Vector3::right},
                   {{90, 0, 0}, Vector3::forward, Vector3::down},
                   {{0, 0, 90}, Vector3::right, Vector3::up},
                   {{0, -90, 0}, Vector3::forward, Vector3::left},
                   {{0, 180, 0}, Vector3::right, Vector3::left}}) {
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(QuaternionTests, EulerAppliesZThenXThenY) {
    Vector3 e{30, 50, 70};
    // Products apply from right to left, so z stands last to act first.
    Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up) * Quaternion::AngleAxis(e.x, Vector3::right) *
                          Quaternion::AngleAxis(e.z, Vector3::forward);
    EXPECT_EQ(Quaternion::Euler(e), composed);
    // The other orders give other rotations.
    Quaternion xyz = Quaternion::AngleAxis(e.z, Vector3::forward) * Quaternion::AngleAxis(e.y, Vector3::up) *
                     Quaternion::AngleAxis(e.x, Vector3::right);
    EXPECT_NE(Quaternion::Euler(e), xyz);
    // Z first: right rolls to up, then x 90 pitches up to forward (x before z would leave right alone, then up).
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::right, Vector3::forward);
}

TEST(QuaternionTests, EulerAnglesRoundTripInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Negative input comes back shifted by 360, as -10 reads 350. x is read only from -90 to 90
    // before that shift, so (120, 0, 0) returns as (60, 180, 180), which is the same rotation.
    for (Case c : {Case{{0, 0, 0}, {0, 0, 0}},
                   {{10, 20, 30}, {10, 20, 30}},
                   {{-10, -20, -30}, {350, 340, 330}},
                   {{45, 135, 225}, {45, 135, 225}},
                   {{300, 359, 1}, {300, 359, 1}},
                   {{0, 720, 0}, {0, 0, 0}},
                   {{90, 30, 0}, {90, 30, 0}},
                   {{-90, 0, 0}, {270, 0, 0}},
                   {{120, 0, 0}, {60, 180, 180}}}) {
        Vector3 read = Quaternion::Euler(c.in).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0.0f) << c.in;
            // 360 itself is excluded; a full turn has to read as 0.
            EXPECT_LT(read[i], 360.0f) << c.in;
            float diff = std::fabs(read[i] - c.out[i]);
            // Distance is measured around the circle: 359.9999 against 0 is off by 0.0001, not by
            // almost 360.
            EXPECT_LT(std::min(diff, 360.0f - diff), 1e-3f) << c.in << " read " << read;
        }
        // The angles may differ from the input, but the rotation they build must not.
        EXPECT_EQ(Quaternion::Euler(read), Quaternion::Euler(c.in)) << c.in;
    }
}

TEST(QuaternionTests, GimbalLockReadsBackTheSameRotation) {
    // At x = 90 y and z turn about the same axis; z is read as 0 and y takes the difference.
    for (Vector3 e : {Vector3{90, 30, 20}, Vector3{-90, 30, 20}, Vector3{90, 0, 45}, Vector3{270, 200, 10}}) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 read = q.EulerAngles();
        EXPECT_EQ(read.z, 0.0f) << e;
        // Comparing rotations covers both poles: at x = -90 forward points up, so the two angles
        // add, 30 + 20 = 50, where at x = 90 they subtract.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(read), q), 0.01f) << e << " read " << read;
    }
    EXPECT_NEAR(Quaternion::Euler(90, 30, 20).EulerAngles().y, 10.0f, 1e-3f);
}

TEST(QuaternionTests, AngleAxisRoundTrip) {
    // The axis need not have unit length; it comes back normalized.
    Quaternion q = Quaternion::AngleAxis(120.0f, {1, 1, 0});
    float angle = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120.0f, 1e-4f);
    ExpectNear(axis, Vector3{1, 1, 0}.Normalized());
    Quaternion::identity.ToAngleAxis(angle, axis);
    // No turn has no definite axis, so only the angle is checked.
    EXPECT_EQ(angle, 0.0f);
    // A zero axis gives no direction to turn about and yields the identity.
    EXPECT_EQ(Quaternion::AngleAxis(30.0f, Vector3::zero), Quaternion::identity);
}

TEST(QuaternionTests, LookRotationPointsForwardAndKeepsUp) {
    // None of these directions is parallel to world up, where a level right would not be
    // determined.
    for (Vector3 dir : {Vector3::forward, Vector3::right, Vector3::back, Vector3{1, 2, 3}, Vector3{-4, -1, 0.5f}}) {
        Quaternion q = Quaternion::LookRotation(dir);
        ExpectNear(q * Vector3::forward, dir.Normalized());
        // The object's right stays level and its up leans towards world up.
        EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-5f) << dir;
        EXPECT_GT((q * Vector3::up).y, 0.0f) << dir;
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
    // A second argument replaces world up: rolling by -90 about z turns the object's up to right
    // while it still looks forward.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::forward, Vector3::right), Quaternion::Euler(0, 0, -90));
    // Degenerate inputs still give a rotation pointing the right way.
    ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
    // Without a direction to look in, the result is the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
}

TEST(QuaternionTests, FromToRotationIncludingOpposites) {
    // Opposite vectors have a zero cross product, so the turning axis cannot come from it and must
    // be picked some other way. Parallel ones need no turn, and their lengths must not matter.
    for (auto [from, to] : {std::pair{Vector3::forward, Vector3::up}, std::pair{Vector3{1, 2, 3}, Vector3{-3, 1, 0}},
                            std::pair{Vector3::right, Vector3::left}, std::pair{Vector3::up, Vector3::down},
                            std::pair{Vector3{1, 1, 1}, Vector3{2, 2, 2}}}) {
        ExpectNear(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized());
    }
}

TEST(QuaternionTests, InverseSlerpAndRotateTowards) {
    Quaternion a = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(a * Quaternion::Inverse(a), Quaternion::identity);
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, b), 90.0f, 1e-4f);
    // Halfway along a 90 degree turn is 45 degrees at constant speed.
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity, b, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity, b, 2.0f), b);
    // Past the end the turn goes on: twice 90 is 180 degrees.
    EXPECT_EQ(Quaternion::SlerpUnclamped(Quaternion::identity, b, 2.0f), Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(Quaternion::Lerp(Quaternion::identity, b, 1.0f), b);
    // Shorter arc even when the target's sign is flipped.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // q and -q are the same rotation, but the dot product with the identity is -0.707 here.
    // Without flipping the sign first, the blend would go the long way round.
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    Quaternion step = Quaternion::RotateTowards(Quaternion::identity, b, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, step), 30.0f, 1e-3f);
    // A step of 200 is larger than the 90 left, so it ends on the target without passing it.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity, b, 200.0f), b);
    // Equality has to accept both signs of a quaternion as one rotation.
    EXPECT_EQ(Quaternion::identity, (Quaternion{0, 0, 0, -1}));
    // Zero length cannot be divided out; the identity stands in.
    EXPECT_EQ((Quaternion{0, 0, 0, 0}).Normalized(), Quaternion::identity);
}

}  // namespace
}  // namespace Engine
