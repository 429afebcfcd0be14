#pragma once

#include "Server/Http/HttpRequest.h"
#include "Server/Http/HttpResponse.h"

#include <cstddef>
#include <functional>
#include <string>

namespace Lumora::Server {

struct HttpCallbacks {
    // Answers one request. May run on any transport thread.
    std::function<void(const HttpRequest&, HttpResponse&)> Handle;
    // True for requests whose handling may take long (password hashing, an SMS gateway): the transport then
    // runs them off its network threads.
    std::function<bool(const HttpRequest&)> MayBlock;
    // Fills the answer to a request the transport refused itself (malformed, too large), by status.
    std::function<void(int status, const std::string& path, HttpResponse&)> ErrorPage;
    // Called once per answered request; may be empty.
    std::function<void(const std::string& method, const std::string& path, int status, double ms)> Log;
};

struct HttpLimits {
    size_t MaxHeaderBytes = 8 * 1024;
    size_t MaxBodyBytes = 64 * 1024;
    // An idle keep-alive connection, and a request that arrives too slowly, are closed after these.
    int IdleSeconds = 5;
    int RequestSeconds = 10;
    // Threads for requests that may block (and, for the thread-per-connection transport, for everything).
    int Threads = 128;
    size_t MaxConnections = 10000;
};

// The socket side of the server: reads requests, hands them to the callbacks, writes the answers.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // The bound port (the chosen one when `port` is 0), or -1 and `error`.
    virtual int Bind(const std::string& host, int port, std::string& error) = 0;
    // Serves on threads of its own until Stop; connections are accepted once it returns.
    virtual void Start() = 0;
    // Stops accepting, drops the open connections and joins every thread. Idempotent.
    virtual void Stop() = 0;
};

}  // namespace Lumora::Server
