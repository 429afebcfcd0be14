#pragma once

#include "Engine/Core/Math/Vector2.h"

#include <cstdint>

namespace Engine {

// One convex piece of a collider in the collider's own space (offset applied, object scale not yet): what a
// collider hands the world to turn into simulated shapes.
struct ColliderShape2D {
    static constexpr int kMaxPoints = 8;
    enum class Kind : uint8_t { Polygon, Circle, Edge };

    Kind Type = Kind::Polygon;
    Vector2 Points[kMaxPoints];  // polygon: convex outline; circle: centre; edge: both ends
    int Count = 0;
    float Radius = 0.0f;

    static ColliderShape2D Circle(Vector2 centre, float radius) {
        ColliderShape2D s;
        s.Type = Kind::Circle;
        s.Points[0] = centre;
        s.Count = 1;
        s.Radius = radius;
        return s;
    }
    static ColliderShape2D Edge(Vector2 a, Vector2 b) {
        ColliderShape2D s;
        s.Type = Kind::Edge;
        s.Points[0] = a;
        s.Points[1] = b;
        s.Count = 2;
        return s;
    }
};

}  // namespace Engine
