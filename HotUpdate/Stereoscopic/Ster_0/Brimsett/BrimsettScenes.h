#pragma once

#include <array>

// The one scene of the coin arena, in its own "Brimsett" package.
struct BrimsettScenes {
    static constexpr const char* kGame = "Brimsett";
    static constexpr std::array<const char*, 1> kAll{kGame};
};

// Registers the builder at the path of the scene's row in the scene table.
void RegisterBrimsettScenes();
