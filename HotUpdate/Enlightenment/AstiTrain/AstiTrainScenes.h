#pragma once

#include <array>

// The astigmatism axis training, flat and in the split-screen headset form.
struct AstiTrainScenes {
    static constexpr const char* kFlat = "AstiTrain";
    static constexpr const char* kVR = "AstiTrainVR";
    static constexpr std::array<const char*, 2> kAll{kFlat, kVR};
};

// Registers the builder under each name, at the path of the name's row in the scene table.
void RegisterAstiTrainScenes();
