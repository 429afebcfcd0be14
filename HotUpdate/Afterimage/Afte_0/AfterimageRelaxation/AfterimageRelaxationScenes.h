#pragma once

#include <array>

// The afterimage relaxation videos' scenes: flat, and the split-screen form a name with "VR" selects.
struct AfterimageRelaxationScenes {
    static constexpr const char* kFlat = "AfterimageRelaxation";
    static constexpr const char* kSplitScreen = "AfterimageRelaxationVR";
    static constexpr std::array<const char*, 2> kAll{kFlat, kSplitScreen};
};

void RegisterAfterimageRelaxationScenes();
