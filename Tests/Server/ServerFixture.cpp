#include "Tests/Server/ServerFixture.h"

#include "Tests/Server/PostgresCluster.h"

#include "Engine/Core/Log.h"

#include <httplib.h>

#include <regex>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Lumora::Testing {

std::string EngineName(const ::testing::TestParamInfo<StoreEngine>& info) {
    return info.param == StoreEngine::Sqlite ? "Sqlite" : "Postgres";
}

void PrintTo(StoreEngine engine, std::ostream* out) {
    *out << (engine == StoreEngine::Sqlite ? "SQLite" : "PostgreSQL");
}

bool CapturedConsoleSender::Send(const std::string& phone, const std::string& code) {
    std::lock_guard<std::mutex> lock(_mutex);
    return _console.Send(phone, code);
}

std::string CapturedConsoleSender::LastCodeFor(const std::string& phone) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::istringstream lines(_out.str());
    std::string line;
    std::string code;
    const std::regex format(R"(^sms-console: code for (\S+): (\d{6})$)");
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_match(line, match, format) && match[1] == Server::ConsoleSmsSender::MaskPhone(phone)) {
            code = match[2];
        }
    }
    return code;
}

int CapturedConsoleSender::Lines() {
    std::lock_guard<std::mutex> lock(_mutex);
    std::string text = _out.str();
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

HttpReply PostRaw(int port, const std::string& path, const std::string& body, const std::string& token) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(30, 0);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("X-Authorization-With", token);
    httplib::Result result = client.Post(path, headers, body, "application/json; charset=utf-8");
    HttpReply reply;
    if (!result) return reply;
    reply.Status = result->status;
    reply.Body = result->body;
    reply.Json = nlohmann::json::parse(reply.Body, nullptr, false);
    return reply;
}

std::string RawExchange(int port, const std::string& request) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        // The server may answer and close before it has read everything (an oversized body); later writes
        // then fail, which is fine. No half-close: httplib takes it for a peer that is gone and stays silent.
        size_t sent = 0;
        while (sent < request.size()) {
            ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        char buffer[4096];
        for (;;) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            reply.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return reply;
}

void BackendFixture::SetUp() {
    Engine::Log::SetMainThread();
    _settings.Backend = true;
    _settings.Host = "127.0.0.1";
    _settings.Port = 0;
    _settings.DataDir = (_dir.Path() / "data").string();
    _settings.Seed = LUMORA_SERVER_SEED;
    _settings.RequestLog = false;
    _settings.Threads = 16;
    if (GetParam() == StoreEngine::Postgres) {
        std::string why;
        if (!PostgresCluster::Installed(why)) GTEST_SKIP() << "PostgreSQL cases skipped: " << why;
        PostgresCluster* cluster = PostgresCluster::Get(why);
        ASSERT_TRUE(cluster) << "the PostgreSQL test cluster did not start: " << why;
        std::optional<std::string> conninfo = cluster->NewDatabase(why);
        ASSERT_TRUE(conninfo) << why;
        _settings.Postgres = *conninfo;
    }
    _sms = std::make_shared<CapturedConsoleSender>();
    StartServer();
}

void BackendFixture::StartServer() {
    Server::ServerParts parts;
    parts.Sms = _sms;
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
    return reply.Code() == 200 ? reply.Json["data"]["token"].get<std::string>() : std::string();
}

}  // namespace Lumora::Testing
