#pragma once

#include "Engine/Core/Math/Easing.h"
#include "Engine/Render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

// The accommodation training's settings; a new one has these values, the scene's sets those in use.
struct AdjustConfig {
    struct Skin {
        std::string Name;
        std::vector<std::shared_ptr<Engine::Sprite>> Sprites;
    };

    std::vector<Skin> Skins;
    float TrainTime = 120.0f;
    // Seconds of one growing or one shrinking step.
    float DoTime = 2.0f;
    float BigDoScale = 2.0f;
    // What the picture shrinks to and starts at.
    float SmarDoScale = 2.0f;
    Engine::Ease ChangeEaseOut = Engine::Ease::Linear;
    Engine::Ease ChangeEaseIn = Engine::Ease::Linear;
};
