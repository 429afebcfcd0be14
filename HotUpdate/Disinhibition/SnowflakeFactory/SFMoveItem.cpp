/*
 * Lets the player drag one snowflake and puts it back afterwards. Update polls the drag helper and
 * turns its events into OnMouseDown, OnMouseDrag and OnMouseUp. The manager's IsMouseInput is
 * shared by all snowflakes: a press sets it, and clearing it stops the movement even while the
 * pointer is still down.
 */
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFMoveItem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFGameManager.h"

void SFMoveItem::Start() {
    // Gives ReturnToStart a valid place before the first press.
    _cureentPos = GetTransform()->Position();
}

void SFMoveItem::Update() {
    const SFGameManager* manager = Manager.Get();
    // Asked anew each frame, so a pause or the end of the game also reaches a drag under way.
    // Without a manager no drag is accepted.
    switch (_drag.Poll(GetComponent<Engine::Collider2D>(), manager && manager->AcceptsDrags())) {
        case CourseColliderDrag::Event::Press:
            OnMouseDown();
            break;
        case CourseColliderDrag::Event::Drag:
            OnMouseDrag(_drag.World());
            break;
        case CourseColliderDrag::Event::Release:
            OnMouseUp();
            break;
        case CourseColliderDrag::Event::None:
            break;
    }
}

void SFMoveItem::OnMouseDown() {
    SFGameManager* manager = Manager.Get();
    if (!manager) return;
    manager->IsMouseInput = true;
    _cureentPos = GetTransform()->Position();
}

void SFMoveItem::OnMouseDrag(Engine::Vector3 world) {
    const SFGameManager* manager = Manager.Get();
    // OnEnterCenter and GameOver clear IsMouseInput, so a drag they cut short can't move the
    // snowflake any further.
    if (manager && manager->IsMouseInput && manager->AcceptsDrags()) GetTransform()->SetPosition(world);
}

void SFMoveItem::OnMouseUp() {
    ReturnToStart();
    if (SFGameManager* manager = Manager.Get()) manager->IsMouseInput = false;
}

void SFMoveItem::ReturnToStart() {
    // OnEnterCenter calls this in the middle of a drag, so the drag has to be ended here and not
    // only on release.
    _drag.End();
    GetTransform()->SetPosition(_cureentPos);
}
