#pragma once

// Vizezidi's one scene, in the "Vizezidi" package; its reloads load it by this name.
struct VizezidiScenes {
    static constexpr const char* kMain = "Vizezidi";
};

void RegisterVizezidiScenes();
