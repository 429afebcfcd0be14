#pragma once

#include <array>

// The scene names of the maze runner, all in the "DiviriZozazed" package: each mode's menu and game scene, and a
// split-screen game scene per mode, which draws the run once for each eye and reloads itself after a run.
struct DiviriZozazedScenes {
    static constexpr const char* kTamberlyMenu = "TamberlyMenu";
    static constexpr const char* kTamberlyGame = "TamberlyGame";
    static constexpr const char* kDiviriMenu = "DiviriZozazedMenu";
    static constexpr const char* kDiviriGame = "DiviriZozazedGame";
    static constexpr const char* kVorovaMenu = "VorovaRedurMenu";
    static constexpr const char* kVorovaGame = "VorovaRedurGame";
    static constexpr const char* kTamberlyGameVR = "TamberlyGameVR";
    static constexpr const char* kDiviriGameVR = "DiviriZozazedGameVR";
    static constexpr const char* kVorovaGameVR = "VorovaRedurGameVR";

    static constexpr std::array<const char*, 3> kMenus{kTamberlyMenu, kDiviriMenu, kVorovaMenu};
    static constexpr std::array<const char*, 6> kGames{kTamberlyGame,   kDiviriGame,   kVorovaGame,
                                                       kTamberlyGameVR, kDiviriGameVR, kVorovaGameVR};
};

// Registers the menu builder and the game builder under their names, at the paths of their rows.
void RegisterDiviriZozazedScenes();
