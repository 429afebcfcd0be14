#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace Engine {

// One part of a multipart/form-data request body.
struct LoopbackPart {
    std::string Name;
    std::string FileName;
    std::string ContentType;
    std::string Content;
};

// One request as the loopback server saw it.
struct LoopbackRequest {
    std::string Method;
    std::string Path;
    std::string Query;  // raw, without the "?"
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;  // empty for a multipart body, which is read into Parts
    std::vector<LoopbackPart> Parts;

    // The first header of that name (compared without case); empty when absent.
    std::string Header(std::string_view name) const;
};

// What to answer, and how.
struct LoopbackReply {
    int Status = 200;
    std::string Body;
    std::string ContentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> Headers;
    // Waits this long before answering (cut short when the server stops).
    double DelaySeconds = 0.0;
    // Announces the whole length, sends the first half of the body, then closes the connection.
    bool CutInMiddle = false;
    // Sends the body chunked, without a length.
    bool Chunked = false;
    // With its length, in pieces (a tenth of a second's worth, 256 B to 16 KiB) at about this rate (0: as fast as
    // it goes): a slow network.
    double BytesPerSecond = 0.0;

    static LoopbackReply Text(int status, std::string body);
    static LoopbackReply Json(std::string body, int status = 200);
    static LoopbackReply Html(int status, std::string body);
    static LoopbackReply Redirect(std::string location, int status = 302);
};

using LoopbackHandler = std::function<LoopbackReply(const LoopbackRequest&)>;

struct LoopbackServerOptions {
    // Both set: serve TLS with this certificate and key (PEM files).
    std::string CertFile;
    std::string KeyFile;
    // The server stops by itself after this long without a request, and after this long in all, so a test
    // that forgets it (or hangs) cannot keep it alive.
    double IdleLimitSeconds = 30.0;
    double TotalLimitSeconds = 300.0;
    int Threads = 32;
    // An idle kept-alive connection is closed after this long; Stop waits for such connections at most this long.
    int KeepAliveSeconds = 1;
};

// An HTTP(S) server on 127.0.0.1 and a free port, for tests and benchmarks: routes, scripted replies, a log of
// every request, and a count of requests in progress at once. Stop() or the destructor ends it; no thread is left.
class LoopbackServer {
public:
    explicit LoopbackServer(LoopbackServerOptions options = {});
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // `path` is exact, or a prefix when it ends with "*". Method "*" takes every method. The first match in
    // registration order answers; unmatched requests get 404. Safe while running.
    void Route(std::string method, std::string path, LoopbackHandler handler);
    void Get(std::string path, LoopbackHandler handler) { Route("GET", std::move(path), std::move(handler)); }
    void Post(std::string path, LoopbackHandler handler) { Route("POST", std::move(path), std::move(handler)); }
    // The same reply to every request at `path`, whatever the method.
    void Script(std::string path, LoopbackReply reply);

    // Binds 127.0.0.1 on a free port and starts serving; false when that fails (bad certificate, no socket).
    bool Start();
    void Stop();
    bool Running() const;
    // True when a time cap stopped the server.
    bool StoppedByCap() const { return _cappedStop.load(); }

    int Port() const { return _port; }
    bool Tls() const { return !_options.CertFile.empty(); }
    // "http://127.0.0.1:<port>" (or https).
    std::string BaseUrl() const;
    std::string Url(std::string_view path) const { return BaseUrl() + std::string(path); }

    std::vector<LoopbackRequest> Requests() const;
    size_t HitCount(std::string_view path) const;
    size_t TotalHits() const;
    // The most requests that were being handled at the same moment.
    int MaxConcurrent() const { return _maxInFlight.load(); }
    int InFlight() const { return _inFlight.load(); }
    void ClearLog();

private:
    struct Entry {
        std::string Method;
        std::string Path;
        LoopbackHandler Handler;
    };

    // Runs on a server thread: logs the request, counts it in flight, finds and waits out its reply.
    LoopbackReply Serve(LoopbackRequest request);
    // Waits up to `seconds` or until Stop; false when stopped.
    bool Sleep(double seconds);
    void Watch();

    LoopbackServerOptions _options;
    std::unique_ptr<httplib::Server> _server;
    int _port = 0;
    std::thread _listenThread;
    std::thread _watchThread;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    bool _started = false;
    std::vector<Entry> _routes;
    std::vector<LoopbackRequest> _log;
    std::chrono::steady_clock::time_point _startedAt;
    std::chrono::steady_clock::time_point _lastActivity;

    std::atomic<int> _inFlight{0};
    std::atomic<int> _maxInFlight{0};
    std::atomic<bool> _cappedStop{false};
};

}  // namespace Engine
