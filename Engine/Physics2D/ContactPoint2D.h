#pragma once

#include "Engine/Core/Math/Vector2.h"

namespace Engine {

// One point of a solid contact, as seen by the side receiving the callback.
struct ContactPoint2D {
    Vector2 Point;
    // Points from the other collider towards this side's collider.
    Vector2 Normal;
    // Negative when the shapes overlap.
    float Separation = 0.0f;
    // Impulses the solver applied at the point in the last step.
    float NormalImpulse = 0.0f;
    float TangentImpulse = 0.0f;
};

}  // namespace Engine
