#pragma once

// Big wolf's one scene, in the "BigWolf" package.
struct BigWolfScenes {
    static constexpr const char* kMain = "BigWolf";
};

void RegisterBigWolfScenes();
