#pragma once

#include "Engine/Net/IHttpClient.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class HttpDelivery;
class MainLoop;

namespace detail {
struct HttpRequestShared;
}

// Scripted replies by URL, for tests that want no sockets. Requests are checked like the real client's (a refused
// URL ends with ConnectionError and 0 attempts), and every end arrives on the main loop, in the drain after Send
// (or after ReleaseHeld). A reply is looked up by the exact URL first, then by the URL without its query; with
// no script the request ends with ConnectionError. A responder runs inside Send (or ReleaseHeld) and sees the
// request. A successful reply to a download is written to its target (through a temporary file) and its body moved
// out, as the real client does.
class FakeHttpClient final : public IHttpClient {
public:
    using Responder = std::function<HttpResponse(const HttpRequest&)>;

    explicit FakeHttpClient(MainLoop& loop, bool logRequests = false);
    ~FakeHttpClient() override;
    FakeHttpClient(const FakeHttpClient&) = delete;
    FakeHttpClient& operator=(const FakeHttpClient&) = delete;

    // A reply whose Result is left InProgress takes it from its status: 2xx Success, else ProtocolError.
    void Reply(std::string url, HttpResponse reply);
    void Reply(std::string url, int status, std::string_view body);
    void Respond(std::string url, Responder responder);
    void Clear();

    // While held, requests wait until ReleaseHeld (to look at a screen while a request runs).
    void SetHold(bool hold) { _hold = hold; }
    size_t ReleaseHeld();

    HttpRequestHandle Send(HttpRequest request, HttpCallback onDone) override;

    // Every request sent, in order (progress callbacks and owners taken out).
    const std::vector<HttpRequest>& Requests() const { return _requests; }
    size_t CountFor(std::string_view url) const;

    static HttpResponse Text(int status, std::string_view body);
    static HttpResponse Failure(HttpResult result, std::string error, HttpTimeout timeout = HttpTimeout::None);

private:
    struct Script {
        std::string Url;
        Responder Respond;
    };
    struct Held {
        std::shared_ptr<detail::HttpRequestShared> Shared;
        HttpRequest Request;
    };

    const Script* Find(const std::string& url) const;
    void Deliver(const std::shared_ptr<detail::HttpRequestShared>& shared, const HttpRequest& request);

    std::shared_ptr<HttpDelivery> _delivery;
    std::vector<Script> _scripts;
    std::vector<HttpRequest> _requests;
    bool _hold = false;
    std::vector<Held> _held;
};

}  // namespace Engine
