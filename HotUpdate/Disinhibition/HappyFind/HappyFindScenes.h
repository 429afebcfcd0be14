#pragma once

// Happy find's one scene, in the "HappyFind" package.
struct HappyFindScenes {
    static constexpr const char* kMain = "HappyFind";
};

void RegisterHappyFindScenes();
