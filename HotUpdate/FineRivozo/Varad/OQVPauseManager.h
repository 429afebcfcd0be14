#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/FineRivozo/Varad/OQVPage.h"

namespace Engine {
class GameObject;
class Toggle;
}  // namespace Engine

namespace Ostrovane {

// Pause and the keys of the game scene: P going down or Escape coming up toggles pause, R restarts. Pausing stops
// everything that moves through OQVGameController::isStopGame; the time scale is left alone.
class OQVPauseManager : public Engine::Component {
public:
    static inline bool isPaused = false;

    // Scene data; the pause panel may be absent.
    Engine::Handle<Engine::GameObject> pausePlane;
    Page currentPage = Page::PLAY;

    void Awake() override;
    void Update() override;

    void PauseGame();
    void UnPauseGame();
    void ClickOnPauseButton() { PauseGame(); }
    void ClickOnResumeButton() { UnPauseGame(); }
    void ClickOnMenuButton();
    void ClickOnRestartButton();
    // Volume 1 when the toggle is on, 0 when off; nothing is stored.
    void ToogleMusic(Engine::Toggle* toggle);

private:
    void ShowPanel(bool shown);
};

}  // namespace Ostrovane
