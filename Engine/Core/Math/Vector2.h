/*
 * Float 2D vector arithmetic, on which Rect, Ray2D and the conversions of Vector3 and Vector2Int
 * build. The component-wise work is constexpr and inline, so it can run at compile time; functions
 * that need a square root or trigonometry are only declared here. Operands are passed by value,
 * and apart from the compound assignments, Normalize, the writable index operator and SmoothDamp's
 * velocity, operations leave their inputs alone and return a new vector.
 */
#pragma once

#include <iosfwd>
#include <limits>
#include <stdexcept>

namespace Engine {

// A 2D vector of floats. Aggregate: Vector2{1, 2}. Equality is approximate (see operator==).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // These are only declared here because Vector2 is still incomplete inside its own body. The
    // constexpr definitions follow the struct.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    // Throws std::out_of_range for an index other than 0 or 1.
    constexpr float operator[](int i) const {
        if (i == 0) return x;
        if (i == 1) return y;
        throw std::out_of_range("Vector2 index");
    }
    // Returns a reference, so v[1] = 3 writes y. In a constant expression a bad index fails to
    // compile instead of throwing.
    constexpr float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        throw std::out_of_range("Vector2 index");
    }

    // Needs no square root, so it suits length comparisons, provided the limit is squared too: (3,
    // 4) gives 25, to be tested against 5 * 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const;
    // Zero when the length is below 1e-5.
    Vector2 Normalized() const;
    // A vector below the cutoff of Normalized() becomes zero here, and its direction is lost.
    void Normalize() { *this = Normalized(); }

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // s must stay a by-value parameter: (3, 6) /= v.x on itself gives (1, 2), whereas a reference
    // would see x already changed to 1 and leave y at 6.
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    // Clamping t keeps the result between a and b; LerpUnclamped extrapolates instead, so from 2
    // to 6 a t of 1.5 gives 6 here and 8 there.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Never passes the target; deltaTime <= 0 changes nothing.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
    // Runs without a speed limit. velocity is a reference, so the caller keeps one variable for
    // each smoothed value and passes it again on the next call.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime) {
        return SmoothDamp(current, target, velocity, smoothTime, std::numeric_limits<float>::infinity(), deltaTime);
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to);
    // Positive when to lies counter-clockwise of from (right -> up is +90).
    static float SignedAngle(Vector2 from, Vector2 to);
    // inNormal must have unit length, as the result is not rescaled: (1, -1) reflected about (0,
    // 1) gives (1, 1).
    static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal);
    // A quarter turn counter-clockwise that keeps the length: right (1, 0) becomes up (0, 1).
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Shortens v to maxLength while keeping its direction; a shorter v comes back unchanged.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{std::numeric_limits<float>::infinity(),
                                                   std::numeric_limits<float>::infinity()};
inline constexpr Vector2 Vector2::negativeInfinity{-std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity()};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator+(Vector2 a) {
    return a;
}
constexpr Vector2 operator*(Vector2 a, float s) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator*(float s, Vector2 a) {
    return {a.x * s, a.y * s};
}
// Float division: a zero s yields infinities or NaN and does not throw.
constexpr Vector2 operator/(Vector2 a, float s) {
    return {a.x / s, a.y / s};
}

// Approximate, as game code expects: equal when the squared length of the difference is below 1e-10
// (components within about 1e-5). Use exact component comparison where bit equality matters.
constexpr bool operator==(Vector2 a, Vector2 b) {
    // The tolerance makes equality non-transitive: x values 0, 0.8e-5 and 1.6e-5 are equal
    // pairwise in sequence, but the first and last differ.
    return (a - b).SqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& os, Vector2 v);

}  // namespace Engine
