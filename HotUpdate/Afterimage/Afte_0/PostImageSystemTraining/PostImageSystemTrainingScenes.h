#pragma once

#include <array>

// The timed picture show's scenes: flat, and the split-screen form a name with "VR" selects.
struct PostImageSystemTrainingScenes {
    static constexpr const char* kFlat = "PostImageSystemTraining";
    static constexpr const char* kSplitScreen = "PostImageSystemTrainingVR";
    static constexpr std::array<const char*, 2> kAll{kFlat, kSplitScreen};
};

void RegisterPostImageSystemTrainingScenes();
