#pragma once

#include "Engine/Core/Math/Vector2.h"
#include "Engine/Physics2D/ColliderShape2D.h"

#include <vector>

namespace Engine {

// Splits a simple polygon outline (either winding, convex or not) into convex pieces of at most
// ColliderShape2D::kMaxPoints corners, which is what the solver can hold.
class PolygonDecomposer2D {
public:
    // Appends the pieces. False when the outline crosses itself: its convex hull is appended instead.
    static bool Decompose(const std::vector<Vector2>& outline, std::vector<ColliderShape2D>& out);
    // Convex hull, counter-clockwise, without repeated or collinear points.
    static std::vector<Vector2> ConvexHull(std::vector<Vector2> points);
};

}  // namespace Engine
