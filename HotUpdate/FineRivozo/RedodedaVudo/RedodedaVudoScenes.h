#pragma once

#include <array>

// The scene names of the platform jumper, in the "RedodedaVudo" package: the untinted scene with its five looks and
// the tinted one.
struct RedodedaVudoScenes {
    static constexpr const char* kLooks = "ZudidovArizura";
    static constexpr const char* kTinted = "VavaVuze";
    static constexpr std::array<const char*, 2> kAll{kLooks, kTinted};
};

// Registers the one builder under each name, at the path of the name's row in the scene table.
void RegisterRedodedaVudoScenes();
