#pragma once

#include "Engine/Core/Math/Vector2.h"
#include "Engine/Physics2D/ContactPoint2D.h"

#include <span>

namespace Engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// What a solid contact callback receives, seen from the receiving side. The pointers and the contacts are valid
// during the callback only: keep Handle<T> of what is needed later.
struct Collision2D {
    Collider2D* Collider = nullptr;       // the other object's collider
    Rigidbody2D* Rigidbody = nullptr;     // its body (null for a static collider without one)
    Collider2D* OtherCollider = nullptr;  // this side's collider
    Rigidbody2D* OtherRigidbody = nullptr;
    // Velocity of the other body relative to this side's body; at enter, taken just before the solver acted.
    Vector2 RelativeVelocity;
    // Empty at exit.
    std::span<const ContactPoint2D> Contacts;

    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
    int ContactCount() const { return static_cast<int>(Contacts.size()); }
    const ContactPoint2D& GetContact(int index) const { return Contacts[static_cast<size_t>(index)]; }
};

}  // namespace Engine
