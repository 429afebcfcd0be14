#include "Engine/Assets/PackageDownloader.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/MainLoop.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <utility>

namespace Engine {
namespace {

// The reply's Content-Length, -1 when none (the client stops reading at the body cap, so its own count stays short).
int64_t AnnouncedLength(const HttpResponse& response) {
    if (response.BytesTotal >= 0) return response.BytesTotal;
    const std::string value = response.Header("Content-Length");
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || value.size() > 18) return -1;
    return std::stoll(value);
}

}  // namespace

struct PackageDownloader::State : std::enable_shared_from_this<State> {
    struct Job {
        PackageManifest::File file;
        int tries = 0;    // tries that have failed so far
        size_t base = 0;  // the base the next request goes to
        HttpRequestHandle handle;
        std::filesystem::path temp;
    };

    PackageRemote remote;
    PackageCache cache;
    MainLoop* loop = nullptr;
    std::vector<PackageManifest::File> files;
    std::vector<Job> jobs;
    int maxConcurrent = 10;
    std::shared_ptr<HttpConcurrencyLimit> limit;
    int retries = 3;
    uint64_t totalBytes = 0;

    std::deque<size_t> queue;
    int inFlight = 0;
    int verifying = 0;
    int doneCount = 0;
    uint64_t doneBytes = 0;
    bool started = false;
    bool finished = false;
    bool stopping = false;  // a file failed for good: no new file starts
    PackageError failure = PackageError::None;
    std::string failureMessage;

    std::filesystem::path marker;  // this session's unsynced marker, until its files are flushed
    PackageResult refusal;         // set for a downloader that cannot run: Begin fails with it
    UpdateFn onUpdate;
    ErrorFn onError;
    std::function<void(const PackageManifest::File&)> onStored;
    Completion<PackageResult> completion;

    ~State() {
        // The last handle went while files were still coming: nobody is left to want them.
        if (started && !finished) {
            for (Job& job : jobs) job.handle.Cancel();
            Finish(PackageResult::Failure(PackageError::Cancelled, "download abandoned"));
        }
    }

    void Start() {
        started = true;
        if (!refusal.Ok()) {
            Finish(refusal);
            return;
        }
        if (jobs.empty()) {
            Finish(PackageResult::Success());
            return;
        }
        if (!remote.Http() || !loop || remote.BaseCount() == 0) {
            Finish(PackageResult::Failure(PackageError::NotInitialized, "the downloader has no HTTP client or base"));
            return;
        }
        marker = cache.BeginUnsynced();
        for (size_t i = 0; i < jobs.size(); ++i) queue.push_back(i);
        Pump();
    }

    // Twice the limit is handed to the client, which keeps the limit on the wire itself: the next file starts the
    // moment one ends instead of a main-loop turn later (a frame, in the app).
    void Pump() {
        while (!finished && !stopping && inFlight < 2 * maxConcurrent && !queue.empty()) {
            size_t index = queue.front();
            queue.pop_front();
            Send(index);
        }
        MaybeFinish();
    }

    void Send(size_t index) {
        Job& job = jobs[index];
        job.temp = cache.NewTempPath(job.file.name);
        if (job.temp.empty()) {
            GiveUp(index, PackageError::BadFile, "invalid file name");
            return;
        }
        HttpRequest request = HttpRequest::Download(remote.Url(job.base, job.file.name), job.temp.string());
        // Safe over plain http: the bytes count only once their hash matches the signed manifest.
        request.AllowPlainHttp = true;
        // Tries are counted here, across both bases, not inside the client.
        request.Retries = 0;
        request.MaxBodyBytes = std::max<uint64_t>(job.file.size, 1);
        request.Limit = limit;
        // A flush per file on the transfer thread would hold up every transfer; the session flushes once at its end
        // and marks the cache until then (PackageCache).
        request.SyncDownload = false;
        // Hashed as the bytes arrive, so the check needs no second read of the file.
        request.HashDownload = true;
        ++inFlight;
        std::weak_ptr<State> weak = weak_from_this();
        job.handle = remote.Http()->Send(std::move(request), [weak, index, temp = job.temp](HttpResponse response) {
            if (auto self = weak.lock()) {
                self->OnResponse(index, std::move(response));
            } else {
                // Nobody wants this file any more: it must not stay in the package folder.
                std::error_code ec;
                std::filesystem::remove(temp, ec);
            }
        });
    }

    void OnResponse(size_t index, HttpResponse response) {
        --inFlight;
        Job& job = jobs[index];
        job.handle = {};
        if (finished) {
            // Cancelled or given up while this file was on its way: it must not stay in the package folder.
            std::error_code ec;
            std::filesystem::remove(job.temp, ec);
            MaybeEndSession();
            return;
        }
        if (!response.Ok()) {
            // Over the body cap: the server sent more than the manifest's size, a bad file rather than a bad line.
            bool tooLong = response.Result == HttpResult::DataProcessingError &&
                           AnnouncedLength(response) > static_cast<int64_t>(job.file.size);
            FailTry(index, tooLong ? PackageError::BadFile : PackageError::Network,
                    tooLong ? "longer than the manifest's " + std::to_string(job.file.size) + " bytes"
                            : PackageRemote::Describe(response));
            Pump();
            return;
        }
        if (!response.DownloadSha256.empty()) {
            // Only a rename is left to do: on the main loop, with no thread to start.
            const uint64_t size = response.BytesReceived >= 0 ? static_cast<uint64_t>(response.BytesReceived) : 0;
            ++verifying;
            OnVerified(index, cache.CommitDownload(job.temp, job.file, response.DownloadSha256, size));
            return;
        }
        ++verifying;
        // A client that did not hash the body: the file is read back on a worker. The next file goes out first
        // (starting the check's thread takes a while), then this one is checked.
        Pump();
        std::weak_ptr<State> weak = weak_from_this();
        loop->RunAsync<std::string>(
            nullptr, [cache = cache, temp = job.temp, file = job.file] { return cache.CommitDownload(temp, file); },
            [weak, index](std::string error) {
                if (auto self = weak.lock()) self->OnVerified(index, std::move(error));
            });
    }

    void OnVerified(size_t index, std::string error) {
        --verifying;
        if (finished) {
            MaybeEndSession();
            return;
        }
        const Job& job = jobs[index];
        if (!error.empty()) {
            Log::Warning("package file " + job.file.name + " from " + remote.Base(job.base) + " refused: " + error);
            FailTry(index, PackageError::BadFile, error);
            Pump();
            return;
        }
        ++doneCount;
        doneBytes += job.file.size;
        if (onStored) onStored(job.file);
        if (onUpdate) {
            UpdateFn fn = onUpdate;  // copy: the callback may replace it
            auto keep = shared_from_this();
            fn(doneCount, static_cast<int>(jobs.size()), doneBytes, totalBytes);
        }
        Pump();
    }

    // One request failed: the fallback next, then the next try from the main base, then the file is given up.
    void FailTry(size_t index, PackageError kind, const std::string& why) {
        Job& job = jobs[index];
        std::string labelled = remote.BaseCount() > 1 ? (job.base == 0 ? "main: " : "fallback: ") + why : why;
        if (job.base + 1 < remote.BaseCount()) {
            ++job.base;
            queue.push_front(index);
            return;
        }
        ++job.tries;
        if (job.tries <= retries) {
            job.base = 0;
            queue.push_front(index);
            return;
        }
        GiveUp(index, kind, labelled + " (" + std::to_string(job.tries) + " tries)");
    }

    void GiveUp(size_t index, PackageError kind, const std::string& why) {
        stopping = true;
        const std::string name = jobs[index].file.name;
        if (failure == PackageError::None) {
            failure = kind;
            failureMessage = name + ": " + why;
        }
        if (onError) {
            ErrorFn fn = onError;
            auto keep = shared_from_this();
            fn(name, why);
        }
    }

    void MaybeFinish() {
        if (!started || finished || inFlight > 0 || verifying > 0) return;
        if (!queue.empty() && !stopping) return;
        if (doneCount == static_cast<int>(jobs.size())) {
            Finish(PackageResult::Success());
        } else {
            Finish(PackageResult::Failure(failure == PackageError::None ? PackageError::Network : failure,
                                          failureMessage.empty() ? "download incomplete" : failureMessage));
        }
    }

    void Cancel() {
        if (finished) return;
        started = true;
        stopping = true;
        for (Job& job : jobs) {
            HttpRequestHandle handle = std::exchange(job.handle, {});
            handle.Cancel();
        }
        Finish(PackageResult::Failure(PackageError::Cancelled, "download cancelled"));
    }

    void Finish(PackageResult result) {
        finished = true;
        MaybeEndSession();
        completion.Complete(std::move(result));
    }

    // Once nothing of this session can still land in the cache, its files are flushed and its marker removed, off
    // the main loop. A session that never gets here leaves its marker, and the next start checks the cache.
    void MaybeEndSession() {
        if (marker.empty() || inFlight > 0 || verifying > 0) return;
        cache.EndUnsyncedInBackground(std::exchange(marker, {}));
    }
};

PackageDownloader::PackageDownloader() : _state(std::make_shared<State>()) {}

PackageDownloader::PackageDownloader(PackageRemote remote, PackageCache cache, MainLoop& loop,
                                     std::vector<PackageManifest::File> files, int maxConcurrent, int retries)
    : _state(std::make_shared<State>()) {
    State& s = *_state;
    s.remote = std::move(remote);
    s.cache = std::move(cache);
    s.loop = &loop;
    s.maxConcurrent = std::max(1, maxConcurrent);
    s.limit = std::make_shared<HttpConcurrencyLimit>(s.maxConcurrent);
    s.retries = std::max(0, retries);
    for (const auto& f : files) {
        s.totalBytes += f.size;
        s.jobs.push_back(State::Job{f, 0, 0, {}, {}});
    }
    s.files = std::move(files);
}

PackageDownloader PackageDownloader::Failing(PackageResult why) {
    PackageDownloader d;
    d._state->refusal = std::move(why);
    return d;
}

int PackageDownloader::TotalDownloadCount() const {
    return static_cast<int>(_state->jobs.size());
}
uint64_t PackageDownloader::TotalDownloadBytes() const {
    return _state->totalBytes;
}
int PackageDownloader::DownloadedCount() const {
    return _state->doneCount;
}
uint64_t PackageDownloader::DownloadedBytes() const {
    return _state->doneBytes;
}
const std::vector<PackageManifest::File>& PackageDownloader::Files() const {
    return _state->files;
}
bool PackageDownloader::IsRunning() const {
    return _state->started && !_state->finished;
}

void PackageDownloader::OnUpdate(UpdateFn fn) {
    _state->onUpdate = std::move(fn);
}
void PackageDownloader::OnError(ErrorFn fn) {
    _state->onError = std::move(fn);
}
void PackageDownloader::OnStored(std::function<void(const PackageManifest::File&)> fn) {
    _state->onStored = std::move(fn);
}

Completion<PackageResult> PackageDownloader::Begin() {
    if (!_state->started) _state->Start();
    return _state->completion;
}

void PackageDownloader::Cancel() {
    _state->Cancel();
}

}  // namespace Engine
