#pragma once

#include <array>

// The afterimage enhancement training's scenes: flat, and the split-screen form a name with "VR" selects.
struct AfterimageEnhancementScenes {
    static constexpr const char* kFlat = "AfterimageEnhancement";
    static constexpr const char* kSplitScreen = "AfterimageEnhancementVR";
    static constexpr std::array<const char*, 2> kAll{kFlat, kSplitScreen};
};

void RegisterAfterimageEnhancementScenes();
