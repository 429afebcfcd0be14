/*
 * Serves HTTP/1.1 from several epoll loops that share one listening socket, each loop being a
 * thread that owns the connections it accepts. Received bytes collect in a connection's buffer,
 * Advance cuts whole requests out of it, and Dispatch answers them in place or queues them for a
 * worker. A worker's answer returns through Post and an eventfd, so a connection is touched by its
 * loop's thread alone while that thread runs and needs no lock. Respond then builds the answer and
 * Flush sends it, resuming on EPOLLOUT when the socket is full. Bind must succeed before Start,
 * and Stop ends the loops before the workers.
 */
#include "Server/Http/EventHttpServer.h"

#include "Server/Http/HttpParser.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Lumora::Server {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Read also compares against this size: a recv that returns less ends its loop.
constexpr size_t kReadChunk = 16 * 1024;
// Caps one sendfile call, not one turn: Flush keeps calling until the socket is full or the file
// is out.
constexpr size_t kSendfileChunk = 1024 * 1024;

// An address family other than IPv4 or IPv6 gives an empty string.
std::string PeerAddress(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        // "::ffff:1.2.3.4" is the IPv4 client it stands for.
        if (std::strncmp(text, "::ffff:", 7) == 0 && std::strchr(text + 7, '.')) return text + 7;
    }
    return text;
}

// State of one client socket. It goes from Reading to Handling to Writing and back to Reading, and
// requests are parsed only in Reading, so pipelined requests are answered one at a time and in
// order.
struct Connection {
    enum class State { Reading, Handling, Writing };

    int Fd = -1;
    // Tells this connection from a later one that got the same descriptor number.
    std::uint64_t Id = 0;
    std::string RemoteAddress;
    State Phase = State::Reading;
    // Bytes received but not yet consumed. The head stays at the front until its body is complete,
    // then both are erased together; what follows belongs to the next request.
    std::string In;
    // Set while a parsed head waits for its body, so that further reads do not parse the head
    // again.
    bool HaveHead = false;
    bool SentContinue = false;
    // The peer has finished sending. A request already received can still be answered, and that
    // answer closes the connection.
    bool PeerClosed = false;
    HttpParser::Head Head;
    // Of the request being handled or answered.
    bool KeepAlive = true;
    std::string Method;
    std::string Path;
    SteadyClock::time_point RequestStart;
    bool RequestStarted = false;
    // When Read last received or Flush last sent something; the idle and stalled-write limits
    // count from here.
    SteadyClock::time_point Activity;

    // The response head plus an in-memory body. A file body is not copied here; it follows from
    // File once Out is sent.
    std::string Out;
    size_t OutSent = 0;
    // Shared ownership keeps the FileBody alive while sendfile still uses its descriptor.
    std::shared_ptr<FileBody> File;
    std::uint64_t FileOffset = 0;
    std::uint64_t FileLeft = 0;
    bool CloseAfter = false;
    // Mirrors whether EPOLLOUT is registered, which saves an epoll_ctl call when nothing changes.
    bool WantWrite = false;
};

// A worker's answer on its way back to the loop. It names the connection by descriptor and id
// instead of by pointer, because the connection may be destroyed while the worker runs.
struct Completion {
    int Fd = -1;
    std::uint64_t Id = 0;
    HttpResponse Response;
};

}  // namespace

// A fixed set of threads taking tasks from one queue in order of arrival. Stop is final: later
// tasks are dropped.
class EventHttpServer::Workers {
public:
    explicit Workers(int count) {
        // A count of zero or less still gives one thread. The members are initialised before this
        // body runs, so a new thread may enter Run at once.
        for (int i = 0; i < std::max(count, 1); ++i) _threads.emplace_back([this] { Run(); });
    }
    ~Workers() { Stop(); }

    void Enqueue(std::function<void()> task) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping) return;
            _tasks.push_back(std::move(task));
        }
        _ready.notify_one();
    }
    // Lets running tasks finish, drops queued ones, joins.
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Makes a second call harmless, as when the destructor follows an explicit Stop.
            if (_stopping && _threads.empty()) return;
            _stopping = true;
            _tasks.clear();
        }
        // The lock is released by now; a waiting worker must take it again to see _stopping, so
        // joining under it would deadlock.
        _ready.notify_all();
        for (std::thread& t : _threads) t.join();
        _threads.clear();
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(_mutex);
                _ready.wait(lock, [this] { return _stopping || !_tasks.empty(); });
                if (_stopping) return;
                task = std::move(_tasks.front());
                _tasks.pop_front();
            }
            // Runs without the lock, so other workers can take tasks meanwhile. An exception
            // leaving the task would end the process.
            task();
        }
    }

    std::mutex _mutex;
    std::condition_variable _ready;
    std::deque<std::function<void()>> _tasks;
    std::vector<std::thread> _threads;
    bool _stopping = false;
};

// One network thread with its own epoll set, eventfd and connections. While it runs, other threads
// reach it through Post and RequestStop, which only change guarded or atomic state and wake it.
class EventHttpServer::Loop {
public:
    explicit Loop(EventHttpServer& server) : _server(server) {
        _epoll = ::epoll_create1(EPOLL_CLOEXEC);
        _wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        Watch(_wake, EPOLLIN);
        // Exclusive: a new connection wakes one loop, not all of them.
        epoll_event event{};
        event.events = EPOLLIN | EPOLLEXCLUSIVE;
        event.data.fd = server._listenFd;
        ::epoll_ctl(_epoll, EPOLL_CTL_ADD, server._listenFd, &event);
    }
    // Runs after the thread is joined, so the map has no other user. The server-wide count is
    // given back for each connection still open.
    ~Loop() {
        for (auto& [fd, connection] : _connections) {
            ::close(fd);
            --_server._connections;
        }
        ::close(_wake);
        ::close(_epoll);
    }
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    void Start() {
        _thread = std::thread([this] { Run(); });
    }
    void RequestStop() {
        // Set before the wake-up, so the loop finds it when epoll_wait returns.
        _stopping = true;
        Wake();
    }
    void Join() {
        if (_thread.joinable()) _thread.join();
    }
    // From a worker: the answer to a request this loop handed off.
    void Post(Completion done) {
        {
            std::lock_guard<std::mutex> lock(_doneMutex);
            _done.push_back(std::move(done));
        }
        Wake();
    }

private:
    // The eventfd is a counter, so several wake-ups before the loop reads it merge into one. A
    // write fails with EAGAIN only when the counter is full, and then the loop is due to wake
    // anyway.
    void Wake() {
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(_wake, &one, sizeof one);
    }

    // Takes a pending SIGPIPE without waiting, as the zero timeout returns at once when there is
    // none. It relies on Run having blocked the signal in this thread.
    static void DropPendingPipeSignal() {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        timespec now{};
        while (sigtimedwait(&pipe, nullptr, &now) == SIGPIPE) {
        }
    }

    // Level-triggered, since EPOLLET is not set: data left unread is reported again by the next
    // epoll_wait.
    void Watch(int fd, std::uint32_t events) {
        epoll_event event{};
        event.events = events;
        event.data.fd = fd;
        ::epoll_ctl(_epoll, EPOLL_CTL_ADD, fd, &event);
    }

    void SetWriteInterest(Connection& c, bool on) {
        if (c.WantWrite == on) return;
        c.WantWrite = on;
        epoll_event event{};
        // Reading stays enabled during a write, so pipelined bytes and the peer's close are still
        // noticed.
        event.events = EPOLLIN | (on ? EPOLLOUT : 0u);
        event.data.fd = c.Fd;
        ::epoll_ctl(_epoll, EPOLL_CTL_MOD, c.Fd, &event);
    }

    void Run() {
        // sendfile has no MSG_NOSIGNAL: a peer gone mid-file would kill a host process that keeps SIGPIPE's
        // default. Blocked here, the write fails with EPIPE instead and the pending signal is dropped.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        std::vector<epoll_event> events(256);
        SteadyClock::time_point lastSweep = SteadyClock::now();
        while (!_stopping) {
            // The one-second timeout lets Sweep run even when no socket has anything to report.
            int count = ::epoll_wait(_epoll, events.data(), static_cast<int>(events.size()), 1000);
            for (int i = 0; i < count && !_stopping; ++i) {
                int fd = events[i].data.fd;
                std::uint32_t flags = events[i].events;
                if (fd == _server._listenFd) {
                    Accept();
                } else if (fd == _wake) {
                    std::uint64_t value = 0;
                    // The counter is reset before the completions are taken. In the other order,
                    // an answer posted between the two steps would have its wake-up erased and sit
                    // in the list.
                    [[maybe_unused]] ssize_t n = ::read(_wake, &value, sizeof value);
                    DeliverCompletions();
                } else {
                    Event(fd, flags);
                }
            }
            SteadyClock::time_point now = SteadyClock::now();
            if (now - lastSweep >= std::chrono::seconds(1)) {
                Sweep(now);
                lastSweep = now;
            }
        }
    }

    void Accept() {
        // Takes all that is waiting. The listening socket is non-blocking, so accept4 fails once
        // the queue is empty or another loop was quicker.
        for (;;) {
            sockaddr_storage address{};
            socklen_t size = sizeof address;
            int fd = ::accept4(_server._listenFd, reinterpret_cast<sockaddr*>(&address), &size,
                               SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            // The count covers all loops. A connection over the cap is accepted and closed at once
            // instead of being left in the listen queue.
            if (_server._connections.load() >= _server._limits.MaxConnections) {
                ::close(fd);
                continue;
            }
            ++_server._connections;
            // Small answers go out immediately instead of waiting for the acknowledgement of
            // earlier data.
            int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            auto connection = std::make_unique<Connection>();
            connection->Fd = fd;
            connection->Id = ++_nextId;
            connection->RemoteAddress = PeerAddress(address);
            connection->Activity = SteadyClock::now();
            _connections[fd] = std::move(connection);
            Watch(fd, EPOLLIN);
        }
    }

    Connection* Find(int fd) {
        auto found = _connections.find(fd);
        return found == _connections.end() ? nullptr : found->second.get();
    }

    // Destroys the Connection, so the reference is dead afterwards. Flush, Advance and Dispatch
    // return false to tell their callers not to touch it again.
    void Close(Connection& c) {
        int fd = c.Fd;
        ::epoll_ctl(_epoll, EPOLL_CTL_DEL, fd, nullptr);
        ::close(fd);
        --_server._connections;
        _connections.erase(fd);
    }

    void Event(int fd, std::uint32_t flags) {
        Connection* c = Find(fd);
        if (!c) return;
        // With EPOLLIN also set, Read goes first to collect remaining bytes, and recv then reports
        // the end or the error.
        if ((flags & (EPOLLERR | EPOLLHUP)) && !(flags & EPOLLIN)) return Close(*c);
        // Writing comes before reading: a finished answer frees the connection for requests
        // already in the buffer, for which no new EPOLLIN would come.
        if (flags & EPOLLOUT) {
            if (!Flush(*c)) return;
            if (c->Phase == Connection::State::Reading && !Advance(*c)) return;
        }
        if (flags & EPOLLIN) Read(*c);
    }

    void Read(Connection& c) {
        // Room for the largest head and body plus 64 KiB for what comes on top, such as chunk
        // framing or pipelined bytes.
        const size_t cap = _server._limits.MaxHeaderBytes + _server._limits.MaxBodyBytes + 64 * 1024;
        char buffer[kReadChunk];
        for (;;) {
            ssize_t n = ::recv(c.Fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                // The clock starts at a request's first byte. Later bytes find the buffer filled
                // and do not restart it, so trickling gains no time.
                if (c.In.empty() && !c.HaveHead && c.Phase == Connection::State::Reading) {
                    c.RequestStart = SteadyClock::now();
                    c.RequestStarted = true;
                }
                c.In.append(buffer, static_cast<size_t>(n));
                c.Activity = SteadyClock::now();
                // A client that keeps sending while its answer is pending is not one we serve.
                if (c.In.size() > cap) return Close(c);
                // A short read most likely emptied the socket, so the extra recv is saved; epoll
                // reports anything left. For 20000 waiting bytes the reads give 16384 and 3616,
                // and the second ends the loop.
                if (static_cast<size_t>(n) < sizeof buffer) break;
                continue;
            }
            if (n == 0) {
                c.PeerClosed = true;
                break;
            }
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            return Close(c);
        }
        // During Handling or Writing the bytes just wait in the buffer; Advance picks them up
        // after the answer is out.
        if (c.Phase != Connection::State::Reading) return;
        if (!Advance(c)) return;
        // Still Reading means the buffer holds no whole request, and the peer will send no more to
        // complete it.
        if (c.PeerClosed && c.Phase == Connection::State::Reading) Close(c);
    }

    // Reads and serves whole requests from the buffer while answers go out at once; false when the
    // connection was closed.
    bool Advance(Connection& c) {
        const HttpLimits& limits = _server._limits;
        while (c.Phase == Connection::State::Reading) {
            if (!c.HaveHead) {
                if (c.In.empty()) return true;
                switch (HttpParser::ParseHead(c.In, limits.MaxHeaderBytes, c.Head)) {
                    case HttpParser::Result::NeedMore:
                        return true;
                    case HttpParser::Result::TooLarge:
                        return Refuse(c, 431, "");
                    case HttpParser::Result::Bad:
                        return Refuse(c, 400, "");
                    case HttpParser::Result::Done:
                        break;
                }
                c.HaveHead = true;
                c.SentContinue = false;
                // A declared length over the cap is refused before the body arrives. Chunked
                // bodies declare none, so DecodeChunked gets the cap instead.
                if (!c.Head.Chunked && c.Head.ContentLength > limits.MaxBodyBytes) {
                    return Refuse(c, 413, c.Head.Request.Path);
                }
            }
            std::string body;
            size_t total = 0;
            // A view into the buffer: it must not be used after the erase below.
            std::string_view rest = std::string_view(c.In).substr(c.Head.Size);
            if (c.Head.Chunked) {
                size_t consumed = 0;
                // Each call decodes from the first chunk again, because the output and the
                // consumed count are local; nothing is kept until the body is whole.
                switch (HttpParser::DecodeChunked(rest, limits.MaxBodyBytes, body, consumed)) {
                    case HttpParser::Result::NeedMore:
                        return SendContinue(c);
                    case HttpParser::Result::TooLarge:
                        return Refuse(c, 413, c.Head.Request.Path);
                    case HttpParser::Result::Bad:
                        return Refuse(c, 400, c.Head.Request.Path);
                    case HttpParser::Result::Done:
                        break;
                }
                total = c.Head.Size + consumed;
            } else {
                if (rest.size() < c.Head.ContentLength) return SendContinue(c);
                body.assign(rest.substr(0, c.Head.ContentLength));
                // With a 120-byte head, a Content-Length of 30 and 200 bytes buffered, 80 follow
                // the head, 150 are consumed and 50 stay for the next request.
                total = c.Head.Size + c.Head.ContentLength;
            }
            HttpRequest request = std::move(c.Head.Request);
            request.Body = std::move(body);
            request.RemoteAddress = c.RemoteAddress;
            c.KeepAlive = c.Head.KeepAlive;
            // Must come before Dispatch, which may answer, close and destroy the connection.
            c.In.erase(0, total);
            c.HaveHead = false;
            if (!Dispatch(c, std::move(request))) return false;
            // An answer given in place has been logged by now, so the clock can restart for the
            // next request. For a request handed to a worker, the logged time runs from here.
            c.RequestStarted = !c.In.empty();
            c.RequestStart = SteadyClock::now();
        }
        return true;
    }

    // Called while a body is incomplete, and sends the interim answer once per head. Out is empty
    // in Reading, so writing straight to the socket cannot cut into another answer.
    bool SendContinue(Connection& c) {
        if (c.Head.ExpectContinue && !c.SentContinue) {
            c.SentContinue = true;
            static constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            [[maybe_unused]] ssize_t n = ::send(c.Fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
        }
        return true;
    }

    // Answers with an error page and closes. The rest of the buffer is discarded, since after a
    // refused request the start of the next one is not known.
    bool Refuse(Connection& c, int status, const std::string& path) {
        HttpResponse response;
        response.Status = status;
        _server._callbacks.ErrorPage(status, path, response);
        // Set after the callback, so the error page cannot keep the connection open.
        response.Close = true;
        c.Method = c.HaveHead ? c.Head.Request.Method : std::string("-");
        c.Path = path;
        c.KeepAlive = false;
        c.HaveHead = false;
        c.In.clear();
        Respond(c, std::move(response));
        return Flush(c);
    }

    // MayBlock and requests it does not flag run on the loop's thread, so a slow one holds up
    // every connection of this loop.
    bool Dispatch(Connection& c, HttpRequest request) {
        c.Method = request.Method;
        c.Path = request.Path;
        c.Phase = Connection::State::Handling;
        const HttpCallbacks& callbacks = _server._callbacks;
        if (callbacks.MayBlock && callbacks.MayBlock(request)) {
            int fd = c.Fd;
            std::uint64_t id = c.Id;
            // The task owns the request after this call returns, and copying the std::function
            // does not copy the body.
            auto shared = std::make_shared<HttpRequest>(std::move(request));
            _server._workers->Enqueue([this, fd, id, shared] {
                Completion done{fd, id, {}};
                Handle(*shared, done.Response);
                Post(std::move(done));
            });
            return true;
        }
        HttpResponse response;
        Handle(request, response);
        Respond(c, std::move(response));
        return Flush(c);
    }

    // Runs on loop and worker threads alike, so the callback can be entered by several at once. It
    // touches no Connection.
    void Handle(const HttpRequest& request, HttpResponse& response) {
        try {
            _server._callbacks.Handle(request, response);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("http: handler failed: ") + e.what());
            // Starts afresh, so headers or a body the handler had already set do not go out with
            // the error.
            response = HttpResponse{};
            response.Status = 500;
            _server._callbacks.ErrorPage(500, request.Path, response);
        }
    }

    void DeliverCompletions() {
        std::vector<Completion> done;
        {
            std::lock_guard<std::mutex> lock(_doneMutex);
            // Swapping keeps the lock short; workers can post while these answers are sent.
            done.swap(_done);
        }
        for (Completion& d : done) {
            Connection* c = Find(d.Fd);
            // The connection may have gone (time-out, peer reset) and its descriptor been reused.
            if (!c || c->Id != d.Id || c->Phase != Connection::State::Handling) continue;
            Respond(*c, std::move(d.Response));
            if (!Flush(*c)) continue;
            // Requests that arrived during the handling are already buffered and must be served
            // from here. If the peer has closed and only a fragment is left, the connection ends,
            // as in Read.
            if (c->Phase == Connection::State::Reading && Advance(*c) && c->PeerClosed &&
                c->Phase == Connection::State::Reading) {
                Close(*c);
            }
        }
    }

    // Only prepares the answer and enters Writing; the caller must call Flush to send it.
    void Respond(Connection& c, HttpResponse response) {
        const bool head = c.Method == "HEAD";
        c.CloseAfter = response.Close || !c.KeepAlive || c.PeerClosed;
        std::string& out = c.Out;
        out.clear();
        out.reserve(256 + (head || response.File ? 0 : response.Body.size()));
        out += "HTTP/1.1 ";
        out += std::to_string(response.Status);
        out += ' ';
        out += HttpParser::Reason(response.Status);
        out += "\r\nContent-Type: ";
        out += response.ContentType;
        out += "\r\nContent-Length: ";
        out += std::to_string(response.BodyLength());
        out += "\r\n";
        // Content-Type, Content-Length and Connection are written by this method, so a handler
        // that adds one of them as a header sends it twice.
        for (const auto& [name, value] : response.Headers) {
            out += name;
            out += ": ";
            out += value;
            out += "\r\n";
        }
        out += c.CloseAfter ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
        // A HEAD answer keeps the Content-Length of the full body but carries no body, neither
        // from memory nor from a file.
        if (!head && !response.File) out += response.Body;
        c.OutSent = 0;
        c.File = head ? nullptr : response.File;
        c.FileOffset = response.FileOffset;
        c.FileLeft = c.File ? response.FileLength : 0;
        c.Phase = Connection::State::Writing;
        if (_server._callbacks.Log) {
            // Measured before the first byte is sent, so transfer time is not included.
            double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - c.RequestStart).count();
            _server._callbacks.Log(c.Method, c.Path, response.Status, ms);
        }
    }

    // Writes what it can; false when the connection was closed. Back to Reading once all is out.
    bool Flush(Connection& c) {
        if (c.Phase != Connection::State::Writing) return true;
        while (c.OutSent < c.Out.size()) {
            ssize_t n = ::send(c.Fd, c.Out.data() + c.OutSent, c.Out.size() - c.OutSent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            // The socket's buffer is full. OutSent keeps the position, and EPOLLOUT brings Event
            // back here to go on.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                SetWriteInterest(c, true);
                return true;
            }
            if (n <= 0) {
                Close(c);
                return false;
            }
            c.OutSent += static_cast<size_t>(n);
            c.Activity = SteadyClock::now();
        }
        while (c.FileLeft > 0) {
            // Given an offset pointer, sendfile leaves the file's own position alone, so progress
            // is kept per connection. A 2.5 MiB file takes at least three calls: 1, 1 and 0.5 MiB.
            off_t offset = static_cast<off_t>(c.FileOffset);
            ssize_t n = ::sendfile(c.Fd, c.File->Fd, &offset, std::min<std::uint64_t>(c.FileLeft, kSendfileChunk));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                SetWriteInterest(c, true);
                return true;
            }
            if (n < 0 && errno == EPIPE) DropPendingPipeSignal();
            // A file cut short under us cannot be finished: the length was already promised.
            if (n <= 0) {
                Close(c);
                return false;
            }
            c.FileOffset += static_cast<std::uint64_t>(n);
            c.FileLeft -= static_cast<std::uint64_t>(n);
            c.Activity = SteadyClock::now();
        }
        c.File.reset();
        c.Out.clear();
        c.OutSent = 0;
        if (c.CloseAfter) {
            Close(c);
            return false;
        }
        // Requests may already be buffered at this point, so callers go on with Advance.
        c.Phase = Connection::State::Reading;
        SetWriteInterest(c, false);
        return true;
    }

    // Reading without buffered bytes is held to the idle limit, a started request to the slow
    // limit from its first byte, and a write to the slow limit since its last progress, so a long
    // download may continue while bytes move. Handling has no limit here.
    void Sweep(SteadyClock::time_point now) {
        const auto idle = std::chrono::seconds(_server._limits.IdleSeconds);
        const auto slow = std::chrono::seconds(_server._limits.RequestSeconds);
        // Collected first, because Close erases from the map being walked.
        std::vector<int> expired;
        for (auto& [fd, c] : _connections) {
            bool pending = c->HaveHead || !c->In.empty();
            if (c->Phase == Connection::State::Reading) {
                if (!pending && now - c->Activity > idle) expired.push_back(fd);
                if (pending && c->RequestStarted && now - c->RequestStart > slow) expired.push_back(fd);
            } else if (c->Phase == Connection::State::Writing && now - c->Activity > slow) {
                expired.push_back(fd);
            }
        }
        for (int fd : expired) {
            if (Connection* c = Find(fd)) Close(*c);
        }
    }

    EventHttpServer& _server;
    int _epoll = -1;
    int _wake = -1;
    std::thread _thread;
    std::atomic<bool> _stopping{false};
    // The map may rehash, but the Connection objects stay where they are, so references held
    // across calls remain valid until Close.
    std::unordered_map<int, std::unique_ptr<Connection>> _connections;
    std::uint64_t _nextId = 0;
    std::mutex _doneMutex;
    std::vector<Completion> _done;
};

EventHttpServer::EventHttpServer(HttpCallbacks callbacks, HttpLimits limits, int loops)
    : _callbacks(std::move(callbacks)), _limits(limits) {
    int cpus = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 loop; 64 CPUs
    // give 32. An explicit count is taken as it is.
    _loopCount = loops > 0 ? loops : std::clamp(cpus, 1, 32);
}

EventHttpServer::~EventHttpServer() {
    Stop();
    // Covers a server that was bound but never started; Stop closes the socket itself and resets
    // it to -1.
    if (_listenFd >= 0) ::close(_listenFd);
}

// Returns the port actually bound, which matters for port 0, where the system picks one. On
// failure it returns -1 and fills `error`. Only the first resolved address is tried.
int EventHttpServer::Bind(const std::string& host, int port, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
        error = "cannot resolve " + host;
        return -1;
    }
    int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
    // Lets a restarted server bind again while old connections linger in TIME_WAIT.
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    bool ok = fd >= 0 && ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, 1024) == 0;
    ::freeaddrinfo(found);
    if (!ok) {
        error = std::string("cannot listen: ") + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return -1;
    }
    sockaddr_storage bound{};
    socklen_t size = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &size);
    _listenFd = fd;
    return bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(bound).sin6_port)
                                       : ntohs(reinterpret_cast<sockaddr_in&>(bound).sin_port);
}

// Does nothing without a bound socket or when already running. The workers are created before the
// loops run, because Dispatch uses them without a check.
void EventHttpServer::Start() {
    if (_started || _listenFd < 0) return;
    _started = true;
    _workers = std::make_unique<Workers>(_limits.Threads);
    for (int i = 0; i < _loopCount; ++i) _loops.push_back(std::make_unique<Loop>(*this));
    for (auto& loop : _loops) loop->Start();
}

void EventHttpServer::Stop() {
    if (!_started) return;
    _started = false;
    for (auto& loop : _loops) loop->RequestStop();
    for (auto& loop : _loops) loop->Join();
    // Workers may still post answers to the loops, which stay alive (and silent) until they have finished.
    _workers->Stop();
    // With the workers joined and their queue dropped, no task can still call Post on a loop.
    _loops.clear();
    _workers.reset();
    ::close(_listenFd);
    // Bind must be called again before another Start.
    _listenFd = -1;
}

}  // namespace Lumora::Server
