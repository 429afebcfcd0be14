#pragma once

#include <array>

// The scene names of tap-to-fly, all in the "ZuvuzAvivar" package: each mode's menu and game scene, and a
// split-screen game scene per mode, which has no menu of its own and reloads itself after a run.
struct ZuvuzAvivarScenes {
    static constexpr const char* kMenu = "RorozaRarudMenu";
    static constexpr const char* kGame = "RorozaRarudGame";
    static constexpr const char* kZuvuzMenu = "ZuvuzAvivarMenu";
    static constexpr const char* kZuvuzGame = "ZuvuzAvivarGame";
    static constexpr const char* kColouredMenu = "RarezuvizEdevezozMenu";
    static constexpr const char* kColouredGame = "RarezuvizEdevezozGame";
    static constexpr const char* kGameVR = "RorozaRarudGameVR";
    static constexpr const char* kZuvuzGameVR = "ZuvuzAvivarGameVR";
    static constexpr const char* kColouredGameVR = "RarezuvizEdevezozGameVR";

    static constexpr std::array<const char*, 3> kMenus{kMenu, kZuvuzMenu, kColouredMenu};
    static constexpr std::array<const char*, 6> kGames{kGame,   kZuvuzGame,   kColouredGame,
                                                       kGameVR, kZuvuzGameVR, kColouredGameVR};
};

// Registers the menu builder and the game builder under their names, at the paths of their rows.
void RegisterZuvuzAvivarScenes();
