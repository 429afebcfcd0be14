/*
 * Shows or hides the picture that marks a heart as lost; passing true shows it, and a missing
 * picture is ignored.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_HeartItemController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

void H_S_HeartItemController::OnCloned(const Engine::CloneMap& map) {
    disabledImageTrans = map.Remap(disabledImageTrans);
}

void H_S_HeartItemController::OnUpdateStatus(bool isDisable) {
    if (Engine::Transform* picture = disabledImageTrans.Get()) picture->GetGameObject()->SetActive(isDisable);
}
