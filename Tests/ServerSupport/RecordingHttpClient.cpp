/*
 * Stores a copy of each outgoing request and then hands the request itself to the wrapped client,
 * whose handle goes back to the caller.
 */
#include "Tests/ServerSupport/RecordingHttpClient.h"

#include <utility>

namespace Lumora::Testing {

std::string RecordingHttpClient::Sent::Header(const std::string& name) const {
    for (const auto& h : Headers) {
        if (h.Name == name) return h.Value;
    }
    return {};
}

Engine::HttpRequestHandle RecordingHttpClient::Send(Engine::HttpRequest request, Engine::HttpCallback onDone) {
    // The copy has to come first, because the move below gives the request's contents away.
    _sent.push_back(
        {request.Method, request.Url, std::string(request.Body.begin(), request.Body.end()), request.Headers});
    return _inner.Send(std::move(request), std::move(onDone));
}

std::vector<RecordingHttpClient::Sent> RecordingHttpClient::To(const std::string& suffix) const {
    std::vector<Sent> out;
    for (const auto& s : _sent) {
        if (s.Url.ends_with(suffix)) out.push_back(s);
    }
    return out;
}

}  // namespace Lumora::Testing
