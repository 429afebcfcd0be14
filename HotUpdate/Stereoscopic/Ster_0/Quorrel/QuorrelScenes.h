#pragma once

#include <array>

// The one scene of the curved-path game, in its own "Quorrel" package.
struct QuorrelScenes {
    static constexpr const char* kGame = "Quorrel";
    static constexpr std::array<const char*, 1> kAll{kGame};
};

// Registers the builder at the path of the scene's row in the scene table.
void RegisterQuorrelScenes();
