/*
 * Runs HTTP requests over libcurl on one transfer thread and reports progress and results through
 * HttpDelivery. Send turns a request into a Transfer and passes it to the Worker, whose loop moves
 * it from the incoming list to the queue and, once a slot is free, into the active set. The
 * libcurl callbacks fill the Transfer, then OnAttemptDone follows a redirect, schedules a retry or
 * ends the request. A successful download leaves the loop early: the finisher's threads flush and
 * rename its file while hashing threads digest its body. Stopping has a fixed order: transfer
 * thread, hasher, finisher.
 */
#include "Engine/Net/CurlHttpClient.h"

#include "Engine/Core/GrowingFile.h"
#include "Engine/Core/MainLoop.h"
#include "Engine/Net/HttpDelivery.h"
#include "Engine/Net/Sha256.h"
#include "Engine/Net/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Five hops are followed; a sixth redirect ends the request with a ProtocolError. The count runs
// over the whole request and is not reset by a retry.
constexpr int kMaxRedirects = 5;
// A failed download keeps this much of the error page for the caller to show or log.
constexpr size_t kErrorPageKeep = 64 * 1024;

// libcurl's global set-up belongs to the process, not to a client, so all workers share this flag
// and the first one made does the work.
std::once_flag g_curlInit;

bool Is2xx(int status) {
    return status >= 200 && status < 300;
}
// 304 and 300 are left out on purpose of the list: they end as a ProtocolError like other statuses
// outside 2xx, not as a hop to follow.
bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Rounds to the nearest millisecond, so 1.5 gives 1500 and 0.0015 gives 2. Zero and negative
// values give 0, which libcurl reads as "no limit" for the total time and as its own default for
// the connect time.
long Millis(double seconds) {
    return seconds > 0 ? static_cast<long>(seconds * 1000.0 + 0.5) : 0L;
}

std::string Lower(std::string s) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char above 127 can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Headers that carry credentials: they never follow a redirect to another origin.
bool IsCredentialHeader(const std::string& name) {
    std::string n = Lower(name);
    // Matches parts of the name, not whole names, so "Authorization", "Set-Cookie" and "X-Api-Key"
    // are all caught. It errs on the side of dropping: a harmless header such as "X-Keyboard"
    // matches "key" and is left out too.
    for (const char* part : {"auth", "cookie", "token", "secret", "key"}) {
        if (n.find(part) != std::string::npos) return true;
    }
    return false;
}

// The port is part of the result, so two ports on one host count as two origins and a redirect
// between them drops the credential headers.
std::string OriginOf(const ParsedUrl& url) {
    return url.Scheme + "://" + url.Host + ":" + std::to_string(url.Port);
}

std::string RandomSuffix() {
    // One generator per thread, so callers need no lock. Each is seeded from the random device on
    // that thread's first call.
    thread_local std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    uint64_t v = rng();
    std::string s;
    // Takes the low 48 bits four at a time, lowest first: a value ending in hex 2f gives a suffix
    // that starts with "f2". The result is always 12 characters.
    for (int i = 0; i < 12; ++i) s += hex[(v >> (i * 4)) & 15];
    return s;
}

std::string CapMessage(uint64_t cap) {
    return "reply body larger than its cap of " + std::to_string(cap) + " bytes";
}

// Body bytes go to the hashing threads in blocks of about this size: large enough that handing one over costs
// little, small enough that a download's last block is hashed soon after its last byte.
constexpr size_t kHashBlockBytes = 128 * 1024;

// The receive buffer of a download, in place of libcurl's 16 KB: a file body then arrives in a few large reads,
// write calls and hand-overs to the hasher rather than in many small ones.
constexpr long kDownloadBufferBytes = 128 * 1024;

// The SHA-256 of one download's body, fed in order by blocks.
struct BodyHash {
    // Guards Blocks and Scheduled. Hash is updated outside the lock, which works because only the
    // one thread that Scheduled stands for touches it; Digest reads it under the lock once
    // Scheduled is false.
    std::mutex Mutex;
    std::condition_variable Drained;
    std::deque<std::vector<uint8_t>> Blocks;
    bool Scheduled = false;  // a hashing thread has it, or it waits in their queue
    Sha256 Hash;
};

// A few threads, made as work comes, taking jobs in order and handing each to `run`. Stop ends the running jobs,
// joins, and hands the ones not begun to `drop`.
template <class Job>
class LazyPool {
public:
    // A thread count below 1 is raised to 1, since with no thread at all the jobs would wait until
    // Stop dropped them.
    LazyPool(int threads, std::function<void(Job&)> run, std::function<void(Job&)> drop)
        : _maxThreads(std::max(1, threads)), _run(std::move(run)), _drop(std::move(drop)) {}
    ~LazyPool() { Stop(); }

    void Add(Job job) {
        std::lock_guard<std::mutex> lock(_mutex);
        _jobs.push_back(std::move(job));
        // Threads are made as the work needs them, so a client that never downloads has none.
        if (_idle == 0 && static_cast<int>(_threads.size()) < _maxThreads) {
            _threads.emplace_back([this] { Run(); });
        } else {
            // With every thread busy this wakes nobody, and the job is still not lost: a thread
            // looks at the queue again after each job before it sleeps.
            _wake.notify_one();
        }
    }

    // Jobs already running are waited for, not interrupted. A second call finds no threads and no
    // jobs and does nothing, so the destructor can follow an explicit Stop. Nothing may be added
    // once this has begun.
    void Stop() {
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
            // The threads are taken out under the lock but joined after it is released: a running
            // thread needs the same mutex to come back from its job and see _stop.
            threads.swap(_threads);
        }
        _wake.notify_all();
        for (auto& t : threads) t.join();
        // No lock is needed here, as the threads that shared the queue have all been joined.
        for (auto& job : _jobs) _drop(job);
        _jobs.clear();
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(_mutex);
        while (true) {
            // _idle counts the threads waiting for work and changes only under the mutex. Add
            // relies on it to choose between waking a thread and making one.
            ++_idle;
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            --_idle;
            // Stop wins over waiting jobs: they stay in the queue for Stop to hand to _drop.
            if (_stop) return;
            Job job = std::move(_jobs.front());
            _jobs.pop_front();
            // The job runs without the lock, otherwise Add would block the transfer thread for as
            // long as a hash or a disk flush takes.
            lock.unlock();
            _run(job);
            lock.lock();
        }
    }

    int _maxThreads;
    std::function<void(Job&)> _run;
    std::function<void(Job&)> _drop;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::vector<std::thread> _threads;
    int _idle = 0;
    bool _stop = false;
};

// Hashes download bodies beside the transfer thread, which then only copies their bytes: on a fast line the
// hashing would otherwise hold up every transfer. A body's blocks are hashed in order, by one thread at a time.
class BodyHasher {
public:
    explicit BodyHasher(int threads)
        : _pool(
              threads, [](std::shared_ptr<BodyHash>& hash) { HashBlocks(*hash); },
              [](std::shared_ptr<BodyHash>& hash) {
                  // _stopping is set without this mutex, so the lock is taken before notifying. A
                  // thread in Digest has then either already seen the flag or is truly asleep and
                  // gets the wake-up; without the lock it could check, miss the notify and sleep
                  // on.
                  std::lock_guard<std::mutex> lock(hash->Mutex);
                  hash->Drained.notify_all();
              }) {}

    // Called on the transfer thread, and blocks must come in body order. An empty block is
    // ignored, so a body that ended exactly on a block boundary needs no special case.
    void Feed(const std::shared_ptr<BodyHash>& hash, std::vector<uint8_t> block) {
        if (block.empty()) return;
        {
            std::lock_guard<std::mutex> lock(hash->Mutex);
            hash->Blocks.push_back(std::move(block));
            // A body is in the pool at most once. If a thread already has it, that thread picks up
            // the new block in its loop; a second entry would let two threads hash one body at
            // once and mix up the order.
            if (hash->Scheduled) return;
            hash->Scheduled = true;
        }
        _pool.Add(hash);
    }

    // Waits until every block fed so far is hashed; the lower-case hex digest, empty when the hasher stopped first.
    std::string Digest(const std::shared_ptr<BodyHash>& hash) {
        std::unique_lock<std::mutex> lock(hash->Mutex);
        // Blocks the caller, so it runs on a finisher thread and not on the transfer thread. The
        // last partial block has to be fed first, or the digest would cover only part of the body.
        hash->Drained.wait(lock, [&] { return !hash->Scheduled || _stopping.load(); });
        return hash->Scheduled ? std::string() : hash->Hash.HexDigest();
    }

    void Stop() {
        // Set before the pool stops, because the wake-ups sent while it stops make waiting Digest
        // calls look at this flag again.
        _stopping = true;
        _pool.Stop();
    }

private:
    static void HashBlocks(BodyHash& hash) {
        std::unique_lock<std::mutex> lock(hash.Mutex);
        while (!hash.Blocks.empty()) {
            std::vector<uint8_t> block = std::move(hash.Blocks.front());
            hash.Blocks.pop_front();
            // Unlocked while hashing so that Feed can append more blocks meanwhile. The loop looks
            // at Blocks again under the lock, and Scheduled is cleared under that same lock, so a
            // block can't slip in between the last check and the clearing.
            lock.unlock();
            hash.Hash.Update(block.data(), block.size());
            lock.lock();
        }
        hash.Scheduled = false;
        hash.Drained.notify_all();
    }

    std::atomic<bool> _stopping{false};
    LazyPool<std::shared_ptr<BodyHash>> _pool;
};

// One request on the worker thread, across its attempts and redirects.
struct Transfer {
    uint64_t Id = 0;
    HttpRequest Request;  // its callbacks stayed on the main loop
    std::shared_ptr<detail::HttpTransferSync> Sync;
    SteadyClock::time_point Submitted;

    CURL* Easy = nullptr;
    curl_slist* HeaderList = nullptr;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};
    // True while the easy handle is in the multi handle. It must be taken out before the handle is
    // reset, reused or cleaned up.
    bool Attached = false;
    // Set once the request has its outcome or has gone to the finisher. The Transfer stays in
    // _active until the next Sweep, so loops over _active have to check this.
    bool Finished = false;
    // Between attempts: the Transfer is detached but still in _active, so it keeps its concurrency
    // slot during the delay.
    bool WaitingRetry = false;
    SteadyClock::time_point RetryAt;

    // The Current fields describe the hop in progress. They change with each redirect, and a retry
    // goes on from them rather than from the first URL.
    std::string CurrentUrl;
    bool CurrentIsLoopback = false;
    std::string CurrentOrigin;
    HttpMethod CurrentMethod = HttpMethod::Get;
    bool SendBody = true;
    // Once any hop has used https this stays true, and a later hop to plain http is refused.
    bool SawHttps = false;
    // Stays set after the first change of origin, so credential headers are not sent again even if
    // a later hop leads back to the first origin.
    bool DropCredentials = false;
    int Redirects = 0;
    // Counts the first try and the retries; redirect hops are not counted.
    int Attempts = 0;

    // The attempt in progress.
    int Status = 0;
    std::vector<HttpHeader> ReplyHeaders;
    std::vector<uint8_t> Body;
    int64_t Received = 0;
    // Body size the server announced for a 2xx reply, or -1 when unknown.
    int64_t Total = -1;
    // The last values handed to the delivery, kept over attempts so that PostProgress reports only
    // changes.
    int64_t PostedReceived = 0;
    int64_t PostedTotal = -1;
    bool Connected = false;
    bool Stalled = false;
    bool OverCap = false;
    bool WriteFailed = false;
    int WriteErrno = 0;
    curl_off_t LastDown = 0;
    curl_off_t LastUp = 0;
    SteadyClock::time_point LastActivity;

    FILE* File = nullptr;
    std::string TempPath;
    std::shared_ptr<BodyHash> Hash;  // of this attempt's body, when the request asked for it
    std::vector<uint8_t> HashBlock;  // body bytes not yet handed to the hashing threads
    class BodyHasher* Hasher = nullptr;

    bool IsDownload() const { return !Request.DownloadTo.empty(); }

    // The Transfer owns its file and temporary path until FinishDownload takes them; whatever it
    // still holds is closed and deleted here. The easy handle must already be detached from the
    // multi handle.
    ~Transfer() {
        if (HeaderList) curl_slist_free_all(HeaderList);
        if (Easy) curl_easy_cleanup(Easy);
        if (File) std::fclose(File);
        if (!TempPath.empty()) std::remove(TempPath.c_str());
    }
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t length = size * count;
    // libcurl passes one header line at a time without a terminating zero, so the length has to
    // bound every read.
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.substr(0, 5) == "HTTP/") {
        // A new header block: an interim 1xx, a redirect or the final reply.
        t.ReplyHeaders.clear();
        size_t space = line.find(' ');
        // "HTTP/1.1 404 Not Found" has its first space at index 8, so the three characters from
        // index 9 give 404. "HTTP/2 200" works the same way from index 7. A line without a space
        // gives 0.
        t.Status = space == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(space + 1, 3)).c_str());
    } else if (!line.empty()) {
        size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            // Splits at the first colon only, so a value such as a URL keeps its own colons. Lines
            // without a colon are skipped.
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
            t.ReplyHeaders.push_back({std::string(line.substr(0, colon)), std::string(value)});
        }
    }
    t.LastActivity = SteadyClock::now();
    return length;
}

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t length = size * count;
    t.LastActivity = SteadyClock::now();
    // The body of a redirect we are about to follow is of no use.
    if (t.Status >= 300 && t.Status < 400) return length;
    uint64_t cap = t.Request.MaxBodyBytes;
    // A body of exactly the cap is allowed: with a cap of 100 and 90 bytes received, 10 more pass
    // and 20 more do not. A cap of 0 means none. Returning 0 makes libcurl end the transfer with
    // CURLE_WRITE_ERROR, and OverCap tells OnAttemptDone why.
    if (cap > 0 && static_cast<uint64_t>(t.Received) + length > cap) {
        t.OverCap = true;
        return 0;
    }
    t.Received += static_cast<int64_t>(length);
    if (t.File && Is2xx(t.Status)) {
        if (std::fwrite(data, 1, length, t.File) != length) {
            t.WriteFailed = true;
            // Kept at once, because later library calls can overwrite errno before OnAttemptDone
            // builds the message.
            t.WriteErrno = errno;
            return 0;
        }
        // A reader of the growing file sees the bytes once they are in the file, not in the stdio buffer.
        if (t.Request.Growing) {
            if (std::fflush(t.File) != 0) {
                t.WriteFailed = true;
                t.WriteErrno = errno;
                return 0;
            }
            // Comes after the flush, so the announced count never runs ahead of what a reader can
            // find in the file.
            t.Request.Growing->Wrote(static_cast<int64_t>(length));
        }
        if (t.Hash) {
            // As bytes, so the copy is one memcpy rather than a loop converting char by char.
            const auto* bytes = reinterpret_cast<const uint8_t*>(data);
            t.HashBlock.insert(t.HashBlock.end(), bytes, bytes + length);
            if (t.HashBlock.size() >= kHashBlockBytes) {
                t.Hasher->Feed(t.Hash, std::exchange(t.HashBlock, {}));
                // A block below 128 KB plus one receive buffer of up to 128 KB fits in these 256
                // KB, so appending does not reallocate.
                t.HashBlock.reserve(kHashBlockBytes + static_cast<size_t>(kDownloadBufferBytes));
            }
        }
    } else if (!t.IsDownload()) {
        t.Body.insert(t.Body.end(), data, data + length);
    } else if (t.Body.size() < kErrorPageKeep) {
        // Cuts the piece that crosses the limit: with 60 KB kept and 16 KB arriving, 4 KB are
        // added and the rest is dropped, though all of it counts in Received.
        size_t keep = std::min(length, kErrorPageKeep - t.Body.size());
        t.Body.insert(t.Body.end(), data, data + keep);
    }
    return length;
}

// libcurl calls this regularly, also while nothing arrives, which is what makes a stall visible.
// Bytes in either direction count as activity, so a slow upload is not a stall.
int OnTransferInfo(void* user, curl_off_t, curl_off_t downNow, curl_off_t, curl_off_t upNow) {
    auto& t = *static_cast<Transfer*>(user);
    auto now = SteadyClock::now();
    // Until connected, the connect time-out is the one that applies.
    if (downNow != t.LastDown || upNow != t.LastUp || !t.Connected) {
        t.LastDown = downNow;
        t.LastUp = upNow;
        t.LastActivity = now;
        return 0;
    }
    double stall = t.Request.StallTimeoutSeconds;
    // A limit of 0 or less turns the check off. Returning 1 makes libcurl abort with
    // CURLE_ABORTED_BY_CALLBACK, and Stalled tells that apart from a cancel.
    if (stall > 0 && std::chrono::duration<double>(now - t.LastActivity).count() > stall) {
        t.Stalled = true;
        return 1;
    }
    return 0;
}

// Runs once the connection (TLS included) is up, right before the request goes out.
int OnConnected(void* user, char*, char*, int, int) {
    auto& t = *static_cast<Transfer*>(user);
    t.Connected = true;
    t.LastActivity = SteadyClock::now();
    return CURL_PREREQFUNC_OK;
}

// Closes a finished download and moves it onto its target; on any failure the temporary file is removed.
// Returns the error, empty on success.
std::string CompleteDownloadFile(FILE* file, const std::string& temp, const std::string& target, bool sync,
                                 int64_t total, int64_t received) {
    std::string error;
    // The flush comes before fsync: fsync sees only what has left the stdio buffer. Without sync,
    // the data is handed to the system but not waited for.
    if (std::fflush(file) != 0 || (sync && fsync(fileno(file)) != 0)) {
        error = std::string("cannot write the download file: ") + std::strerror(errno);
    }
    // Closed even when the flush failed, so the handle is not leaked; the first error is the one
    // kept.
    if (std::fclose(file) != 0 && error.empty()) {
        error = std::string("cannot write the download file: ") + std::strerror(errno);
    }
    // An unknown size of -1 skips this check. With 1000 bytes announced and 900 received, the file
    // is not moved and the error reads "received 900 of 1000 bytes".
    if (error.empty() && total >= 0 && total != received) {
        error = "received " + std::to_string(received) + " of " + std::to_string(total) + " bytes";
    }
    if (error.empty()) {
        std::error_code ec;
        // The temporary file lies in the target's own directory, so this is a rename and not a
        // copy, and it replaces an existing target in one step.
        std::filesystem::rename(temp, target, ec);
        if (ec) error = "cannot move the download onto " + target + ": " + ec.message();
    }
    if (!error.empty()) std::remove(temp.c_str());
    return error;
}

// Closes finished downloads, flushes them to disk and renames them, off the transfer thread: a flush waits for the
// disk, and several waiting side by side cost little more than one, while the transfers go on.
class DownloadFinisher {
public:
    struct Job {
        uint64_t Id = 0;
        FILE* File = nullptr;
        std::string TempPath;
        std::string Target;
        std::shared_ptr<GrowingFile> Growing;
        bool Sync = true;
        HttpResponse Response;  // filled as a success
        SteadyClock::time_point Submitted;
        std::shared_ptr<BodyHash> Hash;  // when the request asked for its body's hash
        BodyHasher* Hasher = nullptr;
    };

    DownloadFinisher(std::shared_ptr<HttpDelivery> delivery, int threads)
        : _delivery(std::move(delivery)),
          _pool(
              threads, [this](Job& job) { Complete(job); },
              [](Job& job) {
                  // Jobs not yet begun are dropped with their temporary files.
                  std::fclose(job.File);
                  std::remove(job.TempPath.c_str());
                  if (job.Growing) job.Growing->Fail("the HTTP client stopped");
              }) {}

    void Add(Job job) { _pool.Add(std::move(job)); }
    void Stop() { _pool.Stop(); }

private:
    void Complete(Job& job) {
        HttpResponse& r = job.Response;
        std::string error =
            CompleteDownloadFile(job.File, job.TempPath, job.Target, job.Sync, r.BytesTotal, r.BytesReceived);
        if (error.empty() && job.Hash) {
            // Waits until the hashing threads have caught up. They work through what the transfer
            // thread fed them while the body arrived, so often little is left by now.
            r.DownloadSha256 = job.Hasher->Digest(job.Hash);
            if (r.DownloadSha256.empty()) error = "the client stopped before the download was hashed";
        }
        if (job.Growing) error.empty() ? job.Growing->Finish(job.Target) : job.Growing->Fail(error);
        if (!error.empty()) {
            // The response was filled in as a success, so a failure has to turn its result around
            // and take back the path.
            r.Result = HttpResult::DataProcessingError;
            r.Error = std::move(error);
            r.DownloadedPath.clear();
        }
        // Measured again, so the time includes the flush, the rename and the wait for the hash.
        r.ElapsedSeconds = std::chrono::duration<double>(SteadyClock::now() - job.Submitted).count();
        _delivery->PostResult(job.Id, std::move(r));
    }

    std::shared_ptr<HttpDelivery> _delivery;
    LazyPool<Job> _pool;
};

}  // namespace

class CurlHttpClient::Worker {
public:
    Worker(CurlHttpClientOptions options, std::shared_ptr<HttpDelivery> delivery)
        : _options(std::move(options)),
          _delivery(delivery),
          _hasher(std::min(_options.MaxConcurrent, 4)),
          _finisher(delivery, std::min(_options.MaxConcurrent, 8)) {
        // Has to come before the first multi or easy handle is made. The thread is started last,
        // when all it uses is in place.
        std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        if (_options.MaxConcurrent < 1) _options.MaxConcurrent = 1;
        _multi = curl_multi_init();
        curl_multi_setopt(_multi, CURLMOPT_MAXCONNECTS, static_cast<long>(std::max(16, _options.MaxConcurrent * 2)));
        _thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        Stop();
        if (_multi) curl_multi_cleanup(_multi);
    }

    void Submit(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // _incoming is the only list other threads touch. The worker empties it under the lock
            // and then works on its own lists without one.
            _incoming.push_back(std::move(transfer));
        }
        Wake();
    }

    // May be called from any thread. libcurl remembers a wake-up that comes before the poll, so
    // one sent while the loop is busy cuts the next poll short instead of being lost.
    void Wake() { curl_multi_wakeup(_multi); }

    void Stop() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
        }
        Wake();
        // With the transfer thread joined, nobody can feed the hasher or add finisher jobs any
        // more, which the two Stop calls below rely on.
        if (_thread.joinable()) _thread.join();
        // The hasher first: a finisher waiting on a digest then gets none and ends.
        _hasher.Stop();
        _finisher.Stop();
    }

private:
    void Run() {
        while (true) {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                if (_stop) break;
                for (auto& t : _incoming) _queued.push_back(std::move(t));
                _incoming.clear();
            }
            // Cancels go first, so a request cancelled while queued never opens a connection.
            ApplyCancels();
            StartWork();
            int running = 0;
            curl_multi_perform(_multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                // Handle and code are copied out before Detach, because the message is no longer
                // valid once its handle leaves the multi handle. Detach in turn comes before
                // OnAttemptDone, which may reset the same handle and add it again for a redirect.
                CURL* easy = msg->easy_handle;
                CURLcode code = msg->data.result;
                curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
                Detach(*t);
                OnAttemptDone(*t, code);
            }
            // Comes before Sweep, but skips finished transfers: their final counts travel in the
            // response.
            PostProgress();
            size_t before = _active.size();
            Sweep();
            // A slot just came free: start the next queued request before sleeping.
            if (_active.size() < before && !_queued.empty()) continue;
            curl_multi_poll(_multi, nullptr, 0, PollTimeoutMs(), nullptr);
        }
        // An easy handle must leave the multi handle before it is cleaned up, and clearing the
        // list runs the destructors that do so.
        for (auto& t : _active) Detach(*t);
        _active.clear();
        _queued.clear();
        std::lock_guard<std::mutex> lock(_mutex);
        _incoming.clear();
    }

    int PollTimeoutMs() const {
        // With nothing active there are no time-outs to watch; a submit, a cancel or a stop ends
        // this sleep through Wake.
        if (_active.empty()) return 60000;
        long ms = -1;
        curl_multi_timeout(_multi, &ms);
        // At least once a second, so stall checks and retry times are looked at.
        if (ms < 0 || ms > 1000) ms = 1000;
        auto now = SteadyClock::now();
        for (const auto& t : _active) {
            if (!t->WaitingRetry) continue;
            auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(t->RetryAt - now).count();
            // A retry due in 250 ms shortens the sleep from 1000 to 250. One already due gives a
            // negative wait, which becomes 0 because a negative poll time is not allowed.
            ms = std::min<long>(ms, std::max<long>(0, static_cast<long>(wait)));
        }
        return static_cast<int>(ms);
    }

    void ApplyCancels() {
        for (auto it = _queued.begin(); it != _queued.end();) {
            if ((*it)->Sync->CancelRequested.load()) {
                // A queued request has not taken a place in its shared limit yet, so it is erased
                // here without giving one back; Sweep does that for active ones.
                Finish(**it, HttpResult::Cancelled, HttpTimeout::None, "cancelled");
                it = _queued.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& t : _active) {
            if (t->Finished || !t->Sync->CancelRequested.load()) continue;
            Detach(*t);
            Finish(*t, HttpResult::Cancelled, HttpTimeout::None, "cancelled");
        }
        Sweep();
    }

    void StartWork() {
        auto now = SteadyClock::now();
        for (size_t i = 0; i < _active.size(); ++i) {
            Transfer& t = *_active[i];
            if (t.WaitingRetry && !t.Finished && t.RetryAt <= now) {
                t.WaitingRetry = false;
                // A retry uses the slot it kept, so it starts even when the active set is full.
                StartAttempt(t, true);
            }
        }
        // In order, passing over requests whose shared limit is full.
        for (auto it = _queued.begin();
             it != _queued.end() && static_cast<int>(_active.size()) < _options.MaxConcurrent;) {
            HttpConcurrencyLimit* limit = (*it)->Request.Limit.get();
            if (limit && limit->Running >= limit->Max) {
                ++it;
                continue;
            }
            // Taken together with the slot in _active, and given back by Sweep once the transfer
            // is finished. The two have to stay paired, or the limit would slowly fill up.
            if (limit) ++limit->Running;
            _active.push_back(std::move(*it));
            it = _queued.erase(it);
            StartAttempt(*_active.back(), true);
        }
        Sweep();
    }

    void Sweep() {
        for (const auto& t : _active) {
            if (t->Finished && t->Request.Limit) --t->Request.Limit->Running;
        }
        _active.erase(std::remove_if(_active.begin(), _active.end(), [](const auto& t) { return t->Finished; }),
                      _active.end());
    }

    // Does nothing for a transfer that is not attached, so callers need not know whether it was
    // waiting for a retry.
    void Detach(Transfer& t) {
        if (!t.Attached) return;
        curl_multi_remove_handle(_multi, t.Easy);
        t.Attached = false;
    }

    // Serves first tries, retries and redirect hops alike; only the first two pass true and count.
    // It clears what the last attempt left, so its bytes and flags can't leak into this one. The
    // transfer may already be finished on return, when the file or the handle could not be set up.
    void StartAttempt(Transfer& t, bool countsAsAttempt) {
        t.Status = 0;
        t.ReplyHeaders.clear();
        t.Body.clear();
        t.Received = 0;
        t.Total = -1;
        t.Connected = false;
        t.Stalled = false;
        t.OverCap = false;
        t.WriteFailed = false;
        t.LastDown = 0;
        t.LastUp = 0;
        t.LastActivity = SteadyClock::now();
        t.ErrorBuffer[0] = '\0';
        if (t.IsDownload() && !PrepareFile(t)) return;
        if (t.Request.HashDownload && t.IsDownload()) {
            // A fresh hash per attempt; blocks of an earlier one still being hashed go with the old one.
            t.Hash = std::make_shared<BodyHash>();
            t.HashBlock.clear();
            t.HashBlock.reserve(kHashBlockBytes + static_cast<size_t>(kDownloadBufferBytes));
            t.Hasher = &_hasher;
        }
        if (countsAsAttempt) ++t.Attempts;
        Configure(t);
        CURLMcode mc = curl_multi_add_handle(_multi, t.Easy);
        if (mc != CURLM_OK) {
            Finish(t, HttpResult::ConnectionError, HttpTimeout::None, curl_multi_strerror(mc));
            return;
        }
        t.Attached = true;
    }

    // Every attempt starts the temporary file afresh.
    bool PrepareFile(Transfer& t) {
        if (t.File) {
            // Flushed before the cut: bytes still in the stdio buffer would otherwise be written
            // after it and end up in the new attempt's file. The rewind then puts the write
            // position back to 0.
            std::fflush(t.File);
            if (ftruncate(fileno(t.File), 0) != 0) {
                Finish(t, HttpResult::DataProcessingError, HttpTimeout::None,
                       std::string("cannot reset the download file: ") + std::strerror(errno));
                return false;
            }
            std::rewind(t.File);
            return true;
        }
        std::filesystem::path target(t.Request.DownloadTo);
        std::error_code ec;
        if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
        for (int tries = 0; tries < 8 && !t.File; ++tries) {
            t.TempPath = t.Request.DownloadTo + ".part-" + RandomSuffix();
            // "x": never write into a file someone else made.
            t.File = std::fopen(t.TempPath.c_str(), "wbx");
            // Only a name clash is worth another suffix, up to eight tries; any other error would
            // come back each time.
            if (!t.File && errno != EEXIST) break;
        }
        if (t.File && t.Request.Growing) t.Request.Growing->Begin(t.TempPath);
        if (!t.File) {
            int err = errno;
            // Cleared so that Finish and the destructor don't delete a path this transfer never
            // created, which after a clash belongs to someone else.
            t.TempPath.clear();
            Finish(t, HttpResult::DataProcessingError, HttpTimeout::None,
                   "cannot create a file next to " + t.Request.DownloadTo + ": " + std::strerror(err));
            return false;
        }
        return true;
    }

    void Configure(Transfer& t) {
        if (!t.Easy) {
            t.Easy = curl_easy_init();
        } else {
            // Returns all options to their defaults, so a POST body or method name from the last
            // hop does not carry over. Every option therefore has to be set again below.
            curl_easy_reset(t.Easy);
        }
        CURL* e = t.Easy;
        const HttpRequest& r = t.Request;
        curl_easy_setopt(e, CURLOPT_URL, t.CurrentUrl.c_str());
        // Lets Run find the Transfer from a finished handle. The address stays valid because the
        // lists hold unique_ptrs: they may move the pointers, not the Transfer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, static_cast<void*>(&t));
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, one hop at a time, so every hop passes the same checks as the first URL.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!_options.CaFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, _options.CaFile.c_str());
        // An empty proxy string turns proxies off for this handle, including those from the
        // environment, so a loopback address is reached directly.
        if (t.CurrentIsLoopback) curl_easy_setopt(e, CURLOPT_PROXY, "");
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(r.ConnectTimeoutSeconds));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(r.TotalTimeoutSeconds));
        curl_easy_setopt(e, CURLOPT_USERAGENT, _options.UserAgent.c_str());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.ErrorBuffer);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, static_cast<void*>(&t));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnWrite);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, static_cast<void*>(&t));
        if (t.IsDownload()) curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kDownloadBufferBytes);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnTransferInfo);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, static_cast<void*>(&t));
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &OnConnected);
        curl_easy_setopt(e, CURLOPT_PREREQDATA, static_cast<void*>(&t));
        if (r.MaxBodyBytes > 0) {
            // Refuses at once when the announced length is over the cap. Replies without a length
            // are caught by the running count in OnWrite.
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.MaxBodyBytes));
        }

        // libcurl does not copy the list, so it has to live as long as the attempt. Here the
        // handle has just been reset and no longer points to it.
        if (t.HeaderList) curl_slist_free_all(t.HeaderList);
        t.HeaderList = nullptr;
        bool sendsBody = t.SendBody && t.CurrentMethod != HttpMethod::Get && t.CurrentMethod != HttpMethod::Head;
        for (const auto& h : r.Headers) {
            if (t.DropCredentials && IsCredentialHeader(h.Name)) continue;
            // ContentType wins over a Content-Type header in the list; sending both would give the
            // request two.
            if (sendsBody && !r.ContentType.empty() && Lower(h.Name) == "content-type") continue;
            // libcurl takes "Name:" as an order to remove a header, and "Name;" as one to send it
            // with an empty value.
            std::string line = h.Value.empty() ? h.Name + ";" : h.Name + ": " + h.Value;
            t.HeaderList = curl_slist_append(t.HeaderList, line.c_str());
        }
        if (sendsBody && !r.ContentType.empty()) {
            t.HeaderList = curl_slist_append(t.HeaderList, ("Content-Type: " + r.ContentType).c_str());
        }
        // No 100-continue round trip before large bodies.
        t.HeaderList = curl_slist_append(t.HeaderList, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.HeaderList);

        const char* body = r.Body.empty() ? "" : reinterpret_cast<const char*>(r.Body.data());
        auto bodySize = static_cast<curl_off_t>(r.Body.size());
        switch (t.CurrentMethod) {
            case HttpMethod::Get:
                curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
                break;
            case HttpMethod::Head:
                curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
                break;
            case HttpMethod::Post:
            case HttpMethod::Put:
            case HttpMethod::Delete:
                // POST and PUT send a body even when it is empty, with length 0; DELETE does so
                // only when there is one. libcurl keeps the pointer and does not copy the bytes,
                // which stay in the Transfer's own request.
                if (sendsBody && (t.CurrentMethod != HttpMethod::Delete || !r.Body.empty())) {
                    curl_easy_setopt(e, CURLOPT_POST, 1L);
                    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, bodySize);
                    curl_easy_setopt(e, CURLOPT_POSTFIELDS, body);
                }
                if (t.CurrentMethod != HttpMethod::Post) {
                    // The POST option is used for its body handling, and the method name is then
                    // replaced, so PUT and DELETE send their bytes the same way.
                    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, HttpMethodName(t.CurrentMethod));
                }
                break;
        }
    }

    void OnAttemptDone(Transfer& t, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(t.Easy, CURLINFO_RESPONSE_CODE, &status);
        // A code of 0 means libcurl saw no reply, and the status read from the headers is kept.
        if (status > 0) t.Status = static_cast<int>(status);
        curl_off_t length = -1;
        curl_easy_getinfo(t.Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        t.Total = Is2xx(t.Status) ? static_cast<int64_t>(length) : -1;
        // An interim 1xx does not count as a reply. Once a final status has arrived, a later
        // failure is no longer retried.
        bool replied = t.Status >= 200;

        if (code == CURLE_OK) {
            if (IsRedirect(t.Status)) {
                char* location = nullptr;
                // Gives the target as an absolute URL, with a relative Location already resolved.
                // Without a Location, the redirect status ends as a ProtocolError below.
                curl_easy_getinfo(t.Easy, CURLINFO_REDIRECT_URL, &location);
                if (location && *location) {
                    // The pointer belongs to the easy handle; the string made for this call is a
                    // copy that outlives the reset in Configure.
                    FollowRedirect(t, location);
                    return;
                }
            }
            if (!Is2xx(t.Status)) {
                Finish(t, HttpResult::ProtocolError, HttpTimeout::None, "HTTP status " + std::to_string(t.Status));
            } else if (t.IsDownload()) {
                FinishDownload(t);
            } else {
                Finish(t, HttpResult::Success, HttpTimeout::None, {});
            }
            return;
        }

        std::string message = t.ErrorBuffer[0] ? t.ErrorBuffer : curl_easy_strerror(code);
        HttpResult result = HttpResult::ConnectionError;
        HttpTimeout timeout = HttpTimeout::None;
        bool retryable = false;
        switch (code) {
            case CURLE_ABORTED_BY_CALLBACK:
                if (t.Stalled) {
                    result = HttpResult::Timeout;
                    timeout = HttpTimeout::Stalled;
                    message = "no data for " + std::to_string(t.Request.StallTimeoutSeconds) + " s";
                    retryable = !replied;
                } else {
                    result = HttpResult::Cancelled;
                    message = "cancelled";
                }
                break;
            case CURLE_WRITE_ERROR:
                result = HttpResult::DataProcessingError;
                if (t.OverCap) {
                    message = CapMessage(t.Request.MaxBodyBytes);
                } else if (t.WriteFailed) {
                    message = std::string("cannot write the download file: ") + std::strerror(t.WriteErrno);
                }
                break;
            case CURLE_FILESIZE_EXCEEDED:
                result = HttpResult::DataProcessingError;
                message = CapMessage(t.Request.MaxBodyBytes);
                break;
            case CURLE_OPERATION_TIMEDOUT:
                result = HttpResult::Timeout;
                // Connected is set just before the request goes out, so it shows which of the two
                // limits to name.
                timeout = t.Connected ? HttpTimeout::Total : HttpTimeout::Connect;
                retryable = !replied;
                break;
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_RESOLVE_PROXY:
            case CURLE_COULDNT_CONNECT:
            case CURLE_GOT_NOTHING:
            case CURLE_SEND_ERROR:
            case CURLE_RECV_ERROR:
                retryable = !replied;
                break;
            default:
                break;
        }
        // With Retries at 2, attempts 1 and 2 may be followed by another and attempt 3 is the
        // last. A cancel that is already asked for also ends it here.
        if (retryable && t.Attempts <= t.Request.Retries && !t.Sync->CancelRequested.load()) {
            t.WaitingRetry = true;
            t.RetryAt =
                SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                         std::chrono::duration<double>(std::max(0.0, t.Request.RetryDelaySeconds)));
            return;
        }
        Finish(t, result, timeout, message);
    }

    // Checks the new target before anything in the Transfer changes, so a refused hop is reported
    // with the URL that sent it.
    void FollowRedirect(Transfer& t, const std::string& location) {
        std::string shown = UrlForLog(location);
        if (t.Redirects >= kMaxRedirects) {
            Finish(t, HttpResult::ProtocolError, HttpTimeout::None,
                   "more than " + std::to_string(kMaxRedirects) + " redirects");
            return;
        }
        auto next = ParseUrl(location);
        std::string why;
        if (!next) {
            why = "not an absolute URL";
        } else if (next->Scheme != "http" && next->Scheme != "https") {
            why = "scheme \"" + next->Scheme + "\" is not allowed";
        } else if (next->Host.empty()) {
            why = "no host";
        } else if (t.SawHttps && next->Scheme == "http") {
            why = "https never redirects to http";
        } else if (next->Scheme == "http" && !t.Request.AllowPlainHttp && !IsLoopbackHost(next->Host)) {
            why = "plain http to a host that is not loopback";
        }
        if (!why.empty()) {
            Finish(t, HttpResult::ProtocolError, HttpTimeout::None, "redirect to " + shown + " refused: " + why);
            return;
        }
        std::string origin = OriginOf(*next);
        if (origin != t.CurrentOrigin) t.DropCredentials = true;
        // 303 turns everything but HEAD into a GET, while 301 and 302 do so only for POST. 307 and
        // 308 keep method and body, as do PUT and DELETE on a 301.
        if ((t.Status == 303 && t.CurrentMethod != HttpMethod::Head) ||
            ((t.Status == 301 || t.Status == 302) && t.CurrentMethod == HttpMethod::Post)) {
            t.CurrentMethod = HttpMethod::Get;
            t.SendBody = false;
        }
        t.CurrentUrl = next->Normalized;
        t.CurrentOrigin = origin;
        t.CurrentIsLoopback = IsLoopbackHost(next->Host);
        if (next->Scheme == "https") t.SawHttps = true;
        ++t.Redirects;
        StartAttempt(t, false);
    }

    void FinishDownload(Transfer& t) {
        DownloadFinisher::Job job;
        job.Id = t.Id;
        // File and temporary path are moved out, so the Transfer's destructor, which runs at the
        // next Sweep, neither closes nor deletes what the finisher now works on.
        job.File = std::exchange(t.File, nullptr);
        job.TempPath = std::exchange(t.TempPath, std::string());
        job.Target = t.Request.DownloadTo;
        job.Growing = t.Request.Growing;
        job.Sync = t.Request.SyncDownload;
        job.Response = Response(t, HttpResult::Success, HttpTimeout::None, {});
        if (t.Hash) {
            // The last block is usually below the hand-over size, so it is still here and has to
            // be fed before the finisher asks for the digest.
            _hasher.Feed(t.Hash, std::exchange(t.HashBlock, {}));
            job.Hash = std::move(t.Hash);
            job.Hasher = &_hasher;
        }
        job.Submitted = t.Submitted;
        // Start the write-back now; the finisher's flush then mostly waits for what is already under way.
        if (job.Sync && std::fflush(job.File) == 0) sync_file_range(fileno(job.File), 0, 0, SYNC_FILE_RANGE_WRITE);
        // Frees the slot before the file is on disk, so the next request need not wait for the
        // flush.
        t.Finished = true;
        _finisher.Add(std::move(job));
    }

    // Ends a request from the worker thread and deletes its temporary file. Successful downloads
    // must not come through here but through FinishDownload. An attached transfer is detached by
    // the caller first.
    void Finish(Transfer& t, HttpResult result, HttpTimeout timeout, std::string error) {
        t.Finished = true;
        t.WaitingRetry = false;
        if (t.Request.Growing && result != HttpResult::Success) {
            t.Request.Growing->Fail(error.empty() ? "the download ended without its file" : error);
        }
        if (t.File) {
            std::fclose(t.File);
            t.File = nullptr;
        }
        if (!t.TempPath.empty()) {
            std::remove(t.TempPath.c_str());
            t.TempPath.clear();
        }
        _delivery->PostResult(t.Id, Response(t, result, timeout, std::move(error)));
    }

    // Moves the headers and the body out of the Transfer, so it can be called only once per
    // outcome.
    static HttpResponse Response(Transfer& t, HttpResult result, HttpTimeout timeout, std::string error) {
        HttpResponse r;
        r.Result = result;
        r.TimedOut = timeout;
        r.Status = t.Status;
        r.Headers = std::move(t.ReplyHeaders);
        r.Body = std::move(t.Body);
        r.Error = std::move(error);
        r.Url = t.CurrentUrl;
        if (result == HttpResult::Success && t.IsDownload()) r.DownloadedPath = t.Request.DownloadTo;
        r.BytesReceived = t.Received;
        r.BytesTotal = t.Total;
        r.Attempts = t.Attempts;
        r.ElapsedSeconds = std::chrono::duration<double>(SteadyClock::now() - t.Submitted).count();
        return r;
    }

    void PostProgress() {
        for (auto& p : _active) {
            Transfer& t = *p;
            if (t.Finished || !t.Attached) continue;
            int64_t total = -1;
            if (Is2xx(t.Status)) {
                // Only a 2xx length is shown as the total, so the size of an error page is not
                // taken for that of the download.
                curl_off_t length = -1;
                curl_easy_getinfo(t.Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
                total = static_cast<int64_t>(length);
            }
            // Posts only on a change. After a retry or a redirect the count starts again from 0,
            // so the reported value can go down.
            if (t.Received == t.PostedReceived && total == t.PostedTotal) continue;
            t.PostedReceived = t.Received;
            t.PostedTotal = total;
            t.Sync->Received.store(t.Received);
            t.Sync->Total.store(total);
            _delivery->PostProgress(t.Id, t.Sync);
        }
    }

    CurlHttpClientOptions _options;
    std::shared_ptr<HttpDelivery> _delivery;
    // Members are destroyed in reverse order, so the finisher, whose jobs hold a plain pointer to
    // the hasher, goes first.
    BodyHasher _hasher;  // before the finisher, which waits on it
    DownloadFinisher _finisher;
    CURLM* _multi = nullptr;

    std::mutex _mutex;  // guards _incoming and _stop
    std::vector<std::unique_ptr<Transfer>> _incoming;
    bool _stop = false;

    // Worker thread only.
    std::deque<std::unique_ptr<Transfer>> _queued;
    std::vector<std::unique_ptr<Transfer>> _active;

    std::thread _thread;
};

CurlHttpClient::CurlHttpClient(MainLoop& loop, CurlHttpClientOptions options)
    : _options(std::move(options)),
      _delivery(std::make_shared<HttpDelivery>(loop, _options.LogRequests)),
      _worker(std::make_shared<Worker>(_options, _delivery)) {}

CurlHttpClient::~CurlHttpClient() {
    // The delivery is shut down before the worker, whose threads may still post results while they
    // stop.
    _delivery->Shutdown();
    // Stopped explicitly rather than through the reset: a handle in the middle of Wake may briefly
    // hold the worker too, and then the reset alone would not join its threads here.
    _worker->Stop();
    _worker.reset();
}

HttpRequestHandle CurlHttpClient::Send(HttpRequest request, HttpCallback onDone) {
    auto shared = _delivery->Register(request, std::move(onDone));
    // A weak pointer, because a handle can outlive the client; it must not keep the worker alive,
    // and waking one that is gone does nothing.
    shared->Wake = [weak = std::weak_ptr<Worker>(_worker)] {
        if (auto worker = weak.lock()) worker->Wake();
    };
    HttpRequestHandle handle(shared);

    std::string refusal = request.Refusal();
    if (!refusal.empty()) {
        HttpResponse r;
        r.Result = HttpResult::ConnectionError;
        r.Error = std::move(refusal);
        r.Url = request.Url;
        // A refused request reports through the same PostResult as a finished one, so the caller
        // gets a handle and a result either way.
        _delivery->PostResult(shared->Id, std::move(r));
        return handle;
    }

    // The result is used without a check: the code counts on an empty refusal meaning that the URL
    // parses.
    auto parsed = ParseUrl(request.Url);
    auto t = std::make_unique<Transfer>();
    t->Id = shared->Id;
    t->Sync = shared->Sync;
    t->Submitted = SteadyClock::now();
    t->CurrentUrl = parsed->Normalized;
    t->CurrentOrigin = OriginOf(*parsed);
    t->CurrentIsLoopback = IsLoopbackHost(parsed->Host);
    t->SawHttps = parsed->Scheme == "https";
    t->CurrentMethod = request.Method;
    // Moved last, since the lines above still read the request.
    t->Request = std::move(request);
    _worker->Submit(std::move(t));
    return handle;
}

size_t CurlHttpClient::PendingCount() const {
    return _delivery->PendingCount();
}

}  // namespace Engine
