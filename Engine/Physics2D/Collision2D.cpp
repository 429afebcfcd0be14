/*
 * Both lookups go through the other side's collider and give null when there is none.
 */
#include "Engine/Physics2D/Collision2D.h"

#include "Engine/Physics2D/Collider2D.h"

namespace Engine {

GameObject* Collision2D::GetGameObject() const {
    return Collider ? Collider->GetGameObject() : nullptr;
}
Transform* Collision2D::GetTransform() const {
    return Collider ? Collider->GetTransform() : nullptr;
}

}  // namespace Engine
