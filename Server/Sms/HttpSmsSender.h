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

    // True for http(s)://host[:port][/path]; splits it for the client.
    static bool SplitUrl(const std::string& url, std::string& origin, std::string& path);

private:
    std::string _origin;
    std::string _path;
    std::string _apiKey;
    int _timeoutSeconds;
};

}  // namespace Lumora::Server
