#pragma once

#include "Engine/Core/Math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

// One query hit. The pointers are for use right away (this frame): keep a Handle to hold on to what was hit.
struct RaycastHit {
    Engine::Collider* Collider = nullptr;
    // Where the ray (or the swept shape) touched the collider, and the surface normal there.
    Vector3 Point;
    Vector3 Normal;
    // Along the query direction from its origin.
    float Distance = 0.0f;
    // The body the collider moves with, or null for a static collider.
    Engine::Rigidbody* Rigidbody = nullptr;
    // The body's transform when the collider has one, else the collider's own.
    Engine::Transform* Transform = nullptr;
};

}  // namespace Engine
