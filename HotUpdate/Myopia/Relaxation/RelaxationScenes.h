#pragma once

#include <array>

// The blur-flip relaxation's scenes: flat, split-screen by hand, and split-screen in the headset course.
struct RelaxationScenes {
    static constexpr const char* kFlat = "Relaxation";
    static constexpr const char* kVR = "RelaxationVR";
    static constexpr const char* kVRAuto = "RelaxationVRAuto";
    static constexpr std::array<const char*, 3> kAll{kFlat, kVR, kVRAuto};
};

void RegisterRelaxationScenes();
