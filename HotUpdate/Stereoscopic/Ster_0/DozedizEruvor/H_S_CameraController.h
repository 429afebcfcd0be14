#pragma once

#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerRules.h"
#include "Scripts/Tools/ComponentSingleton.h"

// Follows the riding skater across and ahead at its starting offset (its own height kept) with a critically damped
// spring; shakes after a crash.
class H_S_CameraController : public ComponentSingleton<H_S_CameraController, Felmoor::DozedizEruvorRules::kSingleton> {
public:
    float smoothTime = 0.15f;
    float shakeDuration = 0.5f;
    float shakeAmount = 0.25f;
    float decreaseFactor = 1.5f;
    Engine::Vector3 offset;
    Engine::Vector3 velocity;

    void Start() override;
    void LateUpdate() override;
    void Shake();

private:
    Engine::Routine CRSharking();
};
