#pragma once

#include "Engine/Core/Math/Vector3.h"

namespace Engine {

class Collider;

// One point of a contact, seen from the side that receives the callback.
struct ContactPoint {
    Vector3 Point;
    // Points from the other collider towards this one.
    Vector3 Normal;
    // Distance between the surfaces along the normal; negative while they overlap.
    float Separation = 0.0f;
    Engine::Collider* ThisCollider = nullptr;
    Engine::Collider* OtherCollider = nullptr;
};

}  // namespace Engine
