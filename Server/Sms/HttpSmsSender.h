#pragma once

#include "Server/Sms/ISmsSender.h"

#include <string>

namespace Lumora::Server {

// Hands each code to an SMS gateway: POST {"phone", "code"} as JSON to the configured URL with the API key in
// the header "Authorization: Bearer <key>". Any 2xx answer counts as sent. The key is never logged.
class HttpSmsSender : public ISmsSender {
public:
    HttpSmsSender(std::string url, std::string apiKey, int timeoutSeconds = 5);

    bool Send(const std::string& phone, const std::string& code) override;

    // Empty for a gateway URL the sender takes: http(s) with a host, and plain http only to this machine (the
    // API key travels in a header); otherwise the problem, for the start-up error. A sender given another URL
    // sends nothing.
    static std::string GatewayUrlProblem(const std::string& url);

private:
    std::string _url;
    std::string _apiKey;
    int _timeoutSeconds;
};

}  // namespace Lumora::Server
