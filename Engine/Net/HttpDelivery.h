#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Net/HttpRequest.h"
#include "Engine/Net/HttpResponse.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {

class Component;
class MainLoop;

namespace detail {

// What a transfer thread and the main loop share about one request: atomics only, so it can be dropped on
// either side.
struct HttpTransferSync {
    std::atomic<bool> CancelRequested{false};
    std::atomic<bool> ProgressPosted{false};
    std::atomic<int64_t> Received{0};
    std::atomic<int64_t> Total{-1};
};

// The main-loop side of one request: its callbacks never leave the main loop, so whatever they hold is only ever
// released there.
struct HttpRequestShared {
    uint64_t Id = 0;
    HttpResult State = HttpResult::InProgress;
    int64_t Received = 0;
    int64_t Total = -1;
    std::shared_ptr<HttpTransferSync> Sync = std::make_shared<HttpTransferSync>();
    std::function<void()> Wake;  // tells the backend to look at the cancel flag; harmless once it has gone
    std::function<void(int64_t, int64_t)> OnProgress;
    HttpCallback OnDone;
    Handle<Component> Owner;
    std::string Method;
    std::string LogUrl;
};

}  // namespace detail

// Hands request ends and progress to the main loop for one client. Every result goes through MainLoop::Post;
// after Shutdown nothing more is delivered, even what is already queued.
class HttpDelivery : public std::enable_shared_from_this<HttpDelivery> {
public:
    HttpDelivery(MainLoop& loop, bool logRequests);

    // Main loop. Takes the request's progress callback and owner into the returned record.
    std::shared_ptr<detail::HttpRequestShared> Register(HttpRequest& request, HttpCallback onDone);
    void Complete(uint64_t id, HttpResponse response);
    void Shutdown() { _alive = false; }
    bool Alive() const { return _alive; }
    size_t PendingCount() const { return _pending.size(); }
    MainLoop& Loop() { return _loop; }

    // Any thread. The main loop must outlive every caller.
    void PostResult(uint64_t id, HttpResponse response);
    // Coalesced: at most one progress delivery per request waits in the queue at any time.
    void PostProgress(uint64_t id, const std::shared_ptr<detail::HttpTransferSync>& sync);

private:
    void DeliverProgress(uint64_t id);
    void LogEnd(const detail::HttpRequestShared& request, const HttpResponse& response) const;

    MainLoop& _loop;
    bool _logRequests;
    bool _alive = true;
    uint64_t _nextId = 1;
    std::unordered_map<uint64_t, std::shared_ptr<detail::HttpRequestShared>> _pending;
};

}  // namespace Engine
