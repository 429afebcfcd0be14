#pragma once

#include "Engine/Core/Math/Vector3.h"
#include "Engine/Physics3D/Collider.h"

namespace Engine {

// A box of Size around Center, both in the object's space.
class BoxCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) override;
    bool Reshape(btCollisionShape& shape, Vector3 scale) override;
    Vector3 ShapeCenter() const override { return _center; }

private:
    // The half extents and margin of the box for a scale.
    void Dimensions(Vector3 scale, Vector3& half, float& margin) const;

    Vector3 _center;
    Vector3 _size{1.0f, 1.0f, 1.0f};
};

}  // namespace Engine
