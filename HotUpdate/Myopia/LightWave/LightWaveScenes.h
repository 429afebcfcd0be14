#pragma once

#include <array>

// The light waves' scenes: flat, split-screen by hand, and split-screen in the headset course.
struct LightWaveScenes {
    static constexpr const char* kFlat = "LightWave";
    static constexpr const char* kVR = "LightWaveVR";
    static constexpr const char* kVRAuto = "LightWaveVRAuto";
    static constexpr std::array<const char*, 3> kAll{kFlat, kVR, kVRAuto};
};

void RegisterLightWaveScenes();
