#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Lumora::Server {

// How one server process runs: defaults, then the settings file (--config, JSON, the keys below), then
// LUMORA_SERVER_<KEY> environment variables (smsApiKey is LUMORA_SERVER_SMS_API_KEY), then the command line.
// No secret has a default: the SMS key, a database password and the development account come from outside.
struct ServerSettings {
    // Roles. With neither chosen anywhere the process serves the backend.
    bool Backend = false;    // "backend"
    std::string ContentDir;  // "contentDir"

    std::string Host = "127.0.0.1";  // "listen" is "HOST:PORT" ("[::1]:8470" for IPv6)
    int Port = 8470;
    std::string DataDir = ".run-data/server";       // "dataDir": the SQLite file lives here
    std::string Postgres;                           // "postgres": a libpq connection string; empty means SQLite
    std::string Seed = "Server/Seed/courses.json";  // "seed"
    std::string TlsCert;                            // "tlsCert"
    std::string TlsKey;                             // "tlsKey"

    std::string SmsSender;      // "smsSender": "", "console" or "http"
    std::string SmsGatewayUrl;  // "smsGatewayUrl"
    std::string SmsApiKey;      // "smsApiKey" (secret)
    std::string DevAccount;     // "devAccount": "PHONE:PASSWORD" (secret)
    std::string CodeKey;        // "codeKey" (secret): SMS codes are kept as an HMAC under it; empty: a random key
                                // made once in the data folder (code-secret.key). Servers sharing one database
                                // need the same key: required with PostgreSQL.

    int Threads = 64;                  // "threads": SMS sends that run at once
    int StoreConnections = 0;          // "storeConnections": 0 picks one per engine
    int TokenDays = 30;                // "tokenDays"
    int SmsBudgetPerHour = 20;         // "smsBudgetPerHour": sends per client address
    int SmsDailyPerPhone = 10;         // "smsDailyPerPhone": sends to one phone a day
    int LoginFailuresPerPhone = 5;     // "loginFailuresPerPhone": wrong passwords before the waits begin
    int LoginFailuresPerAddress = 20;  // "loginFailuresPerAddress": the same for one client address
    bool TrustForwardedFor = false;    // "trustForwardedFor": behind a proxy that sets X-Forwarded-For
    bool RequestLog = true;            // "requestLog": one line per request (method, path, status, time)
    std::string RequestLogFile;        // "requestLogFile": those lines go to this file instead of the log
    int RequestLogMegabytes = 64;      // "requestLogMegabytes": the file is rotated (one ".1" kept) past this
    std::string LogLevel = "info";     // "logLevel": info, warning or error

    using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

    // nullopt and `error` for an unknown flag, a missing value, an unreadable settings file or a bad value.
    static std::optional<ServerSettings> FromCommandLine(const std::vector<std::string>& args,
                                                         const EnvironmentLookup& environment, std::string& error);
    static EnvironmentLookup ProcessEnvironment();
    static std::string Usage();

    // One message per problem; the server refuses to start when there is any.
    std::vector<std::string> Validate() const;

    bool ServesBackend() const { return Backend || ContentDir.empty(); }
    bool ServesContent() const { return !ContentDir.empty(); }
    bool Tls() const { return !TlsCert.empty(); }
    // "http://127.0.0.1:8470" with the port given (or https).
    std::string Url(int port) const;

    // "HOST:PORT"; false when it is not one.
    static bool ParseListen(const std::string& text, std::string& host, int& port);
};

}  // namespace Lumora::Server
