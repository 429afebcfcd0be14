/*
 * Copies each view template once and then switches between the copies. Make returns an empty
 * handle for an unset template, and OnShowView treats that like a type without a view. The private
 * handles filled in OnCreated are what OnShowView chooses from, so views can be shown only after
 * creation.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ViewManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_BaseViewController.h"

H_S_ViewManager::View H_S_ViewManager::Make(const View& original) {
    const H_S_BaseViewController* source = original.Get();
    if (!source) return {};
    H_S_BaseViewController* view = Engine::Instantiate(*source);
    view->GetTransform()->SetPositionAndRotation(Engine::Vector3::zero, Engine::Quaternion::identity);
    // Parenting without keeping the world pose turns the zero pose set above into the local one,
    // wherever the manager stands.
    view->GetTransform()->SetParent(GetTransform(), false);
    view->GetGameObject()->SetName(source->GetGameObject()->Name());
    view->OnClose();
    return View(view);
}

void H_S_ViewManager::OnCreated() {
    if (GetTransform()->ChildCount() != 1) return;
    _home = Make(homeViewControllerTemplate);
    _loading = Make(loadingViewControllerTemplate);
    _ingame = Make(ingameViewControllerTemplate);
    _endGame = Make(endGameViewControllerTemplate);
    _character = Make(characterViewControllerTemplate);
}

void H_S_ViewManager::OnShowView(H_S_ViewType viewType) {
    // Asking for the view already current closes it and then shows it again.
    if (H_S_BaseViewController* current = _current.Get()) current->OnClose();
    View chosen;
    switch (viewType) {
        case H_S_ViewType::HOME_VIEW:
            chosen = _home;
            break;
        case H_S_ViewType::LOADING_VIEW:
            chosen = _loading;
            break;
        case H_S_ViewType::INGAME_VIEW:
            chosen = _ingame;
            break;
        case H_S_ViewType::ENDGAME_VIEW:
            chosen = _endGame;
            break;
        case H_S_ViewType::CHARACTER_VIEW:
            chosen = _character;
            break;
        case H_S_ViewType::REVIVE_VIEW:
            break;
    }
    H_S_BaseViewController* view = chosen.Get();
    if (!view) return;
    // The object is activated before OnShow, so the view's own code starts on an active object.
    view->GetGameObject()->SetActive(true);
    view->OnShow();
    _current = chosen;
}
