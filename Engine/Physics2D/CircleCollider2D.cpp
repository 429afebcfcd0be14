/*
 * Supplies a single circle at the inherited offset; a negative radius is stored as given but
 * simulated by its absolute value.
 */
#include "Engine/Physics2D/CircleCollider2D.h"

#include <cmath>

namespace Engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == _radius) return;
    _radius = radius;
    ShapeChanged();
}

void CircleCollider2D::AppendShapes(std::vector<ColliderShape2D>& out) const {
    out.push_back(ColliderShape2D::Circle(Offset(), std::fabs(_radius)));
}

}  // namespace Engine
