/*
 * Number formatting here works on exact decimal digit strings, so a rounding rule decides on the
 * value itself and not on an approximation. A value first becomes a normalized Decimal, RoundTo
 * then cuts it to the wanted number of digits, and FixedText, Scientific or the pattern code in
 * CustomDecimal writes it out. Shortest rendering takes another path and rearranges the digits
 * that std::to_chars yields. Composite parses placeholders and hands each argument to FormatArg,
 * which picks between these paths by specifier. NaN and infinities must be turned away before
 * FromDouble, and there is no shared state between calls.
 */
#include "Engine/Core/Format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <system_error>

namespace Engine::Format {
namespace {

// A decimal number: value = 0.digits * 10^intDigits, digits without leading zeros (empty for zero).
struct Decimal {
    bool negative = false;
    // Digits are stored without trailing zeros too once Normalize has run, so the string can be
    // shorter than intDigits: 1500 is "15" with intDigits 4, and 0.005 is "5" with intDigits -2.
    std::string digits;
    int intDigits = 0;

    // An empty string counts as zero as well, since the search then finds nothing.
    bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

// Brings a Decimal to the form the other functions rely on: a nonzero first digit, a nonzero last
// digit, and zero as an empty string with intDigits 0. The sign is left alone, so a negative value
// rounded to zero still has its flag set and the writers have to test for zero before they print
// '-'.
void Normalize(Decimal& d) {
    size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.intDigits = 0;
        return;
    }
    d.digits.erase(0, lead);
    // Each leading zero removed moves the point: "0005" with intDigits 1 (0.005) becomes "5" with
    // intDigits -2. Trailing zeros carry no weight, so dropping them below needs no such
    // correction.
    d.intDigits -= static_cast<int>(lead);
    size_t last = d.digits.find_last_not_of('0');
    d.digits.erase(last + 1);
}

Decimal FromUnsigned(unsigned long long v, bool negative) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    Decimal d;
    d.negative = negative;
    d.digits.assign(buf, res.ptr);
    d.intDigits = static_cast<int>(d.digits.size());
    Normalize(d);
    return d;
}

unsigned long long Magnitude(long long v) {
    // Negating the smallest long long would overflow as a signed operation; subtracting from zero
    // in unsigned arithmetic wraps to the right magnitude, 9223372036854775808.
    return v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
}

Decimal FromSigned(long long v) {
    return FromUnsigned(Magnitude(v), v < 0);
}

// The exact decimal expansion of a finite double. A double m * 2^-k has exactly k fraction digits, so printing
// with that precision involves no rounding at all.
Decimal FromDouble(double v) {
    Decimal d;
    d.negative = std::signbit(v);
    double a = std::fabs(v);
    if (a == 0.0) return d;
    int exponent = 0;
    double mantissa = std::frexp(a, &exponent);
    // frexp gives a mantissa in [0.5, 1), so scaling by 2^53 makes it an integer that holds all
    // the significant bits of the double.
    auto bits = static_cast<uint64_t>(std::ldexp(mantissa, 53));
    // The power of two of the lowest set bit. For 0.375 = 0.75 * 2^-1 the scaled integer is 3 *
    // 2^51, so this is -1 - 53 + 51 = -3 and three fraction digits print the value exactly. Zero
    // or more means an integer, which needs no fraction digits.
    int lowest = exponent - 53 + std::countr_zero(bits);
    int precision = lowest < 0 ? -lowest : 0;
    // Large enough for the extremes: the smallest subnormal needs 1074 fraction digits, the
    // largest double 309 integer digits.
    char buf[1600];
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, precision);
    int intDigits = 0;
    bool seenPoint = false;
    for (const char* p = buf; p != res.ptr; ++p) {
        if (*p == '.') {
            seenPoint = true;
            continue;
        }
        d.digits.push_back(*p);
        if (!seenPoint) ++intDigits;
    }
    d.intDigits = intDigits;
    Normalize(d);
    return d;
}

// Rounds to `fraction` digits after the point (may be negative: round to tens, ...).
void RoundTo(Decimal& d, int fraction, Rounding rounding) {
    // The number of leading digits that survive. Computed in long long so that a large intDigits
    // and fraction cannot overflow the sum.
    long long keepLong = static_cast<long long>(d.intDigits) + fraction;
    if (keepLong >= static_cast<long long>(d.digits.size())) return;
    if (keepLong < 0) {
        // The first digit lies below the first dropped position, so the value is under half a unit.
        d.digits.clear();
        d.intDigits = 0;
        return;
    }
    // Zero is a valid count here: 0.006 to two decimals is "6" with intDigits -2, so no digit is
    // kept, yet the dropped 6 still rounds the result up to 0.01.
    auto keep = static_cast<size_t>(keepLong);
    char first = d.digits[keep];
    bool up;
    if (first != '5') {
        up = first > '5';
    } else {
        // A 5 is a true tie only when nothing nonzero follows it. The digits are exact, so 2.675,
        // stored slightly below that, shows a 4 here with two decimals and never reaches the tie
        // rule.
        bool beyond = d.digits.find_first_not_of('0', keep + 1) != std::string::npos;
        if (beyond || rounding == Rounding::HalfAwayFromZero) {
            up = true;
        } else {
            // Half to even goes up when the last kept digit is odd. With no kept digit the
            // neighbour is zero, which is even, so 0.5 goes down to 0.
            up = keep > 0 && ((d.digits[keep - 1] - '0') & 1) != 0;
        }
    }
    d.digits.resize(keep);
    if (up) {
        size_t i = keep;
        while (i > 0 && d.digits[i - 1] == '9') {
            d.digits[i - 1] = '0';
            --i;
        }
        if (i == 0) {
            // The carry ran through all the kept digits, or there were none. The new leading 1
            // sits one place higher: 9.99 to one decimal goes from "99" to "00" to "100", with
            // intDigits raised from 1 to 2, which reads 10.0.
            d.digits.insert(d.digits.begin(), '1');
            ++d.intDigits;
        } else {
            ++d.digits[i - 1];
        }
    }
    Normalize(d);
}

// Fixed-point text of an already rounded decimal.
std::string FixedText(const Decimal& d, int fraction, bool grouping) {
    std::string intPart;
    if (d.intDigits <= 0 || d.digits.empty()) {
        intPart = "0";
    } else {
        // Stripped trailing zeros of the integer part are put back here: "15" with intDigits 4
        // gives "1500".
        for (int k = 0; k < d.intDigits; ++k)
            intPart.push_back(k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0');
    }
    std::string out;
    if (d.negative && !d.IsZero()) out.push_back('-');
    if (grouping) {
        for (size_t k = 0; k < intPart.size(); ++k) {
            // A comma goes in wherever the digits still to be written are a multiple of three: in
            // 1234567 that is before the 2 (six left) and before the 5 (three left).
            if (k > 0 && (intPart.size() - k) % 3 == 0) out.push_back(',');
            out.push_back(intPart[k]);
        }
    } else {
        out += intPart;
    }
    if (fraction > 0) {
        out.push_back('.');
        for (int j = 0; j < fraction; ++j) {
            // A negative index stands for a zero between the point and the first stored digit. For
            // "5" with intDigits -2 the indexes run -2, -1, 0 and give "005".
            long long idx = static_cast<long long>(d.intDigits) + j;
            out.push_back(idx >= 0 && idx < static_cast<long long>(d.digits.size()) ? d.digits[idx] : '0');
        }
    }
    return out;
}

// Expects a value the caller has found not to be finite; a finite one would come out as an
// infinity.
const char* NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Takes the Decimal by value because RoundTo changes it in place. The same clamped count goes to
// rounding and to printing, so the text shows just the digits that were rounded for.
std::string FixedDecimal(Decimal d, int decimals, Rounding r, bool grouping) {
    decimals = std::clamp(decimals, 0, 100);
    RoundTo(d, decimals, r);
    return FixedText(d, decimals, grouping);
}

void AppendExponent(std::string& out, char letter, int exponent, int minDigits) {
    out.push_back(letter);
    out.push_back(exponent < 0 ? '-' : '+');
    std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(e.size()) < minDigits) out.append(static_cast<size_t>(minDigits) - e.size(), '0');
    out += e;
}

// d.ddd followed by the exponent; `significant` digits in all, trailing zeros kept when `pad`.
std::string Scientific(const Decimal& d, int significant, bool pad, char letter, int minExponentDigits) {
    std::string out;
    if (d.negative && !d.IsZero()) out.push_back('-');
    // Without padding, the stored digits set the length, and zero, which has none, still shows one
    // '0'.
    int shown = pad ? significant : std::max(1, static_cast<int>(d.digits.size()));
    for (int k = 0; k < shown; ++k) {
        if (k == 1) out.push_back('.');
        out.push_back(k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0');
    }
    // The point in a Decimal stands before the first digit, in scientific text after it, hence the
    // minus one: 1500 has intDigits 4 and exponent 3. Zero is given exponent 0.
    AppendExponent(out, letter, d.digits.empty() ? 0 : d.intDigits - 1, minExponentDigits);
    return out;
}

// Digits and exponent of a shortest round-trip scientific rendering ("1.5e-07" -> "15", -7).
template <typename T>
std::string ShortestImpl(T value) {
    if (!std::isfinite(value)) return NonFinite(static_cast<double>(value));
    std::string out;
    if (std::signbit(value)) out.push_back('-');
    T a = std::fabs(value);
    if (a == 0) return out + "0";
    char buf[64];
    // Without a precision argument to_chars writes the fewest digits that read back to the same T.
    // That is why T stays float for floats: 0.1f gives "0.1", whereas widened to double it would
    // need 0.10000000149011612.
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    size_t ePos = text.find('e');
    std::string digits;
    for (char ch : text.substr(0, ePos))
        if (ch != '.') digits.push_back(ch);
    int exponent = 0;
    std::string_view expText = text.substr(ePos + 1);
    // from_chars does not accept a leading '+', which to_chars writes for exponents of zero and
    // above.
    if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    if (exponent >= -5 && exponent < 15) {
        // How many digits stand before the point. 1.5e-04 gives -3, so three zeros follow "0." and
        // the result is "0.00015"; 1e+05 gives 6, so the single digit is filled up to "100000".
        int intDigits = exponent + 1;
        if (intDigits <= 0) {
            out += "0.";
            out.append(static_cast<size_t>(-intDigits), '0');
            out += digits;
        } else {
            for (int k = 0; k < intDigits; ++k) out.push_back(k < static_cast<int>(digits.size()) ? digits[k] : '0');
            if (static_cast<int>(digits.size()) > intDigits) {
                out.push_back('.');
                out += digits.substr(static_cast<size_t>(intDigits));
            }
        }
        return out;
    }
    out.push_back(digits[0]);
    if (digits.size() > 1) {
        out.push_back('.');
        out += digits.substr(1);
    }
    AppendExponent(out, 'E', exponent, 2);
    return out;
}

// ---- custom patterns ----

struct PatternInfo {
    // Counts '0' and '#' placeholders on both sides of the point; the positions below are measured
    // in the same count.
    int digitCount = 0;
    // Placeholders before the first '.'. It is -1 while none has been seen, and Analyze sets it to
    // digitCount at the end if the pattern has no point.
    int decimalPos = -1;
    // Index of the first '0' placeholder. INT_MAX means there is none and makes the "before the
    // point" comparison in CustomDecimal fail.
    int firstZero = INT_MAX;
    // One past the index of the last '0' placeholder, or 0 when there is none.
    int lastZero = 0;
    int scaleAdjust = 0;
    bool grouping = false;
};

// Calls visit(ch) for every pattern character outside quotes and escapes; literal(text) for quoted/escaped text.
template <typename Visit, typename Literal>
void WalkPattern(std::string_view pattern, Visit&& visit, Literal&& literal) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        char ch = pattern[i];
        if (ch == '\'' || ch == '"') {
            size_t end = pattern.find(ch, i + 1);
            // An unclosed quote takes the rest of the pattern as literal text.
            if (end == std::string_view::npos) end = pattern.size();
            literal(pattern.substr(i + 1, end - i - 1));
            i = end;
        } else if (ch == '\\') {
            // A backslash at the very end has nothing to escape and writes nothing.
            if (i + 1 < pattern.size()) literal(pattern.substr(i + 1, 1));
            ++i;
        } else {
            visit(ch);
        }
    }
}

// First pass over a pattern: gathers what CustomDecimal must know before it can round or write the
// first digit. Literal text is ignored, so a quoted '0' or ',' has no effect on the layout.
PatternInfo Analyze(std::string_view pattern) {
    PatternInfo info;
    int thousandPos = -1;
    int thousandCount = 0;
    WalkPattern(
        pattern,
        [&](char ch) {
            switch (ch) {
                case '#':
                    ++info.digitCount;
                    break;
                case '0':
                    if (info.firstZero == INT_MAX) info.firstZero = info.digitCount;
                    ++info.digitCount;
                    info.lastZero = info.digitCount;
                    break;
                case '.':
                    if (info.decimalPos < 0) info.decimalPos = info.digitCount;
                    break;
                case ',':
                    // Commas before any digit or in the fraction mean nothing.
                    if (info.digitCount > 0 && info.decimalPos < 0) {
                        if (thousandPos >= 0) {
                            // No placeholder since the last comma, so this one belongs to the same
                            // run and adds another division by 1000.
                            if (thousandPos == info.digitCount) {
                                ++thousandCount;
                                break;
                            }
                            // A new run begins, so the earlier one lay between placeholders and
                            // means grouping. "0,0," therefore does both: the first comma groups,
                            // the last one scales.
                            info.grouping = true;
                        }
                        thousandPos = info.digitCount;
                        thousandCount = 1;
                    }
                    break;
                default:
                    break;
            }
        },
        [](std::string_view) {});
    if (info.decimalPos < 0) info.decimalPos = info.digitCount;
    if (thousandPos >= 0) {
        // A run of commas right at the decimal point scales; one anywhere else groups.
        if (thousandPos == info.decimalPos) {
            // For "0,,.##M" the two commas and the point all sit after one placeholder, which
            // gives -6, a division by a million.
            info.scaleAdjust = -3 * thousandCount;
        } else {
            info.grouping = true;
        }
    }
    return info;
}

// Second pass: scales and rounds the number, then walks the pattern again and feeds digits into
// the placeholders. The number and the pattern are aligned at the decimal point, with digPos as
// the current place and adjust as the surplus (positive) or lack (negative) of integer digits
// against integer placeholders.
std::string CustomDecimal(Decimal number, std::string_view pattern) {
    PatternInfo info = Analyze(pattern);
    if (!number.digits.empty()) number.intDigits += info.scaleAdjust;
    // Scaling has to come before rounding, since the digits to keep are those of the scaled value:
    // 1500 with "0,.#K" is first 1.5 and then rounded to one digit. Placeholders after the point
    // set that count.
    RoundTo(number, info.digitCount - info.decimalPos, Rounding::HalfAwayFromZero);

    // Positions count down: 1 is the units digit, 0 the first fraction digit, -1 the second, ...
    int firstForced = info.firstZero < info.decimalPos ? info.decimalPos - info.firstZero : 0;
    // The two bounds enclose the positions where a zero is written even though the number has no
    // digit there. "0.0#" gives 1 and -1, so 5 becomes "5.0".
    int lastForced = info.lastZero > info.decimalPos ? info.decimalPos - info.lastZero : 0;
    int scale = number.digits.empty() ? 0 : number.intDigits;
    int digPos = std::max(scale, info.decimalPos);
    // Must be taken after rounding, which can add an integer digit: 999.999 to one decimal becomes
    // 1000, and with the one integer placeholder of "0,.#K" the surplus is 3.
    int adjust = scale - info.decimalPos;
    size_t dig = 0;
    const std::string& digits = number.digits;
    bool decimalWritten = false;

    std::string out;
    if (number.negative && !digits.empty()) out.push_back('-');
    auto emitDigit = [&](char c) {
        out.push_back(c);
        // digPos is still the place of the digit just written, so callers lower it after this
        // call. In 1234567 the 1 is at place 7, and (7 - 1) % 3 == 0 puts a comma behind it.
        if (info.grouping && digPos > 1 && (digPos - 1) % 3 == 0) out.push_back(',');
    };
    WalkPattern(
        pattern,
        [&](char ch) {
            // The '.' is included so that a pattern with no integer placeholder still shows the
            // integer part: 12.5 with ".0" writes "12" here and then ".5".
            if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
                // More integer digits than placeholders: they all go before the first one.
                while (adjust > 0) {
                    emitDigit(dig < digits.size() ? digits[dig++] : '0');
                    --digPos;
                    --adjust;
                }
            }
            switch (ch) {
                case '#':
                case '0': {
                    char c = 0;
                    if (adjust < 0) {
                        ++adjust;
                        // The number has no digit this high, so the place is blank or a forced
                        // zero: 5 with "00" gives "05", with "#0" gives "5". Zeros right after the
                        // point pass this test too, because firstForced is at least 0: 0.05 with
                        // "#.##" gives ".05".
                        c = digPos <= firstForced ? '0' : 0;
                    } else {
                        // When the stored digits run out, places above lastForced are filled with
                        // '0', which covers the stripped zeros of an integer such as 1000; the
                        // remaining fraction places stay blank.
                        c = dig < digits.size() ? digits[dig++] : (digPos > lastForced ? '0' : 0);
                    }
                    if (c) emitDigit(c);
                    --digPos;
                    break;
                }
                case '.':
                    if (digPos != 0 || decimalWritten) break;
                    // The point is written if a '0' placeholder follows it or if digits are left
                    // for a '#'; otherwise 1000 with "0.#" would end in a bare point.
                    if (lastForced < 0 || (info.decimalPos < info.digitCount && dig < digits.size())) {
                        out.push_back('.');
                        decimalWritten = true;
                    }
                    break;
                case ',':
                    break;
                default:
                    out.push_back(ch);
                    break;
            }
        },
        [&](std::string_view text) { out += text; });
    return out;
}

// ---- composite ----

[[noreturn]] void Fail(const char* what) {
    throw std::invalid_argument(what);
}

// Accepts one ASCII letter followed by at most three digits; anything else is left to the custom
// pattern code. A lone letter such as "K" is accepted here and then rejected by FormatArg as
// unknown, not copied as a literal. A precision of -1 means that no count was given, and the
// outputs are untouched on a false result.
bool IsStandardSpecifier(std::string_view specifier, char& letter, int& precision) {
    if (specifier.empty() ||
        !((specifier[0] >= 'A' && specifier[0] <= 'Z') || (specifier[0] >= 'a' && specifier[0] <= 'z')))
        return false;
    std::string_view rest = specifier.substr(1);
    if (rest.size() > 3) return false;
    for (char ch : rest)
        if (ch < '0' || ch > '9') return false;
    letter = specifier[0];
    precision = -1;
    if (!rest.empty()) {
        precision = 0;
        for (char ch : rest) precision = precision * 10 + (ch - '0');
    }
    return true;
}

std::string Hex(unsigned long long v, bool upper, int minDigits) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v, 16);
    std::string out(buf, res.ptr);
    if (upper) std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c >= 'a' ? c - 32 : c; });
    if (static_cast<int>(out.size()) < minDigits) out.insert(0, static_cast<size_t>(minDigits) - out.size(), '0');
    return out;
}

std::string General(Decimal d, int precision) {
    // Adding intDigits back inside RoundTo leaves exactly `precision` significant digits. 1234.5
    // with two gives a fraction of -2, so it is rounded to hundreds: 1200.
    RoundTo(d, precision - d.intDigits, Rounding::HalfAwayFromZero);
    if (d.digits.empty()) return "0";
    // Read after rounding, because a carry can raise it. For 1200 with two digits the exponent 3
    // is not below the precision, so the text is "1.2E+03".
    int exponent = d.intDigits - 1;
    if (exponent > -5 && exponent < precision)
        return FixedText(d, std::max(0, static_cast<int>(d.digits.size()) - d.intDigits), false);
    return Scientific(d, precision, false, 'E', 2);
}

std::string DefaultText(const Arg& a) {
    switch (a.kind) {
        case Arg::Kind::Signed:
            return Integer(a.i);
        case Arg::Kind::Unsigned:
            return std::to_string(a.u);
        case Arg::Kind::Float:
            return Shortest(a.f);
        case Arg::Kind::Double:
            return Shortest(a.d);
        case Arg::Kind::Bool:
            return a.b ? "True" : "False";
        case Arg::Kind::Char:
            return std::string(1, a.c);
        case Arg::Kind::String:
            return std::string(a.s);
    }
    return {};
}

std::string FormatArg(const Arg& a, std::string_view specifier) {
    if (specifier.empty() || a.kind == Arg::Kind::Bool || a.kind == Arg::Kind::Char || a.kind == Arg::Kind::String)
        return DefaultText(a);
    bool isInteger = a.kind == Arg::Kind::Signed || a.kind == Arg::Kind::Unsigned;
    double floating = a.kind == Arg::Kind::Float ? static_cast<double>(a.f) : a.d;
    // Comes before the specifier is looked at, so NaN with any specifier, even an integer one such
    // as D, gives "NaN" and does not throw.
    if (!isInteger && !std::isfinite(floating)) return NonFinite(floating);
    Decimal number = a.kind == Arg::Kind::Signed     ? FromSigned(a.i)
                     : a.kind == Arg::Kind::Unsigned ? FromUnsigned(a.u, false)
                                                     : FromDouble(floating);
    char letter = 0;
    int precision = -1;
    if (!IsStandardSpecifier(specifier, letter, precision)) return CustomDecimal(number, specifier);

    switch (letter) {
        case 'F':
        case 'f':
            return FixedDecimal(number, precision < 0 ? 2 : precision, Rounding::HalfAwayFromZero, false);
        case 'N':
        case 'n':
            return FixedDecimal(number, precision < 0 ? 2 : precision, Rounding::HalfAwayFromZero, true);
        case 'P':
        case 'p':
            // Multiplies by 100 by moving the point, which adds no binary rounding error, and does
            // it before the rounding: 0.125 with P0 is 12.5 and gives "13%".
            if (!number.digits.empty()) number.intDigits += 2;
            return FixedDecimal(number, precision < 0 ? 2 : precision, Rounding::HalfAwayFromZero, false) + "%";
        case 'E':
        case 'e': {
            int p = precision < 0 ? 6 : precision;
            // One digit before the point plus p after it. The count is not clamped as it is for F,
            // N and P, so up to 999 decimals are written.
            RoundTo(number, p + 1 - number.intDigits, Rounding::HalfAwayFromZero);
            return Scientific(number, p + 1, true, letter, 3);
        }
        case 'G':
        case 'g':
            if (precision <= 0) return DefaultText(a);
            return General(number, precision);
        case 'R':
        case 'r':
            if (isInteger) Fail("R format is for floating-point values");
            return DefaultText(a);
        case 'D':
        case 'd': {
            if (!isInteger) Fail("D format is for integers");
            int width = precision < 0 ? 1 : precision;
            if (a.kind == Arg::Kind::Signed) return Padded(a.i, width);
            std::string text = std::to_string(a.u);
            if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), '0');
            return text;
        }
        case 'X':
        case 'x': {
            if (!isInteger) Fail("X format is for integers");
            unsigned long long bits = a.kind == Arg::Kind::Signed ? static_cast<unsigned long long>(a.i) : a.u;
            // The argument was widened to 64 bits with its sign, so an int of -1 would print
            // sixteen F digits; the mask leaves the eight of its own width.
            if (a.narrow) bits &= 0xFFFFFFFFull;
            return Hex(bits, letter == 'X', precision < 0 ? 1 : precision);
        }
        default:
            Fail("unknown standard format specifier");
    }
}

int ParseNumber(std::string_view format, size_t& i, int limit) {
    if (i >= format.size() || format[i] < '0' || format[i] > '9') Fail("format placeholder needs a number");
    long long v = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        v = v * 10 + (format[i] - '0');
        // Checked after each digit, so v stays close to the limit and a long run of digits cannot
        // overflow it.
        if (v > limit) Fail("format placeholder number too large");
        ++i;
    }
    return static_cast<int>(v);
}

void SkipSpaces(std::string_view format, size_t& i) {
    while (i < format.size() && format[i] == ' ') ++i;
}

}  // namespace

std::string Integer(long long value) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string Fixed(double value, int decimals, Rounding r) {
    if (!std::isfinite(value)) return NonFinite(value);
    return FixedDecimal(FromDouble(value), decimals, r, false);
}

// minDigits counts digits without the sign, which is why the zeros are put in before the '-' is
// added.
std::string Padded(long long value, int minDigits) {
    std::string digits = std::to_string(Magnitude(value));
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string Shortest(float value) {
    return ShortestImpl(value);
}
std::string Shortest(double value) {
    return ShortestImpl(value);
}

std::string Custom(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return NonFinite(value);
    return CustomDecimal(FromDouble(value), pattern);
}

// The unit is chosen from the value before rounding, so one just under a limit keeps the smaller
// unit. The digits come straight from the integer and not through a double, which could not hold
// large values exactly.
std::string ShortNumber(long long value) {
    if (value >= -999 && value <= 999) return Integer(value);
    Decimal d = FromSigned(value);
    if (value >= -999999 && value <= 999999) return CustomDecimal(d, "0,.#K");
    if (value >= -999999999 && value <= 999999999) return CustomDecimal(d, "0,,.##M");
    return CustomDecimal(d, "0,,,.###B");
}

// Scans once from left to right: text is copied, doubled braces become one, and a placeholder is
// parsed completely before its argument is formatted. Any error throws, so the caller gets no
// partial text.
std::string Composite(std::string_view format, std::initializer_list<Arg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        if (ch == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            Fail("unescaped '}' in format");
        }
        if (ch != '{') {
            out.push_back(ch);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        ++i;
        SkipSpaces(format, i);
        int index = ParseNumber(format, i, 1000000);
        SkipSpaces(format, i);
        int alignment = 0;
        if (i < format.size() && format[i] == ',') {
            ++i;
            SkipSpaces(format, i);
            bool left = i < format.size() && format[i] == '-';
            if (left) ++i;
            alignment = ParseNumber(format, i, 100000);
            if (left) alignment = -alignment;
            SkipSpaces(format, i);
        }
        std::string_view specifier;
        if (i < format.size() && format[i] == ':') {
            // The specifier ends at the first brace of either kind, even inside quotes, so a
            // custom pattern cannot contain braces.
            size_t end = format.find_first_of("{}", i + 1);
            if (end == std::string_view::npos || format[end] == '{') Fail("unterminated format placeholder");
            specifier = format.substr(i + 1, end - i - 1);
            i = end;
        }
        if (i >= format.size() || format[i] != '}') Fail("unterminated format placeholder");
        ++i;
        // ParseNumber yields no negative numbers, so the upper bound is the one check needed
        // before indexing.
        if (index >= static_cast<int>(args.size())) Fail("format placeholder index out of range");
        std::string text = FormatArg(*(args.begin() + index), specifier);
        // Width is a minimum counted in chars, so multi-byte UTF-8 text gets less padding than its
        // visible length suggests, and longer text is not cut. 42 with alignment 5 gets three
        // spaces in front, with -5 three behind.
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        if (text.size() < width && alignment > 0) out.append(width - text.size(), ' ');
        out += text;
        if (text.size() < width && alignment < 0) out.append(width - text.size(), ' ');
    }
    return out;
}

}  // namespace Engine::Format
