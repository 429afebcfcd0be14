#pragma once

#include "Engine/Render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

// The blur-flip relaxation's settings; a new one has these values, the scene's sets those in use.
struct RelaxationConfig {
    // A strength of the blur the child can choose.
    struct Stall {
        std::string Name;
        // The blur size of the level.
        float Dim = 0.0f;
    };
    struct Skin {
        std::string Name;
        std::vector<std::shared_ptr<Engine::Sprite>> Sprites;
    };

    std::vector<Stall> Stalls;
    std::vector<Skin> Skins;
    float TrainTime = 120.0f;
    float BigIconTime = 2.0f;
    float SmarIconTime = 3.0f;
    // Seconds before each new picture.
    float GroupWaitTime = 2.0f;
};
