// The login screen against the real backend on loopback: a code login that registers a new phone, password
// login, setting a password with a code, one SMS per tap across screens, the saved login at boot, the logout and
// the login-expired box.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Platform/ProtectedStorage.h"
#include "HotUpdate/Enlightenment/LoginRegister/LoginRegistCtr.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ISetPasswordRequests.h"
#include "HotUpdate/Enlightenment/ScreenCommon/LoginSetPassword.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/Control/SetActiveRequest.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/View/BootScenes.h"
#include "Scripts/View/Shell/HotUpdatePackage.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Scripts/View/UiKit.h"
#include "Server/Store/IStore.h"
#include "Tests/HotUpdate/Enlightenment/LoginRegister/LoginTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Lumora::Testing {
namespace {

namespace P = LoginPaths;

// Adds the checks on where a login lives: the GameStatic fields, the entry in protected storage
// under DataPath(), and the plain preferences, which must not hold it.
class LoginWithServer : public LoginServerTest {
protected:
    // The statement flag is written before the screen opens, so the tests start as a visitor who
    // has accepted it already. The consent toggle is a separate matter, which is why callers that
    // need it go on to GiveConsent().
    void OpenAccepted() {
        Engine::Prefs::SetInt("MyUserStatement", 1);
        OpenLogin();
    }
    // The saved login as protected storage holds it, read with the same key file.
    std::optional<std::string> SavedEntry() { return ShellProbe::SavedLogin(DataPath()); }
    // Writes straight to storage and leaves GameStatic alone, as if an earlier run had saved the
    // login. A failed ASSERT here only leaves this helper; the caller runs on and fails at its own
    // checks.
    void SaveLogin(const std::string& token, const std::string& phone) {
        Engine::ProtectedStorage store;
        ASSERT_TRUE(store.Open(DataPath()));
        ASSERT_TRUE(
            store.Set(LoginRegistMgr::SavedLoginKey, LoginRegistMgr::MyUserInfoGameStatic{token, phone}.ToJson()));
    }
    // Nothing secret in any line the log was given.
    void ExpectNotLogged(const std::string& secret) {
        // An empty string is found at position 0 of any text, so without this guard an unset
        // secret would fail on each log line instead of once with a clear cause.
        ASSERT_FALSE(secret.empty());
        for (const auto& line : Logs()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
    void ExpectLoggedIn(const std::string& phone) {
        EXPECT_TRUE(GameStatic::IsLogin);
        EXPECT_TRUE(LoginRegistMgr::GetInstance().IsMyUserInfoGameStatic());
        EXPECT_EQ(GameStatic::User_phone, phone);
        // The backend makes up the token, so its value cannot be known beforehand. It only has to
        // be non-empty here, and the saved entry must then hold the same one.
        ASSERT_FALSE(GameStatic::User_token.empty());
        const auto saved = SavedEntry();
        ASSERT_TRUE(saved.has_value());
        // Parsing first makes key order and spacing irrelevant, while a missing or extra field
        // still fails.
        EXPECT_EQ(nlohmann::json::parse(*saved), (nlohmann::json{{"Token", GameStatic::User_token}, {"Phone", phone}}));
        EXPECT_FALSE(Engine::Prefs::HasKey(LoginRegistMgr::SavedLoginKey));
    }
};

TEST_F(LoginWithServer, ACodeLoginRegistersANewPhoneAndKeepsTheTokenOutOfTheLog) {
    const std::string phone = "13700005678";
    // The phone must be unknown at the start; otherwise finding its account at the end would prove
    // nothing about registration.
    ASSERT_FALSE(Backend().Store().FindAccountByPhone(phone).has_value());
    OpenLogin();
    GiveConsent();  // the first visit: the privacy box is up
    Enter(P::Phone, phone);
    ASSERT_TRUE(Ui().Click(P::ButCode));
    const std::string code = WaitForCode(phone);
    // Also catches a timeout, since WaitForCode returns an empty string then.
    ASSERT_EQ(code.size(), 6u);
    // WaitForCode returns as soon as no reply is awaited, early enough to see the countdown at its
    // starting value.
    EXPECT_EQ(Ui().TextOf(P::ButCode), "60");
    Enter(P::Code, code);
    ASSERT_TRUE(Ui().Click(P::ButLogin));
    ASSERT_TRUE(WaitForScene("HomePage"));

    EXPECT_TRUE(Backend().Store().FindAccountByPhone(phone).has_value());
    ExpectLoggedIn(phone);
    const auto sends = Http().To("/app/send_code");
    ASSERT_EQ(sends.size(), 1u);
    // Compared as raw text, so field order counts. The login form asks with type "1"; the
    // set-password panel asks with "2".
    EXPECT_EQ(sends[0].Body, R"({"phone":")" + phone + R"(","type":"1"})");
    const auto logins = Http().To("/app/code_register_login");
    ASSERT_EQ(logins.size(), 1u);
    // Nobody is logged in when this request goes out, so its token header has to be empty.
    EXPECT_EQ(logins[0].Header("X-Authorization-With"), "");
    ExpectNotLogged(GameStatic::User_token);
    ExpectNotLogged(code);
}

// The wrong and the right password are tried on the same open screen, which also shows that a
// refused login leaves the form usable.
TEST_F(LoginWithServer, PasswordLoginTakesTheRightPasswordOnly) {
    OpenAccepted();
    GiveConsent();
    ASSERT_TRUE(Ui().Click(P::TabPassword));
    Enter(P::Phone, kPasswordPhone);
    Enter(P::Password, "wrong999");
    ASSERT_TRUE(Ui().Click(P::ButLogin));
    // The log line tells that the refusal has arrived; the two extra frames give the toast time to
    // show before its text is read.
    ASSERT_TRUE(StepUntil([&] { return LogContains("手机号或密码错误"); }));
    RunFrames(2);
    EXPECT_EQ(Toast(), "手机号或密码错误");
    EXPECT_FALSE(GameStatic::IsLogin);
    EXPECT_EQ(Rt().ActiveSceneName(), "LoginRegister");

    // The phone number is still in its field from the first attempt, so only the password is
    // entered again.
    Enter(P::Password, kPassword);
    ASSERT_TRUE(Ui().Click(P::ButLogin));
    ASSERT_TRUE(WaitForScene("HomePage"));
    ExpectLoggedIn(kPasswordPhone);
    ExpectNotLogged(kPassword);
    ExpectNotLogged(GameStatic::User_token);
}

// Runs in two halves: the panel changes the password and hands phone and password over to the
// login form, then one tap on the login button uses them without further typing.
TEST_F(LoginWithServer, ANewPasswordIsSetWithACodeAndLogsInAtOnce) {
    OpenAccepted();
    GiveConsent();
    ASSERT_TRUE(Ui().Click(P::ForgetLink));
    ASSERT_TRUE(Shown(P::Panel.Root));
    EXPECT_TRUE(Shown(P::Panel.Root + "/Body/ForgetPasswordTitle"));
    Enter(P::Panel.Phone, kPasswordPhone);
    ASSERT_TRUE(Ui().Click(P::Panel.ButCode));
    const std::string code = WaitForCode(kPasswordPhone);
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(Http().To("/app/send_code").at(0).Body, R"({"phone":")" + kPasswordPhone + R"(","type":"2"})");
    Enter(P::Panel.Code, code);
    Enter(P::Panel.Password, "fresh456");
    ASSERT_TRUE(Ui().Click(P::Panel.Confirm));
    // The panel closes itself on success, so its disappearance serves as the signal that the reply
    // was handled.
    ASSERT_TRUE(StepUntil([&] { return !Shown(P::Panel.Root); }));
    EXPECT_EQ(Toast(), "密码修改成功\n请重新登录吧");
    EXPECT_FALSE(GameStatic::IsLogin);  // a new password does not log in
    EXPECT_EQ(Ui().TextOf(P::Phone), kPasswordPhone);
    EXPECT_EQ(Ui().TextOf(P::Password), "fresh456");
    // The code was typed into the panel and is used up there; it must not be carried over to the
    // form.
    EXPECT_EQ(Ui().TextOf(P::Code), "");
    EXPECT_TRUE(Shown(P::Password));  // the form is in password mode for the next step

    ASSERT_TRUE(Ui().Click(P::ButLogin));
    ASSERT_TRUE(WaitForScene("HomePage"));
    ExpectLoggedIn(kPasswordPhone);
    EXPECT_EQ(nlohmann::json::parse(Http().To("/app/forget_password").at(0).Body),
              (nlohmann::json{{"phone", kPasswordPhone}, {"code", code}, {"password", "fresh456"}, {"userType", "5"}}));
    // The request body above does carry the password, so this shows that bodies are not logged as
    // they are.
    ExpectNotLogged("fresh456");
}

// The personal centre's stand-in: a controller that sends the panel's code request itself, as that screen does.
class SendingCentreCtr : public Engine::Component, public ISetPasswordRequests {
public:
    // Both callbacks are null because the test judges the result by the SMS and request counts
    // alone.
    void PostSendCode(const LoginRegistConfig::GetCodePlugin& plugin, Engine::Button*) override {
        BackendHttp::PostJson(std::make_shared<HttpFromConfig>(
            "获取验证码", HttpsConfig::SendCode, HttpFromConfig::JsonStream::Of(plugin.ToJson()), nullptr, nullptr));
    }
    // The interface demands it, but the test never confirms the panel in this scene.
    void PostModifyPassword(const LoginRegistConfig::ModifyPasswordPlugin&, std::function<void()>) override {}
};

// Two screens each have a panel with a code button. If a handler of an earlier screen were still
// attached, a later tap would send more than once, for example 1 + 2 = 3 requests instead of 2.
TEST_F(LoginWithServer, OneSmsPerTapAfterVisitingBothScreens) {
    const std::string other = "13600004321";
    bool created = false;
    // Puts the account into the store directly, with no login or SMS that would disturb the
    // counts. The created flag is only there because the call wants it.
    Backend().Store().FindOrCreateAccount(other, 1'700'000'000, created);
    // The controller is passed to the panel builder, so taps on this panel's code button reach
    // SendingCentreCtr and not the login screen's controller.
    Engine::SceneRegistry::Register("ProbeCentre", "Probe/ProbeCentre.scene", [](Engine::Scene& scene) {
        Engine::Canvas* canvas = UiKit::ScreenCanvas("ProbeCanvas");
        auto* ctr = canvas->GetGameObject()->AddComponent<SendingCentreCtr>();
        ScreenLayout::BuildSetPasswordPanel("SetPassword", canvas->GetTransform(), scene, ctr);
    });

    // The login screen is visited before the centre so that anything it leaves behind is present
    // for the first tap.
    OpenAccepted();
    ASSERT_TRUE(Rt().LoadSceneNow("ProbeCentre"));
    Step();
    // This scene has no link that opens the panel, so the test opens it by hand.
    UiDriver::Find("ProbeCanvas/SetPassword")->GetComponent<LoginSetPassword>()->OpenPanel(true);
    Enter("ProbeCanvas/SetPassword/Body/InputFieldPhone", other);
    ASSERT_TRUE(Ui().Click("ProbeCanvas/SetPassword/Body/ButCode"));
    ASSERT_FALSE(WaitForCode(other).empty());

    OpenAccepted();
    GiveConsent();
    ASSERT_TRUE(Ui().Click(P::SetPasswordLink));
    Enter(P::Panel.Phone, kPasswordPhone);
    ASSERT_TRUE(Ui().Click(P::Panel.ButCode));
    ASSERT_FALSE(WaitForCode(kPasswordPhone).empty());
    // A surplus request could arrive late; ten more frames give it the chance to show up before
    // the exact counts are checked.
    RunFrames(10);
    EXPECT_EQ(Sms().Lines(), 2);
    EXPECT_EQ(Http().To("/app/send_code").size(), 2u);
}

TEST_F(LoginWithServer, LogoutClearsTheLoginTheSavedEntryAndTheStack) {
    // Feeds the manager a ready-made login reply, so the test has a known token and needs no
    // request to log in.
    ASSERT_TRUE(LoginRegistMgr::GetInstance().InitLoginRegist(
        R"({"code":200,"msg":"","data":{"token":"tok-logout-1","phone":"13800001111"}})"));
    ASSERT_TRUE(WaitForScene("HomePage"));
    ExpectLoggedIn("13800001111");
    // Planted after ExpectLoggedIn, which requires this key to be absent. Logout then has a
    // plain-text value to remove as well as the protected one.
    Engine::Prefs::SetString(LoginRegistMgr::SavedLoginKey, "left over in the clear");
    // Puts one object on the stack, so that the count of 0 after logout shows it was emptied.
    SetActiveRequest::Instance->OpenObject(Engine::GameObject::Find("HomePageMarker"));
    ASSERT_EQ(SetActiveRequest::Instance->Count(), 1u);

    // The checks that follow run without a frame in between: logout has to clear its state at
    // once, and only the scene change is waited for.
    LoginRegistMgr::GetInstance().DeleteMyUserInfoGameStatic();
    EXPECT_FALSE(GameStatic::IsLogin);
    EXPECT_EQ(GameStatic::User_token, "");
    EXPECT_EQ(GameStatic::User_phone, "");
    EXPECT_FALSE(SavedEntry().has_value());
    EXPECT_FALSE(Engine::Prefs::HasKey(LoginRegistMgr::SavedLoginKey));
    EXPECT_EQ(SetActiveRequest::Instance->Count(), 0u);
    ASSERT_TRUE(WaitForScene("LoginRegister"));
    ASSERT_TRUE(LoginRegistCtr::Instance.Alive());
    ExpectNotLogged("tok-logout-1");
}

TEST_F(LoginWithServer, TheLoginExpiredBoxLogsOut) {
    // A saved token the backend has never issued (or has since dropped).
    SaveLogin("tok-not-known", "13800002222");
    // SaveLogin wrote to storage only, so the manager has to find the entry there before the home
    // page opens.
    ASSERT_TRUE(LoginRegistMgr::GetInstance().IsMyUserInfoGameStatic());
    AssetPackageRequest::Instance->UpdatePackage("HomePage");
    ASSERT_TRUE(WaitForScene("HomePage"));

    // Success and failure handlers set the same flag, so an answer by either route would be
    // noticed.
    bool answered = false;
    auto config = std::make_shared<HttpFromConfig>(
        "首页", HttpsConfig::UserHomePage, HttpFromConfig::JsonStream(), [&](HttpFromConfig&) { answered = true; },
        [&](HttpFromConfig&) { answered = true; });
    BackendHttp::PostJson(config);
    // With the test's own reference gone, the request has to be kept alive by the code that sends
    // it.
    config.reset();
    ASSERT_TRUE(StepUntil([&] { return Shown("Shell/System/LoginExpired"); }));
    // An expired login is dealt with by the shell's box; neither handler of the caller may run.
    EXPECT_FALSE(answered);
    EXPECT_EQ(Http().To("/app/user_home_page").at(0).Header("X-Authorization-With"), "tok-not-known");

    ASSERT_TRUE(Ui().Click(P::LoginExpiredButton));
    EXPECT_FALSE(Shown("Shell/System/LoginExpired"));
    EXPECT_FALSE(GameStatic::IsLogin);
    EXPECT_FALSE(SavedEntry().has_value());
    ASSERT_TRUE(WaitForScene("LoginRegister"));
    ExpectNotLogged("tok-not-known");
}

// Starts from the boot scene instead of a ready shell, to cover the choice of the first screen.
class LoginBoot : public LoginWithServer {
protected:
    // The flag is read inside the base SetUp, so it has to be cleared before that call.
    void SetUp() override {
        _withShell = false;
        LoginWithServer::SetUp();
        RegisterBootScenes();
    }
    // From the boot scene to the first screen, past the splash.
    std::string Boot() {
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(Rt().LoadSceneNow(BootScenes::kAppBoot));
        RunFor(HotUpdateSystem::PowerOnSeconds + 0.1);
        // Leaving the boot scene is not enough, as a loading scene may come next. On a timeout the
        // name returned is that of the scene it got stuck in, which fails the caller's comparison.
        StepUntil([&] { return Rt().ActiveSceneName() != BootScenes::kAppBoot && !ShellProbe::LoadingScene(); });
        return Rt().ActiveSceneName();
    }
    // The cast is needed because Http() is not const; the requests are only read.
    size_t BackendRequests() const {
        size_t n = 0;
        for (const auto& r : const_cast<LoginBoot*>(this)->Http().Requests()) {
            // Counts only URLs that begin with the backend address, so the package check sent to
            // the content server is left out.
            if (r.Url.find(HttpsConfig::FormalUrl) == 0) ++n;
        }
        return n;
    }
};

// The backend never issued this token, yet the home page opens: at boot the saved entry is taken
// as it stands, and a bad token only shows at a later request.
TEST_F(LoginBoot, ASavedLoginEntersTheHomePageWithoutABackendRequest) {
    SaveLogin("tok-saved-1", "13800003333");
    EXPECT_EQ(Boot(), "HomePage");
    EXPECT_EQ(GameStatic::MainPackageName, "HomePage");
    EXPECT_TRUE(GameStatic::IsLogin);
    EXPECT_EQ(GameStatic::User_token, "tok-saved-1");
    EXPECT_EQ(GameStatic::User_phone, "13800003333");
    EXPECT_FALSE(Http().Requests().empty());  // the package check went out
    EXPECT_EQ(BackendRequests(), 0u);
    ExpectNotLogged("tok-saved-1");
}

TEST_F(LoginBoot, NoSavedLoginEntersTheLoginScreenWithItsPrivacyBox) {
    // Neither a saved login nor the statement flag has been set here, so this is a true first
    // start.
    EXPECT_EQ(Boot(), "LoginRegister");
    EXPECT_FALSE(GameStatic::IsLogin);
    EXPECT_EQ(GameStatic::MainPackageName, "LoginRegister");
    RunFrames(2);
    EXPECT_TRUE(Shown(P::PolicyPop));
    EXPECT_EQ(BackendRequests(), 0u);
}

}  // namespace
}  // namespace Lumora::Testing
