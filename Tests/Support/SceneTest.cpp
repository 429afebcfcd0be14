/*
 * Adds the screen, UI driver, physics worlds and scene registration described by the stage to the
 * engine fixture. The base SetUp runs first because it creates the runtime these attach to, and
 * the base TearDown runs last because it destroys it.
 */
#include "Tests/Support/SceneTest.h"

#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics2D/PhysicsSystem2D.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"
#include "Engine/Render/Screen.h"

#include <utility>

namespace Lumora::Testing {

void SceneTest::SetUp() {
    EngineTest::SetUp();
    Engine::Screen::SetSize(_stage.Width, _stage.Height);
    _ui = std::make_unique<UiDriver>(Rt());
    if (_stage.Physics2D) Engine::PhysicsSystem2D::Install(Rt());
    if (_stage.Physics3D) Engine::PhysicsSystem3D::Install(Rt());
    if (_stage.Register) _stage.Register();
}

void SceneTest::TearDown() {
    // Worlds go before the runtime, so the last objects leave them without callbacks.
    if (_stage.Physics3D) Engine::PhysicsSystem3D::Uninstall(Rt());
    if (_stage.Physics2D) Engine::PhysicsSystem2D::Uninstall(Rt());
    _ui.reset();
    // Drops the registered scenes so that the next test starts with its own group only.
    Engine::SceneRegistry::Clear();
    EngineTest::TearDown();
}

void SceneTest::Enter(const std::string& scene, std::shared_ptr<const Engine::IAssetSource> assets) {
    // A failed load returns here, so no frame is run; the calling test itself goes on.
    ASSERT_TRUE(Rt().LoadSceneNow(scene, Engine::LoadSceneMode::Single, std::move(assets))) << scene;
    Step();
}

size_t SceneTest::Heard(const std::string& clip) {
    return Engine::NullAudioBackend::Default().PlayCount(clip);
}

}  // namespace Lumora::Testing
