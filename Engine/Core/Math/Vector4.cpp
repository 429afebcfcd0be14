/*
 * Holds the Vector4 operations that need a square root, a guard against tiny lengths, or text
 * output.
 */
#include "Engine/Core/Math/Vector4.h"

#include "Engine/Core/Format.h"

#include <cmath>
#include <ostream>

namespace Engine {

float Vector4::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector4 Vector4::Normalized() const {
    float m = Magnitude();
    // A NaN length fails this comparison too, so it also yields zero.
    return m > 1e-5f ? *this / m : zero;
}

float Vector4::Distance(Vector4 a, Vector4 b) {
    return (a - b).Magnitude();
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    Vector4 diff = target - current;
    float sqr = diff.SqrMagnitude();
    // The zero test prevents a division by zero below. A negative delta skips the arrival test and
    // moves away from the target: from x = 0 towards 10, -2 gives -2.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + diff / std::sqrt(sqr) * maxDistanceDelta;
}

Vector4 Vector4::Project(Vector4 v, Vector4 onNormal) {
    float sqr = onNormal.SqrMagnitude();
    if (sqr < 1e-15f) return zero;
    return onNormal * (Dot(v, onNormal) / sqr);
}

std::ostream& operator<<(std::ostream& os, Vector4 v) {
    return os << '(' << Format::Shortest(v.x) << ", " << Format::Shortest(v.y) << ", " << Format::Shortest(v.z) << ", "
              << Format::Shortest(v.w) << ')';
}

}  // namespace Engine
