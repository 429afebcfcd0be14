#pragma once

#include "Engine/Core/GameObject.h"
#include "HotUpdate/FineRivozo/ZuvuzAvivar/RorozaRarudGameManager.h"
#include "HotUpdate/FineRivozo/ZuvuzAvivar/RorozaRarudPlayerControl.h"
#include "Tests/Support/SceneTest.h"

#include <string>

namespace Engine {
class Rigidbody2D;
}

namespace Lumora::Testing {

// The game's real scenes on a portrait phone screen with the event system and the 2D world, played through taps and
// frames. Stars and lethal objects a test needs are put where the flyer is.
class ZuvuzAvivarTest : public SceneTest {
protected:
    ZuvuzAvivarTest();

    static RorozaRarudGameManager& Game();
    static RorozaRarudPlayerControl& Flyer();
    static Engine::Rigidbody2D& Body();
    static std::string Active();
    // Copies of the obstacle templates in play.
    static int ObstaclesInPlay();

    // An object with a trigger box, named and tagged so, over the flyer: met at the next physics step.
    static Engine::GameObject* PutOnFlyer(const std::string& name, const std::string& tag = "Untagged");
    // The flyer held where it is: no gravity, no speed (so a test's seconds do not end on the ground).
    static void Hover();
    bool Shows(const std::string& path) { return Ui().IsVisible(path); }
};

}  // namespace Lumora::Testing
