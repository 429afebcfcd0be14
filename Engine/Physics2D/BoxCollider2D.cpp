/*
 * Turns a size and the inherited offset into one four-cornered polygon, and asks for a rebuild
 * only when the size differs.
 */
#include "Engine/Physics2D/BoxCollider2D.h"

#include <cmath>

namespace Engine {

void BoxCollider2D::SetSize(Vector2 size) {
    if (size.x == _size.x && size.y == _size.y) return;
    _size = size;
    ShapeChanged();
}

void BoxCollider2D::AppendShapes(std::vector<ColliderShape2D>& out) const {
    // A negative size gives the same box as a positive one, keeping the corners below in
    // counter-clockwise order.
    const float hx = std::fabs(_size.x) * 0.5f, hy = std::fabs(_size.y) * 0.5f;
    const Vector2 o = Offset();
    ColliderShape2D s;
    s.Type = ColliderShape2D::Kind::Polygon;
    s.Points[0] = {o.x - hx, o.y - hy};
    s.Points[1] = {o.x + hx, o.y - hy};
    s.Points[2] = {o.x + hx, o.y + hy};
    s.Points[3] = {o.x - hx, o.y + hy};
    s.Count = 4;
    out.push_back(s);
}

}  // namespace Engine
