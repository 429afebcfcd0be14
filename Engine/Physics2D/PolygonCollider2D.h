#pragma once

#include "Engine/Physics2D/Collider2D.h"

#include <vector>

namespace Engine {

// One or more closed outlines (paths) in the object's space, plus the offset. Each path is filled on its own; it may
// be concave and have any number of corners (it is split into convex pieces). A path that crosses itself is
// replaced by its convex hull, with a warning. Starts as a unit square.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    // Path 0.
    const std::vector<Vector2>& Points() const { return _paths.front(); }
    void SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }

    int PathCount() const { return static_cast<int>(_paths.size()); }
    // Adding paths adds empty ones; removing drops the last ones.
    void SetPathCount(int count);
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);
    // Total corners over all paths.
    int TotalPointCount() const;

protected:
    void AppendShapes(std::vector<ColliderShape2D>& out) const override;

private:
    std::vector<std::vector<Vector2>> _paths;
    mutable std::vector<ColliderShape2D> _pieces;  // cache of the split paths
    mutable bool _piecesDirty = true;
};

}  // namespace Engine
