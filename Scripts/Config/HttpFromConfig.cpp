/*
 * Builds request records and runs their callbacks. The constructors differ mainly in where Url
 * comes from: backend and error-report records add a path or query to an HttpsConfig base, while
 * downloads take the full URL. Url is composed once, so a later HttpsConfig::Apply does not change
 * records that already exist. When the request ends, RunSuccess or RunFail passes the record
 * itself to its callback through one shared guard.
 */
#include "Scripts/Config/HttpFromConfig.h"

#include "Engine/Core/Log.h"
#include "Scripts/Config/HttpsConfig.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace {

void RunGuarded(const HttpFromConfig::Callback& callback, HttpFromConfig& config, const char* which) {
    // Calling an empty std::function throws, so a record without this callback returns here
    // instead of logging a failure.
    if (!callback) return;
    // A copy: the callback may refill the record (a retry) and so replace itself while it runs.
    const HttpFromConfig::Callback run = callback;
    try {
        run(config);
    } catch (const std::exception& e) {
        Engine::Log::Exception(config.Name + " " + which + " callback failed: " + e.what());
    } catch (...) {
        Engine::Log::Exception(config.Name + " " + which + " callback failed");
    }
}

}  // namespace

HttpFromConfig::JsonStream HttpFromConfig::JsonStream::Of(const nlohmann::ordered_json& record) {
    // Indent -1 writes one compact line, and false keeps non-ASCII text as UTF-8. An empty object
    // still counts as a body: its text is "{}" and HasBody is true.
    return JsonStream(record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

HttpFromConfig::HttpFromConfig(std::string name, const std::string& interfacePath, JsonStream stream, Callback success,
                               Callback fail)
    : HttpFromConfig(std::move(name), interfacePath, std::move(stream), true, std::move(success), std::move(fail)) {}

HttpFromConfig::HttpFromConfig(std::string name, const std::string& interfacePath, JsonStream stream, bool isPopup,
                               Callback success, Callback fail)
    : Name(std::move(name)),
      Url(HttpsConfig::FormalUrl + interfacePath),
      IsPopup(isPopup),
      Stream(std::move(stream)),
      Success(std::move(success)),
      Fail(std::move(fail)) {}

HttpFromConfig::HttpFromConfig(std::string name, const std::string& parameters)
    : Name(std::move(name)), Url(HttpsConfig::FormErrorLog + parameters) {}

HttpFromConfig::HttpFromConfig(std::string name, std::string url, std::string savePath)
    : Name(std::move(name)), Url(std::move(url)), SavePath(std::move(savePath)) {}

HttpFromConfig::HttpFromConfig(std::string name, std::string url, std::string savePath, Callback success)
    : Name(std::move(name)), Url(std::move(url)), SavePath(std::move(savePath)), Success(std::move(success)) {}

// The backend constructor also takes five arguments. JsonStream's explicit constructor keeps a
// plain string in third place a save path.
HttpFromConfig::HttpFromConfig(std::string name, std::string url, std::string savePath, Callback success, Callback fail)
    : Name(std::move(name)),
      Url(std::move(url)),
      SavePath(std::move(savePath)),
      Success(std::move(success)),
      Fail(std::move(fail)) {}

HttpFromConfig::HttpFromConfig(std::string name, std::string url, Callback success)
    : Name(std::move(name)), Url(std::move(url)), Success(std::move(success)) {}

HttpFromConfig::HttpFromConfig(std::string name, std::string url, Callback success, Callback fail)
    : Name(std::move(name)), Url(std::move(url)), Success(std::move(success)), Fail(std::move(fail)) {}

void HttpFromConfig::RunSuccess() {
    RunGuarded(Success, *this, "success");
}

void HttpFromConfig::RunFail() {
    RunGuarded(Fail, *this, "fail");
}
