#pragma once

#include "Engine/Core/GameObject.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaGameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaUIManager.h"
#include "Tests/Support/SceneTest.h"

#include <string>
#include <vector>

namespace TarnwickGames {
class VovIradaCoinManager;
class VovIradaScoreManager;
}  // namespace TarnwickGames

namespace Lumora::Testing {

// The sky hover game's real scene on a portrait phone screen with the 3D world, played through its buttons, held
// halves of the screen and frames.
class VovIradaTest : public SceneTest {
protected:
    static constexpr const char* kStart = "MainCanvas/PanelMain/Box/";
    static constexpr double kTick = VovIradaGameManager::kScoreTickSeconds;

    VovIradaTest();

    static VovIradaGameManager& Game();
    static VovIradaPlayerController& Flyer();
    static VovIradaUIManager& Panels();
    static TarnwickGames::VovIradaScoreManager& Score();
    static TarnwickGames::VovIradaCoinManager& Coins();
    static VovIradaGameState State() { return Game().GameState(); }

    // The scene entered, then the play button.
    void EnterAndPlay();
    // Play until the start-up blink is over, then keep the flyer's collider off: nothing can end the run.
    void PlayUntouchable();
    bool Shows(const std::string& path) { return Ui().IsVisible(path); }
    // A solid "Finish" box of the given size at a world point.
    static Engine::GameObject* Obstacle(Engine::Vector3 at, Engine::Vector3 size = {4.0f, 4.0f, 4.0f});
    // Every path copy the pools hold, active or not.
    static std::vector<Engine::GameObject*> PooledPieces();
};

}  // namespace Lumora::Testing
