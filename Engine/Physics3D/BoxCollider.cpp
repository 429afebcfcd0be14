#include "Engine/Physics3D/BoxCollider.h"

#include "Engine/Physics3D/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

namespace Engine {

using namespace BulletMath;

namespace {
constexpr float kMinHalfExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
}  // namespace

void BoxCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    _size = size;
    ShapeChanged();
}

void BoxCollider::Dimensions(Vector3 scale, Vector3& half, float& margin) const {
    half = Vector3::Scale(Abs(_size), scale) * 0.5f;
    half = Vector3::Max(half, {kMinHalfExtent, kMinHalfExtent, kMinHalfExtent});
    // The margin lies inside the box; thin boxes need a thinner one to keep their outer size.
    margin = std::min(kDefaultMargin, std::min({half.x, half.y, half.z}) * 0.5f);
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) {
    Vector3 half;
    float margin = 0.0f;
    Dimensions(scale, half, margin);
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    box->setMargin(margin);
    return box;
}

bool BoxCollider::Reshape(btCollisionShape& shape, Vector3 scale) {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    auto& box = static_cast<btBoxShape&>(shape);
    Vector3 half;
    float margin = 0.0f;
    Dimensions(scale, half, margin);
    // What the constructor and setMargin leave: the inner dimensions are the outer ones less the margin.
    box.setMargin(margin);
    box.setImplicitShapeDimensions(ToBt(half) - btVector3(margin, margin, margin));
    return true;
}

}  // namespace Engine
