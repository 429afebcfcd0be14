/*
 * Maps normalized time to eased progress. Evaluate handles the ends itself and passes the times
 * between to Curve, one switch holding the formulas; Unclamped calls Curve directly, so it shows
 * the small end errors and whatever the formula does outside 0 to 1. TryParse and Name use a table
 * indexed by the enum's value, so the enum, the table and the switch must change together.
 */
#include "Engine/Core/Math/Easing.h"

#include <array>
#include <cmath>

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Makes OutBack peak at about 1.1, near t = 0.58, before settling on 1.
constexpr float kBack = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.3f * 1.5f;

// The position is the enum value: TryParse casts the index straight back to Ease.
constexpr std::array<std::string_view, 32> kNames{
    "Unset",      "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
    "OutElastic", "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
};
// Checks only the last enumerator's value; the order of the names must be kept by hand.
static_assert(static_cast<int>(Ease::InOutBounce) == 31, "kNames must list every Ease in order");

// Four parabolas that meet at 1. It works because n = d * d: at t = 1 / d the first reaches 1, and
// the next falls to 0.75 at 1.5 / d and is back at 1 by 2 / d.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// OutBounce mirrored in both time and value.
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

float ElasticWave(float t, float period) {
    // With amplitude 1 the phase shift is period / 4 (asin(1) * period / 2pi).
    float s = period / 4.0f;
    // At t = 0 this is sin(-pi / 2) = -1, which makes OutElastic start at 0.
    return std::sin((t - s) * (2.0f * kPi) / period);
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            // The InOut curves double the time so that each half runs its own formula. Here 0.25
            // becomes 0.5 and yields 0.125; 0.75 becomes 1.5, then 0.5, and yields 0.875.
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t;
            t -= 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            // Shifted time runs from -1 to 0, so the cube rises from -1 to 0 and adding 1 lands on
            // 1.
            t -= 1.0f;
            return t * t * t + 1.0f;
        case Ease::InOutCubic:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.0f;
            // An even power loses the sign of t, hence the negation: time 0.5 gives -(0.0625 - 1)
            // = 0.9375.
            return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t * t;
            t -= 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.0f;
            return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        case Ease::InExpo:
            // Gives 2^-10, about 0.001, at t = 0 rather than 0.
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * std::exp2(10.0f * (t - 1.0f));
            return 0.5f * (2.0f - std::exp2(-10.0f * (t - 1.0f)));
        case Ease::InCirc:
            // Through Unclamped, a t beyond 1 or below -1 makes the root's argument negative and
            // the result NaN.
            return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc:
            t -= 1.0f;
            return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            t *= 2.0f;
            if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
            t -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        case Ease::InElastic:
            t -= 1.0f;
            return -(std::exp2(10.0f * t) * ElasticWave(t, kElasticPeriod));
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * ElasticWave(t, kElasticPeriod) + 1.0f;
        case Ease::InOutElastic:
            // Time now runs from -1 to 1; both branches give 0.5 at the middle, so the halves
            // join.
            t = t * 2.0f - 1.0f;
            if (t < 0.0f) return -0.5f * std::exp2(10.0f * t) * ElasticWave(t, kElasticInOutPeriod);
            return 0.5f * std::exp2(-10.0f * t) * ElasticWave(t, kElasticInOutPeriod) + 1.0f;
        case Ease::InBack:
            // Negative until t passes about 0.63, so callers must accept values below 0.
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack:
            t -= 1.0f;
            return t * t * ((kBack + 1.0f) * t + kBack) + 1.0f;
        case Ease::InOutBack: {
            // Each half is scaled to half height, so the larger constant keeps the overshoot near
            // 0.1.
            constexpr float s = kBack * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    // Reached only by values outside the enum, which act as Linear.
    return t;
}

}  // namespace

// The negated test also sends NaN to 0. Between the ends, Back and Elastic can still leave the
// range 0 to 1.
float Easing::Evaluate(Ease ease, float t) {
    // The end points are pinned: several curves (Expo, Elastic) only approach them.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

float Easing::Unclamped(Ease ease, float t) {
    return Curve(ease, t);
}

bool Easing::TryParse(std::string_view name, Ease& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

std::string_view Easing::Name(Ease ease) {
    // A negative value wraps to a huge index, so it too fails the bound and yields an empty view.
    auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace Engine
