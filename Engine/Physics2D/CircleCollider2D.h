#pragma once

#include "Engine/Physics2D/Collider2D.h"

namespace Engine {

// A circle around the offset; under a non-uniform scale the radius follows the larger axis.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void AppendShapes(std::vector<ColliderShape2D>& out) const override;

private:
    float _radius = 0.5f;
};

}  // namespace Engine
