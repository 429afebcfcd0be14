/*
 * Takes a package from a remote version number to a loaded scene. Initialize must succeed first;
 * then RequestVersion finds the version, UpdateManifest or LoadCachedManifest makes a verified
 * manifest active, CreateDownloader fetches the files it lists, and LoadScene builds a scene from
 * the cached archives. The active manifest is what the later steps work from, and a set of checked
 * file names spares files a second check. Asynchronous work holds the package or that set weakly,
 * so it never keeps them alive and copes with finding them gone.
 */
#include "Engine/Assets/AssetPackage.h"

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Net/IHttpClient.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {
namespace {

constexpr uint64_t kMaxManifestBytes = 16ull * 1024 * 1024;
constexpr uint64_t kMaxSignatureBytes = 1024;
constexpr uint64_t kMaxVersionBytes = 1024;

// Wraps a known result in a completion that is already complete, so early exits and asynchronous
// paths give callers the same type.
template <class T>
Completion<T> Done(T value) {
    Completion<T> c;
    c.Complete(std::move(value));
    return c;
}

Completion<PackageResult> Fail(PackageError error, std::string message) {
    return Done(PackageResult::Failure(error, std::move(message)));
}

// The first line, without a byte-order mark or surrounding blanks.
std::string VersionLine(std::string text) {
    // The mark has to go before the blanks are trimmed, as it would otherwise hide those behind
    // it. A mark followed by " 1.4 " and a line end comes out as "1.4".
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos) text.resize(end);
    size_t first = text.find_first_not_of(" \t");
    // A blank first line gives an empty string, even if later lines hold text; RequestVersion then
    // puts it through the same validity check as other text.
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string ManifestFile(std::string_view version) {
    return "manifest_" + std::string(version) + ".json";
}
std::string SignatureFile(std::string_view version) {
    return "manifest_" + std::string(version) + ".sig";
}

}  // namespace

// Returns null for an invalid name, so callers must test the result. The package is owned by a
// shared_ptr from the start, which weak_from_this needs later.
std::shared_ptr<AssetPackage> AssetPackage::Create(std::string name) {
    if (!PackageManifest::IsValidPackageName(name)) return nullptr;
    return std::shared_ptr<AssetPackage>(new AssetPackage(std::move(name)));
}

// Drops the ready flag and the active manifest before any check, so a failed call leaves the
// package unusable even if it worked before. The new cache, remote, key and loop are stored only
// once all arguments have passed and the cache is prepared. A manifest has to be loaded again
// after every call.
Completion<PackageResult> AssetPackage::Initialize(InitParams params) {
    _initialized = false;
    _active.reset();
    if (std::string why = PackageRemote::CheckBase(params.MainBase); !why.empty())
        return Fail(PackageError::InvalidArgument, "main base: " + why);
    if (!params.FallbackBase.empty()) {
        if (std::string why = PackageRemote::CheckBase(params.FallbackBase); !why.empty())
            return Fail(PackageError::InvalidArgument, "fallback base: " + why);
    }
    std::vector<uint8_t> key;
    // 32 bytes means 64 hex digits; text that does not decode and a key of another length give the
    // same error.
    if (!FromHex(params.PublicKeyHex, key) || key.size() != 32)
        return Fail(PackageError::InvalidArgument, "the package public key is not 32 bytes of hex");
    // An explicit client or loop wins over the current one. Both are kept as plain pointers, so
    // they must outlive the package's use of them.
    IHttpClient* http = params.Http ? params.Http : IHttpClient::Current();
    if (!http) return Fail(PackageError::InvalidArgument, "no HTTP client");
    MainLoop* loop = params.Loop;
    if (!loop && Runtime::Current()) loop = &Runtime::Current()->GetMainLoop();
    if (!loop) return Fail(PackageError::InvalidArgument, "no main loop");
    if (params.CacheRoot.empty()) return Fail(PackageError::InvalidArgument, "no cache folder");

    PackageCache cache(params.CacheRoot);
    // A new set instead of a cleared one: the weak pointers held by earlier downloads and checks
    // expire, so their late results cannot mark files as checked in the newly initialised package.
    _checked = std::make_shared<std::set<std::string>>();
    std::string error;
    if (!cache.Prepare(params.AppVersion, &error)) return Fail(PackageError::Storage, error);

    _cache = cache;
    _remote = PackageRemote(http, params.MainBase, params.FallbackBase);
    _publicKeyHex = params.PublicKeyHex;
    _loop = loop;
    if (!cache.HasUnsyncedFiles()) {
        _initialized = true;
        return Done(PackageResult::Success());
    }
    // A download session ended without its flush (a crash, a kill, a power cut): a file may have its name but
    // not all of its bytes. Every file is checked before the package is used.
    Completion<PackageResult> done;
    std::weak_ptr<AssetPackage> weak = weak_from_this();
    // The work gets its own copy of the cache and no pointer to the package, so it does not depend
    // on the package staying alive. Until the second function has run, the package counts as not
    // initialised and the other calls refuse.
    loop->RunAsync<int>(
        nullptr, [cache] { return cache.RecoverUnsyncedFiles(); },
        [weak, done, cache](int removed) mutable {
            auto package = weak.lock();
            // Another root means Initialize has run again with a different folder. Recovery of the
            // old folder must not declare the new one ready.
            if (!package || package->_cache.Root() != cache.Root()) {
                done.Complete(PackageResult::Failure(PackageError::Cancelled, "initialised again meanwhile"));
                return;
            }
            if (removed > 0)
                Log::Warning("package " + package->_name + ": " + std::to_string(removed) +
                             " damaged file(s) removed after an unclean end");
            package->_initialized = true;
            done.Complete(PackageResult::Success());
        });
    return done;
}

// Only reports the version found; it does not load a manifest or change the package. The caller
// passes the result on to UpdateManifest.
Completion<PackageVersionResult> AssetPackage::RequestVersion(double timeoutSeconds) {
    if (!_initialized) {
        PackageVersionResult r;
        r.Error = PackageError::NotInitialized;
        r.Message = "package " + _name + " is not initialised";
        return Done(std::move(r));
    }
    Completion<PackageVersionResult> done;
    // Shared by the attempts and the final handler, because the result passed between them has no
    // room for the version text.
    auto version = std::make_shared<std::string>();
    PackageRemote remote = _remote;
    // Each path through an attempt calls report once: on a failed request, on an invalid version
    // or on success. A path without a report would leave the caller's completion open.
    remote.TryEachBase(
        timeoutSeconds,
        [remote, version](size_t base, double seconds, std::function<void(PackageResult)> report) {
            HttpRequest request = PackageRemote::SmallGet(
                remote.Url(base, "version.txt") + "?" + PackageRemote::FreshQuery(), seconds, kMaxVersionBytes);
            remote.Http()->Send(std::move(request), [version, report](HttpResponse response) {
                if (!response.Ok()) {
                    report(PackageResult::Failure(PackageError::Network,
                                                  "version.txt: " + PackageRemote::Describe(response)));
                    return;
                }
                std::string line = VersionLine(response.Text());
                // Checked before it is ever part of a URL, a file name or a key.
                if (!PackageManifest::IsValidVersion(line)) {
                    report(PackageResult::Failure(PackageError::BadVersion, "version.txt holds no valid version"));
                    return;
                }
                *version = std::move(line);
                report(PackageResult::Success());
            });
        },
        [done, version](PackageResult r) mutable {
            PackageVersionResult out;
            out.Error = r.Error;
            out.Message = std::move(r.Message);
            // On failure the version keeps its default value, so callers must look at the error
            // first.
            if (out.Ok()) out.Version = *version;
            done.Complete(std::move(out));
        });
    return done;
}

// Shared by the cached and the downloaded path, so both obey the same rules. The signature is
// checked over the exact text before it is parsed, which means JSON that fails the check never
// reaches the parser. The output is written only on success.
PackageResult AssetPackage::Verify(std::string_view json, std::string_view signature, std::string_view version,
                                   PackageManifest& out) const {
    if (!PackageSigner::Verify(json, signature, _publicKeyHex))
        return PackageResult::Failure(PackageError::BadSignature,
                                      "the signature of manifest " + std::string(version) + " does not verify");
    std::string error;
    auto manifest = PackageManifest::Parse(json, &error);
    if (!manifest) return PackageResult::Failure(PackageError::BadManifest, error);
    // A signed manifest of another package or version must not stand in for this one.
    if (manifest->package != _name || manifest->version != version)
        return PackageResult::Failure(PackageError::BadManifest, "the manifest is " + manifest->package + " " +
                                                                     manifest->version + ", not " + _name + " " +
                                                                     std::string(version));
    out = std::move(*manifest);
    return PackageResult::Success();
}

// Verifies the signature on every load, not just when the manifest was downloaded, so files
// changed on disk since then are noticed. On any failure the manifest that was active before stays
// active.
PackageResult AssetPackage::LoadCachedManifest(std::string_view version) {
    if (!_initialized)
        return PackageResult::Failure(PackageError::NotInitialized, "package " + _name + " is not initialised");
    if (!PackageManifest::IsValidVersion(version))
        return PackageResult::Failure(PackageError::BadVersion, "not a valid version");
    std::string json, signature;
    if (!_cache.ReadManifest(version, json, signature))
        return PackageResult::Failure(PackageError::NotCached,
                                      "no cached manifest of " + _name + " " + std::string(version));
    // Filled apart from the active manifest, so that a refused one does not overwrite it.
    PackageManifest manifest;
    PackageResult r = Verify(json, signature, version, manifest);
    if (!r.Ok()) return r;
    _active = std::move(manifest);
    return r;
}

// Makes the given version active, from the cache if a valid copy is there and otherwise from the
// remote. A cached copy that is refused costs a warning and a new download, not a failure. The
// previous manifest stays active until the new one has been verified and stored.
Completion<PackageResult> AssetPackage::UpdateManifest(std::string version, double timeoutSeconds) {
    if (!_initialized) return Fail(PackageError::NotInitialized, "package " + _name + " is not initialised");
    if (!PackageManifest::IsValidVersion(version)) return Fail(PackageError::BadVersion, "not a valid version");
    if (_cache.HasManifest(version)) {
        PackageResult cached = LoadCachedManifest(version);
        if (cached.Ok()) return Done(std::move(cached));
        Log::Warning("package " + _name + ": cached manifest " + version + " refused (" + cached.Message +
                     "), fetching it again");
    }

    // Carries the result from the successful attempt to the final handler. The original texts are
    // kept beside the parsed manifest because the signature covers exactly that text; writing the
    // JSON out anew could change it and break later verification.
    struct Fetched {
        std::string json;
        std::string signature;
        PackageManifest manifest;
    };
    auto fetched = std::make_shared<Fetched>();
    std::weak_ptr<AssetPackage> weak = weak_from_this();
    PackageRemote remote = _remote;
    Completion<PackageResult> done;

    auto attempt = [remote, version, weak, fetched](size_t base, double seconds,
                                                    std::function<void(PackageResult)> report) {
        // Both halves from the same base, asked for together; judged once both are in.
        struct Pair {
            std::optional<HttpResponse> json;
            std::optional<HttpResponse> signature;
        };
        // Made anew for each attempt, so a manifest from one base is never paired with a signature
        // from another.
        auto pair = std::make_shared<Pair>();
        // Runs after each response, whichever comes first. The first run finds the other half
        // empty and returns; the second one judges, so an attempt reports once.
        auto judge = [pair, report, version, weak, fetched] {
            if (!pair->json || !pair->signature) return;
            if (!pair->json->Ok()) {
                report(PackageResult::Failure(PackageError::Network,
                                              ManifestFile(version) + ": " + PackageRemote::Describe(*pair->json)));
                return;
            }
            // A 404 for the signature gives BadSignature, while status 0 gives Network.
            if (!pair->signature->Ok()) {
                // The server answered but has no signature: an unsigned manifest is never taken.
                PackageError kind = pair->signature->Status != 0 ? PackageError::BadSignature : PackageError::Network;
                report(PackageResult::Failure(
                    kind, SignatureFile(version) + ": " + PackageRemote::Describe(*pair->signature)));
                return;
            }
            // Verify needs the package's name and key, and the package may have been released
            // while the requests were under way.
            auto package = weak.lock();
            if (!package) {
                report(PackageResult::Failure(PackageError::Cancelled, "the package has gone"));
                return;
            }
            std::string json = pair->json->Text();
            std::string signature = pair->signature->Text();
            PackageResult r = package->Verify(json, signature, version, fetched->manifest);
            // The texts are handed over only when the manifest has passed, so the final handler
            // stores a matching set.
            if (r.Ok()) {
                fetched->json = std::move(json);
                fetched->signature = std::move(signature);
            }
            report(std::move(r));
        };
        // One query string serves both requests of the pair.
        const std::string query = "?" + PackageRemote::FreshQuery();
        remote.Http()->Send(
            PackageRemote::SmallGet(remote.Url(base, ManifestFile(version)) + query, seconds, kMaxManifestBytes),
            [pair, judge](HttpResponse r) {
                pair->json = std::move(r);
                judge();
            });
        remote.Http()->Send(
            PackageRemote::SmallGet(remote.Url(base, SignatureFile(version)) + query, seconds, kMaxSignatureBytes),
            [pair, judge](HttpResponse r) {
                pair->signature = std::move(r);
                judge();
            });
    };

    remote.TryEachBase(timeoutSeconds, std::move(attempt), [weak, done, version, fetched](PackageResult r) mutable {
        auto package = weak.lock();
        if (!package) {
            done.Complete(PackageResult::Failure(PackageError::Cancelled, "the package has gone"));
            return;
        }
        if (!r.Ok()) {
            done.Complete(std::move(r));
            return;
        }
        std::string error;
        // Stored before it becomes active. If the write fails, the whole update fails and the
        // earlier manifest remains in use, although the new one was verified.
        if (!package->_cache.StoreManifest(version, fetched->json, fetched->signature, &error)) {
            done.Complete(PackageResult::Failure(PackageError::Storage, error));
            return;
        }
        package->_active = std::move(fetched->manifest);
        done.Complete(PackageResult::Success());
    });
    return done;
}

// Failed preconditions also come back as a downloader, one that carries the error, so callers
// handle a single kind of result. The list of missing files is taken at the time of the call;
// after a change of manifest a new downloader is needed.
PackageDownloader AssetPackage::CreateDownloader(int maxConcurrent, int retries) const {
    if (!_initialized)
        return PackageDownloader::Failing(
            PackageResult::Failure(PackageError::NotInitialized, "package " + _name + " is not initialised"));
    if (!_active)
        return PackageDownloader::Failing(
            PackageResult::Failure(PackageError::NotCached, "package " + _name + " has no active manifest"));
    std::vector<PackageManifest::File> missing;
    for (const auto& f : _active->files) {
        if (!_cache.HasFile(f)) missing.push_back(f);
    }
    PackageDownloader downloader(_remote, _cache, *_loop, std::move(missing), maxConcurrent, retries);
    // Hashed as they arrived: no need to read them again before a scene loads from them.
    downloader.OnStored([checked = std::weak_ptr<std::set<std::string>>(_checked)](const PackageManifest::File& f) {
        // The lock fails once Initialize has replaced the set or the package has gone, and the
        // file is then simply not recorded.
        if (auto set = checked.lock()) set->insert(f.name);
    });
    return downloader;
}

// Verifies the contents of cached files that have not yet been checked since Initialize, and
// completes with the number that failed. Files that pass are remembered, so a second call skips
// them.
Completion<int> AssetPackage::CheckCachedFiles() {
    std::vector<PackageManifest::File> files;
    // A manifest becomes active only after Initialize, which also creates the set used below.
    if (_active) {
        for (const auto& f : _active->files) {
            // Missing files are left to the downloader. Of 10 files with 3 already checked and 2
            // missing, 5 are verified.
            if (!_checked->count(f.name) && _cache.HasFile(f)) files.push_back(f);
        }
    }
    // Zero means that no damaged file was found; it does not mean that the package is complete,
    // which is for IsComplete to tell.
    if (files.empty() || !_loop) return Done(0);
    Completion<int> done;
    struct Verdict {
        std::vector<std::string> good;
        std::vector<std::string> removed;  // "name: why"
    };
    std::weak_ptr<std::set<std::string>> checked = _checked;
    const std::string name = _name;
    _loop->RunAsync<Verdict>(
        nullptr,
        [cache = _cache, files = std::move(files)] {
            Verdict v;
            for (const auto& f : files) {
                // An empty string means the file is good; otherwise it is the reason for the
                // warning below.
                std::string why = cache.VerifyFile(f);
                if (why.empty()) {
                    v.good.push_back(f.name);
                } else {
                    v.removed.push_back(f.name + ": " + why);
                }
            }
            return v;
        },
        [done, checked, name](Verdict v) mutable {
            for (const std::string& why : v.removed)
                Log::Warning("package " + name + ": cached file " + why + "; removed to be downloaded again");
            // Initialised again meanwhile: the new set starts empty and checks everything itself.
            if (auto set = checked.lock()) set->insert(v.good.begin(), v.good.end());
            // Completes even if the set has gone, so the caller is not left waiting after another
            // Initialize.
            done.Complete(static_cast<int>(v.removed.size()));
        });
    return done;
}

// Without an active manifest the answer is false, but a manifest that lists no files counts as
// complete.
bool AssetPackage::IsComplete() const {
    if (!_active) return false;
    for (const auto& f : _active->files) {
        if (!_cache.HasFile(f)) return false;
    }
    return true;
}

// All or nothing: one missing or unreadable archive fails the whole call, so a scene never starts
// with part of its assets. The archives are added in the order the manifest lists them, and for an
// asset name found in several of them the first archive wins. Each file is read fully into memory
// here, so the returned source no longer needs the cache.
std::shared_ptr<const IAssetSource> AssetPackage::SceneAssets(std::string_view scenePath, std::string* error) const {
    auto fail = [&](std::string why) -> std::shared_ptr<const IAssetSource> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!_active) return fail("package " + _name + " has no active manifest");
    const PackageManifest::SceneEntry* scene = _active->FindScene(scenePath);
    if (!scene) return fail("scene " + std::string(scenePath) + " is not in package " + _name + " " + _active->version);
    auto composite = std::make_shared<CompositeAssetSource>();
    for (const std::string& name : scene->files) {
        const PackageManifest::File* file = _active->FindFile(name);
        if (!file || !_cache.HasFile(*file))
            return fail("file " + name + " of scene " + scene->path + " is not cached");
        std::string why;
        auto archive = AssetArchive::Load(_cache.FilePath(name).string(), &why);
        if (!archive) return fail("file " + name + " of scene " + scene->path + ": " + why);
        composite->Add(std::move(archive));
    }
    return composite;
}

// The cheap lookups come first, so an unknown scene or a missing builder is reported before
// archives are read from disk. A failure in SceneAssets is reported as NotCached, also when a file
// is there but does not parse; the message tells the two apart.
Completion<PackageResult> AssetPackage::LoadScene(std::string scenePath, Runtime& runtime, LoadSceneMode mode) {
    if (!_active) return Fail(PackageError::NotCached, "package " + _name + " has no active manifest");
    if (!_active->FindScene(scenePath))
        return Fail(PackageError::SceneNotFound,
                    "scene " + scenePath + " is not in package " + _name + " " + _active->version);
    if (!SceneRegistry::Find(scenePath))
        return Fail(PackageError::SceneNotFound, "no scene builder is registered for " + scenePath);
    std::string error;
    std::shared_ptr<const IAssetSource> assets = SceneAssets(scenePath, &error);
    if (!assets) return Fail(PackageError::NotCached, error);

    Completion<PackageResult> done;
    // Has to precede LoadSceneAsync, which starts the load these assets are meant for.
    runtime.SetNextSceneAssets(assets);
    auto op = runtime.LoadSceneAsync(scenePath, mode);
    // The handler keeps a plain pointer, so the runtime must still exist when the operation
    // completes.
    Runtime* rt = &runtime;
    // Holding the source keeps its address unique until the check: a built scene is recognised by it.
    op->Completed.Add([done, rt, assets, scenePath](AsyncOperation&) mutable {
        // The end of the operation does not prove that the scene was built, so success depends on
        // finding a loaded scene that uses this very source. Comparing names would not do, as an
        // older copy of the same scene may be loaded.
        for (Scene* scene : rt->LoadedScenes()) {
            if (scene->Assets() == assets.get()) {
                done.Complete(PackageResult::Success());
                return;
            }
        }
        done.Complete(
            PackageResult::Failure(PackageError::SceneLoadFailed, "scene " + scenePath +
                                                                      " was not built (its builder failed, or a "
                                                                      "later load replaced it)"));
    });
    return done;
}

// Leaves the active manifest in memory, so CreateDownloader can be called next without another
// UpdateManifest.
PackageResult AssetPackage::ClearCache() {
    if (!_initialized)
        return PackageResult::Failure(PackageError::NotInitialized, "package " + _name + " is not initialised");
    std::string error;
    if (!_cache.Clear(&error)) return PackageResult::Failure(PackageError::Storage, error);
    return PackageResult::Success();
}

}  // namespace Engine
