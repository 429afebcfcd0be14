// The gateway sender against a loopback gateway, and the backend without any sender.
#include "Engine/Core/Log.h"
#include "Server/Sms/HttpSmsSender.h"
#include "Tests/Server/ServerFixture.h"
#include "Tests/Support/LogCapture.h"

#include <httplib.h>

#include <thread>

namespace Lumora::Testing {
namespace {

// An SMS gateway on 127.0.0.1 that records what it is sent and answers with `Status`.
class FakeGateway {
public:
    FakeGateway() {
        _server.Post("/sms", [this](const httplib::Request& request, httplib::Response& response) {
            // Handlers run on the gateway's threads, so the lock keeps two requests from growing
            // the vectors at once. Each request is recorded before it is answered, so a test finds
            // it there once its send has returned.
            std::lock_guard<std::mutex> lock(_mutex);
            Bodies.push_back(request.body);
            Keys.push_back(request.get_header_value("Authorization"));
            response.status = Status;
            response.set_content("{}", "application/json");
        });
        // Bound before the thread starts, so that Url() has the real port. The wait below keeps a
        // test from sending, or the destructor from stopping, before the gateway is running.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FakeGateway() {
        // Stopping makes the listen call return, which lets the join finish. The thread must be
        // joined before the members it uses are destroyed.
        _server.stop();
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/sms"; }

    std::atomic<int> Status{200};
    std::vector<std::string> Bodies;
    std::vector<std::string> Keys;

private:
    std::mutex _mutex;
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

TEST(SmsSenderTest, GatewayGetsPhoneCodeAndKeyAndFailuresAreReported) {
    Engine::Log::SetMainThread();
    LogCapture log;
    FakeGateway gateway;
    Server::HttpSmsSender sender(gateway.Url(), "key-for-tests-only");
    EXPECT_TRUE(sender.Send("13900000200", "123456"));
    gateway.Status = 500;
    EXPECT_FALSE(sender.Send("13900000200", "654321"));
    // The send answered with 500 was recorded too, hence two bodies.
    ASSERT_EQ(gateway.Bodies.size(), 2u);
    nlohmann::json body = nlohmann::json::parse(gateway.Bodies[0]);
    EXPECT_EQ(body, (nlohmann::json{{"phone", "13900000200"}, {"code", "123456"}}));
    EXPECT_EQ(gateway.Keys[0], "Bearer key-for-tests-only");
    // The key and the code must stay out of the log even when a send fails.
    EXPECT_FALSE(log.AnyContains("key-for-tests-only"));
    EXPECT_FALSE(log.AnyContains("654321"));

    // Nothing is expected to listen on port 1, so this send fails without any HTTP status, unlike
    // the 500 above.
    Server::HttpSmsSender nowhere("http://127.0.0.1:1/sms", "k");
    EXPECT_FALSE(nowhere.Send("13900000200", "123456"));
}

TEST(SmsSenderTest, TheGatewayIsHttpsOrOnThisMachine) {
    struct Case {
        const char* url;
        const char* problem;  // a part of the start-up error; "" when the URL is taken
    };
    const Case cases[] = {
        {"https://sms.example.test/send", ""},
        {"http://127.0.0.1:8471/sms", ""},
        {"http://[::1]:8471/sms", ""},
        {"http://localhost/sms?v=2", ""},
        {"http://sms.example.test/send", "plain http to sms.example.test"},
        {"http://127.0.0.1@sms.example.test/send", "plain http to sms.example.test"},
        {"http://127.0.0.1.sms.example.test/", "plain http"},
        {"ftp://127.0.0.1/sms", "must be an http(s) URL"},
        {"sms.example.test/send", "must be an http(s) URL"},
        {"https:///send", "must be an http(s) URL"},
        {"", "must be an http(s) URL"},
    };
    for (const Case& c : cases) {
        const std::string problem = Server::HttpSmsSender::GatewayUrlProblem(c.url);
        // Accepted URLs need an exact comparison: searching for "" succeeds in any text, so the
        // other branch would pass whatever the error was.
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "") << c.url;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.url << ": " << problem;
        }
    }
    // A sender made with a refused URL never sends (the key stays home).
    Server::HttpSmsSender cleartext("http://sms.example.test/send", "k");
    EXPECT_FALSE(cleartext.Send("13900000200", "123456"));
}

class SmsBackendTest : public LoopbackServerTest {
protected:
    void Start(const std::string& gatewayUrl) {
        // Both settings are filled before StartServer, which builds the server from them. An empty
        // URL leaves the backend without a sender.
        _settings.SmsGatewayUrl = gatewayUrl;
        _settings.SmsApiKey = gatewayUrl.empty() ? "" : "key-for-tests-only";
        StartServer();
    }
    HttpReply SendCode(const std::string& phone) {
        return PostRaw(_server->Port(), "/app/send_code", nlohmann::json{{"phone", phone}, {"type", "1"}}.dump());
    }
};

TEST_F(SmsBackendTest, WithoutASenderNothingIsSent) {
    Start("");
    HttpReply reply = SendCode("13900000201");
    EXPECT_EQ(reply.Code(), 503);
    EXPECT_EQ(reply.Msg(), "短信服务未配置，暂时无法发送验证码");
}

TEST_F(SmsBackendTest, AFailedSendKeepsNoCodeAndAllowsARetry) {
    FakeGateway gateway;
    Start(gateway.Url());
    gateway.Status = 502;
    EXPECT_EQ(SendCode("13900000202").Code(), 503);
    // The gateway received this code although it answered 502, so the test can try to log in with
    // it.
    std::string failedCode = nlohmann::json::parse(gateway.Bodies.at(0))["code"];
    HttpReply login = PostRaw(_server->Port(), "/app/code_register_login",
                              nlohmann::json{{"phone", "13900000202"}, {"code", failedCode}, {"userType", "5"}}.dump());
    // The message asks the user to get a code first: the server holds none for this phone, which
    // differs from holding one that does not match.
    EXPECT_EQ(login.Msg(), "请先获取验证码");

    gateway.Status = 200;
    // Sent again without any waiting, so the failed send must not have started the phone's send
    // interval.
    ASSERT_EQ(SendCode("13900000202").Code(), 200);
    std::string code = nlohmann::json::parse(gateway.Bodies.at(1))["code"];
    login = PostRaw(_server->Port(), "/app/code_register_login",
                    nlohmann::json{{"phone", "13900000202"}, {"code", code}, {"userType", "5"}}.dump());
    EXPECT_EQ(login.Code(), 200) << login.Body;
}

}  // namespace
}  // namespace Lumora::Testing
