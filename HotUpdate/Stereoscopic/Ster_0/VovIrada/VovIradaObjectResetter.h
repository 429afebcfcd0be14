#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class GameObject;
}

// The trigger behind the camera that the chain passes through: the first collider of a piece that enters it hides
// that piece and brings one new piece in front; more colliders of the same piece change nothing.
class VovIradaObjectResetter : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> currentObject;

    void OnTriggerEnter(Engine::Collider& other) override;
};
