#pragma once

#include "Engine/Assets/AssetPackage.h"
#include "Engine/Core/Routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class IUpdater;

// The app's steps on the asset-package system: set-up, bringing a package up to date with progress reports,
// scene loads from a package and cache removal. Every step runs on the main loop.
class AssetPackageTool {
public:
    AssetPackageTool() = delete;

    // The stored version of a package is kept under its name followed by this.
    static inline const std::string VersionKeySuffix = "GameVersion";

    // Creates and initialises the named package once (its bases from the content server settings).
    static Engine::Task<void> SetUpPackage(std::string packageName);
    // Brings the package up to date and reports through `updater` (not owned; it must outlive the task). Ends
    // normally in every outcome: a failure opens the shell's package error box instead of finishing.
    static Engine::Task<void> UpdatePackage(std::string packageName, IUpdater* updater);
    // Loads the scene at `path` from the named package (the main package when none). A failed load is the
    // result's error.
    static Engine::Task<Engine::PackageResult> LoadSceneAsync(std::string path, bool additive,
                                                              std::optional<std::string> package);
    static std::shared_ptr<Engine::AssetPackage> GetPackage(const std::optional<std::string>& packageName);
    // Removes the cached files of every known package, logging each outcome.
    static Engine::Task<void> RemoveAllPackage();

    // "<content>/Lumora/Package/<platform>/<version without dots>/<package>"; a base already ending with that
    // suffix is used as it is.
    static std::string PackageBase(const std::string& productBase, const std::string& packageName);
    // Bytes done over bytes to do, in double precision, rounded to 2 decimals with halves to even.
    static float Progress(uint64_t bytes, uint64_t totalBytes);
    // Where a package keeps its cached manifests and files on this device.
    static std::string CacheRoot(const std::string& packageName);

private:
    static void FailureExit(const std::string& packageName, const std::string& reason, const IUpdater* updater);
    static void Finish(IUpdater* updater);
};
