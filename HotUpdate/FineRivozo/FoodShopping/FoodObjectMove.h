#pragma once

#include "Engine/Core/Component.h"

// One falling object of food shopping: down a fixed step per physics step until it has passed the catcher, where a
// food object costs a life (unless the game is over) and the object goes.
class FoodObjectMove : public Engine::Component {
public:
    static constexpr float kFallPerStep = 0.05f;
    static constexpr float kGoneY = -4.5f;

    void FixedUpdate() override;
};
