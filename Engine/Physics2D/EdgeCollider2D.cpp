/*
 * Keeps the points of an open line and turns each neighbouring pair into one edge shape.
 */
#include "Engine/Physics2D/EdgeCollider2D.h"

#include "Engine/Core/Log.h"

namespace Engine {

EdgeCollider2D::EdgeCollider2D() : _points{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    if (points.size() < 2) {
        Log::Error("an edge collider needs at least two points; '" + Name() + "' keeps its old ones");
        return;
    }
    _points = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::AppendShapes(std::vector<ColliderShape2D>& out) const {
    // Three points give two edges, 0 to 1 and 1 to 2, both shifted by the offset.
    const Vector2 o = Offset();
    for (size_t i = 1; i < _points.size(); ++i)
        out.push_back(ColliderShape2D::Edge(_points[i - 1] + o, _points[i] + o));
}

}  // namespace Engine
