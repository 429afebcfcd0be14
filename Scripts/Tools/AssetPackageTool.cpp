/*
 * Brings asset packages up to date from the content server and loads scenes from them.
 * UpdatePackage is the main path: it sets the package up, asks for the current version, loads that
 * version's manifest, checks the cached files and downloads what is lacking. When the version
 * request fails, it falls back to the version stored in Prefs, provided the cached files are
 * complete. That stored version links one run to the next and is written only when nothing is left
 * to download. Each path ends in either Finish or FailureExit.
 */
#include "Scripts/Tools/AssetPackageTool.h"

#include "Engine/Assets/AssetPackageSystem.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Prefs.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Control/IUpdater.h"
#include "Scripts/Control/ShellBoxes.h"
#include "Scripts/Tools/RemoteServices.h"
#include "Scripts/Tools/UtilityTool.h"

#include <cmath>

namespace {

// Given separately to the version request and to the manifest request, so the two together may
// take twice as long.
constexpr double kRequestSeconds = 60.0;
constexpr int kMaxConcurrentDownloads = 10;
constexpr int kRetriesPerFile = 3;

}  // namespace

// For base B and package P this gives B + "/Package/<platform>/<version>/P", and passing that
// result in again returns it unchanged. The size is tested first because the unsigned subtraction
// would wrap for a base shorter than the suffix.
std::string AssetPackageTool::PackageBase(const std::string& productBase, const std::string& packageName) {
    const std::string suffix = "/Package/" + UtilityTool::PlatformUtility::GetPlatform() + "/" +
                               UtilityTool::PlatformUtility::GetVersion() + "/" + packageName;
    if (productBase.size() >= suffix.size() &&
        productBase.compare(productBase.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return productBase;
    }
    return productBase + suffix;
}

float AssetPackageTool::Progress(uint64_t bytes, uint64_t totalBytes) {
    // With nothing to download the division would be 0/0, which is NaN.
    if (totalBytes == 0) return 0.0f;
    const double fraction = static_cast<double>(bytes) / static_cast<double>(totalBytes);
    // nearbyint rounds halves to even in the default rounding mode: 0.125 -> 0.12, 0.375 -> 0.38.
    return static_cast<float>(std::nearbyint(fraction * 100.0) / 100.0);
}

std::string AssetPackageTool::CacheRoot(const std::string& packageName) {
    return PathStatic::PersistentDataPath::PERSISTENTDATA() + "/packages/" + packageName;
}

std::shared_ptr<Engine::AssetPackage> AssetPackageTool::GetPackage(const std::optional<std::string>& packageName) {
    return Engine::AssetPackageSystem::GetPackage(packageName ? *packageName : GameStatic::MainPackageName);
}

Engine::Task<void> AssetPackageTool::SetUpPackage(std::string packageName) {
    const std::string mainBase = PackageBase(HttpsConfig::ResourceUrl, packageName);
    const std::string fallbackBase = PackageBase(HttpsConfig::FallbackUrl, packageName);
    Engine::Log::Info("运行平台:" + UtilityTool::PlatformUtility::GetPlatform() +
                      "\n程序版本号:" + UtilityTool::PlatformUtility::GetVersion() + "\n主要地址:" + mainBase +
                      "\n备用地址:" + fallbackBase);

    auto package = Engine::AssetPackageSystem::CreatePackage(packageName);
    if (!package) {
        Engine::Log::Error("'" + packageName + "' is not a valid asset package name");
        co_return;
    }
    // Placed before the initialised check, so the main package becomes the default even when it
    // was set up earlier.
    if (packageName == GameStatic::MainPackageName) Engine::AssetPackageSystem::SetDefaultPackage(packageName);
    // A repeated call ends here, so an initialised package keeps the bases and cache folder it was
    // given first.
    if (package->IsInitialized()) co_return;

    const RemoteServices remote(mainBase, fallbackBase);
    Engine::AssetPackage::InitParams params;
    params.MainBase = remote.MainBase();
    params.FallbackBase = remote.FallbackBase();
    params.CacheRoot = CacheRoot(packageName);
    // A new app version drops the cached manifests; the downloaded files stay and are reused by hash.
    params.AppVersion = UtilityTool::PlatformUtility::GetVersion();
    params.PublicKeyHex = HttpsConfig::PackagePublicKey;
    // The result is not tested here: a package that did not initialise fails its version request.
    co_await package->Initialize(std::move(params));
}

// The shared end of the three successful paths: complete offline cache, nothing to download, and
// download done. Progress is set to 1 here because the first two report none of their own; the
// finish call comes last, after the display has been brought up to date.
void AssetPackageTool::Finish(IUpdater* updater) {
    updater->OnProgress(1.0f);
    updater->OnMessage("正在解压资源中，请耐心等待！");
    updater->OnUpdateFinish(true, std::nullopt);
}

// The error is logged in every case, but the box opens only if the updater still answers Wanted().
// OnUpdateFinish is not called, so whatever waits for it does not continue after a failure.
void AssetPackageTool::FailureExit(const std::string& packageName, const std::string& reason, const IUpdater* updater) {
    Engine::Log::Error(packageName + "资源包裹:" + reason);
    if (!updater->Wanted()) return;
    ShellBoxes::PackageLogError(packageName, reason);
}

Engine::Task<void> AssetPackageTool::UpdatePackage(std::string packageName, IUpdater* updater) {
    co_await SetUpPackage(packageName);
    auto package = Engine::AssetPackageSystem::GetPackage(packageName);
    // SetUpPackage returns no result, so a refused package name shows up here as a null package.
    if (!package) {
        FailureExit(packageName, "\n线上资源清单文件请求失败！", updater);
        co_return;
    }
    const std::string versionKey = packageName + VersionKeySuffix;
    // Empty until an update of this package has had every file in place.
    std::string version = Engine::Prefs::GetString(versionKey, "");

    const Engine::PackageVersionResult remoteVersion = co_await package->RequestVersion(kRequestSeconds);
    if (remoteVersion.Ok()) {
        version = remoteVersion.Version;
        updater->OnVersion(version);
        const Engine::PackageResult manifest = co_await package->UpdateManifest(version, kRequestSeconds);
        // The stored version is untouched here, so a later offline run still asks for the manifest
        // of the last completed update.
        if (!manifest.Ok()) {
            Engine::Log::Error(manifest.Message);
            FailureExit(packageName, "\n线上资源清单文件请求失败！", updater);
            co_return;
        }
    } else {
        Engine::Log::Error(remoteVersion.Message);
        // Without a stored version there is no telling which cached manifest to load.
        if (version.empty()) {
            FailureExit(packageName, "\n线上资源清单文件请求失败！", updater);
            co_return;
        }
        // Offline: the last version whose files were all here.
        updater->OnVersion(version);
        const Engine::PackageResult cached = package->LoadCachedManifest(version);
        if (!cached.Ok()) {
            Engine::Log::Error(cached.Message);
            FailureExit(packageName, "\n尝试加载本地资源清单文件失败！", updater);
            co_return;
        }
        // A damaged file cannot be fetched again offline: it goes, and the package counts as incomplete.
        co_await package->CheckCachedFiles();
        if (!package->IsComplete()) {
            FailureExit(packageName, "\n尝试加载本地资源清单内容失败！", updater);
            co_return;
        }
        // `version` came from Prefs on this path, so there is nothing new to store.
        Finish(updater);
        co_return;
    }

    // Files cached by an earlier run are read once before a scene loads from them; a damaged one is fetched again.
    co_await package->CheckCachedFiles();
    // Created after the cache check, so that files found damaged are counted among those to
    // download.
    Engine::PackageDownloader downloader = package->CreateDownloader(kMaxConcurrentDownloads, kRetriesPerFile);
    if (downloader.TotalDownloadCount() == 0) {
        // Storing the version promises the offline branch a full set of files, so it must not move
        // ahead of the count test.
        Engine::Prefs::SetString(versionKey, version);
        Finish(updater);
        co_return;
    }
    // Both callbacks keep the raw `updater` pointer, so it must stay alive until Begin() has
    // ended. One byte of three is reported as 0.33.
    downloader.OnUpdate([updater](int count, int total, uint64_t bytes, uint64_t totalBytes) {
        updater->OnMessage(UtilityTool::StringUtility::Format("资源正在加载{0}/{1}", count, total));
        updater->OnProgress(Progress(bytes, totalBytes));
    });
    // One file's error is shown as a message and does not end the update; the result of Begin()
    // decides that.
    downloader.OnError([updater](const std::string& fileName, const std::string& error) {
        Engine::Log::Warning(fileName + ": " + error);
        updater->OnMessage(error);
    });
    const Engine::PackageResult downloaded = co_await downloader.Begin();
    // Returning before the version is stored keeps the older version as the offline one.
    if (!downloaded.Ok()) {
        Engine::Log::Error(downloaded.Message);
        FailureExit(packageName, "\n线上服务器资源请求失败！", updater);
        co_return;
    }
    Engine::Prefs::SetString(versionKey, version);
    Finish(updater);
}

Engine::Task<Engine::PackageResult> AssetPackageTool::LoadSceneAsync(std::string path, bool additive,
                                                                     std::optional<std::string> package) {
    auto target = GetPackage(package);
    Engine::Runtime* runtime = Engine::Runtime::Current();
    // A missing package and a missing runtime both come back as a NotInitialized result, so the
    // caller tests failures in one place.
    if (!target || !runtime) {
        co_return Engine::PackageResult::Failure(
            Engine::PackageError::NotInitialized,
            "no asset package '" + package.value_or(GameStatic::MainPackageName) + "' to load '" + path + "' from");
    }
    co_return co_await target->LoadScene(path, *runtime,
                                         additive ? Engine::LoadSceneMode::Additive : Engine::LoadSceneMode::Single);
}

// A package that cannot be cleared is logged and the loop goes on to the next. The stored version
// keys stay in Prefs, so a later offline update still tries the cached manifest first.
Engine::Task<void> AssetPackageTool::RemoveAllPackage() {
    for (const auto& package : Engine::AssetPackageSystem::Packages()) {
        const Engine::PackageResult removed = package->ClearCache();
        if (removed.Ok()) {
            Engine::Log::Info("清理成功");
        } else {
            Engine::Log::Error(package->Name() + "资源包裹:" + removed.Message);
        }
    }
    co_return;
}
