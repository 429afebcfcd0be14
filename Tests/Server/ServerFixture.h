#pragma once

#include "Server/LumoraServer.h"
#include "Server/Sms/ConsoleSmsSender.h"
#include "Server/Store/IStore.h"

#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

namespace Lumora::Testing {

enum class StoreEngine { Sqlite, Postgres };

std::string EngineName(const ::testing::TestParamInfo<StoreEngine>& info);
void PrintTo(StoreEngine engine, std::ostream* out);

// The console sender as the server would print it, kept in memory so a test can read the codes.
class CapturedConsoleSender : public Server::ISmsSender {
public:
    bool Send(const std::string& phone, const std::string& code) override;
    // The code of the last line printed for `phone`, or "" when none was.
    std::string LastCodeFor(const std::string& phone);
    int Lines();

private:
    std::mutex _mutex;
    std::ostringstream _out;
    Server::ConsoleSmsSender _console{_out};
};

struct HttpReply {
    int Status = 0;
    std::string Body;
    nlohmann::json Json;
    int Code() const { return Json.is_object() && Json.contains("code") ? Json["code"].get<int>() : -9999; }
    std::string Msg() const {
        return Json.is_object() && Json["msg"].is_string() ? Json["msg"].get<std::string>() : "";
    }
};

// POSTs `body` (raw text) to `url` + path; the reply body parsed when it is JSON.
HttpReply PostRaw(int port, const std::string& path, const std::string& body, const std::string& token = "");
// Sends `request` as is over a fresh connection and returns everything the server wrote until it closed.
std::string RawExchange(int port, const std::string& request);

// A backend on a loopback port with a fake clock and a captured console sender, over the engine of the test's
// parameter. PostgreSQL cases skip when PostgreSQL is not installed.
class BackendFixture : public ::testing::TestWithParam<StoreEngine> {
protected:
    static constexpr std::int64_t kStart = 1'700'000'000;

    void SetUp() override;
    void TearDown() override;

    // Stops the server and starts a new one on the same storage (the seed is loaded again).
    void Restart();

    HttpReply Post(const std::string& path, const nlohmann::json& body, const std::string& token = "");
    HttpReply Post(const std::string& path, const std::string& rawBody, const std::string& token = "");
    // Asks for a code of `type` ("1" or "2") and returns it as the console printed it.
    std::string RequestCode(const std::string& phone, const std::string& type = "1");
    // Logs in by SMS code (registering the phone when new); returns the token.
    std::string LoginByCode(const std::string& phone);
    void Advance(std::int64_t seconds) { _now += seconds; }

    Server::IStore& Store() { return _server->Store(); }
    int Port() const { return _server->Port(); }

    TempDir _dir;
    Server::ServerSettings _settings;
    std::shared_ptr<CapturedConsoleSender> _sms;
    std::atomic<std::int64_t> _now{kStart};
    std::unique_ptr<Server::LumoraServer> _server;

private:
    void StartServer();
};

}  // namespace Lumora::Testing
