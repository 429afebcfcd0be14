/*
 * Provides four-component float arithmetic in which w is treated like the other three components
 * in sums, lengths and dot products. The compound operators and Normalize modify the vector, while
 * the free operators and static helpers return new values. Equality is built on subtraction and
 * SqrMagnitude, so it tolerates small differences and a change to either of those affects it.
 */
#pragma once

#include "Engine/Core/Math/Vector3.h"

#include <iosfwd>
#include <stdexcept>

namespace Engine {

// A 4D vector of floats (homogeneous points, shader parameters). Aggregate; equality is approximate like Vector3.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static const Vector4 zero;
    static const Vector4 one;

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
                throw std::out_of_range("Vector4 index");
        }
    }
    // Gives write access by index, so a loop over 0 to 3 can fill x, y, z and w in that order.
    constexpr float& operator[](int i) {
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
                throw std::out_of_range("Vector4 index");
        }
    }

    static constexpr Vector4 FromVector3(Vector3 v, float w) { return {v.x, v.y, v.z, w}; }
    // Drops w without dividing by it, so (2, 4, 6, 2) becomes (2, 4, 6). A caller that needs a
    // perspective divide must do it first.
    constexpr Vector3 ToVector3() const { return {x, y, z}; }

    // Includes w, so a point stored with w = 1 has a squared length one greater than its x, y, z
    // part.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const;
    // Zero when the length is below 1e-5.
    Vector4 Normalized() const;
    void Normalize() { *this = Normalized(); }

    constexpr Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    // There is no zero check: a zero divisor follows float rules and gives infinities or NaN.
    // Normalized tests the length before it divides.
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b);
    // t is used as given, so values outside 0..1 extrapolate: from 0 to 10, t = 1.5 gives 15. At t
    // = 1 rounding can leave the result slightly off b.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        // Limits t to 0..1 first, so t = 1.5 ends at b's side instead of beyond it. A NaN t fails
        // both comparisons and passes through to the result.
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    static Vector4 Project(Vector4 v, Vector4 onNormal);
    // If either component is NaN the comparison is false and b's component is taken, so the
    // argument order matters then.
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator+(Vector4 a) {
    return a;
}
constexpr Vector4 operator*(Vector4 a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
constexpr Vector4 operator*(float s, Vector4 a) {
    return a * s;
}
constexpr Vector4 operator/(Vector4 a, float s) {
    return {a.x / s, a.y / s, a.z / s, a.w / s};
}

// Approximate: squared length of the difference below 1e-10.
constexpr bool operator==(Vector4 a, Vector4 b) {
    // A difference of 0.000005 on one axis squares to 2.5e-11 and counts as equal; 0.00002 squares
    // to 4e-10 and does not. The relation is not transitive, since small steps add up, so it does
    // not suit hashing or use as a key. A vector holding NaN is unequal even to itself.
    return (a - b).SqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(Vector4 a, Vector4 b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& os, Vector4 v);

}  // namespace Engine
