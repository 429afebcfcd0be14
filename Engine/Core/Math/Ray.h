/*
 * Rays in 3D and 2D whose two-argument constructors scale the direction to unit length, so the
 * number given to GetPoint is a true distance from the origin.
 */
#pragma once

#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"

namespace Engine {

// A half-line: origin plus a unit direction (normalised on construction).
struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // A d shorter than about 1e-5 normalises to zero, and GetPoint then stays at the origin.
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Ray2D {
    Vector2 origin;
    Vector2 direction{1.0f, 0.0f};

    Ray2D() = default;
    Ray2D(Vector2 o, Vector2 d) : origin(o), direction(d.Normalized()) {}
    Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
