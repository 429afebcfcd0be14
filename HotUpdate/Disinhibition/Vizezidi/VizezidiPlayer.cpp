/*
 * Reports the animal's trigger contacts to the manager when the other collider belongs to the
 * dragged piece.
 */
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiPlayer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics2D/Collider2D.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiGameManager.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiMove.h"

namespace {

void Touch(VizezidiGameManager* manager, const Engine::Collider2D& other) {
    const Engine::GameObject* go = other.GetGameObject();
    if (manager && go && go->GetComponent<VizezidiMove>()) manager->OnPiecesMeet();
}

}  // namespace

void VizezidiPlayer::OnTriggerEnter2D(Engine::Collider2D& other) {
    Touch(Instance.Get(), other);
}

// Needed besides the enter event: a piece dragged in enters while still held, which does not
// count, and its release brings no new enter.
void VizezidiPlayer::OnTriggerStay2D(Engine::Collider2D& other) {
    Touch(Instance.Get(), other);
}
