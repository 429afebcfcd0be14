#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

// Clearance on a child of a spawned object: a door that overlaps it removes the object, so nothing is left inside a
// door. Its object is named with "Collider", which the craft ignores.
class OQVColliderManager : public Engine::Component {
public:
    Engine::Handle<Engine::Rigidbody> rb;

    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
};
