/*
 * Holds the camera at the offset measured in Start, moving it in LateUpdate after the frame's
 * updates, and jitters it around a fixed point on request.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CameraController.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_GameManager.h"

void Quorrel_CameraController::Start() {
    if (const Engine::Transform* followed = playerTransform.Get()) {
        originalDistance = GetTransform()->Position() - followed->Position();
    }
}

void Quorrel_CameraController::LateUpdate() {
    const Quorrel_GameManager* game = Quorrel_GameManager::Instance.Get();
    const Engine::Transform* followed = playerTransform.Get();
    // Outside Playing the position is left alone; during play this line's follow would overwrite
    // the offsets set by Shake.
    if (!game || !followed || game->GameState() != Quorrel_GameState::Playing) return;
    GetTransform()->SetPosition(followed->Position() + originalDistance);
}

void Quorrel_CameraController::ShakeCamera() {
    StartCoroutine(Shake());
}

Engine::Routine Quorrel_CameraController::Shake() {
    originalPos = GetTransform()->Position();
    currentShakeDuration = shakeDuration;
    while (currentShakeDuration > 0.0f) {
        GetTransform()->SetPosition(originalPos + Engine::Random::InsideUnitSphere() * shakeAmount);
        // The factor stretches the shake: 0.1 falling at 0.3 per second lasts about 0.33 seconds.
        currentShakeDuration -= Engine::Time::DeltaTime() * decreaseFactor;
        co_await Engine::NextFrame();
    }
    GetTransform()->SetPosition(originalPos);
}
