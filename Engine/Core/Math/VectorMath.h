#pragma once

#include "Engine/Core/Math/Mathf.h"

#include <cmath>

namespace Engine {

// What Vector2 and Vector3 compute the same way whatever their dimension: moving and smoothing towards a target.
// `V` has the arithmetic operators, SqrMagnitude, and static Dot and ClampMagnitude.
struct VectorMath {
    VectorMath() = delete;

    template <class V>
    static V MoveTowards(V current, V target, float maxDistanceDelta) {
        const V diff = target - current;
        const float sqr = diff.SqrMagnitude();
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + diff / std::sqrt(sqr) * maxDistanceDelta;
    }

    template <class V>
    static V SmoothDamp(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
        if (!(deltaTime > 0.0f)) return current;
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const V originalTarget = target;
        const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
        target = current - change;
        const V temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * decay;
        V output = target + (change + temp) * decay;
        // Past the target: stop on it rather than oscillate.
        if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
            output = originalTarget;
            velocity = (output - originalTarget) / deltaTime;
        }
        return output;
    }
};

}  // namespace Engine
