#pragma once

#include "Engine/Core/Math/Vector3.h"

#include <iosfwd>
#include <stdexcept>

namespace Engine {

// A rotation. Aggregate Quaternion{x, y, z, w}; a default-constructed one is the identity. Angles in degrees.
// Euler angles use our ZXY convention: Euler(x, y, z) rotates about z first, then x, then y, i.e. it equals
// AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward). In our left-handed space a positive angle
// turns forward towards right about up, forward towards down about right and right towards up about forward.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static const Quaternion identity;

    // Throws std::out_of_range for an index outside 0..3.
    constexpr float operator[](int i) const {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                throw std::out_of_range("Quaternion index");
        }
    }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The inverse of Euler: each angle in [0, 360). At the poles (x = 90 or 270) z is read back as 0 and the
    // whole turn about the vertical goes into y.
    Vector3 EulerAngles() const;

    // A zero axis gives the identity.
    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    // angle in [0, 360]; the axis is right for (near) identity rotations.
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
    // The rotation whose forward is `forward` and whose up is as close to `up` as possible. A zero forward gives
    // the identity; an up parallel to forward falls back to FromToRotation(Vector3::forward, forward).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
    // The rotation taking the world axes onto the given basis: q * Vector3::right == right, q * Vector3::up == up,
    // q * Vector3::forward == forward. The basis must be orthonormal with Cross(right, up) == forward.
    static Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward);
    // The shortest rotation turning from's direction into to's; identity when either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations, 0..180.
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the shorter arc; Slerp and Lerp clamp t to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalized linear interpolation along the shorter arc.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta (negative turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // The identity for a (near) zero quaternion.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }
    static Quaternion Normalize(Quaternion q) { return q.Normalized(); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// a * b applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) {
    return a = a * b;
}

// Rotates v by q (q must be normalized).
Vector3 operator*(Quaternion q, Vector3 v);

// Approximate: the same rotation when |Dot(a, b)| > 1 - 1e-6 (q and -q are equal).
bool operator==(Quaternion a, Quaternion b);
inline bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& os, Quaternion q);

}  // namespace Engine
