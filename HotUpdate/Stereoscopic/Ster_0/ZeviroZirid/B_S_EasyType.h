#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_LerpType.h"

// The snake game's easing curves of progress t (normally 0..1, not clamped). The elastic ones divide by t, t - 1 or
// t - 0.5 and give NaN exactly there.
class B_S_EasyType {
public:
    B_S_EasyType() = delete;

    // t itself for a value outside 1..15.
    static float MatchedLerpType(B_S_LerpType lerpType, float t);

    static float Liner(float t);
    static float EaseInQuad(float t);
    static float EaseOutQuad(float t);
    static float EaseInOutQuad(float t);
    static float EaseInCubic(float t);
    static float EaseOutCubic(float t);
    static float EaseInOutCubic(float t);
    static float EaseInQuart(float t);
    static float EaseOutQuart(float t);
    static float EaseInOutQuart(float t);
    static float EaseInQuint(float t);
    static float EaseOutQuint(float t);
    static float EaseInOutQuint(float t);
    static float EaseInElastic(float t);
    static float EaseOutElastic(float t);
    static float EaseInOutElastic(float t);
};
