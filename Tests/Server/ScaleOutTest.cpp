// Several lumora-server processes on one PostgreSQL database behind nginx, as the README's "At scale" runs them:
// what one process is told (a sent code, a wrong guess, a spent budget, a cancellation) binds all of them, and
// the flow goes on through the others when one of them dies.
#include "Tests/Server/ServerFixture.h"
#include "Tests/ServerSupport/ChildProcess.h"
#include "Tests/ServerSupport/NginxFront.h"
#include "Tests/ServerSupport/PostgresCluster.h"

#include <filesystem>
#include <fstream>
#include <regex>

namespace Lumora::Testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kProcesses = 3;
constexpr int kBudgetPerHour = 5;
constexpr const char* kDevAccount = "13700000001:devpass1";

json CodeLogin(const std::string& phone, const std::string& code) {
    return {{"phone", phone}, {"code", code}, {"userType", "5"}, {"deviceType", R"({"os":"test"})"}};
}

class ScaleOutTest : public ::testing::Test {
protected:
    struct Backend {
        std::unique_ptr<ChildProcess> Process;
        int Port = 0;
    };

    void SetUp() override {
        std::string why;
        if (!PostgresCluster::Installed(why)) GTEST_SKIP() << "skipped: " << why;
        if (NginxFront::Binary().empty()) GTEST_SKIP() << "skipped: nginx is not installed";
        PostgresCluster* cluster = PostgresCluster::Get(why);
        ASSERT_TRUE(cluster) << why;
        std::optional<std::string> conninfo = cluster->NewDatabase(why);
        ASSERT_TRUE(conninfo) << why;
        _conninfo = *conninfo;
        // Started one after another: each reads its listening line before the next seeds the same database.
        for (int i = 0; i < kProcesses; ++i) {
            _backends.push_back(StartBackend(i, true));
            ASSERT_GT(_backends.back().Port, 0) << "backend " << i << " did not start";
        }
        StartNginx();
    }

    // The connection string and the code key come through the environment, never the command line.
    Backend StartBackend(int index, bool withCodeKey) {
        std::vector<std::string> environment = {
            "LUMORA_SERVER_POSTGRES=" + _conninfo,
            "LUMORA_SERVER_SMS_BUDGET_PER_HOUR=" + std::to_string(kBudgetPerHour),
            "LUMORA_SERVER_TRUST_FORWARDED_FOR=1",
        };
        if (withCodeKey) environment.push_back("LUMORA_SERVER_CODE_KEY=shared-by-every-process-of-this-test");
        const fs::path data = _dir.Path() / ("backend-" + std::to_string(index));
        Backend backend;
        backend.Process = std::make_unique<ChildProcess>(
            std::vector<std::string>{LUMORA_SERVER_BINARY, "--backend", "--listen", "127.0.0.1:0", "--data",
                                     data.string(), "--seed", LUMORA_SERVER_SEED, "--sms-console", "--dev-account",
                                     kDevAccount},
            ChildProcess::Options{.Environment = environment,
                                  .Stdout = ChildProcess::Output::Pipe,
                                  .Stderr = ChildProcess::Output::Discard});
        std::string line;
        std::smatch match;
        if (backend.Process->ReadLine(line) &&
            std::regex_match(line, match, std::regex(R"(^listening on http://127\.0\.0\.1:(\d+)$)"))) {
            backend.Port = std::stoi(match[1]);
        }
        return backend;
    }

    void StartNginx() {
        const fs::path content = _dir.Path() / "content";
        fs::create_directories(content / "Lumora");
        std::ofstream(content / "Lumora" / "probe.txt") << "served by nginx";
        std::vector<int> ports;
        for (const Backend& backend : _backends) ports.push_back(backend.Port);
        std::string error;
        ASSERT_TRUE(_nginx.Start(_dir.Path() / "nginx", 0, ports, content.string(), error)) << error;
        _nginxPort = _nginx.Port();
    }

    HttpReply Post(int port, const std::string& path, const json& body, const std::string& token = "") {
        return PostRaw(port, "/app" + path, body.dump(), token);
    }
    HttpReply Post(int port, const std::string& path, const std::string& token) {
        return PostRaw(port, "/app" + path, "", token);
    }
    // Asks process `index` for a login code to `phone` and reads it off that process's console.
    std::string SendCodeThrough(int index, const std::string& phone) {
        HttpReply sent = Post(_backends[index].Port, "/send_code", json{{"phone", phone}, {"type", "1"}});
        EXPECT_EQ(sent.Code(), 200) << sent.Body;
        if (sent.Code() != 200) return {};
        std::string line;
        std::smatch match;
        if (!_backends[index].Process->ReadLine(line) ||
            !std::regex_match(line, match, std::regex(R"(^sms-console: code for \d{3}\*{4}\d{4}: (\d{6})$)"))) {
            ADD_FAILURE() << "no code on the console of backend " << index << ": " << line;
            return {};
        }
        return match[1];
    }
    int Port(int index) const { return _backends[index].Port; }

    TempDir _dir;
    std::string _conninfo;
    std::vector<Backend> _backends;
    NginxFront _nginx;
    int _nginxPort = 0;
};

TEST_F(ScaleOutTest, EveryProcessHoldsToWhatAnotherWasToldAndTheFlowOutlivesOneOfThem) {
    // A code sent through one process logs in through another; home and catalogue answer through the third.
    const std::string phone = "13900000501";
    const std::string code = SendCodeThrough(0, phone);
    ASSERT_FALSE(code.empty());
    HttpReply tooSoon = Post(Port(1), "/send_code", json{{"phone", phone}, {"type", "1"}});
    EXPECT_EQ(tooSoon.Code(), 429) << "the 60 s interval holds across processes: " << tooSoon.Body;
    HttpReply login = Post(Port(1), "/code_register_login", CodeLogin(phone, code));
    ASSERT_EQ(login.Code(), 200) << login.Body;
    const std::string token = login.Json["data"]["token"];
    EXPECT_EQ(Post(Port(2), "/user_home_page", token).Code(), 200);
    HttpReply list = Post(Port(2), "/lmrxCourseModuleList", json{{"type", 1}}, token);
    EXPECT_EQ(list.Code(), 200) << list.Body.substr(0, 200);

    // Five wrong codes spread over the processes end the code, wherever the right one comes after.
    const std::string guessed = "13900000502";
    const std::string real = SendCodeThrough(2, guessed);
    ASSERT_FALSE(real.empty());
    const std::string wrong = real == "000000" ? "111111" : "000000";
    for (int attempt = 0; attempt < 5; ++attempt) {
        EXPECT_EQ(Post(Port(attempt % kProcesses), "/code_register_login", CodeLogin(guessed, wrong)).Code(), 1001);
    }
    HttpReply late = Post(Port(2), "/code_register_login", CodeLogin(guessed, real));
    EXPECT_EQ(late.Code(), 1001);
    EXPECT_NE(late.Msg().find("次数过多"), std::string::npos) << late.Msg();

    // The address's hourly budget is one count for all of them: two sends so far, three more, then refused.
    for (int i = 0; i < kBudgetPerHour - 2; ++i) {
        EXPECT_FALSE(SendCodeThrough(i % kProcesses, "1390000051" + std::to_string(i)).empty()) << i;
    }
    HttpReply over = Post(Port(0), "/send_code", json{{"phone", "13900000519"}, {"type", "1"}});
    EXPECT_EQ(over.Code(), 429) << over.Body;
    EXPECT_NE(over.Msg().find("次数过多"), std::string::npos) << over.Msg();

    // A cancellation through one process ends the token on all of them.
    ASSERT_EQ(Post(Port(0), "/user_write_off", token).Code(), 200);
    for (int i = 0; i < kProcesses; ++i) EXPECT_EQ(Post(Port(i), "/user_home_page", token).Code(), 401) << i;

    // nginx serves the content tree itself and hands its health check to a backend.
    for (const auto& [path, text] : {std::pair{"/Lumora/probe.txt", "served by nginx"}, std::pair{"/health", "ok"}}) {
        std::string reply =
            RawExchange(_nginxPort, std::string("GET ") + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << path << ": " << reply.substr(0, 80);
        EXPECT_NE(reply.find(text), std::string::npos) << path;
    }

    // One process dies mid-run; through the balancer, logins, homes and catalogues go on.
    _backends[2].Process->Kill();
    const std::string phoneAndPassword = kDevAccount;
    const json password = {
        {"phone", phoneAndPassword.substr(0, 11)}, {"password", phoneAndPassword.substr(12)}, {"userType", "5"}};
    for (int i = 0; i < 2 * kProcesses; ++i) {
        SCOPED_TRACE("request " + std::to_string(i) + " after the kill");
        HttpReply again = Post(_nginxPort, "/login", password);
        ASSERT_EQ(again.Code(), 200) << again.Body;
        const std::string fresh = again.Json["data"]["token"];
        EXPECT_EQ(Post(_nginxPort, "/user_home_page", fresh).Code(), 200);
        EXPECT_EQ(Post(_nginxPort, "/lmrxCourseModuleList", json{{"type", 2}}, fresh).Code(), 200);
    }
}

TEST_F(ScaleOutTest, AProcessWithoutTheSharedCodeKeyIsRefused) {
    // With a key of its own it would refuse every code the others sent.
    Backend lone = StartBackend(kProcesses, false);
    EXPECT_EQ(lone.Port, 0);
    EXPECT_NE(lone.Process->Wait(), 0);
}

}  // namespace
}  // namespace Lumora::Testing
