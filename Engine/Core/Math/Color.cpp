/*
 * Converts colours between RGB, HSV and HTML text. Parsing turns a name or hex digits into Color32
 * bytes first and then into floats, while writing goes the other way through ToColor32, so text
 * holds 8 bits per channel. The HSV pair works on floats directly and leaves alpha out: HSVToRGB
 * returns 1 and RGBToHSV ignores it.
 */
#include "Engine/Core/Math/Color.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Hex.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <ostream>

namespace Engine {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for a negative char other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

struct NamedColor {
    std::string_view name;
    Color32 value;
};

// Bytes, so grey parses to 128 / 255, about 0.502, which is not equal to Color::grey at 0.5.
constexpr std::array<NamedColor, 12> kNamedColors{{
    {"red", {255, 0, 0, 255}},
    {"green", {0, 255, 0, 255}},
    {"blue", {0, 0, 255, 255}},
    {"white", {255, 255, 255, 255}},
    {"black", {0, 0, 0, 255}},
    {"yellow", {255, 235, 4, 255}},
    {"cyan", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},
    {"clear", {0, 0, 0, 0}},
    {"orange", {255, 165, 0, 255}},
}};

void AppendHex(std::string& out, uint8_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // High nibble first: 47 becomes "2F".
    out.push_back(kDigits[v >> 4]);
    out.push_back(kDigits[v & 15]);
}

}  // namespace

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    // Hue wraps, so 1.25 and -0.75 both act as 0.25.
    float hh = (h - std::floor(h)) * 6.0f;
    // A tiny negative hue can round up to a full 6.0; the remainder brings it back to sector 0.
    int sector = static_cast<int>(hh) % 6;
    float f = hh - std::floor(hh);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    // Hue 0.5 with s = v = 1 gives sector 3, f = 0, p = 0 and q = 1, hence {0, 1, 1}, cyan.
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float max = std::max({c.r, c.g, c.b});
    float min = std::min({c.r, c.g, c.b});
    float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue; returning 0 here also avoids dividing by zero below.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    // The largest channel picks the base, 0, 2 or 4 sixths of the circle. Pure blue gives 4 / 6,
    // about 0.667.
    if (max == c.r) {
        h = (c.g - c.b) / delta;
    } else if (max == c.g) {
        h = 2.0f + (c.b - c.r) / delta;
    } else {
        h = 4.0f + (c.r - c.g) / delta;
    }
    h /= 6.0f;
    // Reds leaning to blue come out negative: {1, 0, 0.5} gives -0.083, wrapped to 0.917.
    if (h < 0.0f) h += 1.0f;
}

bool TryParseHtmlString(std::string_view text, Color& out) {
    if (text.empty()) return false;
    // Without '#' only names match, so "FF0000" fails.
    if (text[0] != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoreCase(text, named.name)) {
                out = named.value.ToColor();
                return true;
            }
        }
        return false;
    }
    std::string_view hex = text.substr(1);
    int digits[8];
    // Checking the length first keeps the loop inside digits.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    for (size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigitValue(hex[i]);
        if (digits[i] < 0) return false;
    }
    // Alpha starts at 255, so the forms without alpha digits are opaque.
    Color32 c{0, 0, 0, 255};
    uint8_t* channels[4] = {&c.r, &c.g, &c.b, &c.a};
    if (hex.size() <= 4) {
        // Short forms repeat each digit: #F80 is #FF8800.
        for (size_t i = 0; i < hex.size(); ++i) *channels[i] = static_cast<uint8_t>(digits[i] * 17);
    } else {
        for (size_t i = 0; i < hex.size() / 2; ++i)
            *channels[i] = static_cast<uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
    }
    out = c.ToColor();
    return true;
}

std::string ToHtmlStringRGB(Color c) {
    Color32 b = c.ToColor32();
    std::string out;
    AppendHex(out, b.r);
    AppendHex(out, b.g);
    AppendHex(out, b.b);
    return out;
}

std::string ToHtmlStringRGBA(Color c) {
    std::string out = ToHtmlStringRGB(c);
    AppendHex(out, c.ToColor32().a);
    return out;
}

std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << Format::Shortest(c.r) << ", " << Format::Shortest(c.g) << ", " << Format::Shortest(c.b)
              << ", " << Format::Shortest(c.a) << ')';
}

}  // namespace Engine
