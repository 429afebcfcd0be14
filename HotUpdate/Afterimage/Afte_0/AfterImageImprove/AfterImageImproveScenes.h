#pragma once

#include <array>

// The afterimage improvement training's scenes: flat, and the split-screen form a name with "VR" selects.
struct AfterImageImproveScenes {
    static constexpr const char* kFlat = "AfterImageImprove";
    static constexpr const char* kSplitScreen = "AfterImageImproveVR";
    static constexpr std::array<const char*, 2> kAll{kFlat, kSplitScreen};
};

void RegisterAfterImageImproveScenes();
