#pragma once

#include "Engine/Net/HttpResponse.h"

#include <cstdint>
#include <memory>

namespace Engine {

namespace detail {
struct HttpRequestShared;
}

// The caller's view of one sent request. Main loop only. Everything it reports is what the main loop has been
// told so far, so it agrees with the callbacks that already ran.
class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    explicit HttpRequestHandle(std::shared_ptr<detail::HttpRequestShared> shared) : _shared(std::move(shared)) {}

    bool Valid() const { return static_cast<bool>(_shared); }
    // Stops the transfer (a queued request never starts); the callback then gets Cancelled. A request that had
    // already finished on the transfer thread keeps its real result. Harmless after the end and after the client
    // has gone.
    void Cancel();
    // InProgress until the result has been delivered on the main loop.
    HttpResult State() const;
    bool Done() const { return State() != HttpResult::InProgress; }
    int64_t BytesReceived() const;
    int64_t BytesTotal() const;  // -1 while unknown
    // Received / total in [0, 1]; 0 while the total is unknown.
    double Progress() const;

private:
    std::shared_ptr<detail::HttpRequestShared> _shared;
};

}  // namespace Engine
