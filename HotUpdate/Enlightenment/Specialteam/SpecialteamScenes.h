#pragma once

#include <array>

// The special-team page: its links, the explanation videos and the short-video library.
struct SpecialteamScenes {
    static constexpr const char* kSpecialteam = "Specialteam";
    static constexpr std::array<const char*, 1> kAll{kSpecialteam};
};

// Registers the builder under each name, at the path of the name's row in the scene table.
void RegisterSpecialteamScenes();
