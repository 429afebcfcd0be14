#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ViewType.h"
#include "Scripts/Tools/ComponentSingleton.h"

class H_S_BaseViewController;

// The highway game's view switcher. When it is created with exactly one child it makes its five views from their
// templates (home, loading, in-game, end, character), as children keeping their local placement, each closed; with
// any other number of children it makes none. One view is current at a time. The newest manager is Instance.
class H_S_ViewManager : public ComponentSingleton<H_S_ViewManager> {
public:
    using View = Engine::Handle<H_S_BaseViewController>;

    View homeViewControllerTemplate, loadingViewControllerTemplate, ingameViewControllerTemplate,
        endGameViewControllerTemplate, characterViewControllerTemplate;

    H_S_BaseViewController* HomeViewController() const { return _home.Get(); }
    H_S_BaseViewController* LoadingViewController() const { return _loading.Get(); }
    H_S_BaseViewController* IngameViewController() const { return _ingame.Get(); }
    H_S_BaseViewController* EndGameViewController() const { return _endGame.Get(); }
    H_S_BaseViewController* CharacterViewController() const { return _character.Get(); }
    H_S_BaseViewController* CurrentViewController() const { return _current.Get(); }

    void OnCreated() override;
    // Closes the current view, then shows the view of `viewType`; a type without a view (REVIVE_VIEW) shows
    // nothing and the closed view stays current.
    void OnShowView(H_S_ViewType viewType);

private:
    View Make(const View& original);

    View _home, _loading, _ingame, _endGame, _character, _current;
};
