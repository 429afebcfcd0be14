#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_DestroyObject.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_PlayerController.h"

void Quorrel_DestroyObject::OnBecameInvisible() {
    if (Quorrel_PlayerController::IsBehindPlayer(GetTransform())) Engine::Destroy(GetGameObject());
}
