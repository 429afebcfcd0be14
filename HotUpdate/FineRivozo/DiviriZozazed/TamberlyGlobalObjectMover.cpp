/*
 * Each unpaused frame lowers the object's z by the frame time times the controller's shared speed
 * times its own factor, and destroys the object once z falls under its threshold.
 */
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyGlobalObjectMover.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyGameController.h"

namespace Tamberly {

void TamberlyGlobalObjectMover::Update() {
    if (TamberlyGameController::isPaused) return;
    Engine::Transform* t = GetTransform();
    Engine::Vector3 p = t->Position();
    p.z -= Engine::Time::DeltaTime() * TamberlyGameController::moveSpeed * speed;
    t->SetPosition(p);
    if (p.z < destroyThreshold) Engine::Destroy(GetGameObject());
}

}  // namespace Tamberly
