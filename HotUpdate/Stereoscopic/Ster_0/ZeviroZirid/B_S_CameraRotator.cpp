/*
 * Lowers the object's yaw every frame, scaled by frame time so the speed does not depend on frame
 * rate.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CameraRotator.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

void B_S_CameraRotator::Update() {
    Engine::Vector3 e = GetTransform()->EulerAngles();
    e.y -= 10.0f * Engine::Time::DeltaTime();
    GetTransform()->SetEulerAngles(e);
}
