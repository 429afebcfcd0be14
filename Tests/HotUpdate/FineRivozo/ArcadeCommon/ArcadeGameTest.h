#pragma once

#include <memory>

#include "Engine/Physics2D/PhysicsSystem2D.h"
#include "Engine/Render/Screen.h"
#include "Tests/HotUpdate/FineRivozo/ArcadeCommon/ProbeInPlaceGame.h"
#include "Tests/HotUpdate/FineRivozo/ArcadeCommon/ProbeStartFlagGame.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/UiDriver.h"

namespace Lumora::Testing {

// A 1280x720 screen, the event system, a 2D world and the probe games' scenes registered.
class ArcadeGameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(1280, 720);
        _ui = std::make_unique<UiDriver>(Rt());
        Engine::PhysicsSystem2D::Install(Rt());
        ProbeInPlaceGame::RegisterScenes();
        ProbeStartFlagGame::RegisterScenes();
    }
    void TearDown() override {
        Engine::PhysicsSystem2D::Uninstall(Rt());
        _ui.reset();
        EngineTest::TearDown();
    }

    UiDriver& Ui() { return *_ui; }

    // Loads the scene and runs its first frame (start steps).
    void Enter(const char* scene) {
        ASSERT_TRUE(Rt().LoadSceneNow(scene));
        Step();
    }

private:
    std::unique_ptr<UiDriver> _ui;
};

}  // namespace Lumora::Testing
