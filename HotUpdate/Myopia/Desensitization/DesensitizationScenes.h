#pragma once

#include <array>

// The desensitisation training's one scene.
struct DesensitizationScenes {
    static constexpr const char* kScene = "Desensitization";
    static constexpr std::array<const char*, 1> kAll{kScene};
};

void RegisterDesensitizationScenes();
