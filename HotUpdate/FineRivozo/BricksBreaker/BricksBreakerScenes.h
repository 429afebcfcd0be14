#pragma once

#include <array>

// The scene names of bricks breaker, each a mode of the same game in the "BricksBreaker" package.
struct BricksBreakerScenes {
    static constexpr const char* kPlain = "BricksBreaker";
    static constexpr const char* kRedGreen = "PickingPeach";
    static constexpr const char* kRedBlue = "CatExterminateRat";
    static constexpr std::array<const char*, 3> kAll{kPlain, kRedGreen, kRedBlue};
};

// Registers the one builder under each name, at the path of the name's row in the scene table.
void RegisterBricksBreakerScenes();
