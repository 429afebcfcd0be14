/*
 * Out-of-line Vector2 operations: lengths, angles, reflection, motion and text output. Motion is
 * forwarded to VectorMath, which Vector3 uses as well, while angles are worked out here from the
 * cross and dot products.
 */
#include "Engine/Core/Math/Vector2.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Math/VectorMath.h"

#include <cmath>
#include <ostream>

namespace Engine {

float Vector2::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const {
    float m = Magnitude();
    // The cutoff avoids dividing by a zero or tiny length.
    return m > 1e-5f ? *this / m : zero;
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return VectorMath::MoveTowards(current, target, maxDistanceDelta);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return VectorMath::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    // Both products carry the same length factor, so atan2 needs no normalised input. They are
    // both zero only if a vector is zero.
    double cross = static_cast<double>(from.x) * to.y - static_cast<double>(from.y) * to.x;
    double dot = static_cast<double>(from.x) * to.x + static_cast<double>(from.y) * to.y;
    if (cross == 0.0 && dot == 0.0) return 0.0f;
    return static_cast<float>(std::fabs(std::atan2(cross, dot)) * (180.0 / 3.14159265358979323846));
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    float angle = Angle(from, to);
    // Right to down has cross product -1 and gives -90. A zero cross product keeps the sign
    // positive, so right to left is +180.
    return (from.x * to.y - from.y * to.x) < 0.0f ? -angle : angle;
}

Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sqr = v.SqrMagnitude();
    // (6, 8) with maxLength 5 has sqr 100 > 25 and becomes (3, 4).
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

std::ostream& operator<<(std::ostream& os, Vector2 v) {
    return os << '(' << Format::Shortest(v.x) << ", " << Format::Shortest(v.y) << ')';
}

}  // namespace Engine
