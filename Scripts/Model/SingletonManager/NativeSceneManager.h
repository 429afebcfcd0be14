#pragma once

#include "Scripts/Model/Tables/NativeSceneConfig.h"
#include "Scripts/Tools/Singleton.h"

#include <optional>
#include <string>
#include <vector>

// The built-in scene table, read once, and the scene path of a row.
class NativeSceneManager : public Singleton<NativeSceneManager> {
public:
    NativeSceneManager();

    // The first row whose SceneName equals `scene` (exactly); none shows the missing-course toast.
    std::optional<NativeSceneConfig::Config> UpdateNativeScene(const std::string& scene) const;
    // "HotUpdate/<type>/[<sub-folder>/]<file>", logged as a warning line with the row's display name.
    std::string GetScenePath(const NativeSceneConfig::Config& row) const;
    const std::vector<NativeSceneConfig::Config>& Configs() const { return _nativeSceneConfigs; }

private:
    std::vector<NativeSceneConfig::Config> _nativeSceneConfigs;
};
