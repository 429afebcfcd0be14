#pragma once

#include "Engine/Core/Math/Vector3.h"
#include "Engine/Physics3D/ContactPoint.h"

#include <span>

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a solid contact callback hears about the other side. Valid for the duration of the callback only: the
// contact points live in the world's buffer, which the next step reuses.
struct Collision {
    // The other side.
    Engine::Collider* Collider = nullptr;
    Engine::Rigidbody* Rigidbody = nullptr;
    // The other collider's object (name, tag, layer).
    Engine::GameObject* GameObject = nullptr;
    // The other body's transform when it has one, else the other collider's.
    Engine::Transform* Transform = nullptr;
    // This side's collider.
    Engine::Collider* ThisCollider = nullptr;

    // The other side's velocity minus this side's, as they were before the step that reported the contact.
    Vector3 RelativeVelocity;
    // Total impulse the solver applied to this side in that step (zero on exit and for kinematic pairs).
    Vector3 Impulse;
    // Empty on exit.
    std::span<const ContactPoint> Contacts;

    int ContactCount() const { return static_cast<int>(Contacts.size()); }
    const ContactPoint& GetContact(int index) const { return Contacts[static_cast<size_t>(index)]; }
};

}  // namespace Engine
