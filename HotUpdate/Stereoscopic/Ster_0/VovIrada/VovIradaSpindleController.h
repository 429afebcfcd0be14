#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

namespace Engine {
class Transform;
}

// A spindle whose `rotater` spins about the track's axis, either way, without end.
class VovIradaSpindleController : public Engine::Component {
public:
    Engine::Handle<Engine::Transform> rotater;

    void OnCloned(const Engine::CloneMap& map) override;
    void Rotate(float speed);

private:
    Engine::Routine Rotating(float speed);
};
