#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Pellmire {

// Shakes the camera it sits on for a while, then puts it back. Runs on through the pause.
class VQZCameraShake : public Engine::Component {
public:
    Engine::Handle<Engine::Transform> camTransform;
    float shakeDuration = 0.0f;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1.0f;
    Engine::Vector3 originalPos;
    bool cameraShakeFlag = false;

    void Awake() override;
    void Update() override;

    void ShakeCamera(float duration);
};

}  // namespace Pellmire
