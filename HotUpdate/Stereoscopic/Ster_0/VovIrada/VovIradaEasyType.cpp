/*
 * Maps each curve type to an engine easing through a table indexed by the enumeration's value. The
 * named functions all go through MatchedLerpType, so the table is the one place that decides a
 * curve, and its order must change together with the enumeration.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaEasyType.h"

#include "Engine/Core/Math/Easing.h"

#include <array>

namespace {

using Engine::Ease;

// In the enumeration's order.
constexpr std::array<Ease, 13> kCurves{
    Ease::Linear,  Ease::InQuad,   Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,  Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint, Ease::InOutQuint};

}  // namespace

float VovIradaEasyType::MatchedLerpType(VovIradaLerpType lerpType, float t) {
    // As an unsigned index a negative value turns huge, so the single size test below covers both
    // ends.
    const auto i = static_cast<size_t>(lerpType);
    return i < kCurves.size() ? Engine::Easing::Unclamped(kCurves[i], t) : t;
}

// The straight line: 0.5 gives 0.5, and an overrun of 1.02 gives 1.02.
float VovIradaEasyType::Liner(float t) {
    return MatchedLerpType(VovIradaLerpType::Liner, t);
}
// Slow start: 0.5 gives 0.25.
float VovIradaEasyType::EaseInQuad(float t) {
    return MatchedLerpType(VovIradaLerpType::EaseInQuad, t);
}
// Slow end, the mirror of the one above: 0.5 gives 0.75.
float VovIradaEasyType::EaseOutQuad(float t) {
    return MatchedLerpType(VovIradaLerpType::EaseOutQuad, t);
}
// Both halves joined at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
float VovIradaEasyType::EaseInOutQuad(float t) {
    return MatchedLerpType(VovIradaLerpType::EaseInOutQuad, t);
}
float VovIradaEasyType::EaseInCubic(float t) {
    return MatchedLerpType(VovIradaLerpType::EaseInCubic, t);
}
float VovIradaEasyType::EaseOutCubic(float t) {
    return MatchedLerpType(VovIradaLerpType::EaseOutCubic, t);
}
float VovIradaEasyType::EaseInOutCubic(float t) {
    return MatchedLerpType(VovIradaLerpType::EaseInOutCubic, t);
}
// Higher powers hold back longer: 0.5 gives 0.0625.
float VovIradaEasyType::EaseInQuart(float t) {
    return MatchedLerpType(VovIradaLerpType::EaseInQuart, t);
}
float VovIradaEasyType::EaseOutQuart(float t) {
    return MatchedLerpType(VovIradaLerpType::EaseOutQuart, t);
}
float VovIradaEasyType::EaseInOutQuart(float t) {
    return MatchedLerpType(VovIradaLerpType::EaseInOutQuart, t);
}
float VovIradaEasyType::EaseInQuint(float t) {
    return MatchedLerpType(VovIradaLerpType::EaseInQuint, t);
}
float VovIradaEasyType::EaseOutQuint(float t) {
    return MatchedLerpType(VovIradaLerpType::EaseOutQuint, t);
}
// The steepest middle of the set: 0.25 gives about 0.016, and 0.5 still gives 0.5.
float VovIradaEasyType::EaseInOutQuint(float t) {
    return MatchedLerpType(VovIradaLerpType::EaseInOutQuint, t);
}
