#pragma once

#include "Engine/Core/Math/Vector3.h"

#include <iosfwd>

namespace Engine {

// An axis-aligned box given by its center and extents (half its size). Note that the constructor takes the
// size: Bounds{center, size}. All tests include the faces.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr void SetSize(Vector3 size) { extents = size * 0.5f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows to include the point or box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Adds amount to the size along every axis (half of it on each side).
    void Expand(float amount);
    void Expand(Vector3 amount);

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    // The point itself when inside.
    Vector3 ClosestPoint(Vector3 point) const;
    // Squared distance to the box; 0 inside.
    float SqrDistance(Vector3 point) const;
    // Distance along the normalized direction to where the ray enters the box; 0 when origin is inside.
    // False when the ray misses, points away or direction is zero.
    bool IntersectRay(Vector3 origin, Vector3 direction, float& distance) const;
};

// Approximate, through Vector3 equality.
constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
constexpr bool operator!=(const Bounds& a, const Bounds& b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace Engine
