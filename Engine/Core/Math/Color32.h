#pragma once

#include <cstdint>
#include <iosfwd>

namespace Engine {

struct Color;

// An 8-bit-per-channel colour (pixels, packed vertex colours). Aggregate Color32{r, g, b, a}.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    // Each byte / 255.
    Color ToColor() const;
    // Per channel clamped to 0..1, times 255, rounded half away from zero.
    static Color32 FromColor(const Color& c);
    // Lerp per channel with t clamped to 0..1, rounded half away from zero.
    static Color32 Lerp(Color32 a, Color32 b, float t);
};

constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(Color32 x, Color32 y) {
    return !(x == y);
}

std::ostream& operator<<(std::ostream& os, Color32 c);

}  // namespace Engine
