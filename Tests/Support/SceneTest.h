#pragma once

#include "Tests/Support/EngineTest.h"
#include "Tests/Support/UiDriver.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class IAssetSource;
}

namespace Lumora::Testing {

// What a scene test stands on: the screen the scenes are laid out for, the event system with its UI driver, the 2D
// and 3D worlds the scenes need, the scene group registered, scenes entered by name, and the sounds they played.
// Suites say what differs through the stage they pass up.
class SceneTest : public EngineTest {
public:
    struct Stage {
        // A phone held upright unless told otherwise.
        int Width = 1080;
        int Height = 1920;
        bool Physics2D = false;
        bool Physics3D = false;
        // The scene group's registration (e.g. RegisterBricksBreakerScenes), after the screen and the worlds.
        std::function<void()> Register;
    };

protected:
    SceneTest() = default;
    explicit SceneTest(Stage stage) : _stage(std::move(stage)) {}

    void SetUp() override;
    void TearDown() override;

    UiDriver& Ui() { return *_ui; }
    const UiDriver& Ui() const { return *_ui; }
    // Loads the scene by name (with `assets` as its package, else none) and runs its first frame.
    void Enter(const std::string& scene, std::shared_ptr<const Engine::IAssetSource> assets = nullptr);
    // How often a clip of that name has been played (the Null audio backend records every play).
    static size_t Heard(const std::string& clip);

private:
    Stage _stage;
    std::unique_ptr<UiDriver> _ui;
};

}  // namespace Lumora::Testing
