/*
 * Covers the scalar helpers: logarithms, rounding, clamping, interpolation, angles, damping,
 * powers of two and noise. Exact comparison is used where the result must be bit-exact, such as
 * landing on a target, and a tolerance where float error is expected. SmoothDamp is the one helper
 * here with state carried between calls: the caller owns the velocity and passes it back each
 * frame.
 */
#include "Engine/Core/Math/Mathf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {
namespace {

TEST(MathfTests, Log2IsExactForPowersOfTwo) {
    // ldexp builds 2^e exactly, so the result has to equal the integer e without a tolerance, for
    // fractions as well as large values.
    for (int e = -20; e <= 30; ++e) EXPECT_EQ(Mathf::Log2(std::ldexp(1.0f, e)), static_cast<float>(e)) << e;
    EXPECT_EQ(Mathf::Log2(8.0f), 3.0f);
    EXPECT_EQ(Mathf::Log2(1024.0f), 10.0f);
    EXPECT_NEAR(Mathf::Log2(10.0f), 3.321928f, 1e-5f);
    EXPECT_NEAR(Mathf::Log(8.0f, 2.0f), 3.0f, 1e-6f);
}

TEST(MathfTests, RoundingHalfToEvenAndSaturating) {
    struct Case {
        float in;
        float rounded;
    };
    // Ties go to the even neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2. The floats right next to 2.5
    // must still go to their own side. 8388609 is 2^23 + 1, where floats have no fraction bits
    // left; computing floor(x + 0.5) in float would turn it into 8388610.
    for (Case c : {Case{0.5f, 0.0f},
                   {1.5f, 2.0f},
                   {2.5f, 2.0f},
                   {3.5f, 4.0f},
                   {-0.5f, 0.0f},
                   {-1.5f, -2.0f},
                   {-2.5f, -2.0f},
                   {2.4999998f, 2.0f},
                   {2.5000002f, 3.0f},
                   {-7.25f, -7.0f},
                   {8388609.0f, 8388609.0f}}) {
        EXPECT_EQ(Mathf::Round(c.in), c.rounded) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.rounded)) << c.in;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
    // Converting an out-of-range float to int is undefined behaviour in C++, so the helpers must
    // saturate before the cast.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
}

TEST(MathfTests, MixedArgumentTypesResolve) {
    EXPECT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);
    EXPECT_EQ(Mathf::Clamp(12, 0, 10), 10);
    EXPECT_EQ(Mathf::Clamp(-3, 0, 10), 0);
    // An int and a float together must compare as floats; as ints the answer would be 1.
    EXPECT_EQ(Mathf::Min(3, 1.5f), 1.5f);
    EXPECT_EQ(Mathf::Max(4, 9, 2, 7), 9);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    // An empty list has no maximum and yields 0 instead of reading a first element.
    EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
    // Zero counts as positive, so the result is 1 or -1 here and not 0.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Abs(-3), 3);
}

TEST(MathfTests, InterpolationAndWrapping) {
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    // Equal ends would divide by zero; the result is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(0.0f, 4.0f, 1.0f), 0.25f);
    // Angles take the short way round: from 350 to 10 is +20, not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // 350 + 0.5 * 20 = 360; the result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    // Repeat stays in the positive range for negative input, where fmod would return -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    // The value goes up to 2 and back down over a period of 4, so 3.5 gives 4 - 3.5 = 0.5.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(MathfTests, MoveTowardsStopsOnTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.3f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, -1.0f, 0.5f), 0.5f);
    // The gap of 20 is within the step of 30, so the target itself comes back, 10 and not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
}

TEST(MathfTests, SmoothDampReachesTargetWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime, maxSpeed;
    };
    // Besides moves up and down, the cases cover a speed cap and a smooth time of zero, which must
    // not break the division by it. 2000 frames at 60 per second are about 33 seconds; the capped
    // case needs at least 100 / 20 = 5 of them.
    for (Case c : {Case{0.0f, 10.0f, 0.3f, Mathf::Infinity},
                   {5.0f, -3.0f, 0.1f, Mathf::Infinity},
                   {0.0f, 100.0f, 0.5f, 20.0f},
                   {0.0f, 1.0f, 0.0f, Mathf::Infinity}}) {
        float value = c.from, velocity = 0.0f;
        float previous = value;
        for (int frame = 0; frame < 2000; ++frame) {
            value = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, c.maxSpeed, 1.0f / 60.0f);
            // Monotone towards the target and never past it.
            if (c.to > c.from) {
                ASSERT_GE(value, previous);
                ASSERT_LE(value, c.to);
            } else {
                ASSERT_LE(value, previous);
                ASSERT_GE(value, c.to);
            }
            if (c.maxSpeed != Mathf::Infinity) {
                // A cap of 20 units per second allows 20 / 60 = 0.333 units per frame, plus a
                // little for rounding.
                ASSERT_LE(std::fabs(value - previous), c.maxSpeed / 60.0f + 1e-4f);
            }
            previous = value;
        }
        EXPECT_NEAR(value, c.to, 1e-3f) << c.from << " -> " << c.to;
    }
    float velocity = 2.0f;
    // With 0 as the last argument, neither the value nor the caller's velocity may change.
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 2.0f);
}

TEST(MathfTests, PowersOfTwo) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1024));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(12));
    // Zero maps to itself, although it is not a power of two.
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
    EXPECT_EQ(Mathf::NextPowerOfTwo(1), 1);
    EXPECT_EQ(Mathf::NextPowerOfTwo(17), 32);
    EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
    // 3 lies midway between 2 and 4, and the tie goes up.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(3), 4);
}

TEST(MathfTests, PerlinNoiseIsDeterministicSmoothAndInRange) {
    // Gradient noise vanishes at whole coordinates, which lands on the middle of the 0..1 range.
    EXPECT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);
    float minimum = 1.0f, maximum = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        // x runs from -300 to about 392, so negative cells and the change of sign are sampled too.
        float x = i * 0.173f - 300.0f, y = i * 0.091f;
        float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
        // A tiny step in x may change the noise only a little, which would expose a seam between
        // cells.
        EXPECT_NEAR(n, Mathf::PerlinNoise(x + 1e-3f, y), 0.01f);
        minimum = std::min(minimum, n);
        maximum = std::max(maximum, n);
    }
    // Not a constant: it spreads over a good part of the range.
    EXPECT_LT(minimum, 0.3f);
    EXPECT_GT(maximum, 0.7f);
}

}  // namespace
}  // namespace Engine
