#include "Server/Sms/HttpSmsSender.h"

#include "Engine/Core/Log.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace Lumora::Server {

HttpSmsSender::HttpSmsSender(std::string url, std::string apiKey, int timeoutSeconds)
    : _apiKey(std::move(apiKey)), _timeoutSeconds(timeoutSeconds) {
    if (!SplitUrl(url, _origin, _path)) _origin.clear();
}

bool HttpSmsSender::SplitUrl(const std::string& url, std::string& origin, std::string& path) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    std::string name = url.substr(0, scheme);
    if (name != "http" && name != "https") return false;
    size_t slash = url.find('/', scheme + 3);
    origin = url.substr(0, slash);
    path = slash == std::string::npos ? "/" : url.substr(slash);
    return origin.size() > scheme + 3;
}

bool HttpSmsSender::Send(const std::string& phone, const std::string& code) {
    if (_origin.empty()) return false;
    // A client per send: sends are rare, and httplib's client is not meant for concurrent use.
    httplib::Client client(_origin);
    client.set_connection_timeout(_timeoutSeconds, 0);
    client.set_read_timeout(_timeoutSeconds, 0);
    client.set_write_timeout(_timeoutSeconds, 0);
    httplib::Headers headers;
    if (!_apiKey.empty()) headers.emplace("Authorization", "Bearer " + _apiKey);
    nlohmann::json body = {{"phone", phone}, {"code", code}};
    httplib::Result result = client.Post(_path, headers, body.dump(), "application/json; charset=utf-8");
    if (!result) {
        Engine::Log::Warning("sms gateway: no answer (" + httplib::to_string(result.error()) + ")");
        return false;
    }
    if (result->status < 200 || result->status >= 300) {
        Engine::Log::Warning("sms gateway: HTTP " + std::to_string(result->status));
        return false;
    }
    return true;
}

}  // namespace Lumora::Server
