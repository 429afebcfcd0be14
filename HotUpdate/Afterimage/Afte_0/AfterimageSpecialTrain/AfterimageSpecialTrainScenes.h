#pragma once

#include <array>

// The afterimage sequence memory training's scene.
struct AfterimageSpecialTrainScenes {
    static constexpr const char* kTrain = "AfterimageSpecialTrain";
    static constexpr std::array<const char*, 1> kAll{kTrain};
};

void RegisterAfterimageSpecialTrainScenes();
