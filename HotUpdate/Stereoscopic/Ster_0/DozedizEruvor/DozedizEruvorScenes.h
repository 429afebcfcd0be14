#pragma once

#include <array>

// The highway runner's four scenes, in its own "DozedizEruvor" package; every move between them passes the loading
// scene.
struct DozedizEruvorScenes {
    static constexpr const char* kHome = "H_S_Home";
    static constexpr const char* kCharacter = "H_S_Character";
    static constexpr const char* kLoading = "H_S_Loading";
    static constexpr const char* kIngame = "H_S_Ingame";
    static constexpr std::array<const char*, 4> kAll{kHome, kCharacter, kLoading, kIngame};
};

// Registers the builder at the path of each scene's row in the scene table.
void RegisterDozedizEruvorScenes();
