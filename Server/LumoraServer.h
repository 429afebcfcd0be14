#pragma once

#include "Server/Backend/Clock.h"
#include "Server/Settings/ServerSettings.h"

#include <memory>
#include <string>

namespace Lumora::Server {

class AccessLog;
class BackendApi;
class ContentService;
class CourseCatalogue;
class HttpTransport;
class ISmsSender;
class IStore;
class PasswordHasher;
class StatisticsCollector;
struct HttpRequest;
struct HttpResponse;

// Parts a test or an embedding program may supply instead of the ones the settings would make.
struct ServerParts {
    std::shared_ptr<IStore> Store;
    std::shared_ptr<ISmsSender> Sms;
    Clock Now;
};

// One server process: the JSON API under "/app" (with the statistics log endpoint) and/or the content tree, on one
// listening socket.
class LumoraServer {
public:
    static constexpr size_t kMaxBodyBytes = 64 * 1024;

    explicit LumoraServer(ServerSettings settings, ServerParts parts = {});
    ~LumoraServer();
    LumoraServer(const LumoraServer&) = delete;
    LumoraServer& operator=(const LumoraServer&) = delete;

    // Opens the store, seeds the catalogue, binds the socket and serves on a thread of its own. Connections are
    // accepted once it returns true; false and `error` otherwise (nothing is left running).
    bool Start(std::string& error);
    // Stops accepting, finishes the requests in progress and joins every thread. Idempotent.
    void Stop();

    int Port() const { return _port; }
    // "http://HOST:PORT" (https with TLS).
    std::string Url() const { return _settings.Url(_port); }
    IStore& Store() { return *_store; }

private:
    bool OpenStore(std::string& error);
    bool MakeSmsSender(std::string& error);
    // Routes one request to the backend or the content tree; called by the transport on its threads.
    void Serve(const HttpRequest& request, HttpResponse& response);
    std::string ClientAddress(const HttpRequest& request) const;

    ServerSettings _settings;
    ServerParts _parts;
    std::shared_ptr<IStore> _store;
    std::shared_ptr<ISmsSender> _sms;
    std::unique_ptr<PasswordHasher> _hasher;
    std::unique_ptr<CourseCatalogue> _catalogue;
    std::unique_ptr<BackendApi> _backend;
    std::unique_ptr<ContentService> _content;
    std::unique_ptr<AccessLog> _accessLog;
    std::unique_ptr<StatisticsCollector> _statistics;
    std::unique_ptr<HttpTransport> _transport;
    int _port = 0;
    bool _running = false;
};

}  // namespace Lumora::Server
