/*
 * Keeps the camera at the distance from the skater that Start measured once. LateUpdate follows
 * only in the living state, and Shake starts a routine that writes the same position. The two do
 * not compete as long as the skater has left that state when the shaking begins.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CameraController.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PlayerController.h"

void H_S_CameraController::Start() {
    if (const H_S_PlayerController* skater = H_S_PlayerController::Instance.Get()) {
        offset = GetTransform()->Position() - skater->GetTransform()->Position();
    }
}

void H_S_CameraController::LateUpdate() {
    const H_S_PlayerController* skater = H_S_PlayerController::Instance.Get();
    if (!skater || skater->PlayerState() != H_S_PlayerState::Player_Living) return;
    const Engine::Vector3 at = GetTransform()->Position();
    const Engine::Vector3 s = skater->GetTransform()->Position();
    const Engine::Vector3 target{s.x + offset.x, at.y, s.z + offset.z};
    // The velocity is a field because the spring needs its speed from the previous frame.
    GetTransform()->SetPosition(
        Engine::Vector3::SmoothDamp(at, target, velocity, smoothTime, Engine::Time::DeltaTime()));
}

void H_S_CameraController::Shake() {
    StartCoroutine(CRSharking());
}

Engine::Routine H_S_CameraController::CRSharking() {
    co_await Engine::Seconds(0.15);
    // The resting place is read after the wait and every jolt is measured from it, so jolts do not
    // add up and the camera ends exactly where it was.
    const Engine::Vector3 p = GetTransform()->Position();
    float left = shakeDuration;
    while (left > 0.0f) {
        const Engine::Vector3 r = Engine::Random::InsideUnitSphere();
        GetTransform()->SetPosition(p + Engine::Vector3{r.x * shakeAmount, r.y * shakeAmount, 0.0f});
        // With the defaults, 0.5 used up at 1.5 a second gives about a third of a second of
        // shaking.
        left -= Engine::Time::DeltaTime() * decreaseFactor;
        co_await Engine::NextFrame();
    }
    GetTransform()->SetPosition(p);
}
