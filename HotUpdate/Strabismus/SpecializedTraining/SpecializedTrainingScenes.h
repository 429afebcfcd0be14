#pragma once

#include <array>

// The numbered-line training's scenes: flat, and the split-screen form a name with "VR" selects.
struct SpecializedTrainingScenes {
    static constexpr const char* kFlat = "SpecializedTraining";
    static constexpr const char* kSplitScreen = "SpecializedTrainingVR";
    static constexpr std::array<const char*, 2> kAll{kFlat, kSplitScreen};
};

void RegisterSpecializedTrainingScenes();
