#pragma once

#include "Engine/Assets/AssetPackage.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The process's asset packages by name, in creation order, and which one is the default (the package scenes
// come from when none is named). Main loop only. Reset between tests with the other process-wide statics.
class AssetPackageSystem {
public:
    // Nullptr when there is none of that name.
    static std::shared_ptr<AssetPackage> GetPackage(std::string_view name);
    // The package of that name, made when there is none yet; nullptr for an invalid package name.
    static std::shared_ptr<AssetPackage> CreatePackage(std::string_view name);
    // False when there is no package of that name.
    static bool SetDefaultPackage(std::string_view name);
    // Nullptr until one is set.
    static std::shared_ptr<AssetPackage> DefaultPackage();
    static std::vector<std::shared_ptr<AssetPackage>> Packages();
    // Forgets every package (their caches stay on disk) and waits until no finished download still writes to them.
    static void Clear();
};

}  // namespace Engine
