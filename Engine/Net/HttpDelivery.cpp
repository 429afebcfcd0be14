/*
 * Keeps the pending requests of one client and runs their callbacks on the main loop. Register
 * files a record under a new id; PostProgress and PostResult queue tasks that carry this id, and
 * DeliverProgress and Complete look it up again when they run. An id no longer pending is ignored,
 * so late progress or a second end does nothing.
 */
#include "Engine/Net/HttpDelivery.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MainLoop.h"
#include "Engine/Net/Url.h"

#include <cmath>

namespace Engine {

HttpDelivery::HttpDelivery(MainLoop& loop, bool logRequests) : _loop(loop), _logRequests(logRequests) {}

// Changes the caller's request: its progress callback and owner move into the record, and the log
// URL is prepared once here.
std::shared_ptr<detail::HttpRequestShared> HttpDelivery::Register(HttpRequest& request, HttpCallback onDone) {
    auto shared = std::make_shared<detail::HttpRequestShared>();
    shared->Id = _nextId++;
    shared->OnDone = std::move(onDone);
    shared->OnProgress = std::move(request.OnProgress);
    request.OnProgress = nullptr;
    shared->Owner = request.Owner;
    request.Owner.Reset();
    shared->Method = HttpMethodName(request.Method);
    shared->LogUrl = UrlForLog(request.Url);
    _pending.emplace(shared->Id, shared);
    return shared;
}

void HttpDelivery::PostResult(uint64_t id, HttpResponse response) {
    _loop.Post([self = shared_from_this(), id, response = std::move(response)]() mutable {
        self->Complete(id, std::move(response));
    });
}

void HttpDelivery::PostProgress(uint64_t id, const std::shared_ptr<detail::HttpTransferSync>& sync) {
    // exchange returns the old flag, so only the caller that turns it from false to true posts;
    // the others rely on that queued delivery to read their newer counts.
    if (sync->ProgressPosted.exchange(true)) return;
    _loop.Post([self = shared_from_this(), id] { self->DeliverProgress(id); });
}

void HttpDelivery::DeliverProgress(uint64_t id) {
    if (!_alive) return;
    auto it = _pending.find(id);
    if (it == _pending.end()) return;
    auto request = it->second;
    // Cleared before reading, so bytes counted after this read post a fresh delivery.
    request->Sync->ProgressPosted.store(false);
    int64_t received = request->Sync->Received.load();
    int64_t total = request->Sync->Total.load();
    // Nothing new since the last report, for instance when the previous delivery had already read
    // these counts.
    if (received == request->Received && total == request->Total) return;
    request->Received = received;
    request->Total = total;
    if (request->Owner.IsSet() && !request->Owner.Alive()) return;
    if (request->OnProgress) request->OnProgress(received, total);
}

void HttpDelivery::Complete(uint64_t id, HttpResponse response) {
    if (!_alive) return;
    auto it = _pending.find(id);
    if (it == _pending.end()) return;
    auto request = it->second;
    // Erased before any callback runs, so a callback may send new requests or complete this id
    // again without harm; the local pointer keeps the record alive.
    _pending.erase(it);
    request->State = response.Result;
    // Compared before the record is overwritten, so a final count that was already reported is not
    // reported twice.
    bool progressed = response.BytesReceived != request->Received || response.BytesTotal != request->Total;
    request->Received = response.BytesReceived;
    request->Total = response.BytesTotal;
    LogEnd(*request, response);
    auto onDone = std::move(request->OnDone);
    auto onProgress = std::move(request->OnProgress);
    request->OnDone = nullptr;
    request->OnProgress = nullptr;
    // An owner that was set but has died silences both callbacks; a request without an owner still
    // gets them. The end is logged either way.
    if (request->Owner.IsSet() && !request->Owner.Alive()) return;
    // The last progress report always shows the final count, whatever the coalescing skipped.
    if (onProgress && progressed && response.Ok()) onProgress(response.BytesReceived, response.BytesTotal);
    if (onDone) onDone(std::move(response));
}

void HttpDelivery::LogEnd(const detail::HttpRequestShared& request, const HttpResponse& response) const {
    if (!_logRequests) return;
    // Method, URL without query values, status, bytes, time: never headers or bodies, which may hold secrets.
    std::string line = "HTTP " + request.Method + " " + request.LogUrl + " -> ";
    if (response.Status > 0) line += std::to_string(response.Status) + " ";
    line += HttpResultName(response.Result);
    if (response.Result == HttpResult::Timeout) line += std::string(" (") + HttpTimeoutName(response.TimedOut) + ")";
    // Rounded to whole milliseconds: 0.2504 seconds prints as 250 ms.
    line += ", " + std::to_string(response.BytesReceived) + " bytes, " +
            std::to_string(std::llround(response.ElapsedSeconds * 1000.0)) + " ms";
    if (response.Attempts > 1) line += ", " + std::to_string(response.Attempts) + " attempts";
    if (!response.Error.empty()) line += ": " + response.Error;
    Log::Info(line);
}

}  // namespace Engine
