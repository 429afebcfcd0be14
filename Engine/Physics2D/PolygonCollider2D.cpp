/*
 * Keeps the outlines as given and splits them into convex pieces only when shapes are asked for.
 * An edit marks the cached pieces stale and calls ShapeChanged; the next AppendShapes splits all
 * paths again, and later calls reuse the result until another edit. The cache holds pieces without
 * the offset, which is added to a copy of each on the way out.
 */
#include "Engine/Physics2D/PolygonCollider2D.h"

#include "Engine/Core/Log.h"
#include "Engine/Physics2D/PolygonDecomposer2D.h"

#include <algorithm>

namespace Engine {

PolygonCollider2D::PolygonCollider2D() : _paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}} {}

void PolygonCollider2D::SetPathCount(int count) {
    // One path must remain, because Points() reads _paths.front().
    _paths.resize(static_cast<size_t>(std::max(1, count)));
    _piecesDirty = true;
    ShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    // Static, so the returned reference stays valid after an out-of-range call.
    static const std::vector<Vector2> none;
    if (index < 0 || index >= PathCount()) return none;
    return _paths[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) {
        Log::Error("polygon collider path index " + std::to_string(index) + " is out of range on '" + Name() + "'");
        return;
    }
    // Setting path 3 of a one-path collider leaves paths 1 and 2 empty; they add no shapes.
    if (index >= PathCount()) _paths.resize(static_cast<size_t>(index) + 1);
    _paths[static_cast<size_t>(index)] = std::move(points);
    _piecesDirty = true;
    ShapeChanged();
}

int PolygonCollider2D::TotalPointCount() const {
    size_t n = 0;
    for (auto& p : _paths) n += p.size();
    return static_cast<int>(n);
}

void PolygonCollider2D::AppendShapes(std::vector<ColliderShape2D>& out) const {
    if (_piecesDirty) {
        _pieces.clear();
        for (size_t i = 0; i < _paths.size(); ++i) {
            if (!PolygonDecomposer2D::Decompose(_paths[i], _pieces)) {
                Log::Warning("path " + std::to_string(i) + " of the polygon collider on '" + Name() +
                             "' crosses itself; its convex hull is used");
            }
        }
        _piecesDirty = false;
    }
    const Vector2 o = Offset();
    for (ColliderShape2D s : _pieces) {
        for (int i = 0; i < s.Count; ++i) s.Points[i] += o;
        out.push_back(s);
    }
}

}  // namespace Engine
