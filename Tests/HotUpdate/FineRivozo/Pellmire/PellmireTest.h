#pragma once

#include "Engine/Core/GameObject.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZPlayerManager.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZSpikeSpawner.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZUIController.h"
#include "Tests/Support/SceneTest.h"

#include <string>

namespace Lumora::Testing {

// The game's real scenes on a portrait phone screen with the event system and the 2D world, played through taps and
// frames.
class PellmireTest : public SceneTest {
protected:
    PellmireTest();

    static Pellmire::VQZUIController& Ui2();
    static Pellmire::VQZSpikeSpawner& Spawner();
    // Null once the player has crashed.
    static Pellmire::VQZPlayerManager* Player();
    static Engine::GameObject* Find(const std::string& path) { return UiDriver::Find(path); }

    void StartPlaying();
    // A tap on the shaft, away from every button.
    void TapField();
    bool Shows(const std::string& path) { return Ui().IsVisible(path); }
    static float YOf(const std::string& path);
};

}  // namespace Lumora::Testing
