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

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) {
    Vector3 half = Vector3::Scale(Abs(_size), scale) * 0.5f;
    half = Vector3::Max(half, {kMinHalfExtent, kMinHalfExtent, kMinHalfExtent});
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // The margin lies inside the box; thin boxes need a thinner one to keep their outer size.
    box->setMargin(std::min(kDefaultMargin, std::min({half.x, half.y, half.z}) * 0.5f));
    return box;
}

}  // namespace Engine
