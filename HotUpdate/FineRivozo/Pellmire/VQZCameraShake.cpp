/*
 * Jitters a transform around a remembered position for a set time and then puts it back.
 * ShakeCamera notes the position and raises the flag that lets Update work.
 */
#include "HotUpdate/FineRivozo/Pellmire/VQZCameraShake.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

namespace Pellmire {

void VQZCameraShake::Awake() {
    // A transform assigned beforehand is kept; otherwise the component shakes its own.
    if (!camTransform.Alive()) camTransform = Engine::Handle<Engine::Transform>(GetTransform());
}

void VQZCameraShake::ShakeCamera(float duration) {
    if (Engine::Transform* t = camTransform.Get()) originalPos = t->LocalPosition();
    shakeDuration = duration;
    cameraShakeFlag = true;
}

void VQZCameraShake::Update() {
    Engine::Transform* t = camTransform.Get();
    if (!cameraShakeFlag || !t) return;
    if (shakeDuration > 0.0f) {
        t->SetLocalPosition(originalPos + Engine::Random::InsideUnitSphere() * shakeAmount);
        // With a decreaseFactor of 2, a duration of 1 lasts half a second.
        shakeDuration -= Engine::Time::DeltaTime() * decreaseFactor;
    } else {
        shakeDuration = 0.0f;
        cameraShakeFlag = false;
        t->SetLocalPosition(originalPos);
    }
}

}  // namespace Pellmire
