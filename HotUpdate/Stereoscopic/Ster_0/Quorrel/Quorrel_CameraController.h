#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"

namespace Engine {
class Transform;
}

// The follow camera: it keeps its start distance to the followed object while playing, and shakes on a death.
class Quorrel_CameraController : public Engine::Component {
public:
    Engine::Handle<Engine::Transform> playerTransform;
    Engine::Vector3 originalDistance;
    float shakeDuration = 0.1f;
    float shakeAmount = 0.2f;
    float decreaseFactor = 0.3f;
    Engine::Vector3 originalPos;
    float currentShakeDuration = 0.0f;

    void Start() override;
    void LateUpdate() override;
    void ShakeCamera();

private:
    Engine::Routine Shake();
};
