#pragma once

// Adventure land's one scene, in the "AdventureLand" package.
struct AdventureLandScenes {
    static constexpr const char* kMain = "AdventureLand";
};

void RegisterAdventureLandScenes();
