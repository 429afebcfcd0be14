#pragma once

#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Math/Vector3.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

// Conversions between our math types and the solver's. Both use the same component formulas (q v q* rotation,
// a x b cross product), so values pass through unchanged: handedness only changes how a positive angle looks.
namespace Engine::BulletMath {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q), ToBt(p));
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// Bit-exact equality: a pose that changed by less than a rounding step still counts as moved by code.
inline bool Same(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool Same(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

inline Vector3 Abs(Vector3 v) {
    return {v.x < 0 ? -v.x : v.x, v.y < 0 ? -v.y : v.y, v.z < 0 ? -v.z : v.z};
}
inline float Largest(Vector3 v) {
    const Vector3 a = Abs(v);
    return a.x > a.y ? (a.x > a.z ? a.x : a.z) : (a.y > a.z ? a.y : a.z);
}

// Equal within `tolerance` in every component: for a pose worked out from two others, which carries their rounding.
inline bool Near(Vector3 a, Vector3 b, float tolerance) {
    return Largest(a - b) <= tolerance;
}
inline bool Near(Quaternion a, Quaternion b, float tolerance) {
    const float dw = a.w - b.w;
    return Near(Vector3{a.x, a.y, a.z}, Vector3{b.x, b.y, b.z}, tolerance) && dw <= tolerance && -dw <= tolerance;
}

}  // namespace Engine::BulletMath
