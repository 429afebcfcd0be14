#pragma once

#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Tools/ComponentSingleton.h"

// The run's camera: it keeps its distance behind the head, following it forward (never back) and sideways with
// critically damped smoothing.
class B_S_CameraController : public ComponentSingleton<B_S_CameraController> {
public:
    float smoothTime = 0.1f;
    Engine::Vector3 velocity;
    float originalZDistance = 0.0f;

    void Start() override;
    void FollowPlayer();
    void ResetOriginalPosition(float time);

private:
    Engine::Routine CRReset(float time);
};
