/*
 * Reaches the body and transform through the hit's collider, and gives null when the cast hit
 * nothing.
 */
#include "Engine/Physics2D/RaycastHit2D.h"

#include "Engine/Physics2D/Collider2D.h"

namespace Engine {

Rigidbody2D* RaycastHit2D::GetRigidbody() const {
    return Collider ? Collider->AttachedRigidbody() : nullptr;
}
Transform* RaycastHit2D::GetTransform() const {
    return Collider ? Collider->GetTransform() : nullptr;
}

}  // namespace Engine
