/*
 * Out-of-line Vector3 operations: lengths, angles, projection, reflection, motion and text output.
 * Angle returns degrees and underlies both SignedAngle and RotateTowards, the latter working in
 * radians. Plain motion is forwarded to VectorMath.
 */
#include "Engine/Core/Math/Vector3.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Math/VectorMath.h"

#include <cmath>
#include <ostream>

namespace Engine {

float Vector3::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const {
    float m = Magnitude();
    // Tiny vectors give zero because dividing by their length would be unreliable.
    return m > 1e-5f ? *this / m : zero;
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    return VectorMath::MoveTowards(current, target, maxDistanceDelta);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return VectorMath::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    // atan2 of |cross| and dot stays accurate for nearly parallel vectors, where acos of the dot does not.
    double ax = from.x, ay = from.y, az = from.z, bx = to.x, by = to.y, bz = to.z;
    double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    double cross = std::sqrt(cx * cx + cy * cy + cz * cz);
    double dot = ax * bx + ay * by + az * bz;
    // Both are zero when either vector is zero, and there is no angle to measure.
    if (cross == 0.0 && dot == 0.0) return 0.0f;
    return static_cast<float>(std::atan2(cross, dot) * (180.0 / 3.14159265358979323846));
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    // Only the sign of the dot product counts, so axis need not be normalised. The size is the
    // full angle between the vectors, not one measured around axis.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqr = onNormal.SqrMagnitude();
    if (sqr < 1e-15f) return zero;
    // Dividing by the squared length lets onNormal have another length than 1: (3, 4, 0) onto (2,
    // 0, 0) scales it by 6 / 4 = 1.5, giving (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // With a near-zero normal Project returns zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    // Expects a unit-length inNormal; the component along it changes sign and the rest stays.
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float currentLength = current.Magnitude();
    float targetLength = target.Magnitude();
    // A near-zero vector has no direction to turn, and the divisions below need usable lengths.
    if (currentLength < 1e-5f || targetLength < 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3 from = current / currentLength;
    Vector3 to = target / targetLength;
    float angle = Angle(from, to) * Mathf::Deg2Rad;
    float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    // Within reach, so the target direction is taken exactly. A negative delta never gets here,
    // because angle is at least 0.
    if (angle <= maxRadiansDelta) return to * length;

    // A negative delta turns away, but never past the opposite direction.
    float step = Mathf::Max(maxRadiansDelta, angle - Mathf::PI);
    Vector3 axis = Cross(from, to);
    // The cross product of unit vectors has the sine of their angle as its length, so this catches
    // angles close to 0 or 180 degrees, where the axis is undefined. up serves as the helper
    // unless from is almost vertical, since that cross product would vanish too.
    if (axis.SqrMagnitude() < 1e-12f) {
        // Opposite (or same) directions: any perpendicular axis will do.
        axis = Cross(from, Mathf::Abs(from.y) < 0.99f ? up : right);
    }
    axis = axis.Normalized();
    // Rodrigues for an axis perpendicular to from: Cross(axis, from) points towards to.
    Vector3 dir = from * std::cos(step) + Cross(axis, from) * std::sin(step);
    // Direction and length change independently; normalising first keeps rounding in dir out of
    // the length.
    return dir.Normalized() * length;
}

std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << '(' << Format::Shortest(v.x) << ", " << Format::Shortest(v.y) << ", " << Format::Shortest(v.z) << ')';
}

}  // namespace Engine
