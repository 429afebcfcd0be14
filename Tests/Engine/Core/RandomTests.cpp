/*
 * Checks a seeded random generator: equal seeds repeat a sequence, ranges hold their bounds, and
 * queued scripted values can replace random draws. Most tests build their own RandomSource and
 * share nothing. The last one works on the single generator behind Random, so it clears the script
 * and reseeds before it ends.
 */
#include "Engine/Core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace Engine {
namespace {

TEST(RandomTests, SameSeedSameSequenceOnEveryMachine) {
    RandomSource a(42), b(42), c(43);
    std::vector<uint64_t> first;
    for (int i = 0; i < 100; ++i) {
        uint64_t v = a.NextU64();
        first.push_back(v);
        EXPECT_EQ(v, b.NextU64());
    }
    bool differs = false;
    // One differing value in a hundred is enough, so a chance match between the two seeds does no
    // harm.
    for (int i = 0; i < 100; ++i) differs |= c.NextU64() != first[i];
    EXPECT_TRUE(differs);
    // Seeding again must restart the sequence even after a hundred draws.
    a.Seed(42);
    EXPECT_EQ(a.NextU64(), first[0]);

    // Pinned outputs (xoshiro256** with splitmix64 seeding, checked against a separate reference): a change of
    // algorithm or range reduction would silently change every seeded game.
    RandomSource pinned(1);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(pinned.RangeExclusive(0, 100));
    EXPECT_EQ(draws, (std::vector<int>{70, 52, 57, 39, 69, 14, 7, 38}));
}

TEST(RandomTests, RangesStayInBoundsAndReachBothEnds) {
    RandomSource r(7);
    std::set<int> exclusive, inclusive, reversed;
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        int e = r.RangeExclusive(-3, 4);
        ASSERT_GE(e, -3);
        ASSERT_LT(e, 4);
        exclusive.insert(e);
        int n = r.RangeInclusive(1, 6);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 6);
        inclusive.insert(n);
        reversed.insert(r.RangeInclusive(6, 1));
        ASSERT_EQ(r.RangeExclusive(0, 1), 0);
        // The float bounds are given in reverse, and the result must still lie between them.
        float f = r.Range(2.0f, -1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 2.0f);
        float u = r.Value01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
    }
    // The values -3 to 3 make seven, so a full set proves that both ends were drawn.
    EXPECT_EQ(exclusive.size(), 7u);
    EXPECT_EQ(inclusive, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(reversed, inclusive);
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    // An empty or reversed exclusive range returns its first argument, whereas the inclusive one
    // above treats (6, 1) as 1 to 6.
    EXPECT_EQ(r.RangeExclusive(5, 5), 5);
    EXPECT_EQ(r.RangeExclusive(5, 2), 5);
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
    // This range holds 2^32 values, one more than 32 bits can count. Any int is a valid answer, so
    // the call only has to return.
    int wide = r.RangeInclusive(INT_MIN, INT_MAX);
    (void)wide;
    int wideExclusive = r.RangeExclusive(INT_MIN, INT_MAX);
    EXPECT_LT(wideExclusive, INT_MAX);
}

TEST(RandomTests, RangeIsUnbiased) {
    RandomSource r(99);
    int counts[3] = {};
    constexpr int kDraws = 30000;
    for (int i = 0; i < kDraws; ++i) ++counts[r.RangeExclusive(0, 3)];
    // Each count should be near 10000, within 1000. The standard deviation is about 82, so chance
    // alone stays far inside that.
    for (int c : counts) EXPECT_NEAR(c, kDraws / 3, kDraws / 30);
}

TEST(RandomTests, VectorsAndRotations) {
    RandomSource r(5);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f);
        ASSERT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        Quaternion q = r.Rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(RandomTests, ScriptedValuesAreConsumedAndClamped) {
    RandomSource r(1);
    // Each scalar draw below takes one value from the front, so seven draws leave one of the
    // eight.
    r.PushScripted({2.9, -2.9, 50.0, 0.25, 1.5, -3.0, 7.0, 7.0});
    EXPECT_EQ(r.ScriptedLeft(), 8u);
    EXPECT_EQ(r.RangeExclusive(0, 10), 2);   // truncated toward zero
    EXPECT_EQ(r.RangeInclusive(-5, 5), -2);  // truncated toward zero
    EXPECT_EQ(r.RangeExclusive(0, 10), 9);   // clamped to max - 1
    EXPECT_EQ(r.Range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(r.Value01(), 1.0f);          // clamped
    EXPECT_EQ(r.RangeInclusive(3, 1), 1);  // clamped into [1, 3]
    EXPECT_EQ(r.RangeExclusive(4, 4), 4);  // empty range still consumes one
    EXPECT_EQ(r.ScriptedLeft(), 1u);
    r.ClearScripted();
    EXPECT_EQ(r.ScriptedLeft(), 0u);

    // The circle takes two values and the sphere three; (3, 0, 0) comes back at unit length.
    r.PushScripted({0.5, -0.25, 3.0, 0.0, 0.0});
    EXPECT_EQ(r.InsideUnitCircle(), (Vector2{0.5f, -0.25f}));
    EXPECT_EQ(r.OnUnitSphere(), Vector3::right);
    EXPECT_EQ(r.ScriptedLeft(), 0u);
    // A rotation takes three values, read as Euler angles in degrees.
    r.PushScripted({0, 90, 0});
    EXPECT_EQ(r.Rotation(), Quaternion::Euler(0, 90, 0));

    // Once the script runs out the generator takes over again, unchanged by the scripted draws.
    RandomSource fresh(1);
    EXPECT_EQ(r.NextU64(), fresh.NextU64());
}

TEST(RandomTests, GlobalFacade) {
    Random::Seed(123);
    int first = Random::RangeInclusive(1, 1000);
    Random::Seed(123);
    EXPECT_EQ(Random::RangeInclusive(1, 1000), first);
    Random::PushScripted(3);
    EXPECT_EQ(Random::ScriptedLeft(), 1u);
    EXPECT_EQ(Random::RangeExclusive(0, 5), 3);
    Random::PushScripted({0.5});
    Random::ClearScripted();
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
    EXPECT_EQ(&Random::Global(), &Random::Global());
    // The generator outlives this test, so it is left at a fixed seed.
    Random::Seed(1);
}

}  // namespace
}  // namespace Engine
