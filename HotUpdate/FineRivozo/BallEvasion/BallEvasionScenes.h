#pragma once

#include <array>

namespace Corvath {

// The scene names of ball evasion, each a mode of the same game.
struct BallEvasionScenes {
    static constexpr const char* kPlain = "BallEvasion";
    static constexpr const char* kRedGreen = "TouchZoo";
    static constexpr const char* kRedBlue = "OceanAdventure";
    static constexpr std::array<const char*, 3> kAll{kPlain, kRedGreen, kRedBlue};
};

}  // namespace Corvath

// Registers the one builder under each name, at the path of the name's row in the scene table.
void RegisterBallEvasionScenes();
