/*
 * Exercises the backend request layer from the caller's side, over a real loopback server or a
 * fake client chosen at the start of each network test. A test builds a shared HttpFromConfig,
 * hands it to BackendHttp::PostJson or GetDate, and calls Settle to let the request finish before
 * it reads any result. What happened is then read from four places: the callback counters, the
 * recorded shell calls, the log and the config's own TextContent and Log. Login state, token,
 * timeout and base URLs are static, so a test sets those it depends on before sending. The last
 * test sends nothing and checks the URLs and fields that construction produces.
 */
#include "Engine/Net/UnansweredListener.h"
#include "Engine/Platform/Settings.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Tests/Scripts/Net/NetLayerTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Lumora::Testing::NetLayerTest;

namespace {

class BackendHttpTest : public NetLayerTest {
protected:
    // logsAtFail stays 0 when Fail did not run, so it means something only in cases that expect a
    // failure.
    struct Outcome {
        int successes = 0;
        int fails = 0;
        size_t logsAtFail = 0;
    };

    // A backend request whose callbacks count into `outcome`.
    std::shared_ptr<HttpFromConfig> Request(const std::string& name, const std::string& path, Outcome& outcome,
                                            std::string body = R"({"phone":"13800000000"})") {
        // Both callbacks hold the outcome by reference, so it must outlive the request. Callers
        // therefore run Settle before their Outcome goes out of scope.
        return std::make_shared<HttpFromConfig>(
            name, path, HttpFromConfig::JsonStream(std::move(body)),
            [&outcome](HttpFromConfig&) { ++outcome.successes; },
            [&outcome, this](HttpFromConfig&) {
                // The log size at this moment splits the log in two: with a size of 3, entries 0
                // to 2 were written before Fail ran and anything from index 3 on came after it.
                ++outcome.fails;
                outcome.logsAtFail = Logs().size();
            });
    }

    // Where the toast went to the log; npos when it did not.
    size_t ToastAt(const std::string& text) const {
        // Gives the first match, and only a Warning entry whose whole text is equal counts, so the
        // same words at another level or inside a longer line are not taken for a toast.
        for (size_t i = 0; i < Logs().size(); ++i) {
            if (Logs()[i].type == Engine::LogType::Warning && Logs()[i].text == text) return i;
        }
        return std::string::npos;
    }
    bool Toasted(const std::string& text) const { return ToastAt(text) != std::string::npos; }
};

// Both the HTTP status and the envelope's code decide the path. A code of 0 or 200, or a JSON
// object without a code, succeeds; 401 and -1 expire the login and run neither callback. The
// status outranks the envelope: http401 and http500 both carry code 0 and still do not succeed. A
// code sent as the text "200" counts as a failure, as does a body that is not JSON.
TEST_F(BackendHttpTest, RepliesTakeTheirPathByEnvelopeAndStatus) {
    auto& server = UseLoopback();
    struct Case {
        std::string name;
        int status;
        std::string body;
        int successes, fails;
        bool loginExpired;
        std::string toast;  // empty: none expected
    };
    const std::string failed = "\nMeg:请求执行过程中出现意外错误";
    const std::vector<Case> cases = {
        {"code0", 200, R"({"code":0,"data":{"n":1}})", 1, 0, false, ""},
        {"code200", 200, R"({"code":200,"msg":"ok"})", 1, 0, false, ""},
        {"nocode", 200, R"({"data":[1,2]})", 1, 0, false, ""},
        {"code500", 200, R"({"code":500,"msg":"服务器忙"})", 0, 1, false, "服务器忙"},
        {"code401", 200, R"({"code":401,"msg":"过期"})", 0, 0, true, ""},
        {"codeminus1", 200, R"({"code":-1,"msg":"过期"})", 0, 0, true, ""},
        {"http401", 401, R"({"code":0,"msg":"unauthorised-reply"})", 0, 0, true, ""},
        {"http500", 500, R"({"code":0,"msg":"boom"})", 0, 1, false, "Info:http500" + failed},
        {"html", 200, "<html><body>Bad Gateway</body></html>", 0, 1, false, "Info:html" + failed},
        {"codetext", 200, R"({"code":"200"})", 0, 1, false, "Info:codetext" + failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls and log entries pile up over the whole test. Leftovers would break the exact
        // comparison after PostJson and could let ToastAt find an earlier case's entry.
        Shell.Calls.clear();
        ClearLogs();
        server.Script("/app/" + c.name, Engine::LoopbackReply::Json(c.body, c.status));
        Outcome outcome;
        auto config = Request(c.name, "/" + c.name, outcome);
        BackendHttp::PostJson(config);
        // Runs before Settle, so the spinner must come on inside PostJson itself, with no other
        // shell call made by then.
        ASSERT_EQ(Shell.Calls, std::vector<std::string>{"Spinner:on"});
        Settle();

        EXPECT_EQ(outcome.successes, c.successes);
        EXPECT_EQ(outcome.fails, c.fails);
        EXPECT_EQ(Shell.Count("LoginExpired"), c.loginExpired ? 1u : 0u);
        EXPECT_EQ(Shell.Calls.back(), "Spinner:off");
        // DateRequest is the box that a failed silent request opens; these requests show their
        // popup and report by toast instead.
        EXPECT_EQ(Shell.Count("DateRequest"), 0u);
        if (!c.toast.empty()) {
            // Has to stop the test here: a missing toast gives npos, and npos < logsAtFail is
            // false, which is exactly what the code500 case expects below.
            ASSERT_TRUE(Toasted(c.toast)) << c.toast;
            // The backend's own message follows Fail; the state line is already toasted when Fail runs.
            EXPECT_EQ(ToastAt(c.toast) < outcome.logsAtFail, c.name != "code500");
        }
        // TextContent is filled on success alone. In the code500 case the reply was read well
        // enough to toast its message, yet the config still ends up with no text.
        if (c.successes) {
            EXPECT_EQ(config->TextContent, c.body);
            EXPECT_EQ(config->Log, "Info:" + c.name + "\nMeg:请求顺利完成");
        } else {
            EXPECT_TRUE(config->TextContent.empty());
        }
        // This text is the msg of the http401 body, so the check bites in that case: the body of
        // an unauthorised reply must stay out of the log.
        EXPECT_EQ(LogContains("unauthorised-reply"), false);
        // Whatever it answered, an answered request is never sent again.
        EXPECT_EQ(server.HitCount("/app/" + c.name), 1u);
    }
}

TEST_F(BackendHttpTest, TheTokenHeaderGoesOnlyWhileLoggedInAndNothingSentIsLogged) {
    auto& server = UseLoopback();
    server.Script("/app/send_code", Engine::LoopbackReply::Json(R"({"code":0})"));
    // Set before the loop, so the logged-out pass also has a token stored. That pass shows that
    // IsLogin decides about the header, not whether a token exists.
    GameStatic::User_token = "tok-SECRET-1";
    struct Case {
        bool loggedIn;
        bool body;
    };
    for (const Case& c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(std::to_string(c.loggedIn) + std::to_string(c.body));
        // Empties the server's record of requests, so that each pass can expect exactly one.
        server.ClearLog();
        GameStatic::IsLogin = c.loggedIn;
        Outcome outcome;
        auto config = c.body ? Request("获取验证码", HttpsConfig::SendCode, outcome, R"({"code":"1234"})")
                             : std::make_shared<HttpFromConfig>("获取验证码", HttpsConfig::SendCode,
                                                                HttpFromConfig::JsonStream(), nullptr, nullptr);
        BackendHttp::PostJson(config);
        Settle();
        auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].Method, "POST");
        EXPECT_EQ(requests[0].Header("X-Authorization-With"), c.loggedIn ? "tok-SECRET-1" : "");
        EXPECT_EQ(requests[0].Body, c.body ? R"({"code":"1234"})" : "");
        if (c.body) {
            EXPECT_EQ(requests[0].Header("Content-Type"), "application/json; charset=utf-8");
        }
    }
    // The engine log is not cleared between passes, so these checks cover all three requests. The
    // quotes belong to the searched text, so the bare digits 1234 elsewhere in a line would not
    // match.
    EXPECT_FALSE(LogContains("tok-SECRET-1"));
    EXPECT_FALSE(LogContains("\"1234\""));
}

// Redaction works in two ways. A value under a token key is masked at any depth, in objects and
// arrays and for both "token" and "Token"; the current User_token is masked wherever it occurs,
// here inside "note".
TEST_F(BackendHttpTest, TokensAreRedactedInEveryLoggedReply) {
    auto& fake = UseFake();
    GameStatic::User_token = "current-SECRET";
    const std::string reply =
        R"({"code":0,"data":{"token":"srv-SECRET","user":{"Token":"nested-SECRET","name":"小明"}},)"
        R"("list":[{"token":"arr-SECRET"}],"note":"current-SECRET"})";
    fake.Reply(HttpsConfig::FormalUrl + HttpsConfig::CodeLogin, 200, reply);
    fake.Reply(HttpsConfig::FormErrorLog, 200, R"({"token":"get-SECRET"})");
    Outcome outcome;
    auto login = Request("验证码登录", HttpsConfig::CodeLogin, outcome);
    BackendHttp::PostJson(login);
    // The empty query leaves the URL equal to FormErrorLog itself, which is the address scripted
    // above.
    auto get = std::make_shared<HttpFromConfig>("应用报错日志", "");
    BackendHttp::GetDate(get);
    Settle();

    ASSERT_EQ(outcome.successes, 1);
    // Masking applies to the logged copy; the caller still receives the reply with its tokens, as
    // a login needs them.
    EXPECT_EQ(login->TextContent, reply);
    EXPECT_EQ(get->TextContent, R"({"token":"get-SECRET"})");
    // Every planted token ends in SECRET, so one search covers them all.
    EXPECT_FALSE(LogContains("SECRET"));
    EXPECT_TRUE(LogContains(R"("user":{"Token":"***","name":"小明"})"));
    // Text that does not parse as JSON has no keys to go by, so here the match on the current
    // token's value does the work.
    EXPECT_EQ(BackendHttp::RedactTokens("<html>current-SECRET</html>"), "<html>***</html>");
}

// Being offline is not a failure: neither callback runs and no spinner appears, so a caller
// waiting on Fail hears nothing. Each of the two requests opens its own box and logs its own line.
TEST_F(BackendHttpTest, WithoutNetworkNothingIsSentAndTheNoNetworkBoxOpens) {
    auto& fake = UseFake();
    Device().SetReachability(Engine::NetworkReachability::NotReachable);
    Outcome outcome;
    BackendHttp::PostJson(Request("首页", HttpsConfig::UserHomePage, outcome));
    BackendHttp::GetDate(std::make_shared<HttpFromConfig>(
        "应用报错日志", "Phone=", [&outcome](HttpFromConfig&) { ++outcome.successes; },
        [&outcome](HttpFromConfig&) { ++outcome.fails; }));
    Settle();
    EXPECT_TRUE(fake.Requests().empty());
    EXPECT_EQ(outcome.successes + outcome.fails, 0);
    EXPECT_EQ(Shell.Calls, (std::vector<std::string>{"NotReachable", "NotReachable"}));
    EXPECT_EQ(LogCount("检测设备没有网络连接！"), 2u);

    Device().SetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(BackendHttp::IsNetworkReachability());
}

TEST_F(BackendHttpTest, RequestsThatEndWithoutAReplyToastTheirStateLine) {
    auto& fake = UseFake();
    using Engine::FakeHttpClient;
    using Engine::HttpResult;
    using Engine::HttpTimeout;
    struct Case {
        std::string name;
        Engine::HttpResponse reply;
        std::string state;
    };
    // A connect timeout has its own state line, while Total and Stalled share one. The toast is
    // the whole Log text, so the first case shows "Info:refused", a line break, then "Meg:" and
    // its state.
    const std::vector<Case> cases = {
        {"refused", FakeHttpClient::Failure(HttpResult::ConnectionError, "refused"), "请求执行过程中出现意外错误"},
        {"cancelled", FakeHttpClient::Failure(HttpResult::Cancelled, ""), "客户端已取消该请求"},
        {"connect", FakeHttpClient::Failure(HttpResult::Timeout, "t", HttpTimeout::Connect), "与服务器的连接超时"},
        {"total", FakeHttpClient::Failure(HttpResult::Timeout, "t", HttpTimeout::Total), "请求未在指定时间内完成"},
        {"stalled", FakeHttpClient::Failure(HttpResult::Timeout, "t", HttpTimeout::Stalled), "请求未在指定时间内完成"},
    };
    // The log is not cleared between cases; the differing names keep the toast lines distinct, so
    // each check finds its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.Reply(HttpsConfig::FormalUrl + "/" + c.name, c.reply);
        Outcome outcome;
        auto config = Request(c.name, "/" + c.name, outcome);
        BackendHttp::PostJson(config);
        Settle();
        EXPECT_EQ(config->Log, "Info:" + c.name + "\nMeg:" + c.state);
        EXPECT_TRUE(Toasted(config->Log));
        EXPECT_EQ(outcome.fails, 1);
    }
    // A silent request shows no spinner, and its failure opens the request-failed box instead.
    Shell.Calls.clear();
    Outcome outcome;
    // The false argument turns the popup off. No reply is scripted for this path, and the fake
    // client answers that with a failure.
    auto silent = std::make_shared<HttpFromConfig>("静默", "/unscripted", HttpFromConfig::JsonStream(), false, nullptr,
                                                   [&outcome](HttpFromConfig&) { ++outcome.fails; });
    BackendHttp::PostJson(silent);
    Settle();
    // The spinner is switched off on both sides of the box although it was never switched on.
    EXPECT_EQ(Shell.Calls, (std::vector<std::string>{"Spinner:off", "DateRequest", "Spinner:off"}));
    EXPECT_EQ(outcome.fails, 1);
}

TEST_F(BackendHttpTest, RealTimeOutsGiveTheirStateLines) {
    auto& server = UseLoopback();
    BackendHttp::TimeoutSeconds = 0.3;
    Engine::LoopbackReply slow = Engine::LoopbackReply::Json(R"({"code":0})");
    // Far beyond the 0.3 second limit, so the reply cannot arrive first even on a slow machine.
    slow.DelaySeconds = 5;
    server.Script("/app/slow", slow);
    Engine::UnansweredListener unanswered;
    // Without a working listener the second request would fail for another reason than a connect
    // timeout.
    ASSERT_TRUE(unanswered.Valid());

    Outcome slowOutcome, deafOutcome;
    auto slowRequest = Request("慢", "/slow", slowOutcome);
    auto deafRequest = Request("无应答", "/deaf", deafOutcome);
    // The constructor put the backend base in front of "/deaf", so the full address is replaced
    // afterwards.
    deafRequest->Url = unanswered.BaseUrl() + "/app/deaf";
    // Both requests are in flight together, and each must time out with its own state line and its
    // own Fail.
    BackendHttp::PostJson(slowRequest);
    BackendHttp::PostJson(deafRequest);
    Settle();
    EXPECT_EQ(slowRequest->Log, "Info:慢\nMeg:请求未在指定时间内完成");
    EXPECT_EQ(deafRequest->Log, "Info:无应答\nMeg:与服务器的连接超时");
    EXPECT_EQ(slowOutcome.fails, 1);
    EXPECT_EQ(deafOutcome.fails, 1);
    EXPECT_TRUE(Toasted(slowRequest->Log));
    EXPECT_TRUE(Toasted(deafRequest->Log));
    EXPECT_EQ(Shell.Calls.back(), "Spinner:off");
}

TEST_F(BackendHttpTest, ConstructorsFillTheirFields) {
    Engine::Settings settings;
    // The trailing slash is deliberate: joining must give ".../app" and not "...//app". The
    // content bases have none and must still gain one before their folder.
    settings.BackendBase = "https://api.example.test/";
    settings.ContentBase = "https://cdn.example.test";
    settings.ContentFallbackBase = "http://cdn-plain.example.test";
    settings.StatisticsEndpoint = "https://log.example.test/logstores/varnel/track?APIVersion=0.6.0&";
    settings.ServiceUrl = "https://chat.example.test/s";
    // Must come before the configs are built, since their constructors put these bases into Url at
    // once.
    HttpsConfig::Apply(settings);
    EXPECT_EQ(HttpsConfig::FormalUrl, "https://api.example.test/app");
    EXPECT_EQ(HttpsConfig::ResourceUrl, "https://cdn.example.test/Lumora");
    EXPECT_EQ(HttpsConfig::ResourceUrl2, "https://cdn.example.test/Tessival");
    EXPECT_EQ(HttpsConfig::FallbackUrl, "http://cdn-plain.example.test/Lumora");
    EXPECT_EQ(HttpsConfig::ServiceUrl, "https://chat.example.test/s");

    auto ok = [](HttpFromConfig&) {};
    struct Case {
        std::string name;
        HttpFromConfig config;
        std::string url, savePath;
        bool popup, success, fail;
    };
    // The argument types pick the constructor, and with it the URL rule. A JsonStream means a
    // backend path, prefixed with FormalUrl; two strings mean a query appended to the report
    // endpoint; three strings mean a full URL and a save path; a string and a callback mean a full
    // URL. Full URLs are kept as given, even the empty one in "file+ok". A nullptr callback leaves
    // its field empty.
    const std::vector<Case> cases = {
        {"empty", HttpFromConfig(), "", "", true, false, false},
        {"backend", HttpFromConfig("n", "/login", HttpFromConfig::JsonStream("{}"), ok, nullptr),
         "https://api.example.test/app/login", "", true, true, false},
        {"silent", HttpFromConfig("n", "/login", HttpFromConfig::JsonStream(), false, ok, ok),
         "https://api.example.test/app/login", "", false, true, true},
        {"report", HttpFromConfig("n", "Phone=1&SceneName="),
         "https://log.example.test/logstores/varnel/track?APIVersion=0.6.0&Phone=1&SceneName=", "", true, false, false},
        {"file", HttpFromConfig("n", "https://c/x.mp4", "/d/x.mp4"), "https://c/x.mp4", "/d/x.mp4", true, false, false},
        {"file+ok", HttpFromConfig("n", "", "/d/x.mp4", ok), "", "/d/x.mp4", true, true, false},
        {"file+both", HttpFromConfig("n", "https://c/x", "/d/x", ok, ok), "https://c/x", "/d/x", true, true, true},
        {"url+ok", HttpFromConfig("n", "https://c/y", ok), "https://c/y", "", true, true, false},
        {"url+both", HttpFromConfig("n", "https://c/y", ok, ok), "https://c/y", "", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.config.Url, c.url);
        EXPECT_EQ(c.config.SavePath, c.savePath);
        EXPECT_EQ(c.config.IsPopup, c.popup);
        EXPECT_EQ(static_cast<bool>(c.config.Success), c.success);
        EXPECT_EQ(static_cast<bool>(c.config.Fail), c.fail);
    }
    // Positions 1 and 2 are the "backend" and "silent" rows, so new rows belong after them.
    EXPECT_EQ(cases[1].config.Stream.Text(), "{}");
    EXPECT_FALSE(cases[2].config.Stream.HasBody());
}

}  // namespace
