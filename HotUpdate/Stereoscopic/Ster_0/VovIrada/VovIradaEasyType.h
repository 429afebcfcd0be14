#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaLerpType.h"

// The decorations' 13 curves, the engine's polynomial easings evaluated unpinned: callers pass elapsed / duration,
// which may pass 1 on the last frame, and clamp the result.
struct VovIradaEasyType {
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
    // The named curve at t; a value outside the enumeration gives t.
    static float MatchedLerpType(VovIradaLerpType lerpType, float t);
};
