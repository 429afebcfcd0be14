#pragma once

#include "Engine/Core/Scene.h"

#include <span>
#include <string>
#include <string_view>

// Scene groups register their builders through here, so a scene's path is written in one place only: its row of
// the built-in scene table ("HotUpdate/<type>/[<sub-folder>/]<file>").
class SceneTable {
public:
    SceneTable() = delete;

    // The path of the first row named `sceneName`; empty when the table has none. Unlike the switcher's lookup it
    // shows no toast and writes no log line.
    static std::string PathOf(std::string_view sceneName);
    // Registers `build` under the scene name at its row's path. A name with no row is an error in the log and stays
    // unregistered: nothing could enter it through the switcher.
    static void Register(std::string_view sceneName, Engine::SceneBuilder build);
    // The same builder under each name (a game's mode is its scene name).
    static void Register(std::span<const char* const> sceneNames, const Engine::SceneBuilder& build);
};
