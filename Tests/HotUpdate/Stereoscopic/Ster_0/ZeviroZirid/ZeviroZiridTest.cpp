/*
 * Gives the snake runner's tests their stage and their access to the live game. The managers are
 * looked up through their Instance at each call, so a test that enters the scene again gets the
 * current one. The run helpers build on these lookups: they wait for the snake's own speed, or
 * place a pooled block relative to its head.
 */
#include "Tests/HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridTest.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BlockController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridScenes.h"

namespace Lumora::Testing {

// Register dereferences the current runtime, so it may run only once that exists. It installs
// rendering there and then registers the scenes.
ZeviroZiridTest::ZeviroZiridTest()
    : SceneTest({.Physics3D = true, .Register = [] {
                     Engine::RenderSystem::Install(*Engine::Runtime::Current());
                     RegisterZeviroZiridScenes();
                 }}) {}

// The four accessors need a scene that holds their manager. They use EXPECT because a gtest ASSERT
// can stand only in a function that returns void.
B_S_ServicesManager& ZeviroZiridTest::Hub() {
    B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get();
    EXPECT_NE(hub, nullptr);
    return *hub;
}

B_S_IngameManager& ZeviroZiridTest::Director() {
    B_S_IngameManager* game = B_S_IngameManager::Instance.Get();
    EXPECT_NE(game, nullptr);
    return *game;
}

B_S_PlayerController& ZeviroZiridTest::Snake() {
    B_S_PlayerController* snake = B_S_PlayerController::Instance.Get();
    EXPECT_NE(snake, nullptr);
    return *snake;
}

B_S_PoolManager& ZeviroZiridTest::Pool() {
    B_S_PoolManager* pool = B_S_PoolManager::Instance.Get();
    EXPECT_NE(pool, nullptr);
    return *pool;
}

std::string ZeviroZiridTest::TextOf(const std::string& path) {
    const Engine::GameObject* go = Engine::GameObject::Find(path);
    const Engine::Text* text = go ? go->GetComponent<Engine::Text>() : nullptr;
    // A missing object or text gives a marker with the path, so a failed comparison prints where
    // it looked.
    return text ? text->GetText() : "<no text at " + path + ">";
}

void ZeviroZiridTest::EnterRunAtSpeed() {
    Enter(ZeviroZiridScenes::kIngame);
    // Waits at most 200 frames. A failed ASSERT leaves this helper alone; the calling test goes
    // on.
    ASSERT_TRUE(Rt().RunUntil([] { return Snake().currentMovingSpeed >= Snake().minMovingSpeed; }, 200));
}

void ZeviroZiridTest::BlockAhead(int number, float ahead) {
    B_S_BlockController* block = Pool().GetBlockControl(Director().listBlockConfig);
    ASSERT_NE(block, nullptr);
    const Engine::Vector3 head = Snake().GetTransform()->Position();
    // The track runs along z: keeping head.x puts the block in the snake's line, and `ahead` is
    // the gap between their positions.
    block->GetTransform()->SetPositionAndRotation({head.x, 1.1f, head.z + ahead}, Engine::Quaternion::identity);
    block->GetGameObject()->SetActive(true);
    block->InitValues(number);
}

bool ZeviroZiridTest::ArriveAt(const std::string& scene) {
    if (!Rt().RunUntil([this, &scene] { return Rt().ActiveSceneName() == scene; }, 300)) return false;
    // The scene's start steps.
    Step();
    return true;
}

}  // namespace Lumora::Testing
