/*
 * Visibility loss is the only trigger, so the play state and the position are judged at that
 * moment and not checked again afterwards.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_DestroyObject.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_PlayerController.h"

void Quorrel_DestroyObject::OnBecameInvisible() {
    const Quorrel_PlayerController* player = Quorrel_PlayerController::Current();
    if (player && player->isPlay && Quorrel_PlayerController::IsBehindPlayer(GetTransform())) {
        Engine::Destroy(GetGameObject());
    }
}
