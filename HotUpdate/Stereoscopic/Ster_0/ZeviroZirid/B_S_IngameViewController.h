#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameState.h"

class B_S_PlayingViewController;
class B_S_GameOverViewController;

// The in-game view: listens to the director's state while it is shown and switches the playing and game-over panels.
class B_S_IngameViewController : public Engine::Component {
public:
    Engine::Handle<B_S_PlayingViewController> playingViewControl;
    Engine::Handle<B_S_GameOverViewController> gameOverViewControl;

    B_S_PlayingViewController* PlayingViewController() const;

    void OnShow();
    void OnDisable() override;
    void GameManager_GameStateChanged(B_S_IngameState state);

private:
    int _listener = 0;
};
