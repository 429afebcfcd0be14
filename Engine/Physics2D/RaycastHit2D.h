#pragma once

#include "Engine/Core/Math/Vector2.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// One hit of a ray or shape cast; false when nothing was hit. The collider pointer is valid until the next change
// to the world (keep a Handle<Collider2D> to hold it longer).
struct RaycastHit2D {
    Collider2D* Collider = nullptr;
    // Where the hit lies on the collider's surface, and the surface normal there.
    Vector2 Point;
    Vector2 Normal;
    // Along the cast direction; 0 for a cast that starts inside the collider.
    float Distance = 0.0f;
    // Distance over the cast's length.
    float Fraction = 0.0f;
    // Where the cast shape's centre was at the hit (the hit point for rays).
    Vector2 Centroid;

    explicit operator bool() const { return Collider != nullptr; }
    Rigidbody2D* GetRigidbody() const;
    Transform* GetTransform() const;
};

}  // namespace Engine
