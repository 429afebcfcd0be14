#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"

namespace Engine {
class GameObject;
class Text;
class Toggle;
}  // namespace Engine

namespace Corvath {

// The game panel's score and the game-over panel's texts, and the handlers of the settings, pause and game-over
// buttons. Lives on the game panel object.
class BallEvasionGameUI : public Engine::Component {
public:
    Engine::Handle<Engine::Text> currentScoreText;
    Engine::Handle<Engine::GameObject> overPanel;
    Engine::Handle<Engine::Text> overScoreText;
    Engine::Handle<Engine::Text> overBestText;

    // Follows the score while a run is shown and the game-over panel is hidden.
    void Update() override;

    // The run's score on the game-over panel and the best beside it ("历史最佳: 120"); the best is written back
    // even when it did not change.
    void InitOverUI();
    // Sets the volume only; the setting is not remembered.
    void OnClickMusicToggle(Engine::Toggle* toggle);
    void OnClickSetting();
    void OnClickToContinue();
    // A fresh corridor with the ball at the origin, waiting for the start button.
    void OnClickRestart();
    // Reloads the scene, which opens on its start panel.
    void OnClickToHome();

private:
    ArcadeBestScore _best =
        ArcadeBestScore::SceneHighScore({.Label = ArcadeBestScore::kBestLabelSpaced, .WriteBackUnchanged = true});
};

}  // namespace Corvath
