#pragma once

#include <array>

// The sharpness training's scenes: flat, and the split-screen form a name with "VR" selects.
struct SharpnessTrainingScenes {
    static constexpr const char* kFlat = "SharpnessTraining";
    static constexpr const char* kSplitScreen = "SharpnessTrainingVR";
    static constexpr std::array<const char*, 2> kAll{kFlat, kSplitScreen};
};

void RegisterSharpnessTrainingScenes();
