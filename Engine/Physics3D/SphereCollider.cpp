/*
 * Keeps a sphere's centre and radius, calls ShapeChanged after either is set, and builds the
 * Bullet shape from the scaled radius.
 */
#include "Engine/Physics3D/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace Engine {

void SphereCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale) {
    float r = std::fabs(_radius) * std::max({scale.x, scale.y, scale.z});
    // The floor of 1e-4 keeps a zero radius or scale from producing a zero-sized Bullet sphere.
    return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
}

}  // namespace Engine
