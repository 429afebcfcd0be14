#pragma once

#include "Engine/Physics2D/Collider2D.h"

namespace Engine {

// An axis-aligned box in the object's space, centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);

protected:
    void AppendShapes(std::vector<ColliderShape2D>& out) const override;

private:
    Vector2 _size{1.0f, 1.0f};
};

}  // namespace Engine
