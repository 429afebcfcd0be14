#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Color.h"
#include "HotUpdate/FineRivozo/Varad/OQVGameController.h"
#include "HotUpdate/FineRivozo/Varad/OQVHelperController.h"
#include "HotUpdate/FineRivozo/Varad/OQVPlayerManager.h"
#include "Tests/Support/SceneTest.h"

#include <string>
#include <vector>

namespace Lumora::Testing {

// A painted part shows red or the mode's second colour, exactly.
bool IsRedOr(Engine::Color c, Engine::Color second);

// The corridor flight's real scenes on a portrait phone screen with the event system and the 3D world. Spawning
// and the life-up drops can be switched off, so a test meets only the objects it puts in the craft's way.
class VaradTest : public SceneTest {
protected:
    VaradTest();

    static Ostrovane::OQVGameController& Game();
    static Ostrovane::OQVPlayerManager& Craft();
    // The life-up drops, on the controller's object (found so also while switched off).
    static Ostrovane::OQVHelperController& Helper();
    static std::string Active();
    // No doors, top layers, lasers or life-ups come by themselves.
    static void Quiet();

    // An object with a trigger box, named so, where the craft is: met at the next physics step.
    static Engine::GameObject* PutOnCraft(const std::string& name);
    // Copies of a template in play (travelling objects named "<name>(Clone)").
    static std::vector<Engine::GameObject*> Copies(const std::string& name);
    static Engine::Color ColourOf(const Engine::GameObject* go);
    static float Alpha();
    bool Shows(const std::string& path) { return Ui().IsVisible(path); }
};

}  // namespace Lumora::Testing
