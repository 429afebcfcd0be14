/*
 * Turns pointer events on the piece's collider into the manager's press flags and the piece's
 * position.
 */
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiMove.h"

#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiGameManager.h"

void VizezidiMove::Update() {
    VizezidiGameManager* manager = Instance.Get();
    if (!manager) return;
    switch (_drag.Poll(manager->BoxCollider.Get(), manager->AcceptsDrags())) {
        case CourseColliderDrag::Event::Press:
            manager->IsMouseInput = true;
            // Arms one match, so a piece left lying on the animal scores again only after a new
            // press.
            manager->IsCollision = true;
            break;
        case CourseColliderDrag::Event::Drag:
            if (manager->IsMouseInput && manager->AcceptsDrags()) GetTransform()->SetPosition(_drag.World());
            break;
        case CourseColliderDrag::Event::Release:
            manager->IsMouseInput = false;
            break;
        case CourseColliderDrag::Event::None:
            break;
    }
}
