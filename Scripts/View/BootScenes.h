#pragma once

#include <array>

// The first scene of the process: the persistent shell and the boot component. It is built into the app rather than
// a scene group of HotUpdate/, and has a row in the scene table, so entering it again through the switcher finds
// the shell already there.
struct BootScenes {
    static constexpr const char* kAppBoot = "AppBoot";
    static constexpr std::array<const char*, 1> kAll{kAppBoot};
};

void RegisterBootScenes();
