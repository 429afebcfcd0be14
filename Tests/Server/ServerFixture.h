#pragma once

#include "Server/LumoraServer.h"
#include "Server/Store/IStore.h"
#include "Tests/ServerSupport/CapturedSms.h"
#include "Tests/ServerSupport/HttpReply.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>

namespace Lumora::Testing {

enum class StoreEngine { Sqlite, Postgres };

std::string EngineName(const ::testing::TestParamInfo<StoreEngine>& info);
void PrintTo(StoreEngine engine, std::ostream* out);

// A backend on a loopback port of its own with its data in `dir`, the tree's seed, no request log.
Server::ServerSettings LoopbackBackendSettings(const TempDir& dir);

// The connection string of a fresh database on the private test cluster; skips the test when PostgreSQL is not
// installed, fails it when the cluster will not start (check IsSkipped() and HasFatalFailure() after).
void FreshPostgresDatabase(std::string& conninfo);

// One server of `_settings` on loopback, stopped at the end of the test.
class LoopbackServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void StartServer();

    TempDir _dir;
    Server::ServerSettings _settings = LoopbackBackendSettings(_dir);
    std::unique_ptr<Server::LumoraServer> _server;
};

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
    std::shared_ptr<CapturedSms> _sms;
    std::atomic<std::int64_t> _now{kStart};
    std::unique_ptr<Server::LumoraServer> _server;

private:
    void StartServer();
};

}  // namespace Lumora::Testing
