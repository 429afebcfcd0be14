/*
 * Moves the catcher towards a held pointer and turns trigger contacts into points or the end of
 * the game. Both paths first ask the manager whether the round still runs, and the results go back
 * to it.
 */
#include "HotUpdate/FineRivozo/FoodShopping/FoodPlayerScript.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Physics2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeInput.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePaint.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodGameManager.h"

#include <string>

void FoodPlayerScript::Start() {
    // The mode comes from the shared table, not from the manager object, so the order of the two
    // Start calls does not matter.
    ArcadePaint::PaintSpritePair(GetComponent<Engine::SpriteRenderer>(), FoodGameManager::Modes().PickActive());
}

void FoodPlayerScript::Update() {
    const FoodGameManager* manager = FoodGameManager::Instance.Get();
    const Engine::PointerState& pointer = Engine::Input::Primary();
    if (!manager || !pointer.held || manager->IsOver || manager->isPause || IsButton()) return;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    const Engine::Vector3 world = camera->ScreenToWorldPoint({pointer.position.x, pointer.position.y, 0.0f});
    // The query also finds the catcher's own box, so a press right on the catcher leaves it where
    // it is.
    if (Engine::Physics2D::OverlapPoint({world.x, world.y})) return;
    Move(world.x);
}

bool FoodPlayerScript::IsButton() {
    return ArcadeInput::IsButton();
}

// Within one step of the pointer the catcher rests, which keeps it from jittering. From x 0 with
// the pointer at 0.25 it goes to 0.1, then 0.2, and stops.
void FoodPlayerScript::Move(float posX) {
    float x = GetTransform()->Position().x;
    if (posX < x - kStep) {
        x -= kStep;
    } else if (posX > x + kStep) {
        x += kStep;
    }
    GetTransform()->SetPosition({x, kY, 0.0f});
}

void FoodPlayerScript::OnTriggerEnter2D(Engine::Collider2D& other) {
    FoodGameManager* manager = FoodGameManager::Instance.Get();
    Engine::GameObject* go = other.GetGameObject();
    if (!manager || !go || manager->IsOver) return;
    if (go->CompareTag(FoodGameManager::kFoodTag)) {
        // "Cake5" gives 5 points and "Apple" 1.
        const bool five = go->Name().find('5') != std::string::npos;
        manager->SetScore(FoodGameManager::score + (five ? 5 : 1));
        if (Engine::AudioSource* sound = CatchSound.Get()) sound->Play();
        Engine::Destroy(go);
    } else if (go->CompareTag(FoodGameManager::kForbiddenTag)) {
        manager->GameOver();
        Engine::Destroy(go);
    }
}
