/*
 * Moves the camera after the head. Start records the distance along z that FollowPlayer later
 * holds, and velocity carries the smoothing state from one FollowPlayer call to the next.
 * ResetOriginalPosition separately brings x back to 0.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CameraController.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PlayerController.h"

#include <algorithm>
#include <cmath>

void B_S_CameraController::Start() {
    if (const B_S_PlayerController* snake = B_S_PlayerController::Instance.Get()) {
        // A camera at z -10 with the head at z 0 gives a distance of 10.
        originalZDistance =
            std::abs(std::abs(GetTransform()->Position().z) - std::abs(snake->GetTransform()->Position().z));
    }
}

void B_S_CameraController::FollowPlayer() {
    const B_S_PlayerController* snake = B_S_PlayerController::Instance.Get();
    if (!snake) return;
    const Engine::Vector3 head = snake->GetTransform()->Position();
    const Engine::Vector3 at = GetTransform()->Position();
    // With the head at z 15, the camera at 3 and a distance of 10, d is 2 and the target z is 5.
    // At 0 or less the whole step is skipped, sideways movement included.
    const float d = head.z - at.z - originalZDistance;
    if (d <= 0.0f) return;
    const Engine::Vector3 target{head.x, at.y, at.z + d};
    GetTransform()->SetPosition(
        Engine::Vector3::SmoothDamp(at, target, velocity, smoothTime, Engine::Time::DeltaTime()));
}

void B_S_CameraController::ResetOriginalPosition(float time) {
    StartCoroutine(CRReset(time));
}

Engine::Routine B_S_CameraController::CRReset(float time) {
    const Engine::Vector3 start = GetTransform()->Position();
    float elapsed = 0.0f;
    while (elapsed < time) {
        co_await Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
        const float w = std::min(elapsed / time, 1.0f);
        // The position is read afresh each frame and only x replaced, so changes made to y and z
        // meanwhile are kept.
        Engine::Vector3 p = GetTransform()->Position();
        p.x = start.x * (1.0f - w);
        GetTransform()->SetPosition(p);
    }
}
