#pragma once

#include <array>

// The scene names of the corridor flight, all in the "Varad" package: a menu scene and a game scene per mode. The
// plain mode keeps every colour; "VaradGame" paints red or blue and "RainNightGame" red or green.
struct VaradScenes {
    static constexpr const char* kPlainMenu = "OstrovaneMenu";
    static constexpr const char* kPlainGame = "OstrovaneGame";
    static constexpr const char* kBlueMenu = "VaradMenu";
    static constexpr const char* kBlueGame = "VaradGame";
    static constexpr const char* kGreenMenu = "RainNightMenu";
    static constexpr const char* kGreenGame = "RainNightGame";

    static constexpr std::array<const char*, 3> kMenus{kPlainMenu, kBlueMenu, kGreenMenu};
    static constexpr std::array<const char*, 3> kGames{kPlainGame, kBlueGame, kGreenGame};
};

// Registers the menu builder and the game builder under their names, at the paths of their rows.
void RegisterVaradScenes();
