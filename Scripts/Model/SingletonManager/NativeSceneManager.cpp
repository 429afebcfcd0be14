/*
 * Copies the scene rows out of the built-in table at construction, then answers lookups and builds
 * scene paths from rows without loading the table again.
 */
#include "Scripts/Model/SingletonManager/NativeSceneManager.h"

#include "Engine/Core/Log.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Model/SingletonManager/ResourcesManager.h"
#include "Scripts/Tools/OtherTool.h"

#include <nlohmann/json.hpp>

NativeSceneManager::NativeSceneManager() {
    auto table = ResourcesManager::GetInstance().Load<NativeSceneConfig>(PathStatic::Resources::NATIVESCENECONFIG());
    // Load gives null for a table that is missing or cannot be read; the rows then stay empty and
    // a lookup ends in the toast.
    if (table) _nativeSceneConfigs = table->Configs;
}

std::optional<NativeSceneConfig::Config> NativeSceneManager::UpdateNativeScene(const std::string& scene) const {
    for (const auto& row : _nativeSceneConfigs) {
        if (row.SceneName == scene) return row;
    }
    OtherTool::TipWarning("检查该版本没有此课程\n请应用市场下载最新版本");
    return std::nullopt;
}

std::string NativeSceneManager::GetScenePath(const NativeSceneConfig::Config& row) const {
    const std::string path = NativeSceneConfig::ScenePath(row);
    Engine::Log::Warning(row.ChinaSceneName + "场景加载路径:" + path);
    return path;
}
