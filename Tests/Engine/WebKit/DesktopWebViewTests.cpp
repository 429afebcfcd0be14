// The WebKitGTK view against the checkout's own web pages served on loopback: the page loads, its "000" link
// becomes a message instead of a navigation, a file link goes nowhere, and in the web page scene the link returns
// to the special-team page.
#include "Engine/Net/LoopbackServer.h"
#include "Engine/WebKit/DesktopWebView.h"
#include "HotUpdate/Enlightenment/WebPage/WebPageScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Tests/Support/PrivateXvfb.h"
#include "Tests/Support/ShellScreenTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The sanitizer build's leak check reads these for this binary only: GTK, WebKit and the libraries under them keep
// process-lifetime caches (fonts, types, the bus connection) that they never free. Nothing of ours is matched: our
// allocations have our frames on top.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libwebkit2gtk-4.1.so\n"
           "leak:libjavascriptcoregtk-4.1.so\n"
           "leak:libpango\n"
           "leak:libharfbuzz.so\n"
           "leak:libcairo.so\n"
           "leak:libX11.so\n"
           "leak:libatk\n"
           "leak:libatspi.so\n";
}

namespace Lumora::Testing {
namespace {

const char* const kRow = R"({"ChinaSceneName":"网页","SceneName":"WebPage","PackageName":"WebPage",
    "SceneFilePath":"WebPage.scene","SubcontractingName":"WebPage","type":"Enlightenment"})";
constexpr double kPatienceSeconds = 60.0;

// Where the desktop view can run here; empty when it can.
std::string DisplayProblem() {
    static const std::string problem = [] {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            std::string error;
            if (!StartPrivateXvfb(error)) return "no display and no Xvfb: " + error;
        }
        return Engine::DesktopWebView::Prepare();
    }();
    return problem;
}

std::optional<std::string> ContentPage(const std::string& name) {
    const char* root = std::getenv("LUMORA_TEST_CONTENT");
    if (!root) return std::nullopt;
    std::ifstream in(std::filesystem::path(root) / "Lumora/WebPage" / name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The page as the content tree has it, with a script that clicks its link `id` once it has loaded, as a finger
// would.
std::string Clicking(std::string page, const std::string& id) {
    const std::string script =
        "<script>window.addEventListener('load',function(){setTimeout(function(){"
        "document.getElementById('" +
        id + "').click();},100);});</script>";
    page.insert(page.rfind("</body>"), script);
    return page;
}

class DesktopWebViewTest : public ShellScreenTest {
protected:
    DesktopWebViewTest() : ShellScreenTest({.Register = RegisterWebPageScenes}, kRow) {}

    void SetUp() override {
        ShellScreenTest::SetUp();
        const std::string problem = DisplayProblem();
        if (!problem.empty()) GTEST_SKIP() << "no desktop web view here: " << problem;
        const std::optional<std::string> dashboard = ContentPage("DataDashboard.html");
        ASSERT_TRUE(dashboard) << "the content tree has no web pages (LUMORA_TEST_CONTENT)";
        _server.Get("/WebPage/DataDashboard.html", [page = Clicking(*dashboard, "back")](const auto&) {
            return Engine::LoopbackReply::Html(200, page);
        });
        const std::string refusing =
            "<!DOCTYPE html><html><body><a id=\"file\" href=\"file:///etc/hostname\">file</a>"
            "<script>window.addEventListener('load',function(){document.getElementById('file').click();"
            "setTimeout(function(){location.href='lumora://action?key=done';},500);});</script></body></html>";
        _server.Get("/refusing.html", [refusing](const auto&) { return Engine::LoopbackReply::Html(200, refusing); });
        ASSERT_TRUE(_server.Start());
    }

    // Steps the app and the view's GTK events until `done`.
    bool PumpUntil(const std::function<bool()>& done) {
        return StepUntil(
            [&] {
                Engine::DesktopWebView::Pump();
                return done();
            },
            kPatienceSeconds);
    }

    Engine::LoopbackServer _server;
};

TEST_F(DesktopWebViewTest, APageLoadsAndItsBackLinkIsAMessageNotANavigation) {
    std::unique_ptr<Engine::WebView> view = Engine::DesktopWebView::Create();
    ASSERT_NE(view, nullptr);
    std::vector<std::string> finished;
    std::vector<std::string> keys;
    std::vector<std::string> errors;
    view->OnPageFinished.Add([&](const std::string& url) { finished.push_back(url); });
    view->OnLoadingError.Add([&](int, const std::string& message) { errors.push_back(message); });
    view->OnMessageReceived.Add([&](const Engine::WebViewMessage& m) {
        keys.push_back(m.Path + ":" + (m.Args.count("key") ? m.Args.at("key") : ""));
    });
    const std::string page = _server.Url("/WebPage/DataDashboard.html");
    view->SetFrame({0, 0, 640, 480});
    view->Load(page);
    view->Show(0.4f);
    ASSERT_TRUE(PumpUntil([&] { return !keys.empty() || !errors.empty(); }));
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(finished, (std::vector<std::string>{page}));
    EXPECT_EQ(keys, (std::vector<std::string>{"action:000"}));
    EXPECT_EQ(view->Url(), page);
    EXPECT_TRUE(view->Visible());
    view->Hide(0.4f);
    EXPECT_FALSE(view->Visible());
}

TEST_F(DesktopWebViewTest, AFileLinkGoesNowhere) {
    std::unique_ptr<Engine::WebView> view = Engine::DesktopWebView::Create();
    ASSERT_NE(view, nullptr);
    bool done = false;
    view->OnMessageReceived.Add([&](const Engine::WebViewMessage&) { done = true; });
    const std::string page = _server.Url("/refusing.html");
    view->Load(page);
    view->Load("file:///etc/hostname");
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_EQ(view->Url(), page);
}

TEST_F(DesktopWebViewTest, TheBackLinkOfAPageInTheWebPageSceneReturnsToTheSpecialTeamPage) {
    Engine::WebView::SetFactory(&Engine::DesktopWebView::Create);
    GameStatic::WebPageUrl = _server.Url("/WebPage/DataDashboard.html");
    GameStatic::IsPortrait = true;
    Enter(WebPageScenes::kWebPage);
    EXPECT_EQ(Engine::WebView::LiveCount(), 1u);
    ASSERT_TRUE(PumpUntil([] { return AssetPackageRequest::Instance->RequestedScene() == "Specialteam"; }));
    EXPECT_FALSE(GameStatic::IsSetActiveRequest);
    EXPECT_EQ(_server.HitCount("/WebPage/DataDashboard.html"), 1u);
}

}  // namespace
}  // namespace Lumora::Testing
