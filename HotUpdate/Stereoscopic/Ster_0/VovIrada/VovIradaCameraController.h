#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math/Vector3.h"

// Follows the living flyer after every frame's updates: slides to its x and keeps the distance along z it had when
// the scene started, critically damped, and looks at it with the flyer's up, so the view banks with it.
class VovIradaCameraController : public Engine::Component {
public:
    float smoothTime = 0.2f;
    Engine::Vector3 velocity{0.0f, 0.0f, 0.0f};
    float originalZDistance = 0.0f;

    void Start() override;
    void LateUpdate() override;
};
