/*
 * Posts a code to the gateway with libcurl and reduces the outcome to true or false. The
 * constructor keeps the URL only if GatewayUrlProblem finds nothing wrong with it, and an empty
 * _url makes every Send fail before any connection is made. Send blocks its thread until the
 * gateway answers or the timeout passes, and logs the transport error or status, but neither phone
 * nor code.
 */
#include "Server/Sms/HttpSmsSender.h"

#include "Engine/Core/Log.h"
#include "Engine/Net/Url.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace Lumora::Server {

HttpSmsSender::HttpSmsSender(std::string url, std::string apiKey, int timeoutSeconds)
    : _apiKey(std::move(apiKey)), _timeoutSeconds(timeoutSeconds) {
    if (GatewayUrlProblem(url).empty()) _url = std::move(url);
}

std::string HttpSmsSender::GatewayUrlProblem(const std::string& url) {
    const std::optional<Engine::ParsedUrl> parsed = Engine::ParseUrl(url);
    if (!parsed || parsed->Host.empty() || (parsed->Scheme != "http" && parsed->Scheme != "https")) {
        return "smsGatewayUrl must be an http(s) URL";
    }
    if (parsed->Scheme == "http" && !Engine::IsLoopbackHost(parsed->Host)) {
        return "smsGatewayUrl uses plain http to " + parsed->Host + ", which is not this machine; use https";
    }
    return "";
}

bool HttpSmsSender::Send(const std::string& phone, const std::string& code) {
    if (_url.empty()) return false;
    // An easy handle per send: sends are rare, and each runs on its own worker thread.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return false;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
    // Appending returns the list's head, so ownership is released first; otherwise reset would
    // free the list still in use.
    auto add = [&](const std::string& line) { headers.reset(curl_slist_append(headers.release(), line.c_str())); };
    add("Content-Type: application/json; charset=utf-8");
    if (!_apiKey.empty()) add("Authorization: Bearer " + _apiKey);
    const std::string body = nlohmann::json{{"phone", phone}, {"code", code}}.dump();
    const long timeout = _timeoutSeconds;
    curl_easy_setopt(curl.get(), CURLOPT_URL, _url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for timeouts, which is unsafe with several threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, timeout * 2);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    // libcurl does not copy these bytes, so `body` must live until the transfer ends.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    // Discards the answer's body, which libcurl would otherwise print to stdout; returning less
    // than the full size would abort the transfer.
    curl_easy_setopt(
        curl.get(), CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) { return size * count; });
    CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK) {
        Engine::Log::Warning(std::string("sms gateway: no answer (") + curl_easy_strerror(result) + ")");
        return false;
    }
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    // Redirects are not followed, so a 3xx counts as a failure too.
    if (status < 200 || status >= 300) {
        Engine::Log::Warning("sms gateway: HTTP " + std::to_string(status));
        return false;
    }
    return true;
}

}  // namespace Lumora::Server
