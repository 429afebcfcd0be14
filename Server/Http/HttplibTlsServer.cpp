/*
 * Serves HTTPS by fitting httplib's handlers to the HttpCallbacks interface. Install registers
 * catch-all routes; each request is converted to an HttpRequest, answered by Handle, and copied
 * back into httplib's response by Apply. Bodies are read under our own size limit first, and
 * refusals get their text from ErrorPage. The constructor installs everything, then Bind must
 * succeed before Start, which runs the accept loop on a thread that Stop joins.
 */
#include "Server/Http/HttplibTlsServer.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>

namespace Lumora::Server {
namespace {

// Set by the pre-routing handler and read by the logger. One per thread is enough, because httplib
// takes a request from routing to logging on a single pool thread.
thread_local std::chrono::steady_clock::time_point t_requestStart;

// The body comes separately because the caller has already read it through its own limit. Header
// names are lowered here since HttpRequest::Header compares them exactly.
HttpRequest Convert(const httplib::Request& source, std::string body) {
    HttpRequest request;
    request.Method = source.method;
    request.Path = source.path;
    request.RemoteAddress = source.remote_addr;
    request.Body = std::move(body);
    for (const auto& [name, value] : source.headers) {
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        request.Headers.emplace_back(std::move(lower), value);
    }
    return request;
}

// Copies an answer into httplib's response. Body text is set directly, while a file is sent in
// pieces by a callback that httplib runs after this function has returned.
void Apply(const HttpResponse& answer, httplib::Response& response) {
    response.status = answer.Status;
    for (const auto& [name, value] : answer.Headers) response.set_header(name, value);
    if (answer.Close) response.set_header("Connection", "close");
    if (!answer.File) {
        response.set_content(answer.Body, answer.ContentType);
        return;
    }
    // An empty file is sent as empty content, so the provider below only ever has a length above
    // zero.
    if (answer.FileLength == 0) {
        response.set_content("", answer.ContentType);
        return;
    }
    // The callback's copy of this pointer keeps the descriptor open until httplib has finished
    // with the response, even when `answer` is long gone.
    std::shared_ptr<FileBody> file = answer.File;
    const std::uint64_t base = answer.FileOffset;
    response.set_content_provider(static_cast<size_t>(answer.FileLength), answer.ContentType,
                                  [file, base](size_t offset, size_t want, httplib::DataSink& sink) {
                                      // Each call sends at most 64 KiB. With FileOffset 1000 and
                                      // FileLength 100000, full reads take 65536 bytes at 1000,
                                      // then the remaining 34464 at 66536. pread leaves the file
                                      // position alone, so responses sharing the descriptor do not
                                      // disturb each other.
                                      std::array<char, 64 * 1024> buffer;
                                      size_t chunk = std::min(want, buffer.size());
                                      ssize_t got =
                                          ::pread(file->Fd, buffer.data(), chunk, static_cast<off_t>(base + offset));
                                      // Zero means the file ends before the promised length. The
                                      // length has already been sent by then, so the transfer can
                                      // only be broken off.
                                      if (got <= 0) return false;
                                      return sink.write(buffer.data(), static_cast<size_t>(got));
                                  });
}

}  // namespace

HttplibTlsServer::HttplibTlsServer(HttpCallbacks callbacks, HttpLimits limits, const std::string& certFile,
                                   const std::string& keyFile)
    : _callbacks(std::move(callbacks)),
      _limits(limits),
      _http(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())) {
    // Last, because it reads _limits and _callbacks. The handlers it registers keep `this`, which
    // stays valid since the class can be neither copied nor moved.
    Install();
}

HttplibTlsServer::~HttplibTlsServer() {
    Stop();
}

bool HttplibTlsServer::Valid() const {
    return _http->is_valid();
}

void HttplibTlsServer::Install() {
    const size_t threads = static_cast<size_t>(std::max(_limits.Threads, 4));
    _http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    _http->set_payload_max_length(_limits.MaxBodyBytes);
    _http->set_keep_alive_max_count(10000);
    _http->set_keep_alive_timeout(_limits.IdleSeconds);
    _http->set_read_timeout(_limits.RequestSeconds, 0);
    _http->set_write_timeout(_limits.RequestSeconds, 0);
    _http->set_tcp_nodelay(true);

    // Unhandled lets httplib go on to the routes; this handler only takes the time.
    _http->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        t_requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Without a Log callback no logger is set, as calling an empty std::function throws.
    if (_callbacks.Log) {
        _http->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t_requestStart).count();
            _callbacks.Log(request.method, request.path, response.status, ms);
        });
    }
    _http->set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
        // httplib comes here for any status from 400 up, including those our own handlers set. A
        // body means the answer is already written and must not be replaced.
        if (!response.body.empty()) return;
        HttpResponse page;
        page.Status = response.status;
        _callbacks.ErrorPage(response.status, request.path, page);
        Apply(page, response);
    });

    auto serve = [this](const httplib::Request& request, httplib::Response& response, std::string body) {
        // httplib would apply the Range header again on top of the content service's answer, and it does not
        // bound ranges past the end of a streamed body: it must see none.
        const_cast<httplib::Request&>(request).ranges.clear();
        HttpResponse answer;
        _callbacks.Handle(Convert(request, std::move(body)), answer);
        Apply(answer, response);
    };
    auto withBody = [this, serve](const httplib::Request& request, httplib::Response& response,
                                  const httplib::ContentReader& reader) {
        // Read through a bounded receiver: httplib caps Content-Length bodies, but not chunked ones. Without
        // either header a request has no body, where httplib would wait for the peer to close.
        std::string body;
        bool tooLarge = false;
        bool framed = request.has_header("Content-Length") || request.has_header("Transfer-Encoding");
        bool complete = !framed || reader([&](const char* data, size_t size) {
            // Tested before appending, so `body` never exceeds the limit: with 65536 allowed and
            // 60000 held, 5536 more bytes fit and 5537 are refused. Returning false makes the
            // reader give up.
            if (body.size() + size > _limits.MaxBodyBytes) {
                tooLarge = true;
                return false;
            }
            body.append(data, size);
            return true;
        });
        if (!complete) {
            HttpResponse page;
            // 413 when either our receiver or httplib's own length check found the body too large;
            // any other broken read is a 400.
            int status = tooLarge || response.status == 413 ? 413 : 400;
            page.Status = status;
            _callbacks.ErrorPage(status, request.path, page);
            // The rest of the body may still be on its way and would be taken for the next request
            // if the connection stayed open.
            page.Close = true;
            return Apply(page, response);
        }
        serve(request, response, std::move(body));
    };
    auto withoutBody = [serve](const httplib::Request& request, httplib::Response& response) {
        serve(request, response, {});
    };
    // httplib sends HEAD through the Get routes too, so Handle sees it with its own method name.
    _http->Get(".*", withoutBody);
    _http->Post(".*", withBody);
    _http->Put(".*", withBody);
    _http->Patch(".*", withBody);
    _http->Delete(".*", withBody);
    _http->Options(".*", withoutBody);
}

int HttplibTlsServer::Bind(const std::string& host, int port, std::string& error) {
    // Port 0 lets the system choose and returns the number chosen; for a fixed port httplib only
    // says whether it worked, so the port is filled in here.
    int bound = port == 0 ? _http->bind_to_any_port(host) : (_http->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        error = "cannot listen on " + host + ":" + std::to_string(port);
        return -1;
    }
    return bound;
}

void HttplibTlsServer::Start() {
    // A second call returns at once, so _thread is never overwritten while it is joinable.
    if (_running.exchange(true)) return;
    _listenEnded = false;
    _thread = std::thread([this] {
        _http->listen_after_bind();
        // Ends the wait below when the accept loop returns without ever having reported that it
        // runs.
        _listenEnded = true;
    });
    // httplib's stop() does nothing until its accept loop has begun; waiting here makes Stop() always work.
    while (!_http->is_running() && !_listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HttplibTlsServer::Stop() {
    // Only the call that flips the flag stops and joins, so the destructor can follow an explicit
    // Stop.
    if (!_running.exchange(false)) return;
    _http->stop();
    if (_thread.joinable()) _thread.join();
}

}  // namespace Lumora::Server
