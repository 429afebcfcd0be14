/*
 * Adds speed times the physics step to the object's local y; at -4 and a 0.02 s step it drops
 * 0.08. Without a live controller, playingMode alone decides.
 */
#include "HotUpdate/FineRivozo/Pellmire/VQZObstacleMover.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZUIController.h"

namespace Pellmire {

void VQZObstacleMover::FixedUpdate() {
    const VQZUIController* ui = VQZUIController::Instance.Get();
    if (!VQZUIController::playingMode || (ui && ui->IsPause)) return;
    Engine::Transform* t = GetTransform();
    currentPosition = t->LocalPosition();
    currentPosition.y += Engine::Time::FixedDeltaTime() * speed;
    t->SetLocalPosition(currentPosition);
}

}  // namespace Pellmire
