/*
 * Integer 2D vector arithmetic plus a std::hash specialisation, so the type can be a key in
 * unordered containers. Arithmetic stays in int throughout; going to float takes an explicit
 * ToVector2(), and coming back takes a choice of floor, ceiling or rounding.
 */
#pragma once

#include "Engine/Core/Math/Vector2.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <stdexcept>

namespace Engine {

// A 2D vector of ints (grid cells, pixel sizes). Aggregate; equality is exact. Hashable for unordered containers.
struct Vector2Int {
    int x = 0;
    int y = 0;

    // Declared const here and defined as constexpr after the struct, since the type is incomplete
    // at this point.
    static const Vector2Int zero;
    static const Vector2Int one;
    static const Vector2Int up;
    static const Vector2Int down;
    static const Vector2Int left;
    static const Vector2Int right;

    // Throws std::out_of_range for an index other than 0 or 1.
    constexpr int operator[](int i) const {
        if (i == 0) return x;
        if (i == 1) return y;
        throw std::out_of_range("Vector2Int index");
    }
    constexpr int& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        throw std::out_of_range("Vector2Int index");
    }

    // Computed in int: the sum fits a 32-bit int as long as both components lie within
    // -32767..32767.
    constexpr int SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const;
    // Float holds integers exactly up to 16777216 in magnitude; larger components may be rounded.
    constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    // Each component clamped into [min, max].
    constexpr void Clamp(Vector2Int min, Vector2Int max) {
        // Changes this vector in place, each axis on its own: (12, -3) clamped to (0, 0)..(9, 9)
        // becomes (9, 0).
        x = x < min.x ? min.x : (x > max.x ? max.x : x);
        y = y < min.y ? min.y : (y > max.y ? max.y : y);
    }

    constexpr Vector2Int& operator+=(Vector2Int o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2Int& operator-=(Vector2Int o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2Int& operator*=(int s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Integer division, truncating toward zero.
    constexpr Vector2Int& operator/=(int s) {
        x /= s;
        y /= s;
        return *this;
    }

    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2Int a, Vector2Int b);
    // Taken per component, so Min and Max of two opposite corners give the lower and upper corners
    // of the box they span.
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // Use this for mapping positions to cells, as it rounds the same way on both sides of zero:
    // -3.5 gives -4 and 3.5 gives 3.
    static Vector2Int FloorToInt(Vector2 v);
    static Vector2Int CeilToInt(Vector2 v);
    // Half to even, like Mathf::RoundToInt.
    static Vector2Int RoundToInt(Vector2 v);
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2Int operator-(Vector2Int a) {
    return {-a.x, -a.y};
}
constexpr Vector2Int operator+(Vector2Int a) {
    return a;
}
constexpr Vector2Int operator*(Vector2Int a, int s) {
    return {a.x * s, a.y * s};
}
constexpr Vector2Int operator*(int s, Vector2Int a) {
    return {a.x * s, a.y * s};
}
// Truncates like operator/=: (-7, 7) / 2 is (-3, 3). s must not be zero, since integer division by
// zero is undefined.
constexpr Vector2Int operator/(Vector2Int a, int s) {
    return {a.x / s, a.y / s};
}
constexpr bool operator==(Vector2Int a, Vector2Int b) {
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vector2Int a, Vector2Int b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& os, Vector2Int v);

}  // namespace Engine

// Must agree with operator==: equal vectors have to hash alike, which holds because both use the
// exact x and y.
template <>
struct std::hash<Engine::Vector2Int> {
    size_t operator()(Engine::Vector2Int v) const noexcept {
        // x fills the upper 32 bits and y the lower 32, so (1, 2) and (2, 1) form different keys.
        // The unsigned cast keeps a negative y from sign-extending over the bits of x: (1, -1)
        // gives 0x1FFFFFFFF.
        return std::hash<long long>{}((static_cast<long long>(v.x) << 32) ^ static_cast<unsigned>(v.y));
    }
};
