#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <string>

namespace Engine {
class Text;
}

// The basket along the bottom: while the game is in play and the pointer is held, it moves towards the pointer's x
// at moveSpeed, never past it and never out of its parent's width, at the height it had when the scene started.
class OHBasket : public Engine::Component {
public:
    float moveSpeed = 500.0f;
    Engine::Handle<Engine::Text> wordLabelText;
    float targetX = 0.0f;
    float fixedY = 0.0f;
    bool isMoving = false;

    void Start() override;
    void Update() override;
    void SetLabel(const std::string& name);
};
