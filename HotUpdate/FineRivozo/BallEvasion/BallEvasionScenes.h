#pragma once

#include <array>
#include <string>

namespace Corvath {

// The scene names of ball evasion (each a mode of the same game) and where their package keeps them.
struct BallEvasionScenes {
    static constexpr const char* kPlain = "BallEvasion";
    static constexpr const char* kRedGreen = "TouchZoo";
    static constexpr const char* kRedBlue = "OceanAdventure";
    static constexpr std::array<const char*, 3> kAll{kPlain, kRedGreen, kRedBlue};

    // "HotUpdate/FineRivozo/BallEvasion/<scene>.scene".
    static std::string ScenePath(const std::string& scene);
};

}  // namespace Corvath

// Registers the one builder under every scene name.
void RegisterBallEvasionScenes();
