#include "HotUpdate/Disinhibition/SnowflakeFactory/SFMoveItem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Render/Camera.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFGameManager.h"

namespace {

bool PointerWorld(Engine::Vector3& world) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return false;
    const Engine::Vector2 p = Engine::Input::Primary().position;
    world = camera->ScreenToWorldPoint({p.x, p.y, 0.0f});
    world.z = 0.0f;
    return true;
}

}  // namespace

void SFMoveItem::Start() {
    _cureentPos = GetTransform()->Position();
}

// The pointer's press, drag and release on this snowflake's collider, read from the primary pointer.
void SFMoveItem::Update() {
    const Engine::PointerState& pointer = Engine::Input::Primary();
    const SFGameManager* manager = Manager.Get();
    if (pointer.down && !_pressed && manager && manager->AcceptsDrags()) {
        Engine::Vector3 world;
        const auto* collider = GetComponent<Engine::Collider2D>();
        if (PointerWorld(world) && collider && collider->OverlapPoint({world.x, world.y})) OnMouseDown();
    }
    if (!_pressed) return;
    if (pointer.held) OnMouseDrag();
    if (pointer.up || !pointer.held) OnMouseUp();
}

void SFMoveItem::OnMouseDown() {
    SFGameManager* manager = Manager.Get();
    if (!manager) return;
    _pressed = true;
    manager->IsMouseInput = true;
    _cureentPos = GetTransform()->Position();
}

void SFMoveItem::OnMouseDrag() {
    const SFGameManager* manager = Manager.Get();
    Engine::Vector3 world;
    if (manager && manager->IsMouseInput && manager->AcceptsDrags() && PointerWorld(world))
        GetTransform()->SetPosition(world);
}

void SFMoveItem::OnMouseUp() {
    _pressed = false;
    ReturnToStart();
    if (SFGameManager* manager = Manager.Get()) manager->IsMouseInput = false;
}

void SFMoveItem::ReturnToStart() {
    _pressed = false;
    GetTransform()->SetPosition(_cureentPos);
}
