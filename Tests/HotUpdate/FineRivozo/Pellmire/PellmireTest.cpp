/*
 * Gives the Pellmire tests their fixture, with 2D physics switched on so that crashes and pick-ups
 * happen through real contacts. Objects are looked up at each call, because a restart or a return
 * home reloads the scene.
 */
#include "Tests/HotUpdate/FineRivozo/Pellmire/PellmireTest.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/FineRivozo/Pellmire/PellmireScenes.h"

namespace Lumora::Testing {

namespace {
// The middle of the screen: no button there while playing.
constexpr Engine::Vector2 kField{540.0f, 900.0f};
}  // namespace

PellmireTest::PellmireTest() : SceneTest({.Physics2D = true, .Register = RegisterPellmireScenes}) {}

Pellmire::VQZUIController& PellmireTest::Ui2() {
    Pellmire::VQZUIController* ui = Pellmire::VQZUIController::Instance.Get();
    EXPECT_NE(ui, nullptr);
    return *ui;
}

Pellmire::VQZSpikeSpawner& PellmireTest::Spawner() {
    auto* spawner = Engine::FindObjectOfType<Pellmire::VQZSpikeSpawner>();
    EXPECT_NE(spawner, nullptr);
    return *spawner;
}

// Unlike the other lookups this one expects nothing, since null is a valid answer after a crash.
Pellmire::VQZPlayerManager* PellmireTest::Player() {
    return Engine::FindObjectOfType<Pellmire::VQZPlayerManager>();
}

void PellmireTest::StartPlaying() {
    ASSERT_TRUE(Ui().Click("UICanvas/MenuPanel/Box/BtnStart"));
    ASSERT_TRUE(Pellmire::VQZUIController::playingMode);
}

void PellmireTest::TapField() {
    Ui().Tap(kField);
}

// The height is relative to the parent, and the path must exist because the result of the lookup
// is used unchecked.
float PellmireTest::YOf(const std::string& path) {
    return UiDriver::Find(path)->GetTransform()->LocalPosition().y;
}

}  // namespace Lumora::Testing
