/*
 * Converts colours between floats and bytes and blends bytes. A byte divided by 255 and put back
 * through ToByte returns unchanged.
 */
#include "Engine/Core/Math/Color32.h"

#include "Engine/Core/Math/Color.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace Engine {
namespace {

uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;  // also NaN
    if (v >= 1.0f) return 255;
    // 0.5 gives 127.5, stored as 128.
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

Color Color32::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Color32 Color32::FromColor(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto mix = [t](uint8_t p, uint8_t q) {
        // Subtracts as float, so falling channels work: 200 to 100 at 0.5 gives 150.
        return static_cast<uint8_t>(std::lround(static_cast<float>(p) + (static_cast<float>(q) - p) * t));
    };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

std::ostream& operator<<(std::ostream& os, Color32 c) {
    // Without the int casts the bytes would print as characters.
    return os << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}

}  // namespace Engine
