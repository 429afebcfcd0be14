/*
 * Checks how a logged error turns into a report sent to the log endpoint and a text shown on
 * screen, and how the device description that goes with it is built. In the report tests a log
 * write reaches ErrorLogManager through its listener, which shows the text through the shell and
 * sends it through the fake client; Settle must run before either is counted. The manager
 * remembers message texts it has handled, and that memory drives the repeat, offline and
 * failing-endpoint tests. The remaining tests call the overlay cutter and VersionOSManager
 * directly, without a network.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Net/Url.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Model/SingletonManager/ErrorLogManager.h"
#include "Scripts/Model/SingletonManager/VersionOSManager.h"
#include "Tests/Scripts/Net/NetLayerTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using Lumora::Testing::NetLayerTest;

namespace {

class ErrorReportTest : public NetLayerTest {
protected:
    void SetUp() override {
        NetLayerTest::SetUp();
        Engine::FakeHttpClient& fake = UseFake();
        _fake = &fake;
        // Scripted by the endpoint without its query, so every report gets the same answer.
        fake.Reply("https://backend.test/logstores/varnel/track", 200, "{}");
        // The space in the name matters: it has to come out as "Amblyopia+Train" in the report's
        // query.
        Engine::SceneRegistry::Register("Amblyopia Train", "Scenes/Tests/AmblyopiaTrain.scene", [](Engine::Scene&) {});
        ASSERT_TRUE(Rt().LoadSceneNow("Amblyopia Train"));
        // Reports go out only while this is true. It and the scene are in place before listening
        // starts, because a report depends on both.
        GameStatic::IsMyUserStatement = true;
        ErrorLogManager::GetInstance().StartListening();
    }

    // Refers to the fake client's own list, which grows through a test, so the sizes compared
    // below are running totals.
    const std::vector<Engine::HttpRequest>& Sent() const { return _fake->Requests(); }

    // Not owned here; set again in SetUp for each test.
    Engine::FakeHttpClient* _fake = nullptr;
};

TEST_F(ErrorReportTest, TheReportCarriesFiveEscapedKeysWithoutTheToken) {
    GameStatic::User_phone = "13800000000";
    GameStatic::User_token = "tok-XYZ";
    // The token stands before "&" in the message and is glued to "Bar()" in the stack, so removal
    // must work on plain substrings and not on whole words. What is left, "boom & 中", is then
    // escaped to "boom+%26+%e4%b8%ad".
    Engine::Log::Exception("boom tok-XYZ& 中", "at Foo()\nat tok-XYZBar()");
    Settle();

    ASSERT_EQ(Sent().size(), 1u);
    const std::string& url = Sent()[0].Url;
    const std::string expected = HttpsConfig::FormErrorLog +
                                 "Phone=13800000000&SceneName=Amblyopia+Train&Message=boom+%26+%e4%b8%ad"
                                 "&StackTrace=at+Foo()%0aat+Bar()&VersionOS=" +
                                 Engine::EscapeForm(VersionOSManager::GetInstance().VersionStart());
    EXPECT_EQ(url, expected);
    // Equal first and last positions mean the endpoint occurs once, so the address was not put in
    // front of a URL that already had it.
    EXPECT_EQ(url.find("/logstores/"), url.rfind("/logstores/"));
    EXPECT_NE(url.find("APIVersion=0.6.0&Phone="), std::string::npos);
    EXPECT_EQ(url.find("tok-XYZ"), std::string::npos);
    EXPECT_TRUE(LogContains("Editor调试:" + expected));
    ASSERT_EQ(Shell.LogTexts.size(), 1u);
    // The shown text loses the token as well, but keeps its line breaks and is not escaped.
    EXPECT_EQ(Shell.LogTexts[0], "Exception日志:\nboom & 中跟踪:\nat Foo()\nat Bar()");
    EXPECT_EQ(Shell.LogSeconds[0], 15.0);

    // Before a login the phone value is empty.
    GameStatic::User_phone.clear();
    // rfind with position 0 tests for a prefix. The device text that follows is left out of the
    // comparison, and the empty stack leaves "StackTrace=&".
    EXPECT_EQ(ErrorLogManager::ReportQuery("m", "").rfind("Phone=&SceneName=Amblyopia+Train&Message=m&StackTrace=&", 0),
              0u);
}

TEST_F(ErrorReportTest, EachMessageTextIsReportedOnceUntilTheSentListIsCleared) {
    struct Step {
        std::string what;
        Engine::LogType type;
        std::string text, stack;
        size_t sentAfter, shownAfter;
    };
    // The message text alone is the key: E1 with another stack is shown again but not sent again.
    // Both counts are running totals, so E1 goes from 2 to 3 sent once the list is cleared.
    // Warnings and info lines do neither, and with the statement withdrawn E9 is not even shown.
    const std::vector<Step> steps = {
        {"warning", Engine::LogType::Warning, "only a warning", "", 0, 0},
        {"info", Engine::LogType::Info, "only info", "", 0, 0},
        {"first", Engine::LogType::Error, "E1", "stack a", 1, 1},
        {"same text, other stack", Engine::LogType::Error, "E1", "stack b", 1, 2},
        {"other text", Engine::LogType::Exception, "E2", "", 2, 3},
        {"clear", Engine::LogType::Info, "", "", 2, 3},
        {"after the scene change", Engine::LogType::Error, "E1", "stack a", 3, 4},
        {"statement withdrawn", Engine::LogType::Error, "E9", "", 3, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The clear step has an empty text, so it writes nothing to the log and its totals must
        // stay as they were.
        if (s.what == "clear") ErrorLogManager::ClearSent();
        if (s.what == "statement withdrawn") GameStatic::IsMyUserStatement = false;
        if (!s.text.empty()) Engine::Log::Write(s.type, s.text, s.stack);
        Settle();
        EXPECT_EQ(Sent().size(), s.sentAfter);
        EXPECT_EQ(Shell.LogTexts.size(), s.shownAfter);
    }
}

TEST_F(ErrorReportTest, WithoutNetworkTheReportIsDroppedAndTheBoxOpens) {
    Device().SetReachability(Engine::NetworkReachability::NotReachable);
    Engine::Log::Error("E3");
    Settle();
    EXPECT_TRUE(Sent().empty());
    // The network check's own error is shown and recorded too, inside the first call; it does not repeat.
    EXPECT_EQ(Shell.Count("NotReachable"), 2u);
    EXPECT_TRUE(ErrorLogManager::GetInstance().IsHaveLogData("检测设备没有网络连接！"));

    Device().SetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The same text was recorded during the offline attempt, so it stays unsent although the
    // network is back; a dropped report is not retried.
    Engine::Log::Error("E3");
    Settle();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Shell.Count("NotReachable"), 2u);
}

TEST_F(ErrorReportTest, AFailingEndpointDoesNotFeedReportsForEver) {
    int attempt = 0;
    // A responder is used because the answer must differ on each call: the first failure reads
    // "timed out after 301 ms", the second 302. Repeats therefore cannot be stopped by comparing
    // those texts.
    _fake->Respond("https://backend.test/logstores/varnel/track", [&attempt](const Engine::HttpRequest&) {
        // Client error texts vary (elapsed times), so each failure line is a new text.
        return Engine::FakeHttpClient::Failure(Engine::HttpResult::Timeout,
                                               "timed out after " + std::to_string(300 + ++attempt) + " ms",
                                               Engine::HttpTimeout::Total);
    });
    Engine::Log::Error("E4");
    Settle();
    // Extra frames give an endless chain of reports the time to show itself in the counts.
    RunFrames(20);
    // The error, then the report's own failure once; the second failure is the same report failing again.
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(LogCount("Info:应用报错日志\nMeg:请求未在指定时间内完成"), 2u);
}

TEST(ErrorLogOverlay, LinesAreCutAt120UnitsAndTheLast50Kept) {
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        // Empty pieces are kept, so "a\n\nb" gives three lines and an empty text gives one empty
        // line, which the last two cases rely on.
        size_t start = 0;
        while (true) {
            size_t end = text.find('\n', start);
            out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) return out;
            start = end + 1;
        }
    };
    auto repeat = [](const std::string& piece, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += piece;
        return s;
    };
    struct Case {
        std::string name, input;
        std::vector<std::string> expected;
    };
    // Units are UTF-16, not bytes: 120 of "中" fill one line although each takes three bytes in
    // UTF-8. The emoji takes two units, so after 119 letters it would end at 121; it moves whole
    // to the next line and leaves the first at 119.
    const std::vector<Case> cases = {
        {"120", repeat("a", 120), {repeat("a", 120)}},
        {"240", repeat("a", 240), {repeat("a", 120), repeat("a", 120)}},
        {"241", repeat("a", 241), {repeat("a", 120), repeat("a", 120), "a"}},
        {"cjk 121", repeat("中", 121), {repeat("中", 120), "中"}},
        {"pair kept whole", repeat("a", 119) + "😀b", {repeat("a", 119), "😀b"}},
        {"empty lines count", "a\n\nb", {"a", "", "b"}},
        {"empty", "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines(ErrorLogManager::OverlayText(c.input)), c.expected);
    }
    // Of L0 to L59 the last fifty are L10 to L59, so the oldest lines are the ones dropped.
    std::string sixty;
    std::vector<std::string> lastFifty;
    for (int i = 0; i < 60; ++i) {
        sixty += (i ? "\n" : "") + ("L" + std::to_string(i));
        if (i >= 10) lastFifty.push_back("L" + std::to_string(i));
    }
    EXPECT_EQ(lines(ErrorLogManager::OverlayText(sixty)), lastFifty);
}

class VersionOSManagerTest : public Lumora::Testing::EngineTest {};

TEST_F(VersionOSManagerTest, TheDeviceTextHas23LabelledLinesAndTheRecordMatches) {
    auto& info = Device().Info;
    info.ProductName = "Lumora";
    info.DeviceUniqueId = "00112233445566778899aabbccddeeff";
    Device().SetAppVersion("2.0.10");
    Device().SetScreenSize(1920, 1080);
    Engine::GraphicsInfo graphics;
    graphics.DeviceId = 7;
    graphics.DeviceName = "FakeGPU";
    graphics.MemoryMB = 512;
    graphics.DeviceType = "OpenGLES3";
    graphics.Vendor = "Acme";
    graphics.VendorId = 4098;
    graphics.Version = "OpenGL ES 3.2";
    graphics.MultiThreaded = true;
    graphics.RenderTargetCount = 8;
    Device().SetGraphics(graphics);
    // Phone and device values must be set before VersionStart is called, since the text is built
    // once and then kept.
    GameStatic::User_phone = "13900000000";

    // The positions in this list are used as indexes by the key table below, so a line added or
    // moved here shifts those numbers too.
    const std::vector<std::string> expected = {
        "用户手机:13900000000",
        "软件名称:Lumora",
        "获取平台:Android",
        "软件版本号:2.0.10",
        "操作系统:FakeOS 1.0",
        "显卡分辨率:1920*1080",
        "设备模型:FakeModel",
        "设备名称:fake-device",
        "设备类型:Handheld",
        "系统内存（M）:4096",
        "设备唯一标识符:00112233445566778899aabbccddeeff",
        "CPU类型:FakeCPU",
        "CPU处理核数:4",
        "CPU处理器的频率:2000",
        "显卡ID:7",
        "显卡名称:FakeGPU",
        "显存（M）:512",
        "显卡类型:OpenGLES3",
        "显卡供应商:Acme",
        "显卡供应唯一ID:4098",
        "显卡版本号:OpenGL ES 3.2",
        "显卡是否支持多线程渲染:True",
        "支持的渲染目标数量:8",
    };
    std::string joined;
    for (size_t i = 0; i < expected.size(); ++i) joined += (i ? "\n" : "") + expected[i];
    auto& manager = VersionOSManager::GetInstance();
    EXPECT_EQ(manager.VersionStart(), joined);
    // Gives the bare number, while the text and the record carry it behind its label.
    EXPECT_EQ(VersionOSManager::GetSystemMemorySize(), 4096);

    // The record: every field its whole line, keys in their fixed order.
    const std::vector<std::pair<std::string, int>> keys = {
        {"version", 3},
        {"platform", 2},
        {"productName", 1},
        {"deviceModel", 6},
        {"deviceName", 7},
        {"deviceType", 8},
        {"systemMemorySize", 9},
        {"operatingSystem", 4},
        {"deviceUniqueIdentifier", 10},
        {"processorType", 11},
        {"processorCount", 12},
        {"processorFrequency", 13},
        {"graphicsDeviceID", 14},
        {"graphicsDeviceName", 15},
        {"graphicsMemorySize", 16},
        {"graphicsDeviceType", 17},
        {"graphicsDeviceVendor", 18},
        {"graphicsDeviceVendorID", 19},
        {"graphicsDeviceVersion", 20},
        {"graphicsMultiThreaded", 21},
        {"supportedRenderTargetCount", 22},
        {"Screen", 5},
    };
    // ordered_json keeps the keys in the order they were written; the plain json type sorts them,
    // and the order could not be checked.
    const auto json = nlohmann::ordered_json::parse(manager.GetVersionOSInfo());
    ASSERT_EQ(json.size(), keys.size());
    size_t i = 0;
    for (auto it = json.begin(); it != json.end(); ++it, ++i) {
        EXPECT_EQ(it.key(), keys[i].first);
        EXPECT_EQ(it.value(), expected[static_cast<size_t>(keys[i].second)]);
    }
    EXPECT_EQ(manager.Config().platform, "获取平台:Android");

    // Built once: a later login does not change the text.
    GameStatic::User_phone = "13700000000";
    // The text still carries 13900000000, so a report sent after a change of user keeps the
    // earlier number in its device part.
    EXPECT_EQ(VersionOSManager::GetInstance().VersionStart(), joined);
}

}  // namespace
