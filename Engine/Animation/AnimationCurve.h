#pragma once

#include <vector>

namespace Engine {

// How a key blends towards the next one: straight, or holding its value until the next key (steps).
enum class KeyInterpolation { Linear, Constant };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};

// A value over time through keys kept in time order. Before the first key it holds the first value, after the
// last key the last value; an empty curve reads 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }
    float Evaluate(float time) const;
    // Time of the last key (0 when empty).
    float Duration() const { return _keys.empty() ? 0.0f : _keys.back().time; }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace Engine
