/*
 * Builds a Bullet capsule from a radius, a whole height and an axis. Each setter stores its value
 * and reports the change through ShapeChanged.
 */
#include "Engine/Physics3D/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace Engine {

void CapsuleCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
    _direction = direction;
    ShapeChanged();
}

// With radius 0.5, height 2, axis Y and scale (1, 3, 2), across is 2, r is 1 and length is 6, so
// the cap centres lie 4 apart. A height below twice the radius clamps that to 0, a sphere. The
// floor on r keeps a zero radius or scale from giving an empty shape.
std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale) {
    const int axis = static_cast<int>(_direction);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != axis) across = std::max(across, scale[i]);
    }
    float r = std::max(std::fabs(_radius) * across, 1e-4f);
    float length = std::fabs(_height) * scale[axis];
    // The solver's height is the distance between the two cap centres.
    float between = std::max(length - 2.0f * r, 0.0f);
    switch (_direction) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(r, between);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(r, between);
        case Axis::Y:
        default:
            return std::make_unique<btCapsuleShape>(r, between);
    }
}

}  // namespace Engine
