/*
 * Keeps keys sorted by time, whether given at once or added singly, so that Evaluate can find the
 * segment around a time by binary search.
 */
#include "Engine/Animation/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0.0f, value, KeyInterpolation::Constant}});
}

void AnimationCurve::AddKey(Keyframe key) {
    auto at =
        std::upper_bound(_keys.begin(), _keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    // Goes after keys of the same time, where the constructor's stable sort would put it too.
    _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // First key after `time`; the segment runs from the key before it.
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave `time` strictly between the first and last key, so `next` has a key
    // before it. From (1, 10) to (3, 20), time 2.5 gives u = 0.75 and 17.5.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (a.interpolation == KeyInterpolation::Constant || b.time <= a.time) return a.value;
    const float u = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * u;
}

}  // namespace Engine
