#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class AssetArchive;
class AudioClip;
class Texture2D;
}  // namespace Engine

// One request and its reply: the caller fills it, hands it (by shared_ptr, so it lives until the request ends)
// to one operation of BackendHttp or WebRequestTasks, and gets the same record back in Success or Fail.
class HttpFromConfig {
public:
    using Callback = std::function<void(HttpFromConfig&)>;

    // The JSON body of a backend POST. The default one is no body at all (an empty POST).
    class JsonStream {
    public:
        JsonStream() = default;
        explicit JsonStream(std::string json) : _json(std::move(json)), _present(true) {}
        // A request record written as JSON; text that is not valid UTF-8 is replaced rather than thrown on.
        static JsonStream Of(const nlohmann::ordered_json& record);

        bool HasBody() const { return _present; }
        const std::string& Text() const { return _json; }

    private:
        std::string _json;
        bool _present = false;
    };

    // Display name in logs and toasts.
    std::string Name;
    // The image bundle a skin download fetches.
    std::string AbName;
    std::string Url;
    // Body of WebRequestTasks::PostJson.
    std::string ToJson;
    // The state line of the request, written when it ends.
    std::string Log;
    // The reply text of a request that succeeded.
    std::string TextContent;
    // The cache file a download writes.
    std::string SavePath;
    // Whether the wait spinner shows while a backend POST runs; false makes a failed POST open the
    // request-failed box instead.
    bool IsPopup = true;
    // Body of BackendHttp::PostJson.
    JsonStream Stream;
    std::shared_ptr<Engine::Texture2D> Texture;
    std::shared_ptr<Engine::AudioClip> Audio;
    std::shared_ptr<const Engine::AssetArchive> Bundle;
    std::vector<uint8_t> Byte;
    Callback Success;
    Callback Fail;

    HttpFromConfig() = default;
    // Backend request: Url = HttpsConfig::FormalUrl + interfacePath ("/send_code", ...).
    HttpFromConfig(std::string name, const std::string& interfacePath, JsonStream stream, Callback success,
                   Callback fail);
    HttpFromConfig(std::string name, const std::string& interfacePath, JsonStream stream, bool isPopup,
                   Callback success, Callback fail);
    // Error report: Url = HttpsConfig::FormErrorLog + parameters (the endpoint already ends in "&").
    HttpFromConfig(std::string name, const std::string& parameters);
    // Downloads by full URL.
    HttpFromConfig(std::string name, std::string url, std::string savePath);
    HttpFromConfig(std::string name, std::string url, std::string savePath, Callback success);
    HttpFromConfig(std::string name, std::string url, std::string savePath, Callback success, Callback fail);
    HttpFromConfig(std::string name, std::string url, Callback success);
    HttpFromConfig(std::string name, std::string url, Callback success, Callback fail);

    // Run Success or Fail when present. An exception a callback throws is logged, not passed on: it would
    // otherwise end the request's delivery half-way (the spinner left on).
    void RunSuccess();
    void RunFail();
};
