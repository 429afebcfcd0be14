/*
 * Provides grid-style vector arithmetic that stays in int until a length or a float vector is
 * asked for. The compound operators and Clamp change the vector in place, while the free operators
 * and static helpers take copies and return a new value. Components are not checked for overflow,
 * so callers keep results within int range. Exact equality and the hash at the end read the same
 * three components, which lets the type serve as a key.
 */
#pragma once

#include "Engine/Core/Math/Vector3.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <stdexcept>

namespace Engine {

// A 3D vector of ints. Aggregate; equality is exact. Hashable for unordered containers.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    // These can only be declared here, because the struct is still incomplete inside its own body;
    // the constexpr definitions follow it.
    static const Vector3Int zero;
    static const Vector3Int one;
    static const Vector3Int up;
    static const Vector3Int down;
    static const Vector3Int left;
    static const Vector3Int right;
    static const Vector3Int forward;
    static const Vector3Int back;

    // Throws std::out_of_range for an index outside 0..2.
    constexpr int operator[](int i) const {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        throw std::out_of_range("Vector3Int index");
    }
    // Returns a reference, so v[1] = 5 writes y.
    constexpr int& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        throw std::out_of_range("Vector3Int index");
    }

    // The sum is formed in int and must fit there: (30000, 30000, 0) gives 1,800,000,000, close to
    // the limit of 2,147,483,647. Magnitude starts from this value, so the same range applies to
    // it.
    constexpr int SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const;
    constexpr Vector3 ToVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    // Each component clamped into [min, max].
    constexpr void Clamp(Vector3Int min, Vector3Int max) {
        // The bounds are not compared with each other, so min must not exceed max on an axis. With
        // 2 and 5 as bounds, 7 becomes 5 and 1 becomes 2.
        x = x < min.x ? min.x : (x > max.x ? max.x : x);
        y = y < min.y ? min.y : (y > max.y ? max.y : y);
        z = z < min.z ? min.z : (z > max.z ? max.z : z);
    }

    constexpr Vector3Int& operator+=(Vector3Int o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3Int& operator-=(Vector3Int o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3Int& operator*=(int s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Integer division, truncating toward zero.
    constexpr Vector3Int& operator/=(int s) {
        // The divisor must not be zero. Dividing -7 by 2 gives -3, where flooring would give -4.
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3Int a, Vector3Int b);
    // Works per axis, so the result may equal neither input: (1, 5, 2) and (3, 4, 2) give (1, 4,
    // 2).
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static Vector3Int FloorToInt(Vector3 v);
    static Vector3Int CeilToInt(Vector3 v);
    // Half to even, like Mathf::RoundToInt.
    static Vector3Int RoundToInt(Vector3 v);
};

// Being inline, these can be defined in a header that several source files include and still be
// one object each.
inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3Int operator-(Vector3Int a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3Int operator+(Vector3Int a) {
    return a;
}
constexpr Vector3Int operator*(Vector3Int a, int s) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3Int operator*(int s, Vector3Int a) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3Int operator/(Vector3Int a, int s) {
    return {a.x / s, a.y / s, a.z / s};
}
constexpr bool operator==(Vector3Int a, Vector3Int b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(Vector3Int a, Vector3Int b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& os, Vector3Int v);

}  // namespace Engine

template <>
struct std::hash<Engine::Vector3Int> {
    size_t operator()(Engine::Vector3Int v) const noexcept {
        size_t h = std::hash<int>{}(v.x);
        // Multiplication binds tighter than XOR, so the running hash is scaled before the next
        // component is mixed in. That makes the order of components count, and unsigned overflow
        // simply wraps. A component added to operator== should be mixed in here too.
        h = h * 1000003u ^ std::hash<int>{}(v.y);
        return h * 1000003u ^ std::hash<int>{}(v.z);
    }
};
