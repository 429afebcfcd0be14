#pragma once

#include "Engine/Net/IHttpClient.h"

#include <memory>
#include <string>

namespace Engine {

class HttpDelivery;
class MainLoop;

struct CurlHttpClientOptions {
    // Requests in flight at once (a request waiting to retry keeps its place); the rest wait in order.
    int MaxConcurrent = 10;
    // Trust only the CAs in this PEM file (a test CA, a pinned deployment CA); empty: the system's store.
    // Certificate and host name checks stay on either way.
    std::string CaFile;
    std::string UserAgent = "Lumora";
    bool LogRequests = true;
};

// The real client: one worker thread drives every transfer through one curl multi handle; ends and progress are
// handed to the main loop of the runtime the client belongs to. Create it after that runtime and destroy it
// before (the destructor aborts whatever is in flight, joins the thread, and nothing of it runs afterwards).
class CurlHttpClient final : public IHttpClient {
public:
    explicit CurlHttpClient(MainLoop& loop, CurlHttpClientOptions options = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestHandle Send(HttpRequest request, HttpCallback onDone) override;

    // Requests sent whose end has not yet been delivered on the main loop.
    size_t PendingCount() const;
    const CurlHttpClientOptions& Options() const { return _options; }

private:
    class Worker;

    CurlHttpClientOptions _options;
    std::shared_ptr<HttpDelivery> _delivery;
    std::shared_ptr<Worker> _worker;
};

}  // namespace Engine
