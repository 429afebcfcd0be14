/*
 * Runs web requests as coroutines on the engine's scheduler and reports each outcome through a
 * Completion, except for the bundle list, which reports nothing. The record getters meet in
 * StartRecord and RecordRoutine: a cached kind first swaps its URL for a local copy, then the
 * reply is fetched, classified, decoded into the record, and announced by the record's callback
 * before the Completion. JSON posts take their own path, where the backend's envelope has the last
 * word on success. The caller's record is written in place (Url, Log, content). When Spawn refuses
 * to start a routine, the starting function completes the Completion itself, so nobody waits
 * forever.
 */
#include "Scripts/Tools/WebRequestTasks.h"

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Net/HttpRequest.h"
#include "Engine/Net/Url.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Control/ShellBoxes.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UtilityTool.h"

#include <nlohmann/json.hpp>

#include <utility>

using Engine::Completion;
using Engine::HttpRequest;
using Engine::HttpResponse;
using Engine::HttpResult;
using Record = WebRequestTasks::Record;
using Bundle = WebRequestTasks::Bundle;

namespace {

constexpr std::string_view kFileScheme = "file://";

// What a record asks for. Bundle and Bundles parse the same content, but Bundle is cached and
// stored in the record, while Bundles is fetched directly and handed over only through the
// Completion.
enum class Kind { Bundle, Bundles, Texture, TextureGif, Audio, Text, Get };

// The per-kind differences RecordRoutine needs, so that one routine can serve all kinds.
struct KindInfo {
    // Whether the URL goes through GetLocalFile, and so whether a damaged copy earns a second
    // round.
    bool cached;
    // Read only when `cached` is true; for the other kinds it has no effect.
    DownloadFileType cacheType;
    const char* warning;        // logged with the URL before the request; nullptr: none
    const char* transferError;  // {0} the URL (the name for Get), {1} the failure
};

// The entries are function-local statics, so the returned reference stays valid while a coroutine
// holds it across its waits. A new Kind needs an entry here and a case in TakeContent.
const KindInfo& InfoOf(Kind kind) {
    static const KindInfo bundle{true, DownloadFileType::BUNDLE, "下载Bundle文件:", "地址{0}\n下载Bundle文件失败:{1}"};
    static const KindInfo bundles{false, DownloadFileType::BUNDLE,
                                  "下载Bundle文件:", "地址{0}\n下载Bundle文件失败:{1}"};
    static const KindInfo texture{true, DownloadFileType::TEXTUREFILE, nullptr, "地址{0}\n下载贴图文件失败:{1}"};
    static const KindInfo gif{false, DownloadFileType::TEXTUREFILE,
                              "下载贴图Gif文件:", "地址{0}\n下载贴图文件失败:{1}"};
    static const KindInfo audio{false, DownloadFileType::AUDIOFILE, "下载音频文件:", "地址{0}\n下载音频文件失败:{1}"};
    static const KindInfo text{true, DownloadFileType::TEXTFILE, nullptr, "地址{0}\n下载文本文件失败:{1}"};
    static const KindInfo get{false, DownloadFileType::TEXTFILE, nullptr, "{0}请求失败:{1}"};
    switch (kind) {
        case Kind::Bundle:
            return bundle;
        case Kind::Bundles:
            return bundles;
        case Kind::Texture:
            return texture;
        case Kind::TextureGif:
            return gif;
        case Kind::Audio:
            return audio;
        case Kind::Text:
            return text;
        case Kind::Get:
            return get;
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return get;
}

template <class... Ts>
std::string Format(std::string_view format, const Ts&... args) {
    return UtilityTool::StringUtility::Format(format, args...);
}

// The server answered (whatever its status): the request completed, as opposed to a transfer that failed.
bool Answered(const HttpResponse& reply) {
    return reply.Result == HttpResult::Success || reply.Result == HttpResult::ProtocolError;
}

// Case-sensitive. A URL shorter than the scheme simply compares unequal; starting at position 0
// cannot throw, even for an empty string.
bool IsFileUrl(const std::string& url) {
    return url.compare(0, kFileScheme.size(), kFileScheme) == 0;
}

// A local file as if it had been downloaded. Only files of the application's data folder are read: the URLs
// of course media come from the backend.
HttpResponse ReadLocal(const std::string& url) {
    HttpResponse reply;
    reply.Url = url;
    // Needs a URL that IsFileUrl accepted; Fetch checks that before calling.
    const std::string path = url.substr(kFileScheme.size());
    if (!UtilityTool::FileUtility::IsInsideFolder(path, PathStatic::PersistentDataPath::PERSISTENTDATA())) {
        // Reported like a broken connection so that Answered is false: RecordRoutine then logs the
        // transfer error with this text and fails without a second round. A missing file below is
        // treated alike.
        reply.Result = HttpResult::ConnectionError;
        reply.Error = "local file outside the data folder";
        return reply;
    }
    auto bytes = UtilityTool::FileUtility::ReadAllBytes(path);
    if (!bytes) {
        reply.Result = HttpResult::ConnectionError;
        reply.Error = "no such file";
        return reply;
    }
    reply.Result = HttpResult::Success;
    reply.Body = std::move(*bytes);
    reply.BytesReceived = static_cast<int64_t>(reply.Body.size());
    return reply;
}

// Gives local and remote sources one awaitable form. The local branch reads the file synchronously
// and returns a Completion that is already complete.
Completion<HttpResponse> Fetch(HttpRequest request) {
    if (IsFileUrl(request.Url)) {
        Completion<HttpResponse> done;
        done.Complete(ReadLocal(request.Url));
        return done;
    }
    return BackendHttp::SendAsync(std::move(request));
}

// A cached copy that does not read as what it should be is dropped, so the next load downloads it again.
void DropCachedCopy(const std::string& url) {
    if (IsFileUrl(url)) BackendHttp::DeleteCacheFile(url.substr(kFileScheme.size()));
}

// Ownerless: no scene change ends it, as the request it waits for does not end with the scene either.
bool Spawn(Engine::Routine routine) {
    Engine::Scheduler* scheduler = Engine::Scheduler::Current();
    // On false the routine never ran, so its Completions are still open and the caller has to
    // complete them.
    if (!scheduler) {
        Engine::Log::Warning("web request needs a running engine; not started");
        return false;
    }
    scheduler->Start(nullptr, std::move(routine));
    return true;
}

// Empty when the body was taken into the record (or, for Bundles, into `bundle`); otherwise why not.
std::string TakeContent(Kind kind, HttpResponse& reply, HttpFromConfig& config, Bundle& bundle) {
    std::string error;
    switch (kind) {
        case Kind::Bundle:
        case Kind::Bundles: {
            // The body is moved, not copied, so `reply` holds no usable content afterwards, even
            // when parsing fails.
            auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(reply.Body));
            bundle = Engine::AssetArchive::Parse(std::move(bytes), &error);
            if (!bundle) return "not an image bundle: " + error;
            // Bundles leaves the record's own Bundle field untouched; its result travels only in
            // `bundle`.
            if (kind == Kind::Bundle) config.Bundle = bundle;
            return {};
        }
        case Kind::Texture: {
            auto texture = Engine::DecodeImage(reply.Body, Engine::LastPathSegment(config.Url), &error);
            if (!texture) return "not a picture: " + error;
            config.Texture = std::move(texture);
            return {};
        }
        case Kind::TextureGif:
            // Taken as raw bytes without decoding, so this kind never reports damaged content.
            config.Byte = std::move(reply.Body);
            return {};
        case Kind::Audio: {
            auto clip = Engine::AudioClip::Decode(reply.Body, Engine::LastPathSegment(config.Url), &error);
            if (!clip) return "not a sound: " + error;
            config.Audio = std::move(clip);
            return {};
        }
        // Any text is accepted. Of the cached kinds, therefore, only Bundle and Texture can find
        // their copy damaged and go into a second round.
        case Kind::Text:
        case Kind::Get:
            config.TextContent = reply.Text();
            return {};
    }
    return "unknown request kind";
}

// Parameters are taken by value because the coroutine outlives the call that started it. Both
// Completions are completed exactly once on each way out; for kinds other than Bundles nobody
// waits on `bundleDone`.
Engine::Routine RecordRoutine(Kind kind, Record config, Completion<bool> done, Completion<Bundle> bundleDone) {
    const KindInfo& info = InfoOf(kind);
    // Kept because config->Url is overwritten with the local address. The second round must look
    // up the remote URL again, not the file it has just dropped.
    const std::string remote = config->Url;
    // A second round only for a damaged cached copy (a cut-off download, an error page saved as the file): it is
    // dropped and fetched again at once, so this request succeeds instead of failing once on the way to the next.
    for (int round = 0; round < 2; ++round) {
        // Yields the remote URL itself when no local copy could be made, and the fetch below then
        // goes to the network.
        if (info.cached) config->Url = co_await WebRequestTasks::GetLocalFile(remote, info.cacheType);
        if (info.warning) Engine::Log::Warning(info.warning + config->Url);
        HttpResponse reply = co_await Fetch(HttpRequest::Get(config->Url));
        if (WebRequestTasks::ResponseCodeResult(reply, *config)) {
            Bundle bundle;
            const std::string problem = TakeContent(kind, reply, *config, bundle);
            if (problem.empty()) {
                // The callback runs before the Completions, so whoever waits on them finds the
                // record filled and its callback already done.
                config->RunSuccess();
                done.Complete(true);
                bundleDone.Complete(std::move(bundle));
                co_return;
            }
            // Must be worked out from the address used in this round. Example: round 0 reads a
            // cut-off file, drops it and continues; round 1 downloads it anew, and if that copy is
            // bad too, it is dropped and the request fails, because `round` is now 1.
            const bool fromCache = info.cached && IsFileUrl(config->Url);
            DropCachedCopy(config->Url);
            if (fromCache && round == 0) {
                Engine::Log::Warning(config->Name + "缓存文件损坏，重新下载:" + config->Url + "\n" + problem);
                continue;
            }
            Engine::Log::Error(config->Name + "请求失败:" + problem);
        } else if (Answered(reply)) {
            Engine::Log::Error(config->Name + "请求失败:" + config->Log);
        } else {
            // For Get the text's {0} is the record's name; for the other kinds it is the address
            // actually fetched, which may be the local one.
            Engine::Log::Error(Format(info.transferError, kind == Kind::Get ? config->Name : config->Url, reply.Error));
        }
        break;
    }
    config->RunFail();
    done.Complete(false);
    bundleDone.Complete(nullptr);
}

// The routine gets copies of the Completions, which share their state with the one returned here.
// A null record completes both at once, with false and a null bundle, and has no callback to run.
Completion<bool> StartRecord(Kind kind, Record config, Completion<Bundle> bundleDone = {}) {
    Completion<bool> done;
    if (!config) {
        done.Complete(false);
        bundleDone.Complete(nullptr);
        return done;
    }
    if (!Spawn(RecordRoutine(kind, config, done, bundleDone))) {
        config->RunFail();
        done.Complete(false);
        bundleDone.Complete(nullptr);
    }
    return done;
}

// nullopt means "not an envelope": broken JSON, a top level that is not an object, or a code that
// is not an integer fitting an int. A message that is not a string is merely ignored.
std::optional<WebRequestTasks::BackendDataCode> ReadEnvelope(const std::string& data) {
    // The last argument turns parse exceptions off; a syntax error then gives a discarded value,
    // tested on the next line.
    const nlohmann::json json = nlohmann::json::parse(data, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    WebRequestTasks::BackendDataCode envelope;
    // A missing or null code is no error; the envelope keeps its default. A code written as 200.0
    // or "200" is refused.
    if (auto code = json.find("code"); code != json.end() && !code->is_null()) {
        if (!code->is_number_integer()) return std::nullopt;
        // Clamped before the cast so that a huge number cannot wrap into a valid code:
        // 18446744073709551615 becomes INT64_MAX and fails the range check, whereas a bare cast
        // would make it -1 and let it pass.
        const auto value = code->is_number_unsigned()
                               ? static_cast<int64_t>(std::min<uint64_t>(code->get<uint64_t>(), uint64_t{INT64_MAX}))
                               : code->get<int64_t>();
        if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        envelope.code = static_cast<int>(value);
    }
    if (auto message = json.find("message"); message != json.end() && message->is_string()) {
        envelope.message = message->get<std::string>();
    }
    return envelope;
}

// True when the envelope says 200. `status` is the reply's HTTP status (a 2xx).
bool HandleEnvelope(HttpFromConfig& config, const std::string& data, int status) {
    const auto envelope = ReadEnvelope(data);
    if (!envelope) {
        // The reply arrived but is unreadable: the success line would be a misleading toast.
        config.Log = Format("Code:{0},Info:{1}网络接收数据丢失,截图联系服务老师", status, config.Name);
        Engine::Log::Error(config.Name + "请求失败:the reply is not a backend envelope");
        config.RunFail();
        OtherTool::TipWarning(config.Log);
        return false;
    }
    // The login box takes over here: neither of the record's callbacks runs and no toast appears,
    // but PostJson's Completion still gets false.
    if (envelope->code == 401) {
        ShellBoxes::OpenLoginExpired();
        return false;
    }
    if (envelope->code != 200) {
        config.RunFail();
        OtherTool::TipWarning(envelope->message);
        return false;
    }
    // The whole reply text is kept, envelope included, and set before the callback that may read
    // it.
    config.TextContent = data;
    config.RunSuccess();
    return true;
}

Engine::Routine PostJsonRoutine(Record config, Completion<bool> done) {
    HttpRequest request = HttpRequest::PostJson(config->Url, config->ToJson, "application/json");
    // The token is read when the routine runs and goes only with requests made while logged in.
    if (GameStatic::IsLogin) request.SetHeader("X-Authorization-Token", GameStatic::User_token);
    // Both outcomes below must hide this again: the answered branch does so first thing, the other
    // through ResponseCodeFile.
    ShellBoxes::WaitLoadActiveSet(config->IsPopup);
    const HttpResponse reply = co_await BackendHttp::SendAsync(std::move(request));
    bool succeeded = false;
    if (Answered(reply)) {
        ShellBoxes::WaitLoadActiveSet(false);
        const std::string data = reply.Text();
        // Called even when the reply is an HTTP error, because it also writes the config->Log text
        // shown further down.
        const bool ok = WebRequestTasks::ResponseCodeResult(reply, *config);
        // A refused login is not logged: its reply is of no use and may echo what was sent.
        if (reply.Status != 401) Engine::Log::Warning(config->Name + BackendHttp::RedactTokens(data));
        if (ok) {
            succeeded = HandleEnvelope(*config, data, reply.Status);
        } else if (reply.Status == 401) {
            ShellBoxes::OpenLoginExpired();
        } else {
            Engine::Log::Error(config->Name + "请求失败:" + config->Log);
            if (!config->IsPopup) ShellBoxes::OpenDateRequest();
            OtherTool::TipWarning(config->Log);
            config->RunFail();
        }
    } else {
        Engine::Log::Error(Format("{0}请求失败:{1}", config->Name, reply.Error));
        WebRequestTasks::ResponseCodeFile(reply, *config);
    }
    done.Complete(succeeded);
}

// An empty result means success. The reply's body is not passed on, and the record's callbacks are
// not run; the record only supplies the URL.
Engine::Routine PostFormRoutine(Record config, WebRequestTasks::Pairs formData, Completion<std::string> done) {
    const HttpResponse reply = co_await BackendHttp::SendAsync(HttpRequest::PostForm(config->Url, formData));
    done.Complete(reply.Ok() ? std::string() : "POST请求失败: " + reply.Error + "\nURL: " + config->Url);
}

// Completes with the address to load from: the local copy if there is one or the download
// succeeds, otherwise `url` unchanged. BundleListRoutine recognises a failure by that equality.
Engine::Routine LocalFileRoutine(std::string url, DownloadFileType fileType, Completion<std::string> done) {
    std::string savePath;
    if (OtherTool::IsFileExists(url, fileType, savePath)) {
        done.Complete(WebRequestTasks::GetPlatSavePath(savePath));
        co_return;
    }
    // A refused name has no cache path: load it straight from the network, and write nothing.
    if (savePath.empty() || savePath.back() == '/') {
        done.Complete(url);
        co_return;
    }
    const bool downloaded = co_await WebRequestTasks::DownloadFile(url, savePath);
    done.Complete(downloaded ? WebRequestTasks::GetPlatSavePath(savePath) : url);
}

Engine::Routine DownloadRoutine(std::string url, std::string savePath, Completion<bool> done) {
    HttpRequest request = HttpRequest::Download(url, savePath);
    // An open-ended range from byte 0 still asks for the whole file; a server that honours it
    // answers 206 instead of 200.
    request.SetHeader("Range", "bytes=0-");
    const HttpResponse reply = co_await BackendHttp::SendAsync(std::move(request));
    if (reply.Ok()) {
        done.Complete(true);
        co_return;
    }
    // The client never leaves a partial file; what is removed here is an older copy the caller asked to replace.
    BackendHttp::DeleteCacheFile(savePath);
    if (Answered(reply)) {
        Engine::Log::Error(url + "下载地址失败: " + reply.Error);
    } else {
        Engine::Log::Error(Format("地址{0}\n下载文件失败:{1}", url, reply.Error));
    }
    done.Complete(false);
}

// Fetches one bundle after another, never in parallel, and a failed one does not stop the rest.
// Names are appended as they are, so `downloadUrl` must bring its own trailing separator.
Engine::Routine BundleListRoutine(std::string downloadUrl, std::vector<std::string> abNames) {
    for (const std::string& name : abNames) {
        const std::string url = downloadUrl + name;
        const std::string local = co_await WebRequestTasks::GetLocalFile(url, DownloadFileType::BUNDLE);
        // The address came back unchanged, so nothing was cached; wait briefly before trying the
        // next name.
        if (local == url) co_await Engine::Seconds(0.01);
    }
}

}  // namespace

Completion<bool> WebRequestTasks::GetBundle(Record config) {
    return StartRecord(Kind::Bundle, std::move(config));
}

// Failure shows as a null bundle; the true/false Completion of StartRecord is not needed here.
Completion<Bundle> WebRequestTasks::GetBundles(Record config) {
    Completion<Bundle> bundle;
    StartRecord(Kind::Bundles, std::move(config), bundle);
    return bundle;
}

Completion<bool> WebRequestTasks::GetTexture(Record config) {
    return StartRecord(Kind::Texture, std::move(config));
}

Completion<bool> WebRequestTasks::GetTextureGif(Record config) {
    return StartRecord(Kind::TextureGif, std::move(config));
}

Completion<bool> WebRequestTasks::GetAudioClip(Record config) {
    return StartRecord(Kind::Audio, std::move(config));
}

Completion<bool> WebRequestTasks::GetText(Record config) {
    return StartRecord(Kind::Text, std::move(config));
}

Completion<bool> WebRequestTasks::Get(Record config) {
    return StartRecord(Kind::Get, std::move(config));
}

// Writes the query into the record's own Url: id=7 and page=2 append "?id=7&page=2". A null record
// is passed on, and StartRecord answers it with false.
Completion<bool> WebRequestTasks::GetWithParams(Record config, const Pairs& parameters) {
    if (config) {
        std::string query;
        for (const auto& [key, value] : parameters) {
            if (!query.empty()) query += '&';
            // Only the value is escaped, so keys must already be fit for a URL.
            query += key + "=" + Engine::EscapeForm(value);
        }
        config->Url += "?" + query;
    }
    return Get(std::move(config));
}

Completion<bool> WebRequestTasks::PostJson(Record config) {
    Completion<bool> done;
    if (!config || !Spawn(PostJsonRoutine(config, done))) done.Complete(false);
    return done;
}

// Completes with "" on success and with an error text otherwise, also for a null record or when no
// engine is running.
Completion<std::string> WebRequestTasks::PostForm(Record config, const Pairs& formData) {
    Completion<std::string> done;
    if (!config) {
        done.Complete("POST请求失败: no request");
    } else if (!Spawn(PostFormRoutine(config, formData, done))) {
        done.Complete("POST请求失败: no running engine\nURL: " + config->Url);
    }
    return done;
}

void WebRequestTasks::GetBundleList(const std::string& downloadUrl, const std::vector<std::string>& abNames) {
    Spawn(BundleListRoutine(downloadUrl, abNames));
}

Completion<std::string> WebRequestTasks::GetLocalFile(const std::string& url, DownloadFileType fileType) {
    Completion<std::string> done;
    // Without a scheduler the remote URL is returned, the same answer as for a failed download.
    if (!Spawn(LocalFileRoutine(url, fileType, done))) done.Complete(url);
    return done;
}

Completion<bool> WebRequestTasks::DownloadFile(const std::string& url, const std::string& savePath) {
    Completion<bool> done;
    // Has to come before the request: DownloadRoutine writes to `savePath` and deletes it on
    // failure, so a path outside the cache folders must never get that far.
    if (BackendHttp::CacheFolderOf(savePath).empty()) {
        Engine::Log::Error(url + "下载地址失败: not a cache file path: '" + savePath + "'");
        done.Complete(false);
    } else if (!Spawn(DownloadRoutine(url, savePath, done))) {
        done.Complete(false);
    }
    return done;
}

std::string WebRequestTasks::GetPlatSavePath(const std::string& savePath) {
    return OtherTool::GetPlatSavePath(savePath);
}

// Fills config.Log for every result, success included, and returns true for Success alone. A
// ProtocolError with status 404 for the name "Login" gives "Code:404,Info:Login网络协议错误,刷新网络连接".
bool WebRequestTasks::ResponseCodeResult(const HttpResponse& reply, HttpFromConfig& config) {
    // Stays in place for Timeout and Cancelled, which have no wording of their own.
    const char* text = "Code:{0},Info:{1}无网络状态";
    switch (reply.Result) {
        case HttpResult::InProgress:
            text = "Code:{0},Info:{1}网络无法访问,服务器响应慢";
            break;
        case HttpResult::Success:
            text = "Code:{0},Info:{1}访问成功地址:{2}";
            break;
        case HttpResult::ConnectionError:
            text = "Code:{0},Info:{1}网络连接无法请求,检测没有移动网络";
            break;
        case HttpResult::ProtocolError:
            text = "Code:{0},Info:{1}网络协议错误,刷新网络连接";
            break;
        case HttpResult::DataProcessingError:
            text = "Code:{0},Info:{1}网络接收数据丢失,截图联系服务老师";
            break;
        case HttpResult::Timeout:
        case HttpResult::Cancelled:
            break;
    }
    // All three arguments are always passed; only the success text uses {2}, and an unused
    // argument does no harm.
    config.Log = Format(text, reply.Status, config.Name, config.Url);
    return reply.Result == HttpResult::Success;
}

// For reply text already at hand. The 200 is not checked; it only appears in the message for an
// unreadable envelope.
void WebRequestTasks::DataFromJson(HttpFromConfig& config, const std::string& data) {
    HandleEnvelope(config, data, 200);
}

// The ending for a post that got no answer. ResponseCodeResult goes first because the toast shows
// the Log it writes; the toast itself appears only for records with IsPopup.
void WebRequestTasks::ResponseCodeFile(const HttpResponse& reply, HttpFromConfig& config) {
    ResponseCodeResult(reply, config);
    config.RunFail();
    ShellBoxes::WaitLoadActiveSet(false);
    if (config.IsPopup) OtherTool::TipWarning(config.Log);
    if (reply.Status == 401) ShellBoxes::OpenLoginExpired();
}
