#pragma once

#include "Engine/Core/GameObject.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_GameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_PlayerBallController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_UIManager.h"
#include "Tests/Support/SceneTest.h"

#include <string>
#include <vector>

namespace Lumora::Testing {

// The curved-path game's real scene on a portrait phone screen with the 3D world, played through its buttons,
// swipes and frames. Tests that need one exact draw script the engine's random source.
class QuorrelTest : public SceneTest {
protected:
    QuorrelTest();

    static Quorrel_GameManager& Game();
    static Quorrel_PlayerController& Track();
    static Quorrel_UIManager& Panels();
    static Quorrel_GameState State() { return Game().GameState(); }
    // The player's ball once play has started (null before).
    static Quorrel_PlayerBallController* Ball();

    // The scene entered, then the start button.
    void EnterAndStart();
    // Frames until the ball has landed and may be steered (at most a few seconds).
    bool WaitForSteering();
    bool Shows(const std::string& path) { return Ui().IsVisible(path); }

    // The pieces of the track ordered by z, nearest first.
    static std::vector<Engine::GameObject*> PiecesByZ();
    // Active colour balls of the pool.
    static std::vector<Engine::GameObject*> LiveBalls();
};

}  // namespace Lumora::Testing
