#pragma once

#include "Engine/Core/Routine.h"
#include "Engine/Net/HttpResponse.h"
#include "Scripts/Config/DownloadFileType.h"
#include "Scripts/Config/HttpFromConfig.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class AssetArchive;
}

// Awaitable downloads and requests with a URL file cache. Each operation starts at once (it needs a running
// engine: its steps run as a routine on the main loop that no scene change stops), fills the record, runs its
// Success or Fail and completes the returned value when it has ended: `co_await WebRequestTasks::GetBundle(c);`.
// Failures end in an error line and Fail, never in an exception. A "file://" URL reads a file inside the
// application's data folder instead of the network.
class WebRequestTasks {
public:
    WebRequestTasks() = delete;

    using Record = std::shared_ptr<HttpFromConfig>;
    using Bundle = std::shared_ptr<const Engine::AssetArchive>;
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Reply envelope of PostJson; it succeeds on code 200 only.
    struct BackendDataCode {
        int code = 0;
        std::string message;
    };

    // The completions tell that the operation has ended; true when it succeeded.
    // Image bundle through the bundle cache into Bundle.
    static Engine::Completion<bool> GetBundle(Record config);
    // Image bundle straight from Url; Success runs before the bundle is handed over as the result (Bundle stays
    // empty). The result is empty on failure.
    static Engine::Completion<Bundle> GetBundles(Record config);
    // Picture through the picture cache into Texture.
    static Engine::Completion<bool> GetTexture(Record config);
    // GIF bytes into Byte.
    static Engine::Completion<bool> GetTextureGif(Record config);
    // Sound (MP3, OGG or WAV) into Audio.
    static Engine::Completion<bool> GetAudioClip(Record config);
    // Text through the text cache into TextContent.
    static Engine::Completion<bool> GetText(Record config);
    static Engine::Completion<bool> Get(Record config);
    // Url + "?" + the pairs in order as key=escaped value joined by "&" (keys are not escaped), then Get.
    static Engine::Completion<bool> GetWithParams(Record config, const Pairs& parameters);
    // POST of ToJson; envelope code 200 succeeds, 401 (or HTTP 401) opens the login-expired box.
    static Engine::Completion<bool> PostJson(Record config);
    // Form POST; no callbacks, spinner or log. The completion holds the error text, empty on success.
    static Engine::Completion<std::string> PostForm(Record config, const Pairs& formData);
    // Brings every named bundle into the bundle cache, one after the other; returns at once.
    static void GetBundleList(const std::string& downloadUrl, const std::vector<std::string>& abNames);

    // The URL to load `url` from: the cached file's URL, after downloading it into the cache when missing; `url`
    // itself when it cannot be cached (its name is refused) or the download failed. Never fails.
    static Engine::Completion<std::string> GetLocalFile(const std::string& url, DownloadFileType fileType);
    // GET of the whole file into `savePath`, which must be a cache file path; a failed download leaves no file.
    static Engine::Completion<bool> DownloadFile(const std::string& url, const std::string& savePath);
    static std::string GetPlatSavePath(const std::string& savePath);

    // Writes config.Log from the request's result; true when it succeeded.
    static bool ResponseCodeResult(const Engine::HttpResponse& reply, HttpFromConfig& config);
    static void DataFromJson(HttpFromConfig& config, const std::string& data);
    static void ResponseCodeFile(const Engine::HttpResponse& reply, HttpFromConfig& config);
};
