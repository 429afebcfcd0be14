#pragma once

#include <array>

// The scene of the personal centre.
struct PersonalCenterScenes {
    static constexpr const char* kPersonalCenter = "PersonalCenter";
    static constexpr std::array<const char*, 1> kAll{kPersonalCenter};
};

// Registers the builder under each name, at the path of the name's row in the scene table.
void RegisterPersonalCenterScenes();
