#pragma once

#include <array>

// The snake runner's four scenes, in its own "ZeviroZirid" package; every move between them passes the loading scene.
struct ZeviroZiridScenes {
    static constexpr const char* kHome = "B_S_Home";
    static constexpr const char* kCharacter = "B_S_Character";
    static constexpr const char* kLoading = "B_S_Loading";
    static constexpr const char* kIngame = "B_S_Ingame";
    static constexpr std::array<const char*, 4> kAll{kHome, kCharacter, kLoading, kIngame};
};

// Registers the builder at the path of each scene's row in the scene table.
void RegisterZeviroZiridScenes();
