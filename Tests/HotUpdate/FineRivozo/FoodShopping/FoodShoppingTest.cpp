/*
 * Gives the food game's tests a running scene and shorthands to reach into it. The constructor
 * turns on 2D physics and registers the scenes. Once a test has entered one, the manager and the
 * catcher are looked up afresh on each call, so the lookups still work after a reload, and the
 * helpers add copied objects or inject touches and step the frames.
 */
#include "Tests/HotUpdate/FineRivozo/FoodShopping/FoodShoppingTest.h"

#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodObjectMove.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodShoppingScenes.h"

namespace Lumora::Testing {

FoodShoppingTest::FoodShoppingTest() : SceneTest({.Physics2D = true, .Register = RegisterFoodShoppingScenes}) {}

FoodGameManager& FoodShoppingTest::Game() {
    FoodGameManager* game = FoodGameManager::Instance.Get();
    EXPECT_NE(game, nullptr);
    return *game;
}

FoodPlayerScript& FoodShoppingTest::Catcher() {
    FoodPlayerScript* catcher = Engine::FindObjectOfType<FoodPlayerScript>();
    EXPECT_NE(catcher, nullptr);
    return *catcher;
}

int FoodShoppingTest::Falling() {
    return static_cast<int>(Engine::FindObjectsOfType<FoodObjectMove>().size());
}

Engine::GameObject* FoodShoppingTest::Drop(const std::string& name, float x, float y) {
    for (const auto& t : Game().objects) {
        if (!t.Get() || t.Get()->Name() != name) continue;
        Engine::GameObject* go = Engine::Instantiate(*t.Get());
        // Placed before activation, so a copy of an inactive template starts at the wanted spot.
        go->GetTransform()->SetPosition({x, y, 0.0f});
        go->SetActive(true);
        return go;
    }
    ADD_FAILURE() << "no template " << name;
    return nullptr;
}

void FoodShoppingTest::HoldAt(Engine::Vector2 world, int frames) {
    const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.0f});
    Rt().GetInput().InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Began, {s.x, s.y});
    for (int i = 0; i < frames; ++i) Step();
    // The release gets a step of its own: a hold of 5 frames runs 6 steps.
    Rt().GetInput().InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Ended, {s.x, s.y});
    Step();
}

}  // namespace Lumora::Testing
