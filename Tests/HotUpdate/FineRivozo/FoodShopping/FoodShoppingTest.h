#pragma once

#include "Engine/Core/GameObject.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodGameManager.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodPlayerScript.h"
#include "Tests/Support/SceneTest.h"

#include <string>

namespace Lumora::Testing {

// The game's real scenes on a portrait phone screen with the event system and the 2D world, played through taps,
// held presses and frames. Objects a test needs at one exact place are copied from the scene's own templates.
class FoodShoppingTest : public SceneTest {
protected:
    FoodShoppingTest();

    static FoodGameManager& Game();
    static FoodPlayerScript& Catcher();
    static float CatcherX() { return Catcher().GetTransform()->Position().x; }
    // Falling objects in play (the templates excluded).
    static int Falling();

    // A copy of the template named `name` at (x, y), falling from the next physics step.
    static Engine::GameObject* Drop(const std::string& name, float x, float y);
    // The pointer held down at a world point, for `frames` frames, then released.
    void HoldAt(Engine::Vector2 world, int frames);
    bool Shows(const std::string& path) { return Ui().IsVisible(path); }
};

}  // namespace Lumora::Testing
