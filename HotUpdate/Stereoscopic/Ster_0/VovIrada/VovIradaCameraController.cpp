/*
 * Trails the flyer with a damped camera. Start must run first, because it measures the z gap that
 * LateUpdate then uses, while velocity carries the damping state from one frame to the next.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCameraController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPlayerController.h"

#include <cmath>

void VovIradaCameraController::Start() {
    if (const VovIradaPlayerController* flyer = VovIradaPlayerController::Instance.Get()) {
        originalZDistance =
            std::abs(std::abs(GetTransform()->Position().z) - std::abs(flyer->GetTransform()->Position().z));
    }
}

void VovIradaCameraController::LateUpdate() {
    const VovIradaPlayerController* flyer = VovIradaPlayerController::Instance.Get();
    if (!flyer || flyer->PlayerState() != VovIradaPlayerState::Living) return;
    const Engine::Transform* target = flyer->GetTransform();
    Engine::Transform* t = GetTransform();
    const Engine::Vector3 at = t->Position();
    const Engine::Vector3 flyerAt = target->Position();
    // y stays the camera's own. With a measured distance of 10 and the flyer now 13 away along z,
    // the goal lies 3 further along +z.
    const Engine::Vector3 goal{flyerAt.x, at.y, at.z + std::abs(originalZDistance - std::abs(flyerAt.z - at.z))};
    t->SetPosition(Engine::Vector3::SmoothDamp(at, goal, velocity, smoothTime, Engine::Time::DeltaTime()));
    t->LookAt(flyerAt, target->Up());
}
