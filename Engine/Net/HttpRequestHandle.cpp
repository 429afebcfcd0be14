/*
 * Reads progress and result from state shared with the transfer and passes a cancel request back;
 * an empty handle reports neutral defaults.
 */
#include "Engine/Net/HttpRequestHandle.h"

#include "Engine/Net/HttpDelivery.h"

namespace Engine {

// Only raises a flag and wakes the transfer: State stays InProgress until the end is delivered.
void HttpRequestHandle::Cancel() {
    if (!_shared || _shared->State != HttpResult::InProgress) return;
    _shared->Sync->CancelRequested.store(true);
    if (_shared->Wake) _shared->Wake();
}

HttpResult HttpRequestHandle::State() const {
    return _shared ? _shared->State : HttpResult::InProgress;
}

int64_t HttpRequestHandle::BytesReceived() const {
    return _shared ? _shared->Received : 0;
}

int64_t HttpRequestHandle::BytesTotal() const {
    return _shared ? _shared->Total : -1;
}

double HttpRequestHandle::Progress() const {
    // Also keeps an announced length of 0 from being a divisor.
    if (!_shared || _shared->Total <= 0) return 0.0;
    double p = static_cast<double>(_shared->Received) / static_cast<double>(_shared->Total);
    return p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p);
}

}  // namespace Engine
