#pragma once

#include "Engine/Physics2D/Collider2D.h"

#include <vector>

namespace Engine {

// An open line through its points (in the object's space, plus the offset), solid from both sides. It has no area,
// so it adds no mass and never holds a point.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();

    const std::vector<Vector2>& Points() const { return _points; }
    // At least two points; segments shorter than the solver's tolerance are left out.
    void SetPoints(std::vector<Vector2> points);
    int PointCount() const { return static_cast<int>(_points.size()); }
    int EdgeCount() const { return _points.size() < 2 ? 0 : static_cast<int>(_points.size()) - 1; }

protected:
    void AppendShapes(std::vector<ColliderShape2D>& out) const override;

private:
    std::vector<Vector2> _points;
};

}  // namespace Engine
