#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZGameController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZPlayer.h"
#include "Tests/Support/SceneTest.h"

#include <string>

namespace Lumora::Testing {

// The coin arena's real scene on a portrait phone screen with the 3D world, played through its buttons, taps and
// frames. Spawns land where the engine's random source says; tests that need a place or a draw script it.
class BrimsettTest : public SceneTest {
protected:
    BrimsettTest();

    static BrimsettGame::BQZGameController& Game();
    static BrimsettGame::BQZPlayer* Player() { return Game().Player(); }
    // The scene entered, its start delay over, and the start button.
    void EnterAndStart();
    // Live copies of the template named `name` (its copies are "<name>(Clone)").
    static int Count(const std::string& name);
    bool Shows(const std::string& path) { return Ui().IsVisible(path); }
};

}  // namespace Lumora::Testing
