#pragma once

#include "Engine/Net/IHttpClient.h"

#include <string>
#include <vector>

namespace Lumora::Testing {

// Passes every request on to another client (the real one, in practice) and keeps a copy of what was sent, in
// order, for the test to read.
class RecordingHttpClient : public Engine::IHttpClient {
public:
    explicit RecordingHttpClient(Engine::IHttpClient& inner) : _inner(inner) {}

    Engine::HttpRequestHandle Send(Engine::HttpRequest request, Engine::HttpCallback onDone) override;

    struct Sent {
        Engine::HttpMethod Method;
        std::string Url;
        std::string Body;
        std::vector<Engine::HttpHeader> Headers;
        // The value of the first header called `name`; "" when there is none.
        std::string Header(const std::string& name) const;
    };
    const std::vector<Sent>& Requests() const { return _sent; }
    // Requests whose URL ends in `suffix` (e.g. "/app/send_code").
    std::vector<Sent> To(const std::string& suffix) const;

private:
    Engine::IHttpClient& _inner;
    std::vector<Sent> _sent;
};

}  // namespace Lumora::Testing
