#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Culture-invariant number text: '.' as the decimal point, ',' for grouping, '-' for negatives, no locale ever
// consulted. Every function that rounds decides on the exact binary value it is given (a float argument is
// widened exactly), so 2.675 (stored just below 2.675) gives "2.67" with two decimals. Which tie rule applies
// is stated per function.
namespace Engine::Format {

enum class Rounding { HalfAwayFromZero, HalfToEven };

// Plain decimal, '-' for negatives, no grouping.
std::string Integer(long long value);

// Exactly `decimals` digits after a '.', none (and no '.') for 0; decimals is clamped to 0..100. Rounds with `r`
// (default half away from zero: Fixed(0.125, 2) == "0.13", HalfToEven gives "0.12"). A result that rounds to
// zero has no sign: Fixed(-0.001, 2) == "0.00". NaN and infinities give "NaN", "Infinity", "-Infinity".
std::string Fixed(double value, int decimals, Rounding r = Rounding::HalfAwayFromZero);

// Zero-padded to at least minDigits digits, sign in front: Padded(-5, 2) == "-05". No rounding involved.
std::string Padded(long long value, int minDigits);

// The shortest text that reads back to the same value. Positional for decimal exponents -5 <= e < 15
// ("0.1", "123456", "0.00001"), otherwise scientific with the shortest mantissa, an explicit exponent sign and at
// least two exponent digits ("1E+20", "1.5E-07"). "NaN", "Infinity", "-Infinity"; negative zero is "-0".
std::string Shortest(float value);
std::string Shortest(double value);

// A custom numeric pattern, rounded half away from zero:
//   '0'  a digit, padded with zero when the number has none there
//   '#'  a digit, only when significant
//   '.'  the decimal point (left out when no fraction digit follows)
//   ','  right before the '.' (or at the end of the integer part): divide by 1000 per comma;
//        between digit placeholders: group the integer part in threes with ','
//   '...' or "..." quoted literal, '\x' the character x; any other character is copied as is, including '%',
//        'E' and ';' (no percent scaling, exponent notation or sections; use the P specifier for percent).
// Custom(1500, "0,.#K") == "1.5K", Custom(1234567, "#,0") == "1,234,567", Custom(5, "00") == "05".
// A negative number that rounds to zero is written without '-'.
std::string Custom(double value, std::string_view pattern);

// K/M/B short text: -999..999 plain; within +-999,999 "0,.#K"; within +-999,999,999 "0,,.##M"; else "0,,,.###B"
// (so 1000 -> "1K", 999999 -> "1000K", 1234567 -> "1.23M", 2147483647 -> "2.147B"). Half away from zero.
std::string ShortNumber(long long value);

// One argument of Composite. It refers to string data rather than copying it: make Args only as call
// arguments, never keep them.
struct Arg {
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Char, String };

    Arg(int v) : kind(Kind::Signed), i(v), narrow(true) {}
    Arg(long v) : kind(Kind::Signed), i(v) {}
    Arg(long long v) : kind(Kind::Signed), i(v) {}
    Arg(unsigned v) : kind(Kind::Unsigned), u(v), narrow(true) {}
    Arg(unsigned long v) : kind(Kind::Unsigned), u(v) {}
    Arg(unsigned long long v) : kind(Kind::Unsigned), u(v) {}
    Arg(float v) : kind(Kind::Float), f(v) {}
    Arg(double v) : kind(Kind::Double), d(v) {}
    Arg(bool v) : kind(Kind::Bool), b(v) {}
    Arg(char v) : kind(Kind::Char), c(v) {}
    Arg(const char* v) : kind(Kind::String), s(v ? std::string_view(v) : std::string_view()) {}
    Arg(char* v) : Arg(static_cast<const char*>(v)) {}
    Arg(const std::string& v) : kind(Kind::String), s(v) {}
    Arg(std::string_view v) : kind(Kind::String), s(v) {}
    // Any other pointer would silently become a bool.
    template <typename T>
    Arg(T*) = delete;

    Kind kind;
    long long i = 0;
    unsigned long long u = 0;
    float f = 0.0f;
    double d = 0.0;
    bool b = false;
    char c = 0;
    bool narrow = false;  // came from a 32-bit integer (matters for negative hex)
    std::string_view s;
};

// Composite formatting. Placeholders are "{index}", "{index,alignment}" and "{index,alignment:format}"
// (alignment > 0 pads on the left, < 0 on the right); "{{" and "}}" are literal braces. Without a format: integers
// as Integer, float/double as Shortest, bool as "True"/"False", chars and strings as they are. Standard formats
// for numbers (a letter and an optional count n); all rounding is half away from zero on the exact value, so a
// float is rounded as the float it is ("{0:F1}" of 0.35f, stored as 0.3499999940, gives "0.3"):
//   Fn  fixed with n decimals (default 2)           Nn  the same with ',' grouping
//   Pn  value * 100, n decimals (default 2), "%"   En  scientific d.dddE+ddd, n decimals (default 6)
//   Gn  n significant digits (Shortest without n)  R   Shortest
//   Dn  integers only: zero-padded to n digits     Xn  integers only: hex, upper or lower case as the letter,
//                                                      negatives as two's complement of their own width
// Any other format is a Custom pattern. Formats given to bools, chars and strings are ignored. An index out of
// range, an unknown standard letter (or D/X on a float), a lone brace or an unterminated placeholder throws
// std::invalid_argument.
std::string Composite(std::string_view format, std::initializer_list<Arg> args);

template <typename... Ts>
std::string Compose(std::string_view format, const Ts&... args) {
    return Composite(format, {Arg(args)...});
}

}  // namespace Engine::Format
