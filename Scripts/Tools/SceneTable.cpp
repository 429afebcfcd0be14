/*
 * Links scene builders to their paths by looking each scene name up in the manager's configuration
 * rows and passing name, path and builder to the engine's registry.
 */
#include "Scripts/Tools/SceneTable.h"

#include "Engine/Core/Log.h"
#include "Scripts/Model/SingletonManager/NativeSceneManager.h"

#include <utility>

std::string SceneTable::PathOf(std::string_view sceneName) {
    for (const auto& row : NativeSceneManager::GetInstance().Configs()) {
        if (row.SceneName == sceneName) return NativeSceneConfig::ScenePath(row);
    }
    return {};
}

void SceneTable::Register(std::string_view sceneName, Engine::SceneBuilder build) {
    std::string path = PathOf(sceneName);
    if (path.empty()) {
        Engine::Log::Error("scene '" + std::string(sceneName) + "' has no row in the scene table; not registered");
        return;
    }
    Engine::SceneRegistry::Register(std::string(sceneName), std::move(path), std::move(build));
}

void SceneTable::Register(std::span<const char* const> sceneNames, const Engine::SceneBuilder& build) {
    // Each call copies the shared builder, since the single-name overload takes its own by value
    // and moves it on.
    for (const char* name : sceneNames) Register(name, build);
}
