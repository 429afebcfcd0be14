/*
 * Turns taps into wall flips and contacts into a crash or bonus points. Solid collisions end the
 * run and trigger overlaps collect items, both told apart by a word in the object's name. Score,
 * sounds and panels belong to the UI controller, so without a live one taps and contacts do
 * nothing.
 */
#include "HotUpdate/FineRivozo/Pellmire/VQZPlayerManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Collision2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeInput.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZCameraShake.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZUIController.h"

#include <string>

namespace Pellmire {
namespace {

bool Holds(const Engine::GameObject* go, const char* word) {
    return go && go->Name().find(word) != std::string::npos;
}

}  // namespace

void VQZPlayerManager::Start() {
    const ArcadeMode mode = VQZUIController::Modes().PickActive();
    auto* renderer = GetComponent<Engine::SpriteRenderer>();
    if (renderer && mode.Coloured) renderer->SetColor(VQZUIController::DrawPaint(mode));
}

void VQZPlayerManager::Update() {
    VQZUIController* ui = VQZUIController::Instance.Get();
    if (!VQZUIController::playingMode || !ui || !ArcadeInput::TapBegan() || IsButton() || ui->IsPause) return;
    ui->PlayOneShot(ui->Click);
    Engine::Transform* t = GetTransform();
    _scale = t->LocalScale();
    // Negating both the x scale and the world x mirrors the player about x = 0, so the two walls
    // must stand equally far from the centre: from 1.5 it lands at -1.5, facing the other way.
    _scale.x = -_scale.x;
    t->SetLocalScale(_scale);
    _position = t->Position();
    _position.x = -_position.x;
    t->SetPosition(_position);
}

bool VQZPlayerManager::IsButton() {
    return ArcadeInput::IsButton();
}

void VQZPlayerManager::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    const Engine::GameObject* other = collision.Collider ? collision.Collider->GetGameObject() : nullptr;
    VQZUIController* ui = VQZUIController::Instance.Get();
    if (!Holds(other, "Spike") || !ui) return;
    ui->PlayOneShot(ui->Crash);
    if (Engine::GameObject* effect = crashEffect.Get()) {
        effect->GetTransform()->SetPosition(GetTransform()->Position());
        effect->SetActive(true);
    }
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        if (auto* shake = camera->GetComponent<VQZCameraShake>()) shake->ShakeCamera(kShakeSeconds);
    }
    ui->GameOver();
    // The player goes last, since its position is still needed to place the crash effect above.
    Engine::Destroy(GetGameObject());
}

void VQZPlayerManager::OnTriggerEnter2D(Engine::Collider2D& other) {
    Engine::GameObject* item = other.GetGameObject();
    VQZUIController* ui = VQZUIController::Instance.Get();
    if (!item || !ui) return;
    int points = 0;
    if (Holds(item, "Star")) {
        points = kStarPoints;
    } else if (Holds(item, "Diamond")) {
        points = kDiamondPoints;
    } else {
        return;
    }
    // Hiding the item keeps it from being collected twice; the spawner activates it again when it
    // next places it.
    item->SetActive(false);
    ui->AddBonus(points);
}

}  // namespace Pellmire
