#pragma once

#include <array>

// The one scene of the sky hover game, in its own "VovIrada" package.
struct VovIradaScenes {
    static constexpr const char* kGame = "VovIrada";
    static constexpr std::array<const char*, 1> kAll{kGame};
};

// Registers the builder at the path of the scene's row in the scene table.
void RegisterVovIradaScenes();
