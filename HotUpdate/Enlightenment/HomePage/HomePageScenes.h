#pragma once

#include <array>

// The scene of the home hub.
struct HomePageScenes {
    static constexpr const char* kHomePage = "HomePage";
    static constexpr std::array<const char*, 1> kAll{kHomePage};
};

// Registers the builder under each name, at the path of the name's row in the scene table.
void RegisterHomePageScenes();
