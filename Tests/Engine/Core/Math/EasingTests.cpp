/*
 * Checks the easing curves by value, at their ends, beyond their ends and by name. Evaluate pins
 * its result to 0 and 1 outside the 0..1 range of t, while Unclamped lets the formula run on. Two
 * of the tests walk the whole Ease range by casting integers, and print Easing::Name so that a
 * failure tells which curve broke.
 */
#include "Engine/Core/Math/Easing.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Upper bound of the loops that cast 0..kLast to Ease. It has to name the last enumerator, or
// curves declared after it go untested.
constexpr Ease kLast = Ease::InOutBounce;

TEST(EasingTests, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i <= static_cast<int>(kLast); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f) << Easing::Name(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f) << Easing::Name(e);
        // Time outside 0..1 gives exactly the end values, also for curves that overshoot in
        // between.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f) << Easing::Name(e);
        EXPECT_EQ(Easing::Evaluate(e, 7.0f), 1.0f) << Easing::Name(e);
        // Continuous at the ends: nothing jumps onto the pinned values (Circ is steepest, with sqrt(2t) there).
        EXPECT_NEAR(Easing::Evaluate(e, 1e-6f), 0.0f, 0.01f) << Easing::Name(e);
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f - 1e-6f), 1.0f, 0.01f) << Easing::Name(e);
    }
}

TEST(EasingTests, SampleValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Expected values follow from the formulas. InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and its
    // mirror at 0.75 is 1 - 0.0625 = 0.9375. InBounce mirrors OutBounce: 1 - 0.765625 = 0.234375.
    // OutElastic at 0.15 peaks 2^-1.5 = 0.35355339 above 1. Unset has to give the same value as
    // OutQuad.
    for (Case c : {Case{Ease::Linear, 0.3f, 0.3f},
                   {Ease::OutQuad, 0.5f, 0.75f},
                   {Ease::Unset, 0.5f, 0.75f},
                   {Ease::InQuad, 0.5f, 0.25f},
                   {Ease::InOutQuad, 0.25f, 0.125f},
                   {Ease::InOutCubic, 0.25f, 0.0625f},
                   {Ease::InOutCubic, 0.75f, 0.9375f},
                   {Ease::OutBounce, 0.5f, 0.765625f},
                   {Ease::InBounce, 0.5f, 0.234375f},
                   {Ease::InOutSine, 0.5f, 0.5f},
                   {Ease::InSine, 0.5f, 0.29289322f},
                   {Ease::InExpo, 0.5f, 0.03125f},
                   {Ease::OutCirc, 0.5f, 0.8660254f},
                   {Ease::InBack, 0.5f, -0.0876975f},
                   {Ease::OutBack, 0.5f, 1.0876975f},
                   {Ease::InOutBack, 0.5f, 0.5f},
                   {Ease::OutElastic, 0.15f, 1.0f + 0.35355339f},
                   {Ease::InOutQuint, 0.5f, 0.5f},
                   {Ease::OutQuart, 0.5f, 0.9375f}}) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << Easing::Name(c.ease) << " at " << c.t;
    }
    // Back and Elastic leave the 0..1 band on purpose.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(EasingTests, UnclampedFollowsTheFormulaPastTheEnds) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Inside 0..1 it is the pinned curve; past 1 the polynomials go on: OutQuad turns back under 1, InQuad runs over.
    for (Case c : {Case{Ease::InOutQuad, 0.25f, 0.125f},
                   {Ease::OutQuad, 1.05f, 0.9975f},
                   {Ease::InOutQuad, 1.05f, 0.995f},
                   {Ease::InQuad, 1.1f, 1.21f},
                   {Ease::Linear, 1.2f, 1.2f},
                   {Ease::OutCubic, 1.1f, 1.001f},
                   {Ease::InOutQuint, 1.1f, 1.00016f}}) {
        // The overshoot 0.05 or 0.1 enters by its power: OutQuad at 1.05 is 1 - 0.05^2 = 0.9975,
        // InOutQuad there is 1 - 2 * 0.05^2 = 0.995, and InOutQuint at 1.1 is 1 + 16 * 0.1^5 =
        // 1.00016.
        EXPECT_NEAR(Easing::Unclamped(c.ease, c.t), c.expected, 1e-5f) << Easing::Name(c.ease) << " at " << c.t;
    }
}

TEST(EasingTests, TryParseTakesTheEnumNames) {
    for (int i = 0; i <= static_cast<int>(kLast); ++i) {
        auto e = static_cast<Ease>(i);
        Ease parsed = Ease::Linear;
        // Name and TryParse must stay inverse to each other, so an enumerator needs a matching
        // entry in both.
        ASSERT_TRUE(Easing::TryParse(Easing::Name(e), parsed)) << i;
        EXPECT_EQ(parsed, e);
    }
    Ease out = Ease::InSine;
    EXPECT_TRUE(Easing::TryParse("InOutQuad", out));
    EXPECT_EQ(out, Ease::InOutQuad);
    // Matching is exact: case counts, spaces are not trimmed and partial names fail. A failed
    // parse must not write to its output.
    for (const char* bad : {"inoutquad", "OutQuad ", "", "Quad"}) {
        Ease unchanged = Ease::InSine;
        EXPECT_FALSE(Easing::TryParse(bad, unchanged)) << bad;
        EXPECT_EQ(unchanged, Ease::InSine);
    }
}

}  // namespace
}  // namespace Engine
