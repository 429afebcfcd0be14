#pragma once

#include "Engine/Core/Math/Vector3.h"
#include "Engine/Physics3D/Collider.h"

namespace Engine {

// A sphere of Radius around Center. The radius scales with the largest axis of the lossy scale.
class SphereCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) override;
    Vector3 ShapeCenter() const override { return _center; }

private:
    Vector3 _center;
    float _radius = 0.5f;
};

}  // namespace Engine
