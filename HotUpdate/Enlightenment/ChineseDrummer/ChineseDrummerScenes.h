#pragma once

// The drummer's one scene, in the "ChineseDrummer" package.
struct ChineseDrummerScenes {
    static constexpr const char* kMain = "ChineseDrummer";
};

void RegisterChineseDrummerScenes();
