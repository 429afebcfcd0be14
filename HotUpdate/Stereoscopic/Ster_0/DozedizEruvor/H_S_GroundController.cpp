/*
 * Checks each frame whether this ground lies behind the skater, and deactivates its object when it
 * does.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_GroundController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PlayerController.h"

void H_S_GroundController::Update() {
    if (H_S_PlayerController::IsBehindLivingSkater(GetTransform()->Position().z, 25.0f)) {
        GetGameObject()->SetActive(false);
    }
}
