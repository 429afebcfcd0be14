/*
 * Runs a small HTTP or TLS server whose answers are set by routes, for code that needs a real
 * peer. The library accepts connections on one thread and calls a catch-all handler on its pool
 * threads; that handler converts the request, Serve logs it and picks the reply, and Apply turns
 * the reply into library calls. A watch thread ends the server when a time cap is passed. One
 * mutex guards routes, log, flags and times, while the in-flight counters are atomic. Start has to
 * bind before the threads run, and Stop joins them.
 */
#include "Engine/Net/LoopbackServer.h"

#include "Engine/Core/Log.h"

// Debian ships the server compiled, with these features: the declarations must match that build.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <strings.h>
#include <sys/socket.h>
#include <thread>

namespace Engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The library listens with a backlog of 5: a burst of parallel connects overflows it, and every dropped handshake
// costs the client a one-second SYN retry. These expose the listening socket so it can be given a real backlog.
class PlainServer : public httplib::Server {
public:
    // Meaningful only after the server has been bound; svr_sock_ is a protected member, hence the
    // subclass.
    int ListeningSocket() const { return svr_sock_; }
};

class TlsServer : public httplib::SSLServer {
public:
    using httplib::SSLServer::SSLServer;
    int ListeningSocket() const { return svr_sock_; }
};

// "/a*" matches "/a", "/a/b" and "/abc", and "*" matches every path. A star anywhere but at the
// end is an ordinary character.
bool PathMatches(const std::string& pattern, const std::string& path) {
    if (!pattern.empty() && pattern.back() == '*')
        return path.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == path;
}

// When several sending modes are set, the first in this order wins: cut, chunked, paced, plain.
// The providers run after this function has returned and the reply is gone, so each holds its own
// shared copy of the body.
void Apply(const LoopbackReply& reply, httplib::Response& res) {
    res.status = reply.Status;
    for (const auto& [name, value] : reply.Headers) res.set_header(name, value);
    if (reply.CutInMiddle) {
        auto body = std::make_shared<std::string>(reply.Body);
        res.set_content_provider(body->size(), reply.ContentType,
                                 [body](size_t offset, size_t length, httplib::DataSink& sink) {
                                     // A 10-byte body announces 10 bytes, sends 5, and fails on
                                     // the next call at offset 5.
                                     size_t half = body->size() / 2;
                                     // Failing the provider makes the server drop the connection mid-body.
                                     if (offset >= half) return false;
                                     sink.write(body->data() + offset, std::min(length, half - offset));
                                     return true;
                                 });
    } else if (reply.Chunked) {
        auto body = std::make_shared<std::string>(reply.Body);
        res.set_chunked_content_provider(reply.ContentType, [body](size_t offset, httplib::DataSink& sink) {
            // The library calls again until done() is reported. A body of 40000 bytes goes out as
            // 16384, 16384 and 7232, then this branch ends it.
            if (offset >= body->size()) {
                sink.done();
                return true;
            }
            sink.write(body->data() + offset, std::min<size_t>(16 * 1024, body->size() - offset));
            return true;
        });
    } else if (reply.BytesPerSecond > 0.0) {
        auto body = std::make_shared<std::string>(reply.Body);
        const double rate = reply.BytesPerSecond;
        res.set_content_provider(
            body->size(), reply.ContentType, [body, rate](size_t offset, size_t length, httplib::DataSink& sink) {
                // About ten pieces a second, so a small body also comes bit by bit.
                const size_t most = std::clamp<size_t>(static_cast<size_t>(rate / 10), 256, 16 * 1024);
                // At 50000 bytes a second a piece is 5000 bytes and waits 0.1 s; at 1000 the floor
                // of 256 applies and the wait becomes 0.256 s, so the rate still holds.
                const size_t piece = std::min<size_t>({length, most, body->size() - offset});
                // The wait occupies a pool thread, so slow replies count against the Threads
                // option.
                std::this_thread::sleep_for(std::chrono::duration<double>(piece / rate));
                sink.write(body->data() + offset, piece);
                return true;
            });
    } else {
        res.set_content(reply.Body, reply.ContentType);
    }
}

}  // namespace

std::string LoopbackRequest::Header(std::string_view name) const {
    for (const auto& [n, v] : Headers) {
        if (n.size() == name.size() && strncasecmp(n.data(), name.data(), name.size()) == 0) return v;
    }
    return {};
}

LoopbackReply LoopbackReply::Text(int status, std::string body) {
    LoopbackReply r;
    r.Status = status;
    r.Body = std::move(body);
    return r;
}

LoopbackReply LoopbackReply::Json(std::string body, int status) {
    LoopbackReply r = Text(status, std::move(body));
    r.ContentType = "application/json; charset=utf-8";
    return r;
}

LoopbackReply LoopbackReply::Html(int status, std::string body) {
    LoopbackReply r = Text(status, std::move(body));
    r.ContentType = "text/html; charset=utf-8";
    return r;
}

LoopbackReply LoopbackReply::Redirect(std::string location, int status) {
    LoopbackReply r = Text(status, "moved");
    r.Headers.push_back({"Location", std::move(location)});
    return r;
}

LoopbackServer::LoopbackServer(LoopbackServerOptions options) : _options(std::move(options)) {}

LoopbackServer::~LoopbackServer() {
    Stop();
}

void LoopbackServer::Route(std::string method, std::string path, LoopbackHandler handler) {
    std::lock_guard<std::mutex> lock(_mutex);
    _routes.push_back({std::move(method), std::move(path), std::move(handler)});
}

// The handler returns a copy each time, so the stored reply stays the same for every request.
void LoopbackServer::Script(std::string path, LoopbackReply reply) {
    Route("*", std::move(path), [reply = std::move(reply)](const LoopbackRequest&) { return reply; });
}

bool LoopbackServer::Start() {
    // After a successful start the server object stays set, even once stopped, so a further Start
    // returns false. The failure paths below reset it, which allows another try.
    if (_server) return false;
    // _server has the library's base type, which does not expose the socket. The lambda keeps the
    // concrete pointer, valid for as long as _server owns the object.
    std::function<int()> listeningSocket;
    if (Tls()) {
        auto server = std::make_unique<TlsServer>(_options.CertFile.c_str(), _options.KeyFile.c_str());
        listeningSocket = [s = server.get()] { return s->ListeningSocket(); };
        _server = std::move(server);
    } else {
        auto server = std::make_unique<PlainServer>();
        listeningSocket = [s = server.get()] { return s->ListeningSocket(); };
        _server = std::move(server);
    }
    // A TLS server is invalid when its certificate or key could not be loaded.
    if (!_server->is_valid()) {
        Log::Error("loopback server: cannot use the certificate " + _options.CertFile);
        _server.reset();
        return false;
    }
    size_t threads = static_cast<size_t>(std::max(1, _options.Threads));
    auto poolReady = std::make_shared<std::atomic<bool>>(false);
    // The library calls this from its accept loop and takes ownership of the pool. The flag is set
    // after the constructor, when the worker threads exist, and is shared because this lambda
    // outlives Start.
    _server->new_task_queue = [threads, poolReady] {
        auto* pool = new httplib::ThreadPool(threads);
        poolReady->store(true);
        return pool;
    };
    _server->set_keep_alive_max_count(1000);
    _server->set_keep_alive_timeout(std::max(0, _options.KeepAliveSeconds));
    // Headers and body go out in separate writes: without this, delayed acknowledgements add 40 ms a reply.
    _server->set_tcp_nodelay(true);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        LoopbackRequest r;
        r.Method = req.method;
        r.Path = req.path;
        // For "/a?x=1" Path is "/a" and Query is "x=1"; without a question mark Query stays empty.
        size_t question = req.target.find('?');
        if (question != std::string::npos) r.Query = req.target.substr(question + 1);
        for (const auto& [name, value] : req.headers) r.Headers.push_back({name, value});
        r.Body = req.body;
        for (const auto& [name, file] : req.files)
            r.Parts.push_back({name, file.filename, file.content_type, file.content});
        Apply(Serve(std::move(r)), res);
    };
    // The library's own routing is bypassed: each pattern takes every path and Serve chooses. HEAD
    // has no line of its own because the library sends it to the Get handlers.
    _server->Get(".*", handler);
    _server->Post(".*", handler);
    _server->Put(".*", handler);
    _server->Delete(".*", handler);
    _server->Patch(".*", handler);
    _server->Options(".*", handler);

    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        Log::Error("loopback server: cannot bind 127.0.0.1");
        _server.reset();
        _port = 0;
        return false;
    }
    // The bind call above already listens; calling listen again on the same socket just raises its
    // backlog.
    listen(listeningSocket(), SOMAXCONN);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _started = true;
        _stopping = false;
        // Set before the watch thread starts: default time points would make the server look idle
        // since the clock's epoch and could trip a cap at once.
        _startedAt = _lastActivity = SteadyClock::now();
    }
    _listenThread = std::thread([this] { _server->listen_after_bind(); });
    // stop() only takes effect once the accept loop runs, and the loop makes its threads first: wait for both, so
    // an early Stop cannot be lost and the server is whole when Start returns.
    for (int i = 0; i < 5000 && !(_server->is_running() && poolReady->load()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    _watchThread = std::thread([this] { Watch(); });
    return true;
}

// The mutex is released before the joins, because the watch thread and requests still being served
// need it to finish.
void LoopbackServer::Stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Does nothing before a start or after an earlier Stop. A stop by a time cap leaves
        // _started true, so the threads are still joined here.
        if (!_started) return;
        _stopping = true;
    }
    // Wakes delayed replies and the watch thread at once, so their waits do not hold up the joins.
    _wake.notify_all();
    if (_server) _server->stop();
    if (_listenThread.joinable()) _listenThread.join();
    if (_watchThread.joinable()) _watchThread.join();
    std::lock_guard<std::mutex> lock(_mutex);
    _started = false;
}

bool LoopbackServer::Running() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _started && !_stopping && _server && _server->is_running();
}

std::string LoopbackServer::BaseUrl() const {
    return std::string(Tls() ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port);
}

// Returns a copy made under the lock, so the caller can read it while requests keep arriving.
std::vector<LoopbackRequest> LoopbackServer::Requests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _log;
}

// Compares the exact path, without wildcards; the query is not part of it.
size_t LoopbackServer::HitCount(std::string_view path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<size_t>(std::count_if(_log.begin(), _log.end(), [&](const auto& r) { return r.Path == path; }));
}

size_t LoopbackServer::TotalHits() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _log.size();
}

void LoopbackServer::ClearLog() {
    std::lock_guard<std::mutex> lock(_mutex);
    _log.clear();
    // Restarts from the requests still being handled rather than from zero, as they count towards
    // the next peak.
    _maxInFlight = _inFlight.load();
}

// A request counts as in flight while its reply is chosen and waited out; the body is sent after
// this returns.
LoopbackReply LoopbackServer::Serve(LoopbackRequest request) {
    int now = ++_inFlight;
    int seen = _maxInFlight.load();
    // Raises the peak without a lock. With a peak of 3 and now 5 it stores 5; if another thread
    // stored 6 first, the failed exchange loads 6 into seen and the loop ends.
    while (now > seen && !_maxInFlight.compare_exchange_weak(seen, now)) {
    }
    LoopbackHandler handler;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _lastActivity = SteadyClock::now();
        // Logged before the handler runs, so a request shows up while its reply is still pending,
        // and also when no route matches.
        _log.push_back(request);
        for (const auto& e : _routes) {
            // A GET route also answers HEAD, so a HEAD route registered after it for the same path
            // is not reached.
            if ((e.Method == "*" || e.Method == request.Method || (request.Method == "HEAD" && e.Method == "GET")) &&
                PathMatches(e.Path, request.Path)) {
                // Copied so it can run after the lock is released: a slow handler then blocks no
                // other request, and it may call Route or read the log without a deadlock.
                handler = e.Handler;
                break;
            }
        }
    }
    LoopbackReply reply = handler ? handler(request) : LoopbackReply::Text(404, "not found");
    // A stop during the delay replaces the prepared reply with a 503.
    if (reply.DelaySeconds > 0 && !Sleep(reply.DelaySeconds)) reply = LoopbackReply::Text(503, "stopping");
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Stamped again so idle time counts from the end of a long delay, not from the request's
        // arrival.
        _lastActivity = SteadyClock::now();
    }
    --_inFlight;
    return reply;
}

bool LoopbackServer::Sleep(double seconds) {
    std::unique_lock<std::mutex> lock(_mutex);
    // wait_for returns the predicate's value, so a stop gives false and a full wait gives true. If
    // the server is already stopping it returns at once. The mutex is free during the wait.
    return !_wake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _stopping; });
}

// Holds the mutex except while waiting, and looks at the caps about every 100 ms or when woken.
void LoopbackServer::Watch() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (!_stopping) {
        auto now = SteadyClock::now();
        double idle = std::chrono::duration<double>(now - _lastActivity).count();
        double total = std::chrono::duration<double>(now - _startedAt).count();
        // A request in flight blocks the idle cap: with a limit of 30 s, a reply delayed by 40 s
        // is not cut off by it. A limit of 0 or less turns a cap off.
        bool idleCap = _options.IdleLimitSeconds > 0 && idle > _options.IdleLimitSeconds && _inFlight.load() == 0;
        bool totalCap = _options.TotalLimitSeconds > 0 && total > _options.TotalLimitSeconds;
        if (idleCap || totalCap) {
            _cappedStop = true;
            _stopping = true;
            // Unlocked before waking the others, since delayed replies need the mutex to see
            // _stopping and leave.
            lock.unlock();
            _wake.notify_all();
            Log::Warning("loopback server on port " + std::to_string(_port) + " stopped by its " +
                         (totalCap ? "total" : "idle") + " time cap");
            // Only stops the server; this thread cannot join itself, so joining is left to Stop or
            // the destructor.
            _server->stop();
            return;
        }
        _wake.wait_for(lock, std::chrono::milliseconds(100));
    }
}

}  // namespace Engine
