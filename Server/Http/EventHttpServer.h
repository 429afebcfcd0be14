#pragma once

#include "Server/Http/HttpTransport.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Lumora::Server {

// Plain HTTP/1.1 on epoll: a few network threads each own their connections and serve requests in place;
// requests that may block go to a worker pool and come back when answered. Keep-alive, pipelining,
// Content-Length and chunked bodies (capped), 100-continue, streamed file bodies (sendfile), idle and
// slow-request time-outs. Several threads per request and a poll before every read are what make a
// thread-per-connection server slow on the hot course list; this one does one read and one write.
class EventHttpServer : public HttpTransport {
public:
    // `loops` network threads; 0 means one per CPU (at most 32).
    EventHttpServer(HttpCallbacks callbacks, HttpLimits limits, int loops = 0);
    ~EventHttpServer() override;
    EventHttpServer(const EventHttpServer&) = delete;
    EventHttpServer& operator=(const EventHttpServer&) = delete;

    int Bind(const std::string& host, int port, std::string& error) override;
    void Start() override;
    void Stop() override;

private:
    class Loop;
    class Workers;
    friend class Loop;

    HttpCallbacks _callbacks;
    HttpLimits _limits;
    int _loopCount;
    int _listenFd = -1;
    std::atomic<size_t> _connections{0};
    std::vector<std::unique_ptr<Loop>> _loops;
    std::unique_ptr<Workers> _workers;
    bool _started = false;
};

}  // namespace Lumora::Server
