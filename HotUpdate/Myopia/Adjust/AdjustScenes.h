#pragma once

#include <array>

// The accommodation training's scenes: flat, split-screen by hand, and split-screen in the headset course.
struct AdjustScenes {
    static constexpr const char* kFlat = "Adjust";
    static constexpr const char* kVR = "AdjustVR";
    static constexpr const char* kVRAuto = "AdjustVRAuto";
    static constexpr std::array<const char*, 3> kAll{kFlat, kVR, kVRAuto};
};

void RegisterAdjustScenes();
