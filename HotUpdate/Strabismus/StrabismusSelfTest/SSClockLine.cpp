/*
 * Computes marker positions along the six diameters of a rectangular clock face. Each line
 * function interpolates from one frame edge to the opposite one, and TimeOrNum picks the line for
 * an hour and the direction in which to walk it. Screen y grows upwards here, so the height is top
 * minus bottom.
 */
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSClockLine.h"

namespace {

using Engine::Vector2;

struct Measures {
    float w, h, n, b, q, W, H;
};

// The divisors become floats so that q / n, such as 3 / 12, is not cut to 0 by integer division.
Measures Of(const SSClockLine::Frame& f) {
    return {f.Marker.x,
            f.Marker.y,
            static_cast<float>(f.PosDuan),
            static_cast<float>(f.BianDuan),
            static_cast<float>(f.QuBianDuan),
            f.P[3].x - f.P[7].x,
            f.P[7].y - f.P[3].y};
}

}  // namespace

Vector2 SSClockLine::Pos_7_1(const Frame& f, int i) {
    const Measures m = Of(f);
    // With W = 1000 and the default divisors, x runs from 200 at i = 0 to 200 + 600 = 800 at i =
    // 12, while y runs from h / 2 to H - h / 2 above the bottom.
    return {f.P[5].x + m.W / m.b + i * (m.W / m.b) * m.q / m.n, f.P[5].y + m.h / 2 + i * (m.H - m.h) / m.n};
}

Vector2 SSClockLine::Pos_8_2(const Frame& f, int i) {
    const Measures m = Of(f);
    return {f.P[5].x + m.w / 2 + i * (m.W - m.w) / m.n, f.P[5].y + m.H / m.b + i * (m.H / m.b) * m.q / m.n};
}

Vector2 SSClockLine::Pos_9_3(const Frame& f, int i) {
    const Measures m = Of(f);
    // Subtracting a whole marker width from the span leaves half a marker free at either end.
    return {f.P[6].x + m.w / 2 + i * (f.P[2].x - f.P[6].x - m.w) / m.n, f.P[6].y};
}

Vector2 SSClockLine::Pos_10_4(const Frame& f, int i) {
    const Measures m = Of(f);
    return {f.P[7].x + m.w / 2 + i * (m.W - m.w) / m.n, f.P[7].y - m.H / m.b - i * (m.H / m.b) * m.q / m.n};
}

Vector2 SSClockLine::Pos_11_5(const Frame& f, int i) {
    const Measures m = Of(f);
    return {f.P[7].x + m.W / m.b + i * (m.W / m.b) * m.q / m.n, f.P[7].y - m.h / 2 - i * (m.H - m.h) / m.n};
}

Vector2 SSClockLine::Pos_12_6(const Frame& f, int i) {
    const Measures m = Of(f);
    return {f.P[0].x, f.P[0].y - m.h / 2 - i * (f.P[0].y - f.P[4].y - m.h) / m.n};
}

std::optional<std::vector<Vector2>> SSClockLine::TimeOrNum(const Frame& frame, int hour) {
    if (hour < 1 || hour > 12) return std::nullopt;
    using Line = Vector2 (*)(const Frame&, int);
    // Hour h and h + 6 share a line; the line's second hour is h for h up to 6.
    static constexpr Line kLines[] = {&Pos_7_1, &Pos_8_2, &Pos_9_3, &Pos_10_4, &Pos_11_5, &Pos_12_6};
    const bool reversed = hour > 6;
    // Hours 2 and 8 both give index 1, the 8-2 line. Hour 2 walks it from 0 to 12, and hour 8 from
    // 12 to 0, so the last point lies at the marked hour.
    const Line line = kLines[(hour - 1) % 6];
    std::vector<Vector2> points;
    points.reserve(kPoints);
    for (int k = 0; k < kPoints; ++k) points.push_back(line(frame, reversed ? kPoints - 1 - k : k));
    return points;
}
