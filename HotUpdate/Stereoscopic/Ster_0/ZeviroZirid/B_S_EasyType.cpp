/*
 * Computes easing curves as stateless functions of progress, and picks one by number through a
 * table of function pointers. The quartic ease-out and ease-in-out are passed on to the shared
 * runner transitions, and the elastic curves go through the local Sin helper.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EasyType.h"

#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerTransitions.h"

#include <cmath>

namespace {
// The sine in double precision of the single-precision product.
float Sin(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
}  // namespace

float B_S_EasyType::MatchedLerpType(B_S_LerpType lerpType, float t) {
    using F = float (*)(float);
    // The position in this table is the enum's numeric value: entry 1 is EaseInQuad and entry 15
    // is EaseInOutElastic. Inserting or reordering a curve here needs the same change in
    // B_S_LerpType.
    static constexpr F kCurves[] = {Liner,          EaseInQuad,     EaseOutQuad,    EaseInOutQuad,
                                    EaseInCubic,    EaseOutCubic,   EaseInOutCubic, EaseInQuart,
                                    EaseOutQuart,   EaseInOutQuart, EaseInQuint,    EaseOutQuint,
                                    EaseInOutQuint, EaseInElastic,  EaseOutElastic, EaseInOutElastic};
    const int i = static_cast<int>(lerpType);
    // Value 0 takes the fallback, which gives the same result as Liner.
    return i >= 1 && i <= 15 ? kCurves[i](t) : t;
}

float B_S_EasyType::Liner(float t) {
    return t;
}
float B_S_EasyType::EaseInQuad(float t) {
    return t * t;
}
float B_S_EasyType::EaseOutQuad(float t) {
    return t * (2.0f - t);
}
float B_S_EasyType::EaseInOutQuad(float t) {
    // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
    return t < 0.5f ? 2.0f * t * t : (4.0f - 2.0f * t) * t - 1.0f;
}
float B_S_EasyType::EaseInCubic(float t) {
    return t * t * t;
}
float B_S_EasyType::EaseOutCubic(float t) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}
float B_S_EasyType::EaseInOutCubic(float t) {
    // The second half equals 4(t - 1)^3 + 1; at t = 0.5 that is 4 * -0.125 + 1 = 0.5, which meets
    // the first half.
    return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
}
float B_S_EasyType::EaseInQuart(float t) {
    return t * t * t * t;
}
float B_S_EasyType::EaseOutQuart(float t) {
    return Felmoor::RunnerTransitions::EaseOutQuart(t);
}
float B_S_EasyType::EaseInOutQuart(float t) {
    return Felmoor::RunnerTransitions::EaseInOutQuart(t);
}
float B_S_EasyType::EaseInQuint(float t) {
    return t * t * t * t * t;
}
float B_S_EasyType::EaseOutQuint(float t) {
    const float u = t - 1.0f;
    return 1.0f + u * u * u * u * u;
}
float B_S_EasyType::EaseInOutQuint(float t) {
    const float u = t - 1.0f;
    return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f + 16.0f * u * u * u * u * u;
}
float B_S_EasyType::EaseInElastic(float t) {
    // Near t = 0 the term -0.04 / t * sin(25t) tends to -1, so the curve starts close to 0; at t =
    // 1 the factor is 0 and the result 1.
    return (0.04f - 0.04f / t) * Sin(25.0f * t) + 1.0f;
}
float B_S_EasyType::EaseOutElastic(float t) {
    const float u = t - 1.0f;
    // Near t = 1, sin(25u) / u tends to 25, and 0.04 * 25 brings the curve to 1.
    return (0.04f * t / u) * Sin(25.0f * u);
}
float B_S_EasyType::EaseInOutElastic(float t) {
    const float w = t - 0.5f;
    // Both branches tend to 0.5 as w nears 0, and the factor vanishes at w = -0.5 and w = 0.5,
    // giving the ends 0 and 1.
    return w < 0.0f ? (0.02f + 0.01f / w) * Sin(50.0f * w) : (0.02f - 0.01f / w) * Sin(50.0f * w) + 1.0f;
}
