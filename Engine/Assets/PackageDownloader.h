#pragma once

#include "Engine/Assets/PackageCache.h"
#include "Engine/Assets/PackageManifest.h"
#include "Engine/Assets/PackageRemote.h"
#include "Engine/Assets/PackageResult.h"
#include "Engine/Core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class MainLoop;

// Fetches a fixed list of package files into the cache: at most `maxConcurrent` requests in flight (a few more wait
// in the HTTP client's queue, so a client that knows HttpRequest::Limit starts the next one at once), each try
// asking the main base and then the fallback, a failed file tried again up to `retries` times. A file counts
// only once its size and SHA-256 match the manifest (hashed as its bytes arrive, then renamed into place), so
// plain http is allowed for these requests. Callbacks and the completion run on the main loop. Files are flushed
// to disk once, after the last one, while the cache is marked as not yet flushed (see PackageCache).
//
// A handle: copies share one download. When the last copy goes the download is cancelled.
class PackageDownloader {
public:
    // (files done, files to download, bytes done, bytes to download), after each file that was stored.
    using UpdateFn = std::function<void(int count, int total, uint64_t bytes, uint64_t totalBytes)>;
    // A file that failed every try; the download then starts no new file and fails once the running ones end.
    using ErrorFn = std::function<void(const std::string& fileName, const std::string& error)>;

    // An empty downloader: nothing to download, Begin succeeds at once.
    PackageDownloader();
    PackageDownloader(PackageRemote remote, PackageCache cache, MainLoop& loop,
                      std::vector<PackageManifest::File> files, int maxConcurrent = 10, int retries = 3);
    // Nothing to download, but Begin fails with `why` (there is no manifest to download for).
    static PackageDownloader Failing(PackageResult why);

    int TotalDownloadCount() const;
    uint64_t TotalDownloadBytes() const;
    int DownloadedCount() const;
    uint64_t DownloadedBytes() const;
    const std::vector<PackageManifest::File>& Files() const;
    bool IsRunning() const;

    void OnUpdate(UpdateFn fn);
    void OnError(ErrorFn fn);
    // Each file as it is put into the cache (its bytes matched the manifest), before the update that counts it.
    void OnStored(std::function<void(const PackageManifest::File&)> fn);

    // Starts (a second call returns the same completion). Succeeds when every file was stored.
    Completion<PackageResult> Begin();
    // Stops the requests in flight and ends the download as Cancelled. Files already stored stay.
    void Cancel();

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace Engine
