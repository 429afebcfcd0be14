#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

// A pyramid spinning about the vertical, either way, without end.
class VovIradaPyramidController : public Engine::Component {
public:
    void Rotate(float speed);

private:
    Engine::Routine Rotating(float speed);
};
