#pragma once

#include "Engine/Core/Math/Vector3.h"
#include "Engine/Physics3D/Collider.h"

namespace Engine {

// A capsule around Center along one axis of the object: Height is the whole length, caps included (a height below
// twice the radius gives a sphere). The radius scales with the larger of the two other axes' scale.
class CapsuleCollider : public Collider {
public:
    enum class Axis : uint8_t { X = 0, Y = 1, Z = 2 };

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    Axis Direction() const { return _direction; }
    void SetDirection(Axis direction);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) override;
    Vector3 ShapeCenter() const override { return _center; }

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    Axis _direction = Axis::Y;
};

}  // namespace Engine
