#pragma once

#include "Server/Http/HttpTransport.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}  // namespace httplib

namespace Lumora::Server {

// HTTPS through cpp-httplib's TLS server (a thread per connection). Requests are converted to ours and
// answered by the same callbacks as the plain transport, with the same limits.
class HttplibTlsServer : public HttpTransport {
public:
    HttplibTlsServer(HttpCallbacks callbacks, HttpLimits limits, const std::string& certFile,
                     const std::string& keyFile);
    ~HttplibTlsServer() override;
    HttplibTlsServer(const HttplibTlsServer&) = delete;
    HttplibTlsServer& operator=(const HttplibTlsServer&) = delete;

    // False when the certificate or key cannot be loaded.
    bool Valid() const;

    int Bind(const std::string& host, int port, std::string& error) override;
    void Start() override;
    void Stop() override;

private:
    void Install();

    HttpCallbacks _callbacks;
    HttpLimits _limits;
    std::unique_ptr<httplib::Server> _http;
    std::thread _thread;
    std::atomic<bool> _running{false};
    std::atomic<bool> _listenEnded{false};
};

}  // namespace Lumora::Server
