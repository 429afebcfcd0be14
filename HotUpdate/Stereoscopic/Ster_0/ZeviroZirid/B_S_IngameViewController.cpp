/*
 * Keeps the playing and game-over panels in step with the run's state. OnShow subscribes to the
 * director's static event and OnDisable unsubscribes, so changes made before OnShow are not seen.
 * Either panel may be absent and is then skipped.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameViewController.h"

#include "Engine/Core/GameObject.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_GameOverViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PlayingViewController.h"

B_S_PlayingViewController* B_S_IngameViewController::PlayingViewController() const {
    return playingViewControl.Get();
}

void B_S_IngameViewController::OnShow() {
    // An id of 0 means not subscribed; without this check a repeated OnShow would add a second
    // listener and lose the first one's id.
    if (_listener != 0) return;
    _listener = B_S_IngameManager::GameStateChanged().Add(
        [self = Engine::Handle<B_S_IngameViewController>(this)](B_S_IngameState state) {
            // The listener holds a handle and not a bare pointer, so a call after the view is gone
            // finds null and does nothing.
            if (B_S_IngameViewController* view = self.Get()) view->GameManager_GameStateChanged(state);
        });
}

void B_S_IngameViewController::OnDisable() {
    if (_listener != 0) B_S_IngameManager::GameStateChanged().Remove(_listener);
    _listener = 0;
}

void B_S_IngameViewController::GameManager_GameStateChanged(B_S_IngameState state) {
    B_S_PlayingViewController* playing = playingViewControl.Get();
    B_S_GameOverViewController* over = gameOverViewControl.Get();
    switch (state) {
        case B_S_IngameState::Ingame_Playing:
            if (playing) playing->GetGameObject()->SetActive(true), playing->OnShow();
            if (over) over->GetGameObject()->SetActive(false);
            break;
        case B_S_IngameState::Ingame_GameOver:
            if (over) over->GetGameObject()->SetActive(true), over->OnShow();
            if (playing) playing->GetGameObject()->SetActive(false);
            break;
        case B_S_IngameState::Ingame_Revive:
            if (playing) playing->GetGameObject()->SetActive(false);
            if (over) over->GetGameObject()->SetActive(false);
            break;
        case B_S_IngameState::Ingame_Pause:
            // A pause leaves both panels as they are.
            break;
    }
}
