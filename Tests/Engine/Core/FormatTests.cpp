/*
 * Checks number and text formatting with tables that pair an input with the exact string expected.
 * The groups build up from integers and fixed decimals, through shortest round-trip text and digit
 * patterns, to whole format strings with indexed arguments. Rounding works on the value as stored
 * in binary, so several rows look wrong in decimal and are right. Malformed format strings must
 * throw std::invalid_argument.
 */
#include "Engine/Core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Engine::Format {
namespace {

TEST(FormatTests, IntegerAndPadded) {
    EXPECT_EQ(Integer(0), "0");
    EXPECT_EQ(Integer(-1234567), "-1234567");
    // The smallest long long has no positive counterpart, so its digits cannot be had by simply
    // negating it.
    EXPECT_EQ(Integer(std::numeric_limits<long long>::min()), "-9223372036854775808");
    EXPECT_EQ(Padded(5, 2), "05");
    // The width counts digits and leaves the sign out; a longer number is never cut.
    EXPECT_EQ(Padded(-5, 2), "-05");
    EXPECT_EQ(Padded(123, 2), "123");
    EXPECT_EQ(Padded(0, 3), "000");
    EXPECT_EQ(Padded(std::numeric_limits<long long>::min(), 1), "-9223372036854775808");
}

TEST(FormatTests, FixedRoundsTheExactBinaryValue) {
    struct Case {
        double value;
        int decimals;
        Rounding rounding;
        const char* expected;
    };
    // The mode matters only for an exact tie. 0.125 lies halfway between 0.12 and 0.13: away from
    // zero gives 0.13, to even gives 0.12, and 0.375 to even gives 0.38.
    constexpr auto away = Rounding::HalfAwayFromZero;
    constexpr auto even = Rounding::HalfToEven;
    // Rounding may carry into a new digit, as 999.96 to 1000.0, and a result whose digits are all
    // zero loses its minus sign.
    for (Case c : {Case{2.675, 2, away, "2.67"},  // stored as 2.67499999...
                   {0.125, 2, away, "0.13"},      // an exact tie
                   {0.125, 2, even, "0.12"},
                   {0.375, 2, even, "0.38"},
                   {-0.125, 2, away, "-0.13"},
                   {2.5, 0, away, "3"},
                   {2.5, 0, even, "2"},
                   {-2.5, 0, away, "-3"},
                   {0.5, 0, even, "0"},
                   {1.005, 2, away, "1.00"},  // 1.00499999...
                   {9.995, 2, away, "9.99"},
                   {9.9951, 2, away, "10.00"},
                   {999.96, 1, away, "1000.0"},
                   {-0.001, 2, away, "0.00"},  // no "-0.00"
                   {-0.0, 1, away, "0.0"},
                   {-0.005, 2, away, "-0.01"},  // -0.005000000000000000104
                   {0.1, 20, away, "0.10000000000000000555"},
                   {1e21, 1, away, "1000000000000000000000.0"},
                   {123.456, 0, away, "123"},
                   {5e-324, 3, away, "0.000"},
                   {0.05, 1, away, "0.1"},  // 0.05000000000000000277
                   {0.15, 1, away, "0.1"},  // 0.1499999999999999944
                   {3.0, 2, away, "3.00"}}) {
        EXPECT_EQ(Fixed(c.value, c.decimals, c.rounding), c.expected) << c.value << " / " << c.decimals;
    }
    // Values that are not finite have fixed names, whatever number of decimals is asked for.
    EXPECT_EQ(Fixed(std::nan(""), 2), "NaN");
    EXPECT_EQ(Fixed(-std::numeric_limits<double>::infinity(), 2), "-Infinity");
}

TEST(FormatTests, ShortestRoundTrips) {
    struct Case {
        double value;
        bool asFloat;
        const char* expected;
    };
    // Small and large values switch to an exponent of at least two digits. For doubles, 0.00001
    // and 123456789012345 stay plain, while 0.000001 and 1e15 do not.
    for (Case c : {Case{0.1, true, "0.1"},
                   {1.0 / 3.0, true, "0.33333334"},
                   {1e20, true, "1E+20"},
                   {1.5e-7, true, "1.5E-07"},
                   {0.00001, false, "0.00001"},
                   {0.000001, false, "1E-06"},
                   {123456789012345.0, false, "123456789012345"},
                   {1e15, false, "1E+15"},
                   {1.5e15, false, "1.5E+15"},
                   {16777216.0, true, "16777216"},
                   {-2.5, false, "-2.5"},
                   {0.1 + 0.2, false, "0.30000000000000004"},
                   {100.0, true, "100"},
                   {1e-300, false, "1E-300"},
                   {0.0, true, "0"}}) {
        // The cast picks the overload, and the type decides how many digits are needed to read the
        // same value back: one third takes eight as a float.
        std::string text = c.asFloat ? Shortest(static_cast<float>(c.value)) : Shortest(c.value);
        EXPECT_EQ(text, c.expected) << c.value;
    }
    EXPECT_EQ(Shortest(1.0f / 3.0f), "0.33333334");
    // Here negative zero keeps its sign, unlike in Fixed.
    EXPECT_EQ(Shortest(-0.0f), "-0");
    EXPECT_EQ(Shortest(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(Shortest(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(Shortest(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(FormatTests, CustomPatterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    // Commas that end the integer part divide by 1000 each, while a comma between digit places
    // groups them: 1234567 gives 1.23M with two of the former and 1,234,567 with the latter. 1150
    // under 0,.#K is an exact tie at 1.15 and gives 1.2K, though the double nearest 1.15 lies just
    // below it. A # place shows no needless zero, so 0 under #.## is empty text. The percent sign
    // is plain text here: 0.75 rounds to 1%.
    for (Case c : {Case{1500, "0,.#K", "1.5K"},
                   {1000, "0,.#K", "1K"},
                   {1050, "0,.#K", "1.1K"},
                   {1150, "0,.#K", "1.2K"},
                   {-12345, "0,.#K", "-12.3K"},
                   {999999, "0,.#K", "1000K"},
                   {1234567, "0,,.##M", "1.23M"},
                   {2147483647, "0,,,.###B", "2.147B"},
                   {-1500000000, "0,,,.###B", "-1.5B"},
                   {3.14159, "0.00", "3.14"},
                   {5, "00", "05"},
                   {0.5, "0.#", "0.5"},
                   {1234567, "#,0", "1,234,567"},
                   {1234567.891, "#,##0.00", "1,234,567.89"},
                   {0, "0.00", "0.00"},
                   {0, "#.##", ""},
                   {0.05, "#.##", ".05"},
                   {1.5, "0.##", "1.5"},
                   {2.675, "0.00", "2.67"},
                   {0.125, "0.00", "0.13"},
                   {-0.004, "0.00", "0.00"},
                   {42, "0' pts'", "42 pts"},
                   {42, "\"x\"0", "x42"},
                   {0.75, "0%", "1%"},
                   {12, "#\\#", "12#"},
                   {7, "Level 00", "Level 07"},
                   {123, "0", "123"},
                   {12345678, "#,##0,,", "12"},
                   {-7.5, "0", "-8"}}) {
        EXPECT_EQ(Custom(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
    }
}

TEST(FormatTests, ShortNumber) {
    struct Case {
        long long value;
        const char* expected;
    };
    // K keeps up to one decimal, M two and B three, with trailing zeros dropped. The unit is
    // chosen before rounding, so 999999 becomes 1000K and not 1M. 1950 is a tie at 1.95, rounds to
    // 2.0 and shows as 2K. B is the last unit, however large the number.
    for (Case c : {Case{0, "0"},
                   {999, "999"},
                   {1000, "1K"},
                   {-999, "-999"},
                   {-1000, "-1K"},
                   {999999, "1000K"},
                   {1000000, "1M"},
                   {1234567, "1.23M"},
                   {999999999, "1000M"},
                   {2147483647, "2.147B"},
                   {-1500000000, "-1.5B"},
                   {1500, "1.5K"},
                   {1050, "1.1K"},
                   {1949, "1.9K"},
                   {1950, "2K"},
                   {1005000, "1.01M"},
                   {9223372036854775807LL, "9223372036.855B"}}) {
        EXPECT_EQ(ShortNumber(c.value), c.expected) << c.value;
    }
}

TEST(FormatTests, CompositeDefaultsAndSpecifiers) {
    EXPECT_EQ(Compose("{0} + {1} = {2}", 1, 2.5f, 3.5), "1 + 2.5 = 3.5");
    EXPECT_EQ(Compose("{1}{0}{1}", "a", std::string("b")), "bab");
    EXPECT_EQ(Compose("{0} {1} {2}", true, false, 'c'), "True False c");
    // A float is written with the digits a float needs; widened to double first it would show a
    // long tail.
    EXPECT_EQ(Compose("{0}", 0.1f), "0.1");
    EXPECT_EQ(Compose("{0}", std::size_t{42}), "42");
    // Doubled braces stand for one literal brace, so this reads as an open brace, the argument,
    // and a close brace.
    EXPECT_EQ(Compose("{{{0}}}", 7), "{7}");
    EXPECT_EQ(Compose("no placeholders }} {{"), "no placeholders } {");

    struct Case {
        const char* format;
        Arg arg;
        const char* expected;
    };
    // The argument keeps its own type: -1 in hex has 8 digits as an int and 16 as a long long, and
    // 0.35f rounds to 0.3 because the float lies just under 0.35. Text ignores a numeric
    // specifier. A positive width pads on the left, a negative one on the right, and neither cuts
    // longer text. G3 turns 1234.5 into exponent form because it has more integer digits than the
    // precision.
    for (const Case& c : {Case{"{0:F2}", 3.14159, "3.14"},
                          {"{0:F1}", 2.25, "2.3"},
                          {"{0:f2}", 5, "5.00"},
                          {"{0:F}", 1.5, "1.50"},
                          {"{0:F0}", 0.5, "1"},
                          {"{0:D2}", 5, "05"},
                          {"{0:D3}", -7, "-007"},
                          {"{0:00}", 9, "09"},
                          {"{0:0.0}", 9.96, "10.0"},
                          {"{0:N0}", 1234567, "1,234,567"},
                          {"{0:N2}", -1234.567, "-1,234.57"},
                          {"{0:N}", 999.999, "1,000.00"},
                          {"{0:P0}", 0.5, "50%"},
                          {"{0:P1}", 0.1234, "12.3%"},
                          {"{0:X}", 255, "FF"},
                          {"{0:x4}", 255, "00ff"},
                          {"{0:X}", -1, "FFFFFFFF"},
                          {"{0:X}", -1LL, "FFFFFFFFFFFFFFFF"},
                          {"{0:G}", 0.25, "0.25"},
                          {"{0:G3}", 1234.5, "1.23E+03"},
                          {"{0:G3}", 0.000123456, "0.000123"},
                          {"{0:E2}", 1234.5, "1.23E+003"},
                          {"{0:e1}", -0.00015, "-1.5e-004"},
                          {"{0:R}", 0.1, "0.1"},
                          {"{0:0,.#K}", 1500, "1.5K"},
                          {"{0,5}", 42, "   42"},
                          {"{0,-5}|", 42, "42   |"},
                          {"{0,6:F1}", 3.14159, "   3.1"},
                          {"{0,2}", "long", "long"},
                          {"{0:F2}", "text", "text"},
                          {"{0:F2}", std::nan(""), "NaN"},
                          {"[{0:F3}]", 1.0f / 3.0f, "[0.333]"},
                          {"{0:F1}", 0.35f, "0.3"}}) {
        EXPECT_EQ(Composite(c.format, {c.arg}), c.expected) << c.format;
    }
}

TEST(FormatTests, CompositeRejectsMalformedFormats) {
    for (const char* bad :
         {"{1}", "{0", "{", "}", "a } b", "{x}", "{}", "{0,}", "{0:F2", "{-1}", "{0:Z}", "{0:{1}}", "{0,abc}"}) {
        // One argument is passed, so index 0 is the only valid one and {1} fails for its index
        // alone.
        EXPECT_THROW(Compose(bad, 1), std::invalid_argument) << bad;
    }
    // D and X accept integers only; a floating-point argument is refused, not truncated.
    EXPECT_THROW(Compose("{0:D2}", 1.5), std::invalid_argument);
    EXPECT_THROW(Compose("{0:X}", 2.0f), std::invalid_argument);
    EXPECT_THROW(Compose("{0}"), std::invalid_argument);
}

}  // namespace
}  // namespace Engine::Format
