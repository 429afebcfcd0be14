#pragma once

#include "Server/Http/HttpRequest.h"
#include "Server/Http/HttpResponse.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Lumora::Server {

struct HttpCallbacks {
    // Answers one request. May run on any transport or worker thread.
    std::function<void(const HttpRequest&, HttpResponse&)> Handle;
    // For a request whose handling may take long (password hashing, an SMS gateway): the worker queue it runs on,
    // an index into HttpLimits::Queues; -1 (or no function) answers it on the network thread. Each queue has
    // threads of its own, so a flood of one kind never holds up another.
    std::function<int(const HttpRequest&)> Queue;
    // Fills the answer to a request the transport refused itself (malformed, too large, queue full), by status.
    std::function<void(int status, const std::string& path, HttpResponse&)> ErrorPage;
    // Called once per answered request; may be empty.
    std::function<void(const std::string& method, const std::string& path, int status, double ms)> Log;
};

struct WorkerQueueLimits {
    int Threads = 4;
    // Requests waiting beyond these are answered 503 at once.
    size_t MaxWaiting = 1024;
};

struct HttpLimits {
    size_t MaxHeaderBytes = 8 * 1024;
    size_t MaxBodyBytes = 64 * 1024;
    // An idle keep-alive connection, and a request (or an answer) that moves too slowly, are closed after these.
    int IdleSeconds = 5;
    int RequestSeconds = 10;
    size_t MaxConnections = 10000;
    // Network threads; 0 means one per CPU (at most 32).
    int IoThreads = 0;
    std::vector<WorkerQueueLimits> Queues;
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
