#pragma once

#include <string_view>

namespace Engine {

enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The classic easing equations over normalized time. Back overshoots by 1.70158 (2.5949095 for InOutBack);
// Elastic has amplitude 1 and period 0.3 (0.45 for InOutElastic, the customary 0.3 * 1.5).
struct Easing {
    // t is clamped to [0, 1], and every curve returns exactly 0 at t = 0 and exactly 1 at t = 1, so a tween
    // lands on its end value. Ease::Unset evaluates as OutQuad, the tween default.
    static float Evaluate(Ease ease, float t);
    // The curve's own formula at any t, ends not pinned: past 1 the polynomial curves go on (OutQuad falls again),
    // for callers that clamp the result rather than the time.
    static float Unclamped(Ease ease, float t);
    // The enum's own names, case-sensitive ("Linear", "InOutQuad", "Unset"); false and out unchanged otherwise.
    static bool TryParse(std::string_view name, Ease& out);
    static std::string_view Name(Ease ease);
};

}  // namespace Engine
