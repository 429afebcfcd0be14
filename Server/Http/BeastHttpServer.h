#pragma once

#include "Server/Http/HttpTransport.h"

#include <memory>
#include <string>

namespace Lumora::Server {

// HTTP/1.1 over Boost.Beast on Boost.Asio, plain or TLS (asio's OpenSSL stream): a few network threads, each with
// its own event loop, serve requests in place; requests that may block go to the worker queue the callbacks
// name and come back when answered. Keep-alive, pipelining, Content-Length and chunked bodies (capped),
// 100-continue, streamed file bodies (sendfile on plain connections), idle and slow-request time-outs, a cap on
// open connections.
class BeastHttpServer : public HttpTransport {
public:
    BeastHttpServer(HttpCallbacks callbacks, HttpLimits limits);
    ~BeastHttpServer() override;
    BeastHttpServer(const BeastHttpServer&) = delete;
    BeastHttpServer& operator=(const BeastHttpServer&) = delete;

    // Serves TLS with this certificate chain and key (PEM files); false and `error` when they cannot be loaded.
    // Before Bind.
    bool UseTls(const std::string& certFile, const std::string& keyFile, std::string& error);

    int Bind(const std::string& host, int port, std::string& error) override;
    void Start() override;
    void Stop() override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Lumora::Server
