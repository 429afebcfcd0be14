/*
 * Runs an HTTP server on coroutines, with one event loop per network thread. The accept loop lives
 * on the first loop and hands connections out in turn; a connection then stays on its loop, so its
 * session needs no lock. A session feeds bytes to the request reader, has the handler run inline
 * or on a worker queue, writes the answer and goes round again or closes. A watcher coroutine
 * beside it closes the socket when the current step overruns. UseTls and Bind belong before Start,
 * and Stop tears the loops down for good.
 */
#include "Server/Http/BeastHttpServer.h"

#include "Engine/Core/Log.h"
#include "Server/Http/RequestReader.h"
#include "Server/Http/WorkerPool.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/http/buffer_body.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <pthread.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <thread>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace Lumora::Server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;
using PlainStream = tcp::socket;
using TlsStream = ssl::stream<tcp::socket>;

constexpr size_t kReadChunk = 16 * 1024;
constexpr size_t kFileChunk = 64 * 1024;
// After an answer that closes the connection, what the client still sends is read and dropped for a moment:
// closing with unread bytes makes the kernel send a reset, which can destroy the answer before it is read.
constexpr auto kLinger = std::chrono::seconds(2);
// The drain ends at this many bytes or at kLinger, whichever comes first, so a client that keeps
// sending cannot hold the connection.
constexpr size_t kLingerBytes = 1024 * 1024;

// Empty when the client has already gone by the time its address is asked for.
std::string PeerAddress(const tcp::socket& socket) {
    boost::system::error_code ec;
    tcp::endpoint peer = socket.remote_endpoint(ec);
    if (ec) return {};
    asio::ip::address address = peer.address();
    // "::ffff:1.2.3.4" is the IPv4 client it stands for.
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    }
    return address.to_string();
}

// The TCP socket under either stream type, which lets deadlines and closing work the same with and
// without TLS.
template <class Stream>
tcp::socket& Lowest(Stream& stream) {
    return beast::get_lowest_layer(stream);
}

// sendfile has no MSG_NOSIGNAL: a client gone mid-file would kill the process with SIGPIPE. Blocked on the
// network threads, the signal stays pending on the thread and the call fails with EPIPE instead.
void BlockPipeSignal() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

// The head of a response as bytes, serialised by the library.
template <class Message>
bool SerialiseHead(const Message& message, std::string& head) {
    http::serializer<false, typename Message::body_type, typename Message::fields_type> serializer(message);
    // Split makes the serializer stop after the header, so the loop ends without touching a body.
    serializer.split(true);
    boost::system::error_code ec;
    while (!ec && !serializer.is_header_done()) {
        serializer.next(ec, [&](boost::system::error_code&, const auto& buffers) {
            for (auto buffer : beast::buffers_range_ref(buffers)) {
                head.append(static_cast<const char*>(buffer.data()), buffer.size());
            }
            // Marks the bytes as taken; without it the next round would yield the same buffers
            // again.
            serializer.consume(beast::buffer_bytes(buffers));
        });
    }
    return !ec;
}

// The time by which a connection's current step (a request, an answer, a handshake) must be done. One timer per
// connection looks at it every second and closes the socket once it has passed, which ends the pending read or
// write; moving the deadline costs no timer operation, where a timer per read and write would cost two each.
struct Deadline {
    explicit Deadline(tcp::socket& socket) : Socket(&socket), Timer(socket.get_executor()) {}

    void After(SteadyClock::duration wait) { At = SteadyClock::now() + wait; }

    // The maximum means no limit: the watcher still wakes each second but finds nothing to close.
    SteadyClock::time_point At = SteadyClock::time_point::max();
    // Null once the connection is gone.
    tcp::socket* Socket;
    asio::steady_timer Timer;
};

// Shares ownership of the deadline because it may resume after the session has ended. It runs on
// the connection's own loop, so a null Socket is a reliable sign that the session is gone.
asio::awaitable<void> Watch(std::shared_ptr<Deadline> deadline) {
    boost::system::error_code ec;
    while (deadline->Socket) {
        // A deadline 0.4 s away is slept out exactly; one 30 s away is looked at again after 1 s.
        // A deadline brought forward during a sleep is therefore noticed up to a second late.
        deadline->Timer.expires_at(std::min(deadline->At, SteadyClock::now() + std::chrono::seconds(1)));
        co_await deadline->Timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
        if (deadline->Socket && SteadyClock::now() >= deadline->At) {
            deadline->Socket->close(ec);
            co_return;
        }
    }
}

}  // namespace

// Network threads read the callbacks, limits, TLS context and pools without a lock, so these must
// not change between Start and the joins in Stop. Connections is atomic because sessions on
// different loops lower it.
struct BeastHttpServer::Impl {
    HttpCallbacks Callbacks;
    HttpLimits Limits;
    std::unique_ptr<ssl::context> Tls;
    std::vector<std::unique_ptr<asio::io_context>> Contexts;
    // Keep run() from returning on a loop that has no connection yet.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> Guards;
    std::vector<std::thread> Threads;
    std::unique_ptr<tcp::acceptor> Acceptor;
    std::vector<std::unique_ptr<WorkerPool>> Pools;
    std::atomic<size_t> Connections{0};
    bool Started = false;

    Impl(HttpCallbacks callbacks, HttpLimits limits) : Callbacks(std::move(callbacks)), Limits(std::move(limits)) {
        int cpus = static_cast<int>(std::thread::hardware_concurrency());
        // A positive IoThreads is taken as it is. Otherwise the processor count decides within 1
        // to 32: an unknown count, reported as 0, gives 1 thread, 8 gives 8 and 64 gives 32.
        int count = Limits.IoThreads > 0 ? Limits.IoThreads : std::clamp(cpus, 1, 32);
        for (int i = 0; i < count; ++i) Contexts.push_back(std::make_unique<asio::io_context>(1));
    }

    asio::awaitable<void> Accept() {
        size_t next = 0;
        for (;;) {
            // Round robin: with three loops, successive rounds use 0, 1, 2, 0. The socket is built
            // on its future loop, so its later reads and writes complete there although the accept
            // itself runs on the first.
            asio::io_context& home = *Contexts[next++ % Contexts.size()];
            tcp::socket socket(home);
            boost::system::error_code ec;
            co_await Acceptor->async_accept(socket, asio::redirect_error(asio::use_awaitable, ec));
            if (ec == asio::error::operation_aborted || !Acceptor->is_open()) co_return;
            if (ec) {
                // Out of descriptors and the like: wait a moment instead of spinning on the same error.
                asio::steady_timer pause(Acceptor->get_executor(), std::chrono::milliseconds(50));
                co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, ec));
                continue;
            }
            // Only this coroutine raises the count, so nothing can push it past the limit between
            // this test and the increment. A connection over the limit is closed without an
            // answer.
            if (Connections.load() >= Limits.MaxConnections) {
                socket.close(ec);
                continue;
            }
            ++Connections;
            // Without this, a small answer could be held back until the client acknowledges
            // earlier data.
            socket.set_option(tcp::no_delay(true), ec);
            std::string remote = PeerAddress(socket);
            if (Tls) {
                asio::co_spawn(home, Session(TlsStream(std::move(socket), *Tls), std::move(remote)), asio::detached);
            } else {
                asio::co_spawn(home, Session(PlainStream(std::move(socket)), std::move(remote)), asio::detached);
            }
        }
    }

    // Runs the handler on a worker queue and resumes on the connection's own thread; false when the queue was
    // full and nothing ran.
    asio::awaitable<bool> OnPool(WorkerPool& pool, const HttpRequest& request, HttpResponse& response) {
        auto initiate = [this, &pool, &request, &response](auto handler) {
            using Handler = decltype(handler);
            // The handler can only be moved, yet both the queued job and the refusal below need a
            // way to call it, so they share it.
            auto shared = std::make_shared<Handler>(std::move(handler));
            auto resume = [shared](bool ran) {
                auto executor = asio::get_associated_executor(*shared);
                // Called from a worker thread, this must post: calling the handler directly would
                // continue the session on the worker, off the connection's loop.
                asio::post(executor, [shared, ran] { (*shared)(ran); });
            };
            // The job holds plain references to the request and response. They live in the
            // session's frame, which stays suspended until resume has been called.
            bool queued = pool.TryPost([this, &request, &response, resume] {
                Handle(request, response);
                resume(true);
            });
            if (!queued) resume(false);
        };
        co_return co_await asio::async_initiate<decltype(asio::use_awaitable), void(bool)>(initiate,
                                                                                           asio::use_awaitable);
    }

    // Runs on a network thread or a worker thread, depending on the queue chosen, so the callback
    // can be entered from several threads at once.
    void Handle(const HttpRequest& request, HttpResponse& response) {
        try {
            Callbacks.Handle(request, response);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("http: handler failed: ") + e.what());
            // Headers or a body the handler had set before throwing must not mix with the error
            // page.
            response = HttpResponse{};
            Callbacks.ErrorPage(500, request.Path, response);
        }
    }

    template <class Stream>
    asio::awaitable<void> Session(Stream stream, std::string remote) {
        // Gives back the slot taken in Accept on whichever path the session ends, including a
        // failed handshake.
        struct Count {
            std::atomic<size_t>& Open;
            ~Count() { --Open; }
        } count{Connections};
        auto deadline = std::make_shared<Deadline>(Lowest(stream));
        // Runs before the stream is destroyed, so the watcher never sees a dangling socket.
        // Cancelling the timer wakes the watcher at once to find the null and finish.
        struct Release {
            Deadline& Watched;
            ~Release() {
                Watched.Socket = nullptr;
                Watched.Timer.cancel();
            }
        } release{*deadline};
        // Set before the watcher starts, so a TLS handshake is already under a limit.
        deadline->After(std::chrono::seconds(Limits.RequestSeconds));
        asio::co_spawn(Lowest(stream).get_executor(), Watch(deadline), asio::detached);
        boost::system::error_code ec;
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            co_await stream.async_handshake(ssl::stream_base::server, asio::redirect_error(asio::use_awaitable, ec));
            if (ec) co_return;
        }
        beast::flat_buffer in;
        RequestReader reader(Limits.MaxHeaderBytes, Limits.MaxBodyBytes);
        const size_t inCap = Limits.MaxHeaderBytes + Limits.MaxBodyBytes + kReadChunk;
        for (;;) {
            // One request: the idle time-out until its first byte, then the request time-out for all of it.
            bool begun = in.size() > 0;
            SteadyClock::time_point start = SteadyClock::now();
            bool sentContinue = false;
            RequestReader::Result result = RequestReader::Result::NeedMore;
            for (;;) {
                // Bytes left over from the previous request are parsed before any read: a client
                // may send several requests at once, and waiting for more input here could wait
                // for nothing.
                if (in.size() > 0) {
                    size_t used = 0;
                    auto data = in.data();
                    result = reader.Feed(std::string_view(static_cast<const char*>(data.data()), data.size()), used);
                    // Drops just what the reader took; the rest may be the start of the next
                    // request.
                    in.consume(used);
                    if (result != RequestReader::Result::NeedMore) break;
                    // A client that asked for this may hold its body back until it arrives. Sent
                    // once per request, and only while the request is still incomplete.
                    if (reader.ExpectsContinue() && !sentContinue) {
                        sentContinue = true;
                        static constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
                        deadline->After(std::chrono::seconds(Limits.RequestSeconds));
                        co_await asio::async_write(stream, asio::buffer(kContinue, sizeof kContinue - 1),
                                                   asio::redirect_error(asio::use_awaitable, ec));
                        if (ec) co_return;
                    }
                }
                if (in.size() >= inCap) co_return;
                if (begun) {
                    // Counted from the start of the request, not from this read, so sending a byte
                    // now and then gains no time. With RequestSeconds 30 and the first byte at 5
                    // s, a read begun at 34 s still ends at 35 s.
                    deadline->At = start + std::chrono::seconds(Limits.RequestSeconds);
                } else {
                    deadline->After(std::chrono::seconds(Limits.IdleSeconds));
                }
                size_t n = co_await stream.async_read_some(in.prepare(kReadChunk),
                                                           asio::redirect_error(asio::use_awaitable, ec));
                in.commit(n);
                if (ec) co_return;
                if (!begun) {
                    begun = true;
                    start = SteadyClock::now();
                }
            }

            HttpResponse response;
            HttpRequest& request = reader.Request();
            bool keepAlive = false;
            if (result == RequestReader::Result::Failed) {
                response.Status = reader.FailStatus();
                Callbacks.ErrorPage(reader.FailStatus(), reader.Path(), response);
                // After a request that could not be parsed there is no telling where the next one
                // begins, so the connection cannot be reused.
                response.Close = true;
                if (request.Method.empty()) request.Method = "-";
            } else {
                request.RemoteAddress = remote;
                keepAlive = reader.KeepAlive();
                // A request waiting its turn on a worker queue is not a slow client.
                deadline->At = SteadyClock::time_point::max();
                // A negative or out-of-range index, or no Queue callback, runs the handler right
                // here on the network thread, where it holds up the other connections of this loop
                // until it returns.
                int queue = Callbacks.Queue ? Callbacks.Queue(request) : -1;
                if (queue >= 0 && static_cast<size_t>(queue) < Pools.size()) {
                    // False means the queue was full and the handler never ran; the client gets a
                    // 503 and, if it asked for it, keeps its connection.
                    if (!co_await OnPool(*Pools[static_cast<size_t>(queue)], request, response)) {
                        response = HttpResponse{};
                        response.Status = 503;
                        Callbacks.ErrorPage(503, request.Path, response);
                    }
                } else {
                    Handle(request, response);
                }
            }
            const bool close = response.Close || !keepAlive;
            // Logged before the write: a stop may come while it is under way, and the request was answered.
            if (Callbacks.Log) {
                double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
                Callbacks.Log(request.Method, request.Path, response.Status, ms);
            }
            bool written = co_await Write(stream, *deadline, request.Method == "HEAD", response, close);
            if (!written) co_return;
            if (close) {
                co_await Linger(stream, *deadline);
                co_return;
            }
            // The request is a reference into the reader, so the reset has to wait until logging
            // and writing are done with it.
            reader.Reset();
        }
    }

    // Three ways out: a body held in memory, or a HEAD answer, goes as one message; a file on a
    // plain socket goes through SendFile; a file under TLS is read and sent in chunks. False means
    // the connection is of no further use.
    template <class Stream>
    asio::awaitable<bool> Write(Stream& stream, Deadline& deadline, bool head, HttpResponse& response, bool close) {
        boost::system::error_code ec;
        deadline.After(std::chrono::seconds(Limits.RequestSeconds));
        auto fill = [&](auto& message) {
            message.result(static_cast<unsigned>(response.Status));
            // A 304 has no body, and its length would be that of the body it stands for: left out.
            if (response.Status != 304) {
                message.set(http::field::content_type, response.ContentType);
                message.set(http::field::content_length, std::to_string(response.BodyLength()));
            }
            // Insert, unlike set, keeps repeated names, so a response can carry the same header
            // twice.
            for (const auto& [name, value] : response.Headers) message.insert(name, value);
            message.set(http::field::connection, close ? "close" : "keep-alive");
        };
        if (!response.File || head) {
            http::response<http::string_body> message;
            fill(message);
            // A HEAD answer still announces the length of the body it leaves out.
            if (!head) message.body() = std::move(response.Body);
            co_await http::async_write(stream, message, asio::redirect_error(asio::use_awaitable, ec));
            co_return !ec;
        }
        // TLS has to encrypt the bytes in this process, so only a plain socket can let the kernel
        // copy the file.
        if constexpr (std::is_same_v<Stream, PlainStream>) {
            http::response<http::empty_body> message;
            fill(message);
            std::string bytes;
            if (!SerialiseHead(message, bytes)) co_return false;
            co_return co_await SendFile(stream, deadline, bytes, response);
        }
        // A file goes out in chunks read at their offsets; the first one leaves with the head.
        http::response<http::buffer_body> message;
        fill(message);
        http::response_serializer<http::buffer_body> serializer(message);
        const size_t chunkSize = static_cast<size_t>(std::min<std::uint64_t>(response.FileLength, kFileChunk));
        std::unique_ptr<char[]> chunk = std::make_unique_for_overwrite<char[]>(std::max<size_t>(chunkSize, 1));
        std::uint64_t offset = response.FileOffset;
        std::uint64_t left = response.FileLength;
        // The body runs at least once, so that an empty file still gets its head sent. A length of
        // 150,000 goes out as 65,536, 65,536 and 18,928 bytes when each read is full.
        do {
            size_t want = static_cast<size_t>(std::min<std::uint64_t>(left, chunkSize));
            // Reading at an explicit offset leaves the descriptor's own position alone, and a
            // short read is simply continued from where it stopped.
            ssize_t got = want == 0 ? 0 : ::pread(response.File->Fd, chunk.get(), want, static_cast<off_t>(offset));
            // A file cut short under us cannot be finished: the length was already promised.
            if (got < 0 || (want > 0 && got == 0)) co_return false;
            offset += static_cast<std::uint64_t>(got);
            left -= static_cast<std::uint64_t>(got);
            message.body().data = got > 0 ? chunk.get() : nullptr;
            message.body().size = static_cast<size_t>(got);
            message.body().more = left > 0;
            deadline.After(std::chrono::seconds(Limits.RequestSeconds));
            co_await http::async_write(stream, serializer, asio::redirect_error(asio::use_awaitable, ec));
            // Not a failure: the serializer has used up this chunk and asks for the next.
            if (ec == http::error::need_buffer) ec = {};
            if (ec) co_return false;
        } while (left > 0);
        co_return true;
    }

    // A plain connection hands the file to the kernel. The head leaves with MSG_MORE, so that it shares its segment
    // with the file's first bytes.
    asio::awaitable<bool> SendFile(PlainStream& socket, Deadline& deadline, std::string_view head,
                                   const HttpResponse& response) {
        boost::system::error_code ec;
        // Once per connection: setting it costs a system call each time.
        if (!socket.native_non_blocking()) socket.native_non_blocking(true, ec);
        if (ec) co_return false;
        // sendfile advances this variable itself, so only the remaining length is counted by hand
        // below.
        off_t offset = static_cast<off_t>(response.FileOffset);
        std::uint64_t left = response.FileLength;
        const int file = response.File->Fd;
        while (!head.empty() || left > 0) {
            // The watcher may have closed the socket while this coroutine was waiting to write.
            if (!socket.is_open()) co_return false;
            const int fd = socket.native_handle();
            ssize_t sent = 0;
            if (!head.empty()) {
                // MSG_MORE only when file bytes follow; with nothing to come, the kernel would
                // hold the head back for a while.
                sent = ::send(fd, head.data(), head.size(), MSG_NOSIGNAL | (left > 0 ? MSG_MORE : 0));
                if (sent > 0) head.remove_prefix(static_cast<size_t>(sent));
            } else {
                // At most 1 GiB a call: one call may not move more than about 2 GiB.
                sent = ::sendfile(fd, file, &offset, static_cast<size_t>(std::min<std::uint64_t>(left, 1u << 30)));
                // A file cut short under us cannot be finished: the length was already promised.
                if (sent == 0) co_return false;
                if (sent > 0) left -= static_cast<std::uint64_t>(sent);
            }
            if (sent > 0) {
                // Progress renews the limit, so a large file may take longer than RequestSeconds
                // as long as the client keeps taking bytes.
                deadline.After(std::chrono::seconds(Limits.RequestSeconds));
                continue;
            }
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) co_return false;
            // The socket's send buffer is full: give the loop to other connections until there is
            // room. The deadline closing the socket ends this wait with an error.
            co_await socket.async_wait(tcp::socket::wait_write, asio::redirect_error(asio::use_awaitable, ec));
            if (ec) co_return false;
        }
        co_return true;
    }

    template <class Stream>
    asio::awaitable<void> Linger(Stream& stream, Deadline& deadline) {
        boost::system::error_code ec;
        deadline.After(kLinger);
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            // Sends the TLS closing message and waits for the client's, for no longer than the
            // linger deadline.
            co_await stream.async_shutdown(asio::redirect_error(asio::use_awaitable, ec));
        } else {
            // Closing just the sending side tells the client the answer is complete while its
            // remaining bytes can still be read.
            stream.shutdown(tcp::socket::shutdown_send, ec);
            std::array<char, 16 * 1024> sink;
            size_t drained = 0;
            // Ends when the client closes, when the deadline closes the socket, or once the byte
            // limit is reached, which the last read may pass by less than one buffer.
            while (!ec && drained < kLingerBytes) {
                drained +=
                    co_await stream.async_read_some(asio::buffer(sink), asio::redirect_error(asio::use_awaitable, ec));
            }
        }
        Lowest(stream).close(ec);
    }
};

BeastHttpServer::BeastHttpServer(HttpCallbacks callbacks, HttpLimits limits)
    : _impl(std::make_unique<Impl>(std::move(callbacks), std::move(limits))) {}

BeastHttpServer::~BeastHttpServer() {
    Stop();
}

// Leaves TLS 1.2 and later. The new context is put in place only after both files have loaded, so
// a failure keeps the previous setting. Accept reads it on a network thread, hence the call before
// Start.
bool BeastHttpServer::UseTls(const std::string& certFile, const std::string& keyFile, std::string& error) {
    auto context = std::make_unique<ssl::context>(ssl::context::tls_server);
    boost::system::error_code ec;
    context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                             ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use,
                         ec);
    if (!ec) context->use_certificate_chain_file(certFile, ec);
    if (!ec) context->use_private_key_file(keyFile, ssl::context::pem, ec);
    if (ec) {
        error = "cannot load the TLS certificate or key: " + ec.message();
        return false;
    }
    _impl->Tls = std::move(context);
    return true;
}

int BeastHttpServer::Bind(const std::string& host, int port, std::string& error) {
    asio::io_context& home = *_impl->Contexts.front();
    boost::system::error_code ec;
    tcp::resolver resolver(home);
    auto found =
        resolver.resolve(host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || found.empty()) {
        error = "cannot resolve " + host;
        return -1;
    }
    auto acceptor = std::make_unique<tcp::acceptor>(home);
    // Only the first address the name resolves to is listened on.
    tcp::endpoint endpoint = found.begin()->endpoint();
    acceptor->open(endpoint.protocol(), ec);
    // Lets a restarted server take the port while old connections on it are still timing out.
    if (!ec) acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor->bind(endpoint, ec);
    if (!ec) acceptor->listen(1024, ec);
    if (ec) {
        error = "cannot listen: " + ec.message();
        return -1;
    }
    // With port 0 the system picks a free one, so the caller learns the real port from the return
    // value.
    int bound = acceptor->local_endpoint(ec).port();
    _impl->Acceptor = std::move(acceptor);
    return bound;
}

void BeastHttpServer::Start() {
    Impl& d = *_impl;
    // A second call, or one without a successful Bind, does nothing.
    if (d.Started || !d.Acceptor) return;
    d.Started = true;
    // The pools must exist before the first connection is accepted, because sessions look them up
    // by index without a lock.
    for (const WorkerQueueLimits& queue : d.Limits.Queues) {
        d.Pools.push_back(std::make_unique<WorkerPool>(queue.Threads, queue.MaxWaiting));
    }
    for (auto& context : d.Contexts) d.Guards.push_back(asio::make_work_guard(*context));
    asio::co_spawn(*d.Contexts.front(), d.Accept(), asio::detached);
    for (auto& context : d.Contexts) {
        // The reference points into the Contexts vector, which must stay untouched until the
        // threads are joined.
        d.Threads.emplace_back([&context] {
            BlockPipeSignal();
            context->run();
        });
    }
}

// Joins the network threads, so it must not be called from one of them. The order matters: the
// loops stop first, then the workers, and the loops are destroyed last.
void BeastHttpServer::Stop() {
    Impl& d = *_impl;
    if (!d.Started) return;
    d.Started = false;
    for (auto& context : d.Contexts) context->stop();
    for (std::thread& t : d.Threads) t.join();
    d.Threads.clear();
    d.Guards.clear();
    boost::system::error_code ec;
    d.Acceptor->close(ec);
    // Requests on a worker finish and post their answers to the stopped loops, which drop them with the loops.
    for (auto& pool : d.Pools) pool->Stop();
    d.Pools.clear();
    d.Acceptor.reset();
    // Destroys the sessions still suspended, whose cleanup touches Connections and their
    // deadlines. It comes after the pools because a running job uses a session's request and
    // response and posts to its loop.
    d.Contexts.clear();
}

}  // namespace Lumora::Server
