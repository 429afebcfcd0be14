/*
 * Runs a real server in the test's own process and gives tests the means to talk to it over HTTP.
 * Both fixtures build the server from `_settings`, so these must be filled before StartServer.
 * BackendFixture also hands the server its own SMS sender and clock: codes can be read back from
 * `_sms`, and time moves only when a test advances `_now`. LoginByCode joins these steps, moving
 * the clock, requesting a code, reading it from `_sms` and trading it for a token.
 */
#include "Tests/Server/ServerFixture.h"

#include "Engine/Core/Log.h"
#include "Tests/ServerSupport/PostgresCluster.h"

namespace Lumora::Testing {

// GoogleTest puts this into the test's name, where only letters, digits and underscores are
// allowed.
std::string EngineName(const ::testing::TestParamInfo<StoreEngine>& tested) {
    return tested.param == StoreEngine::Sqlite ? "Sqlite" : "Postgres";
}

void PrintTo(StoreEngine engine, std::ostream* out) {
    *out << (engine == StoreEngine::Sqlite ? "SQLite" : "PostgreSQL");
}

Server::ServerSettings LoopbackBackendSettings(const TempDir& dir) {
    Server::ServerSettings settings;
    settings.Backend = true;
    settings.Host = "127.0.0.1";
    // Port 0 lets the system pick a free port; the real one is read from the running server.
    settings.Port = 0;
    settings.DataDir = (dir.Path() / "data").string();
    settings.Seed = LUMORA_SERVER_SEED;
    settings.RequestLog = false;
    settings.Threads = 8;
    return settings;
}

void FreshPostgresDatabase(std::string& conninfo) {
    std::string why;
    if (!PostgresCluster::Installed(why)) GTEST_SKIP() << "PostgreSQL cases skipped: " << why;
    PostgresCluster* cluster = PostgresCluster::Get(why);
    ASSERT_TRUE(cluster) << "the PostgreSQL test cluster did not start: " << why;
    std::optional<std::string> database = cluster->NewDatabase(why);
    ASSERT_TRUE(database) << why;
    conninfo = *database;
}

void LoopbackServerTest::SetUp() {
    Engine::Log::SetMainThread();
}

void LoopbackServerTest::StartServer() {
    _server = std::make_unique<Server::LumoraServer>(_settings);
    std::string error;
    ASSERT_TRUE(_server->Start(error)) << error;
}

void LoopbackServerTest::TearDown() {
    if (_server) _server->Stop();
    Engine::Log::DispatchPending();
}

void BackendFixture::SetUp() {
    Engine::Log::SetMainThread();
    _settings = LoopbackBackendSettings(_dir);
    _settings.Threads = 16;
    if (GetParam() == StoreEngine::Postgres) {
        FreshPostgresDatabase(_settings.Postgres);
        // A skip or failed assertion leaves only the function it is in, so SetUp must return by
        // itself here. `_server` then stays null, which TearDown allows for.
        if (IsSkipped() || HasFatalFailure()) return;
        _settings.CodeKey = "test-code-key-shared-by-the-processes";
    }
    _sms = std::make_shared<CapturedSms>();
    StartServer();
}

void BackendFixture::StartServer() {
    Server::ServerParts parts;
    parts.Sms = _sms;
    // Atomic, so server threads can read the time while the test advances it. `_server` is
    // declared after `_now` and is therefore destroyed first.
    parts.Now = [this] { return _now.load(); };
    _server = std::make_unique<Server::LumoraServer>(_settings, parts);
    std::string error;
    ASSERT_TRUE(_server->Start(error)) << error;
}

void BackendFixture::TearDown() {
    if (_server) _server->Stop();
    _server.reset();
    Engine::Log::DispatchPending();
}

void BackendFixture::Restart() {
    _server->Stop();
    // Destroyed before the new server is built, since a SQLite database takes one store at a time.
    // The port may change, so Port() is asked again for each request.
    _server.reset();
    StartServer();
}

HttpReply BackendFixture::Post(const std::string& path, const nlohmann::json& body, const std::string& token) {
    return PostRaw(Port(), "/app" + path, body.dump(), token);
}

HttpReply BackendFixture::Post(const std::string& path, const std::string& rawBody, const std::string& token) {
    return PostRaw(Port(), "/app" + path, rawBody, token);
}

std::string BackendFixture::RequestCode(const std::string& phone, const std::string& type) {
    HttpReply reply = Post("/send_code", nlohmann::json{{"phone", phone}, {"type", type}});
    EXPECT_EQ(reply.Code(), 200) << reply.Body;
    return _sms->LastCodeFor(phone);
}

std::string BackendFixture::LoginByCode(const std::string& phone) {
    // Clear of the send interval of any earlier code to this phone; the token is issued at the time it returns.
    Advance(61);
    std::string code = RequestCode(phone);
    HttpReply reply =
        Post("/code_register_login",
             nlohmann::json{{"phone", phone}, {"code", code}, {"userType", "5"}, {"deviceType", R"({"os":"test"})"}});
    EXPECT_EQ(reply.Code(), 200) << reply.Body;
    // A refused login may carry no token, so the reply is read only on 200.
    return reply.Code() == 200 ? reply.Json["data"]["token"].get<std::string>() : std::string();
}

}  // namespace Lumora::Testing
