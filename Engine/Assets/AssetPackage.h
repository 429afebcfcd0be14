#pragma once

#include "Engine/Assets/PackageCache.h"
#include "Engine/Assets/PackageDownloader.h"
#include "Engine/Assets/PackageManifest.h"
#include "Engine/Assets/PackageRemote.h"
#include "Engine/Assets/PackageResult.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Scene.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Engine {

class IHttpClient;
class MainLoop;
class Runtime;

// One named asset package: brought up to date from its content server one step at a time (version, manifest,
// files), kept in a local cache for offline use, and the source of its scenes' assets. Every step is one call
// with one result; what to do between steps (progress texts, the remembered version, error boxes) is the
// caller's. Main loop only; results arrive on the main loop.
//
// Server layout under each base: version.txt (one line), manifest_<version>.json, manifest_<version>.sig (hex
// Ed25519 over the exact manifest bytes) and the data files <sha256>.<ext>.
class AssetPackage : public std::enable_shared_from_this<AssetPackage> {
public:
    struct InitParams {
        std::string MainBase;
        std::string FallbackBase;     // optional
        std::string CacheRoot;        // this package's own folder, e.g. <data>/packages/<name>
        std::string AppVersion;       // a change drops the cached manifests (the data files stay)
        std::string PublicKeyHex;     // the manifest signing key
        IHttpClient* Http = nullptr;  // not owned; null: IHttpClient::Current()
        MainLoop* Loop = nullptr;     // where file checks report back; null: the current runtime's
    };

    // Nullptr for a name that is not a valid package name. AssetPackageSystem keeps the process's packages.
    static std::shared_ptr<AssetPackage> Create(std::string name);

    const std::string& Name() const { return _name; }
    bool IsInitialized() const { return _initialized; }
    const PackageCache& Cache() const { return _cache; }
    const PackageRemote& Remote() const { return _remote; }

    // Checks the settings and prepares the cache folder. Completes at once, except after an unclean end of a
    // download, when every cached file is first checked against its hash on a worker. Initialising again replaces
    // the settings and forgets the active manifest.
    Completion<PackageResult> Initialize(InitParams params);

    // The server's current version (version.txt, with a fresh-query stamp), checked to be a valid version.
    Completion<PackageVersionResult> RequestVersion(double timeoutSeconds = 60.0);

    // Makes `version` the active manifest: from the cache when a verified copy is there (a published version never
    // changes), else downloaded with its signature, verified, stored and activated. On failure the active manifest
    // stays as it was.
    Completion<PackageResult> UpdateManifest(std::string version, double timeoutSeconds = 60.0);

    // Offline: activates the cached manifest of `version` after checking its signature again.
    PackageResult LoadCachedManifest(std::string_view version);

    const PackageManifest* ActiveManifest() const { return _active ? &*_active : nullptr; }
    std::string ActiveVersion() const { return _active ? _active->version : std::string(); }

    // A downloader for every file of the active manifest that is not cached. Without an active manifest its
    // Begin fails.
    PackageDownloader CreateDownloader(int maxConcurrent = 10, int retries = 3) const;
    // Every file of the active manifest is cached (false without one).
    bool IsComplete() const;
    // Hashes, on a worker, every cached file of the active manifest that this package has not checked or downloaded
    // itself: a file changed on disk since it was stored (a flipped byte has the right size) is removed, with the
    // reason logged, so the next downloader fetches it again. Once per file per package object, which lives for the
    // process. Completes with how many files were removed (0 without an active manifest).
    Completion<int> CheckCachedFiles();

    // The archives `scenePath` is built from, as one asset source; nullptr (with `error`) when there is no
    // active manifest, the scene is not in it, or one of its files is missing or unreadable.
    std::shared_ptr<const IAssetSource> SceneAssets(std::string_view scenePath, std::string* error = nullptr) const;

    // Loads the scene at `scenePath` with its assets from this package (through the runtime's async load, so the
    // switch happens at the end of a frame). Fails at once when the scene is not in the active manifest, no
    // builder is registered under that path, or its files are not cached; fails later when it was not built.
    Completion<PackageResult> LoadScene(std::string scenePath, Runtime& runtime,
                                        LoadSceneMode mode = LoadSceneMode::Single);

    // Removes every cached manifest and data file of this package. The active manifest stays active, so a new
    // downloader fetches all of it again.
    PackageResult ClearCache();

private:
    explicit AssetPackage(std::string name) : _name(std::move(name)) {}

    // Signature, then form, then that it is this package's manifest of `version`.
    PackageResult Verify(std::string_view json, std::string_view signature, std::string_view version,
                         PackageManifest& out) const;

    std::string _name;
    bool _initialized = false;
    std::string _publicKeyHex;
    PackageRemote _remote;
    PackageCache _cache;
    MainLoop* _loop = nullptr;
    std::optional<PackageManifest> _active;
    // Names of the data files known to match their names' hash since this package was initialised.
    std::shared_ptr<std::set<std::string>> _checked = std::make_shared<std::set<std::string>>();
};

}  // namespace Engine
