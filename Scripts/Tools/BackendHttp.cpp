/*
 * Sends the app's HTTP requests and turns each reply into a call of the request's success or
 * failure handler. Each public request method builds an HttpRequest from its config and passes it
 * to Send, whose callback writes the state line to Log, fills in the result and runs the handler.
 * PostJson also reads the backend's code envelope and drives the login, failure and waiting boxes.
 * Replies are logged through RedactTokens, which masks login tokens. Cache writes and deletions
 * first go through CacheFolderOf, which limits them to the known cache folders.
 */
#include "Scripts/Tools/BackendHttp.h"

#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Net/IHttpClient.h"
#include "Engine/Net/Url.h"
#include "Engine/Platform/Device.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Control/ShellBoxes.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UtilityTool.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <utility>

using Engine::HttpRequest;
using Engine::HttpResponse;
using Engine::HttpResult;

double BackendHttp::TimeoutSeconds = 10.0;

namespace {

// TimeoutSeconds can be changed at run time, so a static reset puts the default back; keep this
// value equal to the initial one above.
Engine::StaticResetEntry s_reset([] { BackendHttp::TimeoutSeconds = 10.0; });

constexpr size_t kMaxLoggedReply = 4096;
constexpr int kMaxRedactDepth = 64;

// A reply arrived in full, whatever its status.
bool Answered(const HttpResponse& reply) {
    return reply.Result == HttpResult::Success || reply.Result == HttpResult::ProtocolError;
}

// The state line of a request that has ended. A reply the caller cannot use (a non-2xx status, or a backend
// reply that is no envelope) counts as an error: "请求顺利完成" as the toast of a failure would mislead.
std::string CodeInfoMes(const HttpFromConfig& config, const HttpResponse& reply, bool usable = true) {
    const char* text = "\nMeg:未知状态，无法解析！";
    switch (reply.Result) {
        case HttpResult::InProgress:
            text = "\nMeg:请求的初始状态";
            break;
        case HttpResult::Success:
            text = usable ? "\nMeg:请求顺利完成" : "\nMeg:请求执行过程中出现意外错误";
            break;
        case HttpResult::ProtocolError:
        case HttpResult::ConnectionError:
        case HttpResult::DataProcessingError:
            text = "\nMeg:请求执行过程中出现意外错误";
            break;
        case HttpResult::Cancelled:
            text = "\nMeg:客户端已取消该请求";
            break;
        case HttpResult::Timeout:
            // A connect timeout means the server was not reached in time; the other timeout text
            // covers a request that ran too long as a whole.
            text = reply.TimedOut == Engine::HttpTimeout::Connect ? "\nMeg:与服务器的连接超时"
                                                                  : "\nMeg:请求未在指定时间内完成";
            break;
    }
    return "Info:" + config.Name + text;
}

// The end of a request that did not succeed: error line, request-failed box (for silent requests), toast, Fail.
void FailRequest(HttpFromConfig& config, const std::string& failure) {
    // Takes its text from config.Log, so the caller must have set the state line before.
    Engine::Log::Error(config.Log + "\n" + failure);
    if (!config.IsPopup) ShellBoxes::OpenDateRequest();
    OtherTool::TipWarning(config.Log);
    config.RunFail();
}

std::string FailureText(const HttpResponse& reply, const char* whenNone) {
    return reply.Error.empty() ? std::string(whenNone) : reply.Error;
}

// Handles a backend reply in two layers: first the HTTP outcome, then the code inside the
// envelope. Handlers run for success and ordinary failure; an expired login opens its box and runs
// neither handler, so callers must not count on one of them being called.
void DataFromJson(const HttpResponse& reply, HttpFromConfig& config) {
    const bool answered = Answered(reply);
    // Tested before the body is read, because a 401 reply need not carry an envelope.
    if (answered && reply.Status == 401) {
        config.Log = CodeInfoMes(config, reply, false);
        ShellBoxes::OpenLoginExpired();
        return;
    }
    const std::string text = reply.Text();
    std::optional<BackendHttp::BackendDataCode> envelope;
    // A non-2xx reply is not parsed even if its body is an envelope; it stays without one and ends
    // in FailRequest.
    if (reply.Result == HttpResult::Success) envelope = BackendHttp::ReadEnvelope(text);
    config.Log = CodeInfoMes(config, reply, envelope.has_value());
    if (answered) Engine::Log::Warning(config.Name + "\n" + BackendHttp::RedactTokens(text));
    if (!envelope) {
        FailRequest(config, FailureText(reply, "the reply is not a backend envelope"));
        return;
    }
    switch (envelope->code) {
        case 0:
        case 200:
            // The handler receives the whole reply text, not just the envelope, and reads its own
            // fields from it.
            config.TextContent = text;
            config.RunSuccess();
            break;
        case 401:
        case -1:
            ShellBoxes::OpenLoginExpired();
            break;
        default:
            // The backend answered but refused, so the toast shows its own message instead of the
            // state line, and no request-failed box opens.
            config.RunFail();
            OtherTool::TipWarning(envelope->msg);
            break;
    }
}

// Cuts at a character boundary, so the log line stays valid UTF-8.
std::string CutForLog(std::string text) {
    if (text.size() <= kMaxLoggedReply) return text;
    // If a three-byte character starts at byte 4095, byte 4096 is a continuation byte, so the cut
    // steps back to 4095 and drops the character whole.
    size_t end = kMaxLoggedReply;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text + "…";
}

// Matches "token" in any mix of ASCII upper and lower case, independent of the locale. The whole
// key must match, so longer keys that contain the word do not.
bool IsTokenKey(const std::string& key) {
    if (key.size() != 5) return false;
    static const char* token = "token";
    for (size_t i = 0; i < 5; ++i) {
        char c = key[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != token[i]) return false;
    }
    return true;
}

// Masks token values in place at every level down to the depth limit. False means part of the tree
// was not visited, so the caller must not log the text.
bool RedactJson(nlohmann::ordered_json& value, int depth) {
    if (depth > kMaxRedactDepth) return false;
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (IsTokenKey(it.key())) {
                // Replaces the value whatever its type, so an object or array under such a key is
                // masked as a whole.
                it.value() = "***";
            } else if (!RedactJson(it.value(), depth + 1)) {
                return false;
            }
        }
    } else if (value.is_array()) {
        for (auto& item : value) {
            if (!RedactJson(item, depth + 1)) return false;
        }
    }
    return true;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // An empty search text matches at every position, and the loop would never end.
    if (what.empty()) return;
    // The search resumes behind the inserted text, so a replacement that contains the search text
    // is not replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

// Not a plain query: when there is no connection it also logs an error and opens the not-reachable
// box.
bool BackendHttp::IsNetworkReachability() {
    const Engine::NetworkReachability reach = Engine::Device::Current().Reachability();
    if (reach == Engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
        reach == Engine::NetworkReachability::ReachableViaLocalAreaNetwork) {
        return true;
    }
    Engine::Log::Error("检测设备没有网络连接！");
    ShellBoxes::OpenNotReachable();
    return false;
}

// The same limit serves for connecting and for the whole request, so a slow connect uses up part
// of the total time.
void BackendHttp::SetGlobalConfig(HttpRequest& request) {
    request.ConnectTimeoutSeconds = TimeoutSeconds;
    request.TotalTimeoutSeconds = TimeoutSeconds;
    // The client retries only when no reply came back, so a request the server has answered (a sent SMS code,
    // a cancelled account) is never repeated.
    request.Retries = Retries;
}

void BackendHttp::PostJson(Record config) {
    // Returning here runs neither handler; without a network the box opened by the check is the
    // only response.
    if (!config || !IsNetworkReachability()) return;
    // Shown after the reachability check, since without a request there is no callback to hide it
    // again.
    ShellBoxes::WaitLoadActiveSet(config->IsPopup);
    HttpRequest request;
    if (config->Stream.HasBody()) {
        request = HttpRequest::PostJson(config->Url, config->Stream.Text());
    } else {
        request.Method = Engine::HttpMethod::Post;
        request.Url = config->Url;
    }
    SetGlobalConfig(request);
    if (GameStatic::IsLogin) request.SetHeader("X-Authorization-With", GameStatic::User_token);
    Send(std::move(request), [config](HttpResponse reply) {
        DataFromJson(reply, *config);
        // Runs after the reply has been handled whatever its outcome, so the early returns in
        // DataFromJson cannot leave the waiting box open.
        ShellBoxes::WaitLoadActiveSet(false);
    });
}

// Fetches plain text without the envelope step: any 2xx body is a success. A failure is logged and
// passed to the handler, with no toast or box.
void BackendHttp::GetDate(Record config) {
    if (!config || !IsNetworkReachability()) return;
    HttpRequest request = HttpRequest::Get(config->Url);
    SetGlobalConfig(request);
    Send(std::move(request), [config](HttpResponse reply) {
        config->Log = CodeInfoMes(*config, reply);
        if (reply.Ok()) {
            config->TextContent = reply.Text();
            Engine::Log::Warning(config->Name + "\n" + RedactTokens(config->TextContent));
            config->RunSuccess();
        } else {
            Engine::Log::Error(config->Log + "\n" + reply.Error);
            config->RunFail();
        }
    });
}

// Like GetDate, but it skips the reachability check, can save the body and lets the caller await
// the outcome. The result completes with false at once for a null config, so an awaiting caller is
// not left hanging.
Engine::Completion<bool> BackendHttp::GetTxtDate(Record config) {
    Engine::Completion<bool> done;
    if (!config) {
        done.Complete(false);
        return done;
    }
    HttpRequest request = HttpRequest::Get(config->Url);
    SetGlobalConfig(request);
    Send(std::move(request), [config, done](HttpResponse reply) mutable {
        config->Log = CodeInfoMes(*config, reply);
        if (reply.Ok()) {
            config->TextContent = reply.Text();
            Engine::Log::Warning(config->Name + "\n" + RedactTokens(config->TextContent));
            // Written before the success handler runs, so the handler can already look for the
            // file. A failed write does not turn the request into a failure.
            if (!config->SavePath.empty()) WriteCacheFile(config->SavePath, reply.Body);
            config->RunSuccess();
        } else {
            Engine::Log::Error(config->Log + "\n" + reply.Error);
            config->RunFail();
        }
        // Completed last, so TextContent is set and the handler has run when the waiting code
        // continues.
        done.Complete(reply.Ok());
    });
    return done;
}

void BackendHttp::GetTextureDate(Record config) {
    if (!config) return;
    HttpRequest request = HttpRequest::Get(config->Url);
    SetGlobalConfig(request);
    // Caps the body, because the picture is held in memory as a whole before it is decoded.
    request.MaxBodyBytes = TextureBufferBytes;
    Send(std::move(request), [config](HttpResponse reply) {
        config->Log = CodeInfoMes(*config, reply);
        if (!reply.Ok()) {
            Engine::Log::Error(config->Log + "\n" + reply.Error);
            config->RunFail();
            return;
        }
        // Decoded before anything is written: a cache file is read back as a picture without further checks.
        std::string error;
        auto texture = Engine::DecodeImage(reply.Body, Engine::LastPathSegment(config->Url), &error);
        if (!texture) {
            // The transfer itself succeeded, so the line set above says so; it is replaced to
            // match the failure reported here.
            config->Log = CodeInfoMes(*config, reply, false);
            Engine::Log::Error(config->Log + "\n" + error);
            config->RunFail();
            return;
        }
        if (!config->SavePath.empty()) WriteCacheFile(config->SavePath, reply.Body);
        config->Texture = std::move(texture);
        config->RunSuccess();
    });
}

void BackendHttp::DownFileDate(Record config, std::shared_ptr<Engine::GrowingFile> growing) {
    if (!config) return;
    // Checked before anything is sent, because the client writes the file itself and
    // WriteCacheFile's own check is not on this path.
    if (CacheFolderOf(config->SavePath).empty()) {
        config->Log = "Info:" + config->Name + "\nMeg:请求执行过程中出现意外错误";
        Engine::Log::Error(config->Log + "\n" + "not a cache file path: '" + config->SavePath + "'");
        config->RunFail();
        return;
    }
    // Streamed to a temporary file that the client renames onto SavePath only once the whole body is there.
    HttpRequest request = HttpRequest::Download(config->Url, config->SavePath);
    // SetGlobalConfig is not called here, so TimeoutSeconds does not apply to a download, which
    // may run much longer than a text request.
    request.Retries = 1;
    request.Growing = std::move(growing);
    Send(std::move(request), [config](HttpResponse reply) {
        config->Log = CodeInfoMes(*config, reply);
        if (reply.Ok()) {
            config->RunSuccess();
            Engine::Log::Warning("下载请求结束处理:" + config->Name);
        } else {
            Engine::Log::Error(config->Log + "\n" + reply.Error);
            config->RunFail();
        }
    });
}

// Returns none for text that is not a JSON object or whose code is not an integer in int range. A
// missing or null code, or a msg that is not a string, keeps the struct's default instead.
std::optional<BackendHttp::BackendDataCode> BackendHttp::ReadEnvelope(std::string_view text) {
    // With exceptions turned off, bad JSON comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    BackendDataCode envelope;
    if (auto code = json.find("code"); code != json.end() && !code->is_null()) {
        if (code->is_number_integer()) {
            // nlohmann keeps non-negative and negative integers apart, so each is compared in its
            // own type before narrowing. 2147483648 is refused rather than wrapping to a negative
            // code; 200.0 is a float and is refused as well.
            if (code->is_number_unsigned()) {
                const auto value = code->get<uint64_t>();
                if (value > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
                envelope.code = static_cast<int>(value);
            } else {
                const auto value = code->get<int64_t>();
                if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
                envelope.code = static_cast<int>(value);
            }
        } else {
            return std::nullopt;
        }
    }
    if (auto msg = json.find("msg"); msg != json.end() && msg->is_string()) envelope.msg = msg->get<std::string>();
    return envelope;
}

// Hands the request to the current client. Without one it still reports a connection error to the
// callback, so handlers and awaiting code get an end, and it returns an empty handle.
Engine::HttpRequestHandle BackendHttp::Send(HttpRequest request, Engine::HttpCallback onDone) {
    if (Engine::IHttpClient* client = Engine::IHttpClient::Current()) {
        return client->Send(std::move(request), std::move(onDone));
    }
    // A warning, not an error: the error report would try to send itself through the same missing client.
    Engine::Log::Warning("no HTTP client: " + Engine::UrlForLog(request.Url) + " not sent");
    HttpResponse reply;
    reply.Result = HttpResult::ConnectionError;
    reply.Error = "no HTTP client";
    reply.Url = request.Url;
    if (Engine::Runtime* runtime = Engine::Runtime::Current()) {
        // Posted rather than called directly, so that the sender returns before its callback runs.
        // Only without a runtime does the callback run inside Send.
        runtime->GetMainLoop().Post([onDone = std::move(onDone), reply = std::move(reply)]() mutable {
            if (onDone) onDone(std::move(reply));
        });
    } else if (onDone) {
        onDone(std::move(reply));
    }
    return {};
}

// The request handle from Send is dropped, so a caller that needs it must use Send directly.
Engine::Completion<HttpResponse> BackendHttp::SendAsync(HttpRequest request) {
    Engine::Completion<HttpResponse> done;
    Send(std::move(request), [done](HttpResponse reply) mutable { done.Complete(std::move(reply)); });
    return done;
}

// Makes a reply fit for the log. JSON is masked by key and written out compactly, with the ordered
// type keeping the keys in their original order; other text is kept as it is and masked by value
// alone.
std::string BackendHttp::RedactTokens(std::string_view reply) {
    std::string text;
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(reply, nullptr, false);
    if (json.is_discarded()) {
        text = std::string(reply);
    } else if (!RedactJson(json, 0)) {
        return "(reply nested too deeply to show)";
    } else {
        text = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    // Catches the current token where the key test does not reach, such as under another key or in
    // text that is not JSON.
    ReplaceAll(text, GameStatic::User_token, "***");
    // Cut last: cutting first could split a token at the limit, and its remaining part would no
    // longer match.
    return CutForLog(std::move(text));
}

// Returns the cache folder that contains `path`, or an empty string if the file name is not
// cacheable or no listed folder holds it. Callers treat empty as a refusal.
std::string BackendHttp::CacheFolderOf(const std::string& path) {
    if (path.empty()) return {};
    if (!OtherTool::IsCacheableName(std::filesystem::path(path).filename().string())) return {};
    using P = PathStatic::PersistentDataPath;
    for (const std::string& folder : {P::BUNDLE(), P::VIDEOFILE(), P::AUDIOFILE(), P::TEXTUREFILE(), P::TEXTFILE(),
                                      P::OTHERFILE(), P::DATAPACKET()}) {
        if (UtilityTool::FileUtility::IsInsideFolder(path, folder)) return folder;
    }
    return {};
}

// The folder found here is passed on as well, so the file helper is told which folder the write
// must stay inside.
bool BackendHttp::WriteCacheFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string folder = CacheFolderOf(path);
    if (folder.empty()) {
        Engine::Log::Warning("not a cache file path, not written: '" + path + "'");
        return false;
    }
    return UtilityTool::FileUtility::WriteAllBytesInside(folder, path, bytes);
}

// False covers both a refused path and a failed deletion; unlike a refused write, a refused path
// is not logged here.
bool BackendHttp::DeleteCacheFile(const std::string& path) {
    const std::string folder = CacheFolderOf(path);
    return !folder.empty() && UtilityTool::FileUtility::DeleteFileInside(folder, path);
}
