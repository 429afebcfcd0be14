#pragma once

#include <array>

// The broaden-horizons scenes: flat, split-screen by hand, and split-screen in the headset course.
struct BroadenHorizonsScenes {
    static constexpr const char* kFlat = "BroadenHorizons";
    static constexpr const char* kVR = "BroadenHorizonsVR";
    static constexpr const char* kVRAuto = "BroadenHorizonsVRAuto";
    static constexpr std::array<const char*, 3> kAll{kFlat, kVR, kVRAuto};
};

void RegisterBroadenHorizonsScenes();
