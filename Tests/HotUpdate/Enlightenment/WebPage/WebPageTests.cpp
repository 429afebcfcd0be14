// The web page host through its real builder under the shell, with the recording fake for the native view: the
// landscape turn and its wait, a portrait page at once, each page message by key and origin, a failed load, the
// view's own close, an empty address, no view at all, and every way out leaving the back key working.
#include "Engine/Core/Scene.h"
#include "Engine/Platform/FakeWebView.h"
#include "HotUpdate/Enlightenment/WebPage/WebPageScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/View/Shell/HotUpdateGaming.h"
#include "Tests/Support/ShellScreenTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Engine::FakeWebView;
using Engine::ScreenOrientation;

const std::string kPage = "https://pages.example/DataDashboard.html";
// Shown by the shell, not by the web page scene, so finding it proves that the key has gone back
// to the shell's own handler.
constexpr const char* kQuitBox = "Shell/System/AndroidQuit";
const char* const kRow = R"({"ChinaSceneName":"网页","SceneName":"WebPage","PackageName":"WebPage",
    "SceneFilePath":"WebPage.scene","SubcontractingName":"WebPage","type":"Enlightenment"})";

class WebPageHost : public ShellScreenTest {
protected:
    // The shell starts with this one scene builder and this one row, so the WebPage scene entered
    // below is built by the shipped code and only the native view is fake.
    WebPageHost() : ShellScreenTest({.Register = RegisterWebPageScenes}, kRow) {}

    // After the engine's static reset, which takes any factory away.
    void SetUp() override {
        ShellScreenTest::SetUp();
        // A phone held upright.
        Device().SetOrientation(ScreenOrientation::Portrait);
        // Upright dimensions. The landscape test expects a frame of 1920 by 1080, which is this
        // pair swapped by the turn.
        Device().SetScreenSize(1080, 1920);
        _views.emplace();
    }
    void TearDown() override {
        _views.reset();
        ShellScreenTest::TearDown();
    }

    // The address and the orientation reach the page through GameStatic, so both are written
    // before the scene is entered.
    void Open(const std::string& url, bool portrait) {
        GameStatic::WebPageUrl = url;
        GameStatic::IsPortrait = portrait;
        Enter(WebPageScenes::kWebPage);
    }
    // A portrait page, shown and loaded.
    FakeWebView& Shown(const std::string& url = kPage) {
        // Portrait makes the view without any wait, so Latest() has one straight after Open(). A
        // landscape page would have none until about a second had run.
        Open(url, true);
        FakeWebView* view = Views().Latest();
        // A throw is used because the ASSERT macros return void and cannot leave a function that
        // returns a reference.
        if (!view) throw std::runtime_error("no web view was made");
        view->FinishLoading();
        return *view;
    }
    static std::string Requested() { return AssetPackageRequest::Instance->RequestedScene(); }
    static std::vector<std::string> Tail(const FakeWebView& view, size_t n) {
        const auto& calls = view.Calls();
        // Taking the smaller of n and the list size keeps the start inside the list. With 2 calls
        // and n = 3 both come back, and the comparison fails on length instead of reading before
        // the first call.
        return {calls.end() - static_cast<long>(std::min(n, calls.size())), calls.end()};
    }
    // The back key does its usual work again: it opens the shell's quit box.
    bool BackKeyWorks() {
        Ui().PressKey(Engine::KeyCode::Escape);
        const bool shown = UiDriver::Shown(kQuitBox);
        // The second press puts the quit box away again, so a check in the middle of a test does
        // not leave it over the page.
        if (shown) Ui().PressKey(Engine::KeyCode::Escape);
        return shown;
    }

    Engine::FakeWebViewFactory& Views() { return *_views; }

private:
    // Empty until SetUp() has run the base's reset, and emptied before the base tears down.
    // Views() dereferences it unchecked, so it may be called only between the two.
    std::optional<Engine::FakeWebViewFactory> _views;
};

TEST_F(WebPageHost, ALandscapePageTurnsTheScreenOpensASecondLaterAndTurnsItBackOnTheWayOut) {
    // Starting upside down, not in the Portrait of SetUp(), shows that leaving restores the
    // orientation found on entry and not a fixed one.
    Device().SetOrientation(ScreenOrientation::PortraitUpsideDown);
    Open(kPage, false);
    EXPECT_EQ(Device().Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(GameStatic::IsSetActiveRequest);
    // The two runs bracket the wait: no view after 0.9 seconds, one view after 1.1.
    RunFor(0.9);
    EXPECT_EQ(Views().Made(), 0u);
    RunFor(0.2);
    ASSERT_EQ(Views().Made(), 1u);
    FakeWebView& view = *Views().Latest();
    // The exact list also fixes the order: the frame is set first, in the turned screen's size,
    // and the page is loading before the 0.4 fade in begins.
    EXPECT_EQ(view.Calls(), (std::vector<std::string>{"Frame 0,0,1920,1080", "Load " + kPage, "Show 0.4"}));
    EXPECT_FALSE(BackKeyWorks());

    view.FinishLoading();
    // Zoom and the scroll bars are switched off once loading has finished, which is why they are
    // missing from the list checked above.
    EXPECT_EQ(Tail(view, 3),
              (std::vector<std::string>{"Zoom off", "HorizontalScrollBar off", "VerticalScrollBar off"}));
    view.Navigate("lumora://action?key=000");
    EXPECT_EQ(Tail(view, 2), (std::vector<std::string>{"Hide 0.4", "CleanCache"}));
    EXPECT_EQ(Requested(), "Specialteam");
    EXPECT_EQ(Device().Orientation(), ScreenOrientation::PortraitUpsideDown);
    // Open() set this to false, so true here means that leaving the page resets it for whatever is
    // opened next.
    EXPECT_TRUE(GameStatic::IsPortrait);
    EXPECT_FALSE(GameStatic::IsSetActiveRequest);
}

TEST_F(WebPageHost, APortraitPageOpensAtOnceAndCustomerServiceLeavesItOpen) {
    // Counted before the page opens, so the comparison at the end covers opening, the service
    // message and closing: a portrait page must add no turn at all.
    const size_t turns = Device().OrientationHistory().size();
    FakeWebView& view = Shown();
    EXPECT_EQ(view.Calls().front(), "Frame 0,0,1080,1920");
    view.Navigate("lumora://action?key=002");
    EXPECT_EQ(Device().OpenedUrls(), (std::vector<std::string>{HttpsConfig::ServiceUrl}));
    // Key 002 hands an address to the device and nothing more. The view stays up, no scene is
    // asked for and the active flag stays set.
    EXPECT_TRUE(view.Visible());
    EXPECT_EQ(Requested(), "");
    EXPECT_TRUE(GameStatic::IsSetActiveRequest);
    // The view's own back action closes the page here and keeps the view from closing itself.
    EXPECT_FALSE(view.AskToClose());
    EXPECT_EQ(Tail(view, 2), (std::vector<std::string>{"Hide 0.4", "CleanCache"}));
    EXPECT_EQ(Requested(), "Specialteam");
    EXPECT_EQ(Device().OrientationHistory().size(), turns);
    EXPECT_TRUE(BackKeyWorks());
}

TEST_F(WebPageHost, EachMessageActsByWhatItsKeyContainsTheFirstMatchWinning) {
    enum class Effect { Nothing, Back, Quit, Service, Logout };
    struct Case {
        std::string Message;
        Effect Expected;
    };
    // "x001y" shows that the key need only contain the code. "401000" contains both 401 and 000
    // and goes back, so 000 is looked for before 401. The last two carry 000 under another
    // parameter name or another host and are ignored.
    const std::vector<Case> cases{
        {"lumora://action?key=000", Effect::Back},     {"lumora://action?key=x001y", Effect::Quit},
        {"lumora://action?key=002", Effect::Service},  {"lumora://action?key=401", Effect::Logout},
        {"lumora://action?key=401000", Effect::Back},  {"lumora://action?key=999", Effect::Nothing},
        {"lumora://action?code=000", Effect::Nothing}, {"lumora://other?key=000", Effect::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        // Set again for each case, because a logout clears the login and would make the IsLogin
        // check of a later case meaningless.
        GameStatic::IsLogin = true;
        GameStatic::User_token = "token";
        Device().ClearQuit();
        // Quits and opened addresses are compared as differences, so a count left by an earlier
        // case cannot pass for the effect of this one.
        const size_t quitsBefore = static_cast<size_t>(Device().QuitCount());
        const size_t opensBefore = Device().OpenedUrls().size();
        FakeWebView& view = Shown();
        // Forgets the scene the case before asked for (an empty name asks for none).
        AssetPackageRequest::Instance->UpdatePackage("");
        view.Navigate(c.Message);
        // Every effect is checked in every case, present or absent. For "x001y" the quit count
        // must rise by 1 while no address is opened, no scene is requested and the login stays.
        EXPECT_EQ(Requested() == "Specialteam", c.Expected == Effect::Back);
        EXPECT_EQ(static_cast<size_t>(Device().QuitCount()) - quitsBefore, c.Expected == Effect::Quit ? 1u : 0u);
        EXPECT_EQ(Device().OpenedUrls().size() - opensBefore, c.Expected == Effect::Service ? 1u : 0u);
        EXPECT_EQ(Requested() == "LoginRegister", c.Expected == Effect::Logout);
        EXPECT_EQ(GameStatic::IsLogin, c.Expected != Effect::Logout);
        // Back and Logout are the two effects that close the page. After a quit request the fake
        // device leaves the program running, so the view is still expected to be visible.
        const bool closes = c.Expected == Effect::Back || c.Expected == Effect::Logout;
        EXPECT_EQ(view.Visible(), !closes);
        EXPECT_EQ(GameStatic::IsSetActiveRequest, !closes);
    }
}

TEST_F(WebPageHost, ALogoutGoesToTheLoginWithTheBackKeyWorkingAndTheScreenTurnedBack) {
    GameStatic::IsLogin = true;
    Open(kPage, false);
    // Long enough to pass the one second wait of a landscape page, without which there would be no
    // view to send the message through.
    RunFor(1.1);
    ASSERT_NE(Views().Latest(), nullptr);
    Views().Latest()->Navigate("lumora://action?key=401");
    EXPECT_EQ(Requested(), "LoginRegister");
    EXPECT_FALSE(GameStatic::IsLogin);
    EXPECT_EQ(Device().Orientation(), ScreenOrientation::Portrait);
    EXPECT_FALSE(GameStatic::IsSetActiveRequest);
    EXPECT_TRUE(BackKeyWorks());
}

TEST_F(WebPageHost, APageOfAnotherOriginCannotLogOutOrQuitButCanStillGoBack) {
    GameStatic::IsLogin = true;
    FakeWebView& view = Shown();
    // The opening address sets the page's own origin. Moving the view elsewhere must take logout
    // and quit away from the messages that follow.
    view.Navigate("https://elsewhere.example/landing.html");
    view.Navigate("lumora://action?key=401");
    view.Navigate("lumora://action?key=001");
    EXPECT_TRUE(GameStatic::IsLogin);
    EXPECT_EQ(Device().QuitCount(), 0);
    EXPECT_TRUE(view.Visible());
    EXPECT_EQ(Requested(), "");
    // The same host on another port or scheme is another origin too.
    for (const char* other : {"http://pages.example/DataDashboard.html", "https://pages.example:8443/x"}) {
        view.Navigate(other);
        view.Navigate("lumora://action?key=401");
        EXPECT_TRUE(GameStatic::IsLogin) << other;
    }
    // Sent while the view is still on a foreign origin: going back is not tied to the origin, so
    // the user can always get out this way.
    view.Navigate("lumora://action?key=000");
    EXPECT_EQ(Requested(), "Specialteam");
    EXPECT_FALSE(GameStatic::IsSetActiveRequest);
}

TEST_F(WebPageHost, AFailedLoadIsLoggedClosesThePageAndGoesBack) {
    FakeWebView& view = Shown();
    // Shown() has already finished one load, so this failure reaches a page that is up and must
    // close it, not merely stop it from appearing.
    view.FailLoading(-1003, "could not reach the host");
    EXPECT_TRUE(LogContains("加载网址报错：-1003\ncould not reach the host"));
    EXPECT_FALSE(view.Visible());
    EXPECT_EQ(Requested(), "Specialteam");
    EXPECT_FALSE(GameStatic::IsSetActiveRequest);
}

TEST_F(WebPageHost, AnEmptyAddressOpensNoPageAndTheBackKeyWaitsForTheScenesBackButton) {
    Open("", false);
    // Longer than the landscape wait, so the missing view is not just one that has yet to be made.
    RunFor(1.5);
    EXPECT_EQ(Views().Made(), 0u);
    EXPECT_TRUE(Device().OpenUrlCalls().empty());
    // The key stays taken even though no page was opened, and the scene's own button is what gives
    // it back.
    EXPECT_FALSE(BackKeyWorks());
    ASSERT_TRUE(Ui().Click("WebPageCanvas/WebPage/ButtonBack"));
    EXPECT_EQ(Requested(), "Specialteam");
    EXPECT_EQ(Device().Orientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(BackKeyWorks());
}

TEST_F(WebPageHost, WithNoWebViewThePageOpensInTheBrowserAndTheBackButtonReturns) {
    // Must come before Open(), since the page decides between a view and the browser when it
    // opens. It undoes the factory installed by SetUp().
    Engine::WebView::SetFactory(nullptr);
    Open(kPage, true);
    EXPECT_EQ(Device().OpenedUrls(), (std::vector<std::string>{kPage}));
    ASSERT_TRUE(Ui().Click("WebPageCanvas/WebPage/ButtonBack"));
    EXPECT_EQ(Requested(), "Specialteam");
    EXPECT_FALSE(GameStatic::IsSetActiveRequest);
}

TEST_F(WebPageHost, QuittingTheTrainingHidesThePageAtOnceAndLeavingTheSceneFreesTheBackKey) {
    // An empty scene to move to later, because the test only sees HomePage requested and has to
    // carry out the scene change itself.
    Engine::SceneRegistry::Register("Blank", "Blank", [](Engine::Scene&) {});
    Open(kPage, false);
    RunFor(1.1);
    FakeWebView* view = Views().Latest();
    ASSERT_NE(view, nullptr);
    auto* gaming = UiDriver::Find("Shell/Gaming")->GetComponent<HotUpdateGaming>();
    gaming->OpenGameTime();
    ASSERT_TRUE(Ui().Click("Shell/Gaming/GameTime/ButQuitTrain"));
    // A time of 0 hides the view with no fade, unlike the 0.4 of the other ways out.
    EXPECT_EQ(view->Calls().back(), "Hide 0");
    EXPECT_EQ(Requested(), "HomePage");

    Rt().LoadScene("Blank");
    Step();
    // Leaving the scene destroys the view, so the pointer taken above dangles from here on and the
    // checks ask the factory and the live count instead.
    EXPECT_EQ(Views().Latest(), nullptr);
    EXPECT_EQ(Engine::WebView::LiveCount(), 0u);
    EXPECT_FALSE(GameStatic::IsSetActiveRequest);
    EXPECT_EQ(Device().Orientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(BackKeyWorks());
}

}  // namespace
}  // namespace Lumora::Testing
