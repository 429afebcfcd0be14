/*
 * Scales the turn by frame time, so the speed holds at any frame rate; world space keeps the axis
 * upright for a tilted object.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CameraRotator.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

void H_S_CameraRotator::Update() {
    GetTransform()->Rotate(Engine::Vector3{0.0f, 1.0f, 0.0f}, -10.0f * Engine::Time::DeltaTime(), Engine::Space::World);
}
