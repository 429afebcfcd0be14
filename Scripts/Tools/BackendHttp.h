#pragma once

#include "Engine/Core/Routine.h"
#include "Engine/Net/HttpRequest.h"
#include "Engine/Net/HttpRequestHandle.h"
#include "Engine/Net/HttpResponse.h"
#include "Scripts/Config/HttpFromConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The client of the backend's JSON API and of the plain downloads. Stateless; every operation returns at once
// and reports through the record's Success or Fail on the main loop, never by an exception.
class BackendHttp {
public:
    BackendHttp() = delete;

    using Record = std::shared_ptr<HttpFromConfig>;

    // The backend's reply envelope. Missing keys keep these defaults.
    struct BackendDataCode {
        int code = 0;
        std::string msg;
    };

    // Connect and request time-out of every backend call (tests shorten it; the static reset restores it).
    static double TimeoutSeconds;
    static constexpr int Retries = 2;
    static constexpr uint64_t TextureBufferBytes = 5ull * 1024 * 1024;

    // True when the device reaches the internet by carrier data or local network; otherwise logs the error,
    // opens the no-network box and returns false.
    static bool IsNetworkReachability();
    static void SetGlobalConfig(Engine::HttpRequest& request);

    // Backend POST of config->Stream to config->Url. Offline: nothing is sent and no callback runs. Envelope
    // code 0 or 200 succeeds; HTTP 401, code 401 or -1 open the login-expired box and run no callback; another
    // code runs Fail and toasts `msg`; any other end (no reply, non-2xx, no envelope) toasts the state line and
    // runs Fail. The spinner shows per IsPopup and hides at the end.
    static void PostJson(Record config);
    // Plain GET (the error report). Offline: nothing is sent. Succeeds on a 2xx reply only.
    static void GetDate(Record config);
    // Text file: on a 2xx reply the bytes replace SavePath and the text goes to TextContent. The completion
    // tells that the request has ended (true: it succeeded).
    static Engine::Completion<bool> GetTxtDate(Record config);
    // Picture (reply capped at 5 MiB): decoded into Texture; only a picture that decodes is written to SavePath.
    static void GetTextureDate(Record config);
    // Background download into the cache file SavePath. The file appears only complete; a failed download
    // leaves none behind. A SavePath outside the cache folders is refused (Fail, nothing sent).
    // `growing`, when given, follows the file as it arrives (a video played while it downloads).
    static void DownFileDate(Record config, std::shared_ptr<Engine::GrowingFile> growing = nullptr);

    // Reads the envelope; nothing when the text is not a JSON object or its `code` is not a 32-bit integer.
    static std::optional<BackendDataCode> ReadEnvelope(std::string_view text);

    // Shared plumbing of the network layer.
    // Sends through Engine::IHttpClient::Current(); without a client the request ends with ConnectionError,
    // delivered on the main loop like any other end.
    static Engine::HttpRequestHandle Send(Engine::HttpRequest request, Engine::HttpCallback onDone);
    static Engine::Completion<Engine::HttpResponse> SendAsync(Engine::HttpRequest request);
    // A reply as a log line may show it: every value under a key named "token" (any depth, any case) and the
    // current login token anywhere are replaced by "***"; long replies are cut.
    static std::string RedactTokens(std::string_view reply);
    // The cache folder holding `path` when its file name is cacheable (OtherTool::IsCacheableName) and it lies
    // inside one of the persistent cache folders; empty otherwise. Every cache write and delete checks it.
    static std::string CacheFolderOf(const std::string& path);
    static bool WriteCacheFile(const std::string& path, const std::vector<uint8_t>& bytes);
    static bool DeleteCacheFile(const std::string& path);
};
