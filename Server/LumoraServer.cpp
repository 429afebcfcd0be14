/*
 * Assembles the server from its settings and routes each request to the part that answers it.
 * Start builds the parts in order of dependence, the transport last, and reports the first failure
 * through `error`. Parts that are not configured stay null, and Serve skips the routes of a null
 * part. Handlers run on the transport's threads and read these members without a lock, so
 * everything they use must be in place before the transport starts. Stop ends the transport and
 * leaves the other parts standing.
 */
#include "Server/LumoraServer.h"

#include "Engine/Core/Log.h"
#include "Server/Backend/BackendApi.h"
#include "Server/Catalogue/CourseCatalogue.h"
#include "Server/Content/ContentService.h"
#include "Server/Http/AccessLog.h"
#include "Server/Http/BeastHttpServer.h"
#include "Server/Security/PasswordHasher.h"
#include "Server/Security/PrivateFiles.h"
#include "Server/Security/Secrets.h"
#include "Server/Seed/CourseSeed.h"
#include "Server/Sms/ConsoleSmsSender.h"
#include "Server/Sms/HttpSmsSender.h"
#include "Server/Statistics/StatisticsCollector.h"
#include "Server/Store/PostgresStore.h"
#include "Server/Store/SqliteStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

namespace Lumora::Server {
namespace {

namespace fs = std::filesystem;

constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr std::int64_t kCatalogueCacheSeconds = 30;
constexpr std::uint64_t kStatisticsFileBytes = 8 * 1024 * 1024;

// Paths come from the network: nothing but printable ASCII reaches the log, and not much of it.
std::string LoggablePath(const std::string& path) {
    // A path of 250 bytes gives 200 characters and "...". Bytes of 0x80 and up become '?' whether
    // char is signed or not: negative values fail the first test, large ones the second.
    std::string out;
    for (char c : path.substr(0, 200)) out.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    if (path.size() > 200) out += "...";
    return out;
}

// The slash matters: "/app" and "/app/login" belong to the backend, "/apple" does not.
bool IsBackendPath(const std::string& path) {
    return path == "/app" || path.rfind("/app/", 0) == 0;
}

// Worker queues of the requests that may block.
enum : int { kLoginQueue, kPasswordQueue, kSmsQueue, kQueueCount };
// Each Argon2id run takes 64 MiB for a moment: these bound the memory as well as the CPU.
constexpr int kLoginHashers = 4;
// Together 4 + 2 = 6 hashing threads, about 384 MiB when all of them hash at once.
constexpr int kPasswordHashers = 2;

// Picks the queue by exact match on the decoded path; -1 keeps the request on the network thread.
// The values index HttpLimits::Queues, which Start must fill in the same order.
int WorkQueue(const std::string& path) {
    if (path == "/app/login") return kLoginQueue;
    if (path == "/app/forget_password") return kPasswordQueue;
    if (path == "/app/send_code") return kSmsQueue;
    return -1;
}

void Send(HttpResponse& response, const ApiReply& reply) {
    response.SetText(reply.HttpStatus, reply.Body, kJsonType);
}

// The answer to a request refused before any handler: an envelope under "/app", plain text elsewhere.
void ErrorPage(int status, const std::string& path, HttpResponse& response) {
    if (IsBackendPath(path)) {
        // The specific codes are tested before the range: 503 becomes ServerError, while 431 falls
        // through to BadRequest. The HTTP status itself is passed on unchanged.
        ApiCode code = status == 413   ? ApiCode::PayloadTooLarge
                       : status == 404 ? ApiCode::NotFound
                       : status >= 500 ? ApiCode::ServerError
                                       : ApiCode::BadRequest;
        const char* msg = status == 413   ? "请求内容过大"
                          : status == 404 ? "接口不存在"
                          : status >= 500 ? "服务器繁忙，请稍后重试"
                                          : "请求格式错误";
        return Send(response, ApiReply::Fail(code, msg, status));
    }
    std::string text = status == 404   ? "Not Found\n"
                       : status == 413 ? "Payload Too Large\n"
                                       : "HTTP " + std::to_string(status) + "\n";
    response.SetText(status, text, "text/plain; charset=utf-8");
}

std::string ResolveSeedPath(const std::string& configured) {
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as missing.
    if (fs::exists(configured, ec)) return configured;
#ifdef LUMORA_SERVER_SEED_FALLBACK
    // Only the default name falls back to the tree's own seed; a seed named on purpose must exist.
    if (configured == ServerSettings{}.Seed) return LUMORA_SERVER_SEED_FALLBACK;
#endif
    // A missing file is not reported here: the path goes back as configured and loading it
    // decides.
    return configured;
}

}  // namespace

LumoraServer::LumoraServer(ServerSettings settings, ServerParts parts)
    : _settings(std::move(settings)), _parts(std::move(parts)) {}

LumoraServer::~LumoraServer() {
    // The handlers hold `this` and use the members, so the transport has to stop before any member
    // is destroyed.
    Stop();
}

bool LumoraServer::OpenStore(std::string& error) {
    // A store handed in with the parts replaces both databases, and no database file is touched.
    if (_parts.Store) {
        _store = _parts.Store;
        return true;
    }
    // SQLite connections are cheap and let readers run side by side; a PostgreSQL one costs the database a
    // process, and several servers share it.
    const int automatic = _settings.Postgres.empty() ? std::clamp(_settings.Threads / 2, 4, 64) : 8;
    // A positive setting wins. Otherwise SQLite gets half the threads within 4 to 64, so 4 threads
    // give 4 connections and 32 give 16, and PostgreSQL gets 8.
    const int connections = _settings.StoreConnections > 0 ? _settings.StoreConnections : automatic;
    if (!_settings.Postgres.empty()) {
        _store = PostgresStore::Open(_settings.Postgres, connections, error);
        return _store != nullptr;
    }
    std::string path = (fs::path(_settings.DataDir) / "lumora-server.db").string();
    // SQLite gives its journal files the mode of the database file, so all of them stay private. Files of an
    // older start that were made public are fixed as well.
    if (!PrivateFiles::MakeFile(path, error)) return false;
    // Only files that already exist are treated; those SQLite creates later take their mode from
    // the database file.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ec;
        if (fs::exists(path + suffix, ec) && !PrivateFiles::MakeFile(path + suffix, error)) return false;
    }
    // Opened after the mode is set, because the journal files copy it when they are created.
    _store = SqliteStore::Open(path, connections, error);
    return _store != nullptr;
}

// Chooses in this order: a sender handed in, the console, the HTTP gateway. Having none is not an
// error.
bool LumoraServer::MakeSmsSender(std::string& error) {
    if (_parts.Sms) {
        _sms = _parts.Sms;
        return true;
    }
    if (_settings.SmsSender == "console") {
        _sms = std::make_shared<ConsoleSmsSender>(std::cout);
        Engine::Log::Warning("sms: console sender, for development only: codes are printed, no SMS is sent");
        return true;
    }
    // A gateway URL alone is enough to select this sender. Naming "http" without a URL also comes
    // here, so the URL check decides.
    if (_settings.SmsSender == "http" || (_settings.SmsSender.empty() && !_settings.SmsGatewayUrl.empty())) {
        error = HttpSmsSender::GatewayUrlProblem(_settings.SmsGatewayUrl);
        if (!error.empty()) return false;
        _sms = std::make_shared<HttpSmsSender>(_settings.SmsGatewayUrl, _settings.SmsApiKey);
        return true;
    }
    // _sms stays null and the backend is given that null pointer; the rest of the server still
    // starts.
    Engine::Log::Warning("sms: no sender configured; /send_code will refuse");
    return true;
}

bool LumoraServer::Start(std::string& error) {
    // Starting a running server does nothing and counts as success.
    if (_running) return true;
    std::vector<std::string> problems = _settings.Validate();
    if (!problems.empty()) {
        error = problems.front();
        return false;
    }
    // Done early, since libsodium must be initialised before its other functions are used.
    if (!Secrets::Initialize()) {
        error = "libsodium cannot start";
        return false;
    }
    // Catalogue, backend and statistics all get this one clock, so a replacement moves them
    // together.
    Clock clock = _parts.Now ? _parts.Now : SystemClock();

    // The folder comes before the key, the database and the statistics file that go into it. A
    // server with content only and no request log file needs none.
    if (_settings.ServesBackend() || !_settings.RequestLogFile.empty()) {
        if (!PrivateFiles::MakeFolder(_settings.DataDir, error)) return false;
    }
    if (_settings.ServesBackend()) {
        std::string codeKey = _settings.CodeKey;
        // A configured key wins; otherwise a 32-byte one comes from a file in the data folder.
        if (codeKey.empty() && !PrivateFiles::LoadOrCreateKey(
                                   (fs::path(_settings.DataDir) / "code-secret.key").string(), 32, codeKey, error)) {
            return false;
        }
        if (!OpenStore(error) || !MakeSmsSender(error)) return false;
        _hasher = std::make_unique<PasswordHasher>(kLoginHashers + kPasswordHashers);
        _catalogue = std::make_unique<CourseCatalogue>(*_store, clock, kCatalogueCacheSeconds);
        BackendLimits limits;
        // Widened before multiplying, so the product is computed in 64 bits: 30 days become
        // 2592000 seconds.
        limits.TokenLifetimeSeconds = static_cast<std::int64_t>(_settings.TokenDays) * 24 * 3600;
        limits.Sms.BudgetPerWindow = _settings.SmsBudgetPerHour;
        limits.Sms.DailyPerPhone = _settings.SmsDailyPerPhone;
        limits.Login.PhoneFailures = _settings.LoginFailuresPerPhone;
        limits.Login.AddressFailures = _settings.LoginFailuresPerAddress;
        // The store, hasher and catalogue go in by reference and the SMS sender as a raw pointer.
        // This class stays their owner, which is why they are built first.
        _backend =
            std::make_unique<BackendApi>(*_store, _sms.get(), *_hasher, *_catalogue, clock, std::move(codeKey), limits);
        _statistics = std::make_unique<StatisticsCollector>(fs::path(_settings.DataDir) / "statistics.jsonl",
                                                            kStatisticsFileBytes, clock);
        if (!_statistics->Open(error)) return false;
        // The store reports trouble by throwing StoreError; here it becomes an ordinary `error`
        // and a failed start.
        try {
            std::string seedPath = ResolveSeedPath(_settings.Seed);
            std::optional<CourseSeed> seed = CourseSeed::LoadFile(seedPath, error);
            if (!seed) return false;
            // Checked before the store is touched, so a seed that loads but has the wrong shape
            // leaves the stored catalogue as it was.
            if (!seed->ShapeError().empty()) {
                error = seedPath + ": " + seed->ShapeError();
                return false;
            }
            if (_store->ReplaceCatalogue(seed->Modules(), seed->Digest())) {
                Engine::Log::Info("catalogue: loaded " + seedPath);
            }
            if (!_settings.DevAccount.empty()) {
                // Split at the first colon, so the password may contain more: "name:a:b" gives
                // "name" and "a:b".
                size_t colon = _settings.DevAccount.find(':');
                if (!_backend->EnsureAccountWithPassword(_settings.DevAccount.substr(0, colon),
                                                         _settings.DevAccount.substr(colon + 1), error)) {
                    error = "development account: " + error;
                    return false;
                }
                Engine::Log::Warning("backend: development account with a password is enabled");
            }
        } catch (const StoreError& e) {
            error = std::string("storage: ") + e.what();
            return false;
        }
    }
    if (_settings.ServesContent()) {
        _content = std::make_unique<ContentService>(_settings.ContentDir);
        if (!_content->Valid()) {
            error = "the content folder does not exist: " + _settings.ContentDir;
            return false;
        }
    }

    HttpCallbacks callbacks;
    callbacks.Handle = [this](const HttpRequest& request, HttpResponse& response) { Serve(request, response); };
    // Password hashing and the SMS gateway take long, each on a queue of its own; everything else answers from
    // memory or the store on the network threads.
    callbacks.Queue = [](const HttpRequest& request) { return WorkQueue(request.Path); };
    callbacks.ErrorPage = [](int status, const std::string& path, HttpResponse& response) {
        ErrorPage(status, path, response);
    };
    if (_settings.RequestLog && !_settings.RequestLogFile.empty()) {
        // The size is widened to 64 bits before multiplying, as 4096 megabytes would already
        // overflow 32 bits.
        _accessLog = std::make_unique<AccessLog>(
            _settings.RequestLogFile, static_cast<std::uint64_t>(_settings.RequestLogMegabytes) * 1024 * 1024);
        if (!_accessLog->Open(error)) return false;
    }
    if (_settings.RequestLog) {
        // Captures the raw pointer, null when no file is configured, in which case lines go to the
        // engine's log. The member owns the file log, so it must outlive the transport's threads.
        callbacks.Log = [log = _accessLog.get()](const std::string& method, const std::string& path, int status,
                                                 double ms) {
            char line[320];
            // The method comes from the network as well and gets the same filter. snprintf cuts a
            // line that is too long for the buffer.
            std::snprintf(line, sizeof line, "%s %s %d %.1f ms", LoggablePath(method).c_str(),
                          LoggablePath(path).c_str(), status, ms);
            if (log) {
                log->Write(line);
            } else {
                Engine::Log::Info(line);
            }
        };
    }
    HttpLimits limits;
    limits.MaxBodyBytes = kMaxBodyBytes;
    // Must precede the assignments, as the vector starts empty. The order of the enum ties each
    // entry to the index WorkQueue returns. IoThreads keeps its 0, one network thread per CPU up
    // to 32.
    limits.Queues.resize(kQueueCount);
    limits.Queues[kLoginQueue] = {kLoginHashers, 1024};
    limits.Queues[kPasswordQueue] = {kPasswordHashers, 256};
    limits.Queues[kSmsQueue] = {_settings.Threads, 1024};
    // Kept in a local until the certificate has loaded, so a TLS failure leaves _transport unset.
    auto transport = std::make_unique<BeastHttpServer>(callbacks, limits);
    if (_settings.Tls() && !transport->UseTls(_settings.TlsCert, _settings.TlsKey, error)) return false;
    _transport = std::move(transport);
    // The result is kept because with port 0 it is the only place the chosen port appears.
    _port = _transport->Bind(_settings.Host, _settings.Port, error);
    if (_port <= 0) {
        _transport.reset();
        return false;
    }
    // Requests can arrive from here on, even before _running is set.
    _transport->Start();
    _running = true;
    return true;
}

void LumoraServer::Stop() {
    if (!_running) return;
    // Cleared first, so a later Stop, such as the destructor's, returns at once. The transport
    // then joins its threads, and no handler is left running when this returns.
    _running = false;
    _transport->Stop();
}

std::string LumoraServer::ClientAddress(const HttpRequest& request) const {
    const std::string* forwarded = request.Header("x-forwarded-for");
    // Unless the settings trust the header it is ignored and the address of the connection counts.
    if (!_settings.TrustForwardedFor || !forwarded || forwarded->empty()) return request.RemoteAddress;
    // The proxy appends the address it saw; anything before it is the client's own claim.
    size_t comma = forwarded->rfind(',');
    // "a, b" gives " b", trimmed below to "b"; a value without a comma is used whole.
    std::string last = comma == std::string::npos ? *forwarded : forwarded->substr(comma + 1);
    size_t begin = last.find_first_not_of(' ');
    size_t end = last.find_last_not_of(' ');
    // Nothing but spaces after the last comma falls back to the address of the connection.
    return begin == std::string::npos ? request.RemoteAddress : last.substr(begin, end - begin + 1);
}

// The first match answers: health, backend, statistics, content, then 404. Content takes every
// remaining path, so it has to come last.
void LumoraServer::Serve(const HttpRequest& request, HttpResponse& response) {
    // Without a store this is skipped, and "/health" is an ordinary path for the content service.
    if (_store && request.Path == "/health" && (request.Method == "GET" || request.Method == "HEAD")) {
        // A balancer's check: a backend whose database does not answer is no use to anyone.
        try {
            _store->Ping();
        } catch (const StoreError& e) {
            Engine::Log::Error(std::string("health: the store does not answer: ") + e.what());
            return response.SetText(503, "store unavailable\n", "text/plain; charset=utf-8");
        }
        return response.SetText(200, "ok\n", "text/plain; charset=utf-8");
    }
    if (_backend && IsBackendPath(request.Path)) {
        if (request.Method != "POST") {
            return Send(response, ApiReply::Fail(ApiCode::MethodNotAllowed, "请求方法不支持", 405));
        }
        BackendRequest call;
        // Drops "/app": "/app/login" becomes "/login", and a bare "/app" becomes an empty path.
        call.Path = request.Path.substr(4);
        call.Body = request.Body;
        // A missing header gives an empty token; whether the call needs one is left to the
        // backend.
        call.Token = request.HeaderOr("x-authorization-with");
        call.ClientAddress = ClientAddress(request);
        return Send(response, _backend->Handle(call));
    }
    // Comes before the GET and HEAD check below, so tracking requests arrive with whatever method
    // they used.
    if (_statistics && StatisticsCollector::IsTrackPath(request.Path)) return _statistics->Handle(request, response);
    if (_content) {
        if (request.Method != "GET" && request.Method != "HEAD") {
            return response.SetText(405, "Method Not Allowed\n", "text/plain; charset=utf-8");
        }
        return _content->Handle(request, response);
    }
    ErrorPage(404, request.Path, response);
}

}  // namespace Lumora::Server
