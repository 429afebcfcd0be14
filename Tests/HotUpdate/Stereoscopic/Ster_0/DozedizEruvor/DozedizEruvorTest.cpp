/*
 * Shared ground for the tests that run the game's real scenes. The constructor registers those
 * scenes together with an in-game builder that lets `BeforeRun` edit the fresh scene, so a test
 * sets that hook first, then enters the run, and then reaches the managers through their
 * singletons. Other helpers wait for a scene, read a label, or put a vehicle or the skater at a
 * chosen place.
 */
#include "Tests/HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorTest.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorSceneBuilder.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_VehicleController.h"

namespace Lumora::Testing {

DozedizEruvorTest::DozedizEruvorTest()
    : SceneTest({.Physics3D = true, .Register = [] {
                     Engine::RenderSystem::Install(*Engine::Runtime::Current());
                     RegisterDozedizEruvorScenes();
                     // The builder reads `BeforeRun` when the scene is built and not when it is
                     // registered, so a test may set the hook at any time before it enters.
                     Engine::SceneRegistry::Register(
                         DozedizEruvorScenes::kIngame, "Scenes/Tests/H_S_Ingame.scene", [](Engine::Scene& scene) {
                             DozedizEruvorSceneBuilder::Build(scene);
                             if (BeforeRun) BeforeRun(*Engine::FindObjectOfType<H_S_IngameManager>(true));
                         });
                 }}) {}

void DozedizEruvorTest::TearDown() {
    // The hook is static and outlives the test object; left set, it would change the in-game scene
    // of the next test as well.
    BeforeRun = nullptr;
    SceneTest::TearDown();
}

H_S_ServicesManager& DozedizEruvorTest::Hub() {
    H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get();
    EXPECT_NE(hub, nullptr);
    return *hub;
}

H_S_IngameManager& DozedizEruvorTest::Game() {
    H_S_IngameManager* game = H_S_IngameManager::Instance.Get();
    EXPECT_NE(game, nullptr);
    return *game;
}

H_S_PlayerController& DozedizEruvorTest::Skater() {
    H_S_PlayerController* skater = H_S_PlayerController::Instance.Get();
    EXPECT_NE(skater, nullptr);
    return *skater;
}

H_S_PoolManager& DozedizEruvorTest::Pool() {
    H_S_PoolManager* pool = H_S_PoolManager::Instance.Get();
    EXPECT_NE(pool, nullptr);
    return *pool;
}

H_S_ViewManager& DozedizEruvorTest::Views() {
    H_S_ViewManager* views = H_S_ViewManager::Instance.Get();
    EXPECT_NE(views, nullptr);
    return *views;
}

std::string DozedizEruvorTest::TextOf(const std::string& path) {
    const Engine::GameObject* go = Engine::GameObject::Find(path);
    const Engine::Text* text = go ? go->GetComponent<Engine::Text>() : nullptr;
    // A missing object or component gives a text that names the path, so a failed comparison tells
    // what was not found.
    return text ? text->GetText() : "<no text at " + path + ">";
}

void DozedizEruvorTest::EveryRow(const std::function<void(H_S_LevelConfiguration&)>& row) {
    // `row` is captured by copy because the hook runs later, when the scene is built, and the
    // caller's function may be gone by then.
    BeforeRun = [row](H_S_IngameManager& game) {
        for (H_S_LevelConfiguration& r : game.listLevelConfiguration) row(r);
    };
}

void DozedizEruvorTest::EnterRun() {
    Enter(DozedizEruvorScenes::kIngame);
    ASSERT_TRUE(Rt().RunUntil([] { return Skater().PlayerState() == H_S_PlayerState::Player_Living; }, 60));
}

bool DozedizEruvorTest::ArriveAt(const std::string& scene) {
    if (!Rt().RunUntil([this, &scene] { return Rt().ActiveSceneName() == scene; }, 300)) return false;
    Step();
    return true;
}

H_S_VehicleController* DozedizEruvorTest::VehicleAt(Engine::Vector3 at, float speed) {
    H_S_VehicleController* vehicle = Pool().GetVehicleController();
    EXPECT_NE(vehicle, nullptr);
    // Place and heading come before activation and setup, so both of those steps already see the
    // final transform.
    vehicle->GetTransform()->SetPositionAndRotation(at, Engine::Quaternion::LookRotation({0.0f, 0.0f, -1.0f}));
    vehicle->GetGameObject()->SetActive(true);
    vehicle->OnSetup(speed);
    return vehicle;
}

void DozedizEruvorTest::HoldSkater(Engine::Vector3 at) {
    Skater().SetEnabled(false);
    Skater().GetTransform()->SetPositionAndRotation(at, Engine::Quaternion::identity);
}

}  // namespace Lumora::Testing
