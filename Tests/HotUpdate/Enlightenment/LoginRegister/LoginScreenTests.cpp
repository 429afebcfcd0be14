// The login screen against scripted backend replies: the order of its checks, the privacy box, masked password
// fields, the code button while its request or countdown runs, replies that carry no login, the request bodies,
// the set-password panel's one sender and the agreement reader.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Enlightenment/LoginRegister/LoginRegistCtr.h"
#include "HotUpdate/Enlightenment/LoginRegister/LoginRegistView.h"
#include "HotUpdate/Enlightenment/ScreenCommon/AgreementPolicy.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ISetPasswordRequests.h"
#include "HotUpdate/Enlightenment/ScreenCommon/LoginSetPassword.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/Control/SetActiveRequest.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"
#include "Scripts/View/Shell/HotUpdatePackage.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Scripts/View/Shell/HotUpdateWarmTip.h"
#include "Scripts/View/UiKit.h"
#include "Tests/HotUpdate/Enlightenment/LoginRegister/LoginTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

namespace P = LoginPaths;

using Engine::FakeHttpClient;

// These three are compared with the log, where the screen's toasts can be read back.
const char* const kPhoneEmpty = "检测手机号为空！";
const char* const kCodeEmpty = "检测验证码为空！";
const char* const kPasswordEmpty = "检测密码为空！";

// Gives null for a missing object, so that a test can assert on it instead of crashing on the
// component lookup.
Engine::InputField* FieldAt(const std::string& path) {
    Engine::GameObject* go = UiDriver::Find(path);
    return go ? go->GetComponent<Engine::InputField>() : nullptr;
}

Engine::Button* ButtonAt(const std::string& path) {
    Engine::GameObject* go = UiDriver::Find(path);
    return go ? go->GetComponent<Engine::Button>() : nullptr;
}

class LoginScreen : public LoginFakeTest {
protected:
    // The statement accepted on an earlier visit: no privacy box, the toggle starts off.
    void OpenAccepted() {
        // Stored before the screen opens, because the screen decides at its start whether to show
        // the privacy box.
        Engine::Prefs::SetInt("MyUserStatement", 1);
        OpenLogin();
        // A fatal failure here leaves only this helper; the calling test goes on, so a failure
        // reported here explains those that follow it.
        ASSERT_FALSE(Shown(P::PolicyPop));
    }
    // The controller lives only as long as the login scene, so the view is fetched anew on each
    // call and must not be kept across a scene load.
    LoginRegistView& View() { return *LoginRegistCtr::Instance->View(); }
    // The result follows the fixed order phone, code, password, not the order of logging. It
    // covers the whole log, so callers clear that before the tap they want to judge.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const char* t : {kPhoneEmpty, kCodeEmpty, kPasswordEmpty}) {
            if (LogContains(t)) out.push_back(t);
        }
        return out;
    }
    std::string CodeLabel() { return Ui().TextOf(P::ButCode); }
};

TEST_F(LoginScreen, ChecksRunInTheirOrderAndSendNothing) {
    struct Case {
        const char* name;
        bool consent;
        bool passwordMode;
        std::string phone;
        std::string target;  // the button tapped
        std::vector<std::string> toasts;
        bool policyPop;
        bool panel;
    };
    // Each row expects a single outcome, a toast, the privacy box or the panel, which shows that
    // the first failed check ends the handler. With consent and a phone, the same login button
    // complains about the code in code mode and about the password in password mode.
    const std::vector<Case> cases = {
        // The code button tests the phone first, the login button the consent first.
        {"code: no phone, no consent", false, false, "", P::ButCode, {kPhoneEmpty}, false, false},
        {"code: phone, no consent", false, false, "13900000001", P::ButCode, {}, true, false},
        {"login: no phone, no consent", false, false, "", P::ButLogin, {}, true, false},
        {"login: no phone", true, false, "", P::ButLogin, {kPhoneEmpty}, false, false},
        {"login: no code", true, false, "13900000001", P::ButLogin, {kCodeEmpty}, false, false},
        {"login: no password", true, true, "13900000001", P::ButLogin, {kPasswordEmpty}, false, false},
        {"set password: no consent", false, false, "", P::SetPasswordLink, {}, true, false},
        {"forgotten password: no consent", false, true, "", P::ForgetLink, {}, true, false},
        {"set password", true, false, "", P::SetPasswordLink, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen is opened afresh for each row, so the toggle is off again and neither the tab
        // nor the typed phone carries over.
        OpenAccepted();
        if (c.consent) GiveConsent();
        if (c.passwordMode) {
            ASSERT_TRUE(Ui().Click(P::TabPassword));
        }
        if (!c.phone.empty()) Enter(P::Phone, c.phone);
        // Toasts() searches the whole log, so a toast from the row before would otherwise be
        // counted again.
        ClearLogs();
        ASSERT_TRUE(Ui().Click(c.target));
        EXPECT_EQ(Toasts(), c.toasts);
        EXPECT_EQ(Shown(P::PolicyPop), c.policyPop);
        EXPECT_EQ(Shown(P::Panel.Root), c.panel);
        // Boxes opened here are on the back-key stack.
        EXPECT_EQ(SetActiveRequest::Instance->Count(), (c.policyPop || c.panel) ? 1u : 0u);
        // The requests are not cleared between rows, so this holds for the rows already run as
        // well as for this one.
        EXPECT_TRUE(Fake().Requests().empty());
    }
}

TEST_F(LoginScreen, ThePrivacyBoxShowsUntilTheStatementIsAcceptedOnce) {
    OpenLogin();
    ASSERT_TRUE(Shown(P::PolicyPop));
    // Valid only until the scene is loaded again, so it is not used after the second OpenLogin
    // below.
    auto* toggle = UiDriver::Find(P::Toggle)->GetComponent<Engine::Toggle>();
    EXPECT_FALSE(toggle->IsOn());

    // Declining closes the box and gives no consent.
    ASSERT_TRUE(Ui().Click(P::Refuse));
    EXPECT_FALSE(Shown(P::PolicyPop));
    EXPECT_FALSE(toggle->IsOn());
    // Asks for the key rather than its value: declining must store nothing, not even a 0.
    EXPECT_FALSE(Engine::Prefs::HasKey("MyUserStatement"));
    EXPECT_FALSE(GameStatic::IsMyUserStatement);

    ASSERT_TRUE(Ui().Click(P::ButLogin));  // no consent: the box again, now through the stack
    ASSERT_TRUE(Shown(P::PolicyPop));
    ASSERT_TRUE(Ui().Click(P::Agree));
    // Agreeing has several effects that must stay together: the stored 1 for later visits, the
    // static flag for this run, the toggle on the form, and the box taken off the stack.
    EXPECT_EQ(Engine::Prefs::GetInt("MyUserStatement"), 1);
    EXPECT_TRUE(GameStatic::IsMyUserStatement);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(Shown(P::PolicyPop));
    EXPECT_EQ(SetActiveRequest::Instance->Count(), 0u);

    // A fresh visit now finds the stored 1 and skips the box.
    OpenLogin();
    EXPECT_FALSE(Shown(P::PolicyPop));
}

TEST_F(LoginScreen, PasswordFieldsStartMaskedAndTheEyeSwapsTheDisplay) {
    OpenAccepted();
    GiveConsent();
    ASSERT_TRUE(Ui().Click(P::TabPassword));
    // The form's field is tried first. The panel's field can be used only once the panel is open,
    // so the second turn opens it.
    for (const std::string& path : {P::Password, P::Panel.Password}) {
        SCOPED_TRACE(path);
        if (path == P::Panel.Password) {
            ASSERT_TRUE(Ui().Click(P::SetPasswordLink));
        }
        Engine::InputField* field = FieldAt(path);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetContentType(), Engine::InputField::ContentType::Password);
        Enter(path, "abc123");
        // The mask has one star per character, six for "abc123".
        EXPECT_EQ(Ui().TextOf(path + "/Text"), "******");
        ASSERT_TRUE(Ui().Click(path + "/ButEye"));
        EXPECT_EQ(Ui().TextOf(path + "/Text"), "abc123");
        // The eye's caption names what the next tap does, so it offers to hide while the text is
        // readable.
        EXPECT_EQ(Ui().TextOf(path + "/ButEye"), "隐藏");
        ASSERT_TRUE(Ui().Click(path + "/ButEye"));
        EXPECT_EQ(Ui().TextOf(path + "/Text"), "******");
        // Only the display changes. The field itself holds the real text even while masked, and
        // that is what a login sends.
        EXPECT_EQ(field->Text(), "abc123");
    }
}

TEST_F(LoginScreen, TheCodeButtonSendsOnceWhileItsRequestOrCountdownRuns) {
    OpenAccepted();
    GiveConsent();
    Enter(P::Phone, "13900000001");
    // Holding the replies keeps the first request under way, which is the state the repeated taps
    // must meet. It has to be set before the tap.
    Fake().SetHold(true);
    Fake().Reply(App("/send_code"), 200, R"({"code":200,"msg":"ok","data":{}})");
    ASSERT_TRUE(Ui().Click(P::ButCode));
    // Past the spinner, straight at the handler, as a second tap would be.
    View().ButSendCode();
    View().ButSendCode();
    // One tap and two direct calls, yet one request: the guard is in the handler too and does not
    // rest on the button being disabled.
    EXPECT_EQ(Fake().CountFor(App("/send_code")), 1u);
    EXPECT_FALSE(ButtonAt(P::ButCode)->Interactable());

    // Letting the reply through ends the request and starts the countdown, so from here on it is
    // the countdown that blocks the button.
    Fake().ReleaseHeld();
    Fake().SetHold(false);
    RunFrames(2);
    EXPECT_EQ(CodeLabel(), "60");
    RunFor(30.0);
    EXPECT_EQ(CodeLabel(), "30");
    // The result of the tap is left untested because the button may refuse it. The direct call
    // below then tries the handler itself.
    Ui().Click(P::ButCode);
    View().ButSendCode();
    EXPECT_EQ(Fake().CountFor(App("/send_code")), 1u);

    // Together with the 30 seconds above this makes 61, just past the end of the 60-second
    // countdown.
    RunFor(31.0);
    EXPECT_EQ(CodeLabel(), "获取验证码");
    EXPECT_TRUE(ButtonAt(P::ButCode)->Interactable());
    ASSERT_TRUE(Ui().Click(P::ButCode));
    // The count runs over the whole test: the first request plus this one.
    EXPECT_EQ(Fake().CountFor(App("/send_code")), 2u);
}

TEST_F(LoginScreen, TheCodeButtonIsUsableAgainWhenItsRequestFails) {
    // An empty toast or box means that the row does not look for one; it does not claim that none
    // appeared.
    struct Case {
        const char* name;
        std::function<void(FakeHttpClient&)> script;
        bool offline;
        std::string toast;
        std::string box;  // the shell box that opened
    };
    // The rows fail at different levels: a refusal code inside a 200 reply, the code -1 that opens
    // the login-expired box, an HTTP 500 with a body that is not JSON, and no network, where no
    // request may go out.
    const std::vector<Case> cases = {
        {"backend refuses",
         [](FakeHttpClient& f) {
             f.Reply(App("/send_code"), 200, R"({"code":429,"msg":"验证码发送过于频繁，请58秒后再试"})");
         },
         false, "验证码发送过于频繁，请58秒后再试", ""},
        {"login no longer accepted",
         [](FakeHttpClient& f) { f.Reply(App("/send_code"), 200, R"({"code":-1,"msg":""})"); }, false, "",
         "Shell/System/LoginExpired"},
        {"server error", [](FakeHttpClient& f) { f.Reply(App("/send_code"), 500, "oops"); }, false,
         "Info:获取验证码\nMeg:请求执行过程中出现意外错误", ""},
        {"no network", [](FakeHttpClient&) {}, true, "", "Shell/WarmTip/NotReachable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake().Clear();
        c.script(Fake());
        // Set in both directions on each turn, so that a row never inherits the state of the one
        // before.
        Device().SetReachability(c.offline ? Engine::NetworkReachability::NotReachable
                                           : Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        OpenAccepted();
        GiveConsent();
        Enter(P::Phone, "13900000001");
        // Counted after the screen is open and filled in, so that the handler alone accounts for
        // the difference: one request when online, none when offline.
        const size_t before = Fake().Requests().size();
        ClearLogs();
        View().ButSendCode();
        RunFrames(3);
        EXPECT_EQ(Fake().Requests().size(), before + (c.offline ? 0u : 1u));
        if (!c.toast.empty()) {
            EXPECT_TRUE(LogContains(c.toast));
        }
        if (!c.box.empty()) {
            EXPECT_TRUE(Shown(c.box));
            // The box belongs to the shell and not to the login scene, so it is hidden by hand
            // before the next row opens the screen again.
            UiDriver::Find(c.box)->SetActive(false);
        }
        // A failed request must start no countdown: the button works at once and still has its
        // first caption, not a number.
        EXPECT_TRUE(ButtonAt(P::ButCode)->Interactable());
        EXPECT_EQ(CodeLabel(), "获取验证码");
        // Drops whatever the row left on the back-key stack, since the next row uses the same one.
        SetActiveRequest::Instance->ClearObject();
    }
}

TEST_F(LoginScreen, ALoginReplyWithoutATokenLogsNobodyIn) {
    struct Case {
        const char* reply;
        std::string toast;
    };
    // The backend's message is shown if it has one, otherwise the general tip. The last three rows
    // have a missing message, an empty one with an empty token, and data that is a string instead
    // of an object.
    const std::vector<Case> cases = {
        {R"({"code":200,"msg":"账号异常，请联系客服","data":{}})", "账号异常，请联系客服"},
        {R"({"code":0})", LoginRegistMgr::LoginFailedTip},
        {R"({"code":200,"msg":"","data":{"token":"","phone":"13900000001"}})", LoginRegistMgr::LoginFailedTip},
        {R"({"code":200,"data":"13900000001"})", LoginRegistMgr::LoginFailedTip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        Fake().Clear();
        Fake().Reply(App("/code_register_login"), 200, c.reply);
        OpenAccepted();
        GiveConsent();
        Enter(P::Phone, "13900000001");
        Enter(P::Code, "123456");
        ClearLogs();
        ASSERT_TRUE(Ui().Click(P::ButLogin));
        RunFrames(3);
        EXPECT_EQ(Toast(), c.toast);
        // A login would leave traces in several places: the flag, the token, the scene change with
        // its loading display, and the saved login. Code 200 or 0 alone must cause none of them.
        EXPECT_FALSE(GameStatic::IsLogin);
        EXPECT_TRUE(GameStatic::User_token.empty());
        EXPECT_EQ(Rt().ActiveSceneName(), "LoginRegister");
        EXPECT_FALSE(HotUpdateCtr::Instance->Package->LoadSceneAsync->ActiveSelf());
        EXPECT_FALSE(Engine::Prefs::HasKey(LoginRegistMgr::SavedLoginKey));
    }
}

TEST_F(LoginScreen, CodeLoginSendsTheDeviceRecordAndPasswordLoginDoesNot) {
    // Both replies are refusals, so the screen stays open and the second login can be tried on the
    // same form.
    Fake().Reply(App("/code_register_login"), 200, R"({"code":1001,"msg":"验证码错误"})");
    Fake().Reply(App("/login"), 200, R"({"code":1002,"msg":"手机号或密码错误"})");
    OpenAccepted();
    GiveConsent();
    Enter(P::Phone, "13900000001");
    Enter(P::Code, "654321");
    ASSERT_TRUE(Ui().Click(P::ButLogin));
    RunFrames(3);
    EXPECT_EQ(Toast(), "验证码错误");

    ASSERT_TRUE(Ui().Click(P::TabPassword));
    EXPECT_FALSE(Shown(P::Code));
    // The phone is not typed again. It stays in its field when the tab changes, as the password
    // body below shows.
    Enter(P::Password, "secret12");
    ASSERT_TRUE(Ui().Click(P::ButLogin));
    RunFrames(3);
    EXPECT_EQ(Toast(), "手机号或密码错误");

    // Fatal, because both entries are indexed next. They stand in the order of sending, the code
    // login first.
    ASSERT_EQ(Fake().Requests().size(), 2u);
    const auto& code = Fake().Requests()[0];
    const auto& password = Fake().Requests()[1];
    EXPECT_EQ(code.Url, App("/code_register_login"));
    EXPECT_EQ(password.Url, App("/login"));
    // ordered_json keeps the keys as they stand in the text. Plain nlohmann::json would sort them
    // into code, deviceType, phone, userType, and the order of the body could not be checked.
    const auto codeBody = nlohmann::ordered_json::parse(std::string(code.Body.begin(), code.Body.end()));
    const auto passwordBody = nlohmann::ordered_json::parse(std::string(password.Body.begin(), password.Body.end()));
    std::vector<std::string> codeKeys;
    for (auto it = codeBody.begin(); it != codeBody.end(); ++it) codeKeys.push_back(it.key());
    EXPECT_EQ(codeKeys, (std::vector<std::string>{"phone", "code", "userType", "deviceType"}));
    EXPECT_EQ(codeBody["code"], "654321");
    EXPECT_EQ(codeBody["userType"], "5");
    ASSERT_TRUE(codeBody["deviceType"].is_string());
    // The device record is JSON text inside a JSON string, so it has to be parsed a second time to
    // show that it is an object.
    EXPECT_TRUE(nlohmann::json::parse(codeBody["deviceType"].get<std::string>()).is_object());
    // Comparing the whole object also proves that nothing extra is sent, above all no deviceType.
    EXPECT_EQ(passwordBody,
              (nlohmann::ordered_json{{"phone", "13900000001"}, {"password", "secret12"}, {"userType", "5"}}));
    // Nobody is logged in, so no token header; and no password or code reaches the log.
    for (const auto& r : Fake().Requests()) {
        for (const auto& h : r.Headers) EXPECT_NE(h.Name, "X-Authorization-With");
    }
    EXPECT_FALSE(LogContains("secret12"));
    EXPECT_FALSE(LogContains("654321"));
}

// Stands in for the personal centre: its own controller for the panel's two requests.
class ProbeCentreCtr : public Engine::Component, public ISetPasswordRequests {
public:
    // Keeps phone and type as "phone/type". The button is ignored, so no countdown runs in this
    // scene.
    void PostSendCode(const LoginRegistConfig::GetCodePlugin& plugin, Engine::Button*) override {
        Codes.push_back(plugin.phone + "/" + plugin.type);
    }
    void PostModifyPassword(const LoginRegistConfig::ModifyPasswordPlugin& plugin,
                            std::function<void()> action) override {
        // Leaves the password out of the record and keeps phone, code and user type, for example
        // "13900000002/111222/5".
        Changes.push_back(plugin.phone + "/" + plugin.code + "/" + plugin.userType);
        // Reports success at once, without a network. This callback is what lets the panel show
        // its tip and close.
        if (action) action();
    }
    // Static, so the test can read the records without finding the component. They outlive the
    // scene and the test, hence the clearing at the start of the test.
    static inline std::vector<std::string> Codes;
    static inline std::vector<std::string> Changes;
};

TEST_F(LoginScreen, TheSetPasswordPanelSendsThroughTheScreenItSitsOnOnly) {
    ProbeCentreCtr::Codes.clear();
    ProbeCentreCtr::Changes.clear();
    // Registers a small scene with a canvas, the probe controller and the panel. The panel gets
    // its controller as an argument here, and that link decides where its requests go.
    Engine::SceneRegistry::Register("ProbeCentre", "Probe/ProbeCentre.scene", [](Engine::Scene& scene) {
        Engine::Canvas* canvas = UiKit::ScreenCanvas("ProbeCanvas");
        auto* ctr = canvas->GetGameObject()->AddComponent<ProbeCentreCtr>();
        ScreenLayout::BuildSetPasswordPanel("SetPassword", canvas->GetTransform(), scene, ctr);
    });
    Fake().Reply(App("/send_code"), 200, R"({"code":200,"data":{}})");
    const std::string panel = "ProbeCanvas/SetPassword";

    // The login screen first, then the other screen: its panel goes to its own controller, nothing to the network.
    OpenAccepted();
    ASSERT_TRUE(Rt().LoadSceneNow("ProbeCentre"));
    Step();
    // With the login controller gone, a panel that still sent through it could not pass unnoticed
    // below.
    ASSERT_FALSE(LoginRegistCtr::Instance.Alive());
    GameStatic::User_phone = "13900000002";  // logged in there: the panel fills the phone in
    // True opens the panel under the set-password title; the login form's forgotten-password link
    // further down shows the other title.
    UiDriver::Find(panel)->GetComponent<LoginSetPassword>()->OpenPanel(true);
    EXPECT_EQ(Ui().TextOf(panel + "/Body/InputFieldPhone"), "13900000002");
    EXPECT_TRUE(Shown(panel + "/Body/SetPasswordTitle"));
    EXPECT_FALSE(Shown(panel + "/Body/ForgetPasswordTitle"));
    ASSERT_TRUE(Ui().Click(panel + "/Body/ButCode"));
    Enter(panel + "/Body/InputFieldCode", "111222");
    Enter(panel + "/Body/InputFieldPassword", "fresh456");
    ASSERT_TRUE(Ui().Click(panel + "/Body/ButConfirm"));
    EXPECT_EQ(ProbeCentreCtr::Codes, std::vector<std::string>{"13900000002/2"});
    EXPECT_EQ(ProbeCentreCtr::Changes, std::vector<std::string>{"13900000002/111222/5"});
    EXPECT_EQ(Toast(), LoginSetPassword::ChangedTip);
    EXPECT_FALSE(Shown(panel));
    // The probe received both calls, so a request recorded here would mean that the panel had also
    // sent through another way.
    EXPECT_TRUE(Fake().Requests().empty());

    // Back on the login screen: one request, through the login screen's controller only.
    GameStatic::User_phone.clear();
    // The phone was cleared just before, or the panel would again start with 13900000002 filled
    // in.
    OpenAccepted();
    GiveConsent();
    ASSERT_TRUE(Ui().Click(P::ForgetLink));
    EXPECT_TRUE(Shown(P::Panel.Root + "/Body/ForgetPasswordTitle"));
    EXPECT_FALSE(Shown(P::Panel.Root + "/Body/SetPasswordTitle"));
    Enter(P::Panel.Phone, "13900000003");
    ASSERT_TRUE(Ui().Click(P::Panel.ButCode));
    RunFrames(3);
    ASSERT_EQ(Fake().Requests().size(), 1u);
    const auto& sent = Fake().Requests()[0];
    // Compared as text, so key order and spacing count too. The phone is the one typed in the
    // panel, since the form's own field was left empty.
    EXPECT_EQ(std::string(sent.Body.begin(), sent.Body.end()), R"({"phone":"13900000003","type":"2"})");
    // Still the one entry from the probe scene: the login screen's panel did not reach the other
    // controller.
    EXPECT_EQ(ProbeCentreCtr::Codes.size(), 1u);
    // The countdown runs on the panel's own button, not the form's.
    EXPECT_EQ(Ui().TextOf(P::Panel.ButCode), "60");
    EXPECT_EQ(Ui().TextOf(P::ButCode), "获取验证码");
}

TEST_F(LoginScreen, SetPasswordChecksPhonePasswordThenCode) {
    struct Case {
        std::string phone, password, code, toast;
    };
    // The third row lacks both password and code and expects only the password toast, which fixes
    // their order. The second shows that a missing phone stops the check even when the rest is
    // filled in.
    const std::vector<Case> cases = {
        {"", "", "", kPhoneEmpty},
        {"", "abc123", "123456", kPhoneEmpty},
        {"13900000001", "", "", kPasswordEmpty},
        {"13900000001", "abc123", "", kCodeEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone + "|" + c.password + "|" + c.code);
        OpenAccepted();
        GiveConsent();
        ASSERT_TRUE(Ui().Click(P::SetPasswordLink));
        if (!c.phone.empty()) Enter(P::Panel.Phone, c.phone);
        if (!c.password.empty()) Enter(P::Panel.Password, c.password);
        if (!c.code.empty()) Enter(P::Panel.Code, c.code);
        ClearLogs();
        ASSERT_TRUE(Ui().Click(P::Panel.Confirm));
        EXPECT_EQ(Toasts(), std::vector<std::string>{c.toast});
        EXPECT_TRUE(Shown(P::Panel.Root));
    }
    // Continues on the panel left open by the last row, whose phone is filled in and so must be
    // emptied first.
    FieldAt(P::Panel.Phone)->SetText("");
    ClearLogs();
    ASSERT_TRUE(Ui().Click(P::Panel.ButCode));  // the panel's code button also wants a phone first
    EXPECT_TRUE(LogContains(kPhoneEmpty));
    EXPECT_TRUE(Fake().Requests().empty());
}

TEST_F(LoginScreen, TheAgreementReaderLoadsTheTextOfItsIndexOnceAndStartsAtTheTop) {
    const std::string texts[] = {"agreement", "privacy", "logout"};
    for (const std::string& name : texts) {
        // Scripts one reply for each text, at index 0 for the agreement, 1 for the privacy policy
        // and 3 for the logout text. The 4000 extra characters make the text long enough to
        // scroll.
        Fake().Reply(AgreementPolicy::TextUrl(name == "privacy"  ? 1
                                              : name == "logout" ? 3
                                                                 : 0),
                     200, name + " text\n" + std::string(4000, 'x'));
    }
    OpenAccepted();
    auto* reader = UiDriver::Find(P::Reader)->GetComponent<AgreementPolicy>();
    auto* content = static_cast<Engine::RectTransform*>(UiDriver::Find(P::ReaderText)->GetTransform());
    // Index 2 has a title of its own but shows the agreement's text. The second visit to index 1
    // must be served without a new request.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "agreement"}, {1, "privacy"}, {2, "agreement"}, {3, "logout"}, {1, "privacy"}};
    for (const auto& [index, name] : cases) {
        SCOPED_TRACE(index);
        content->SetAnchoredPosition({0.0f, 900.0f});  // scrolled down in the text shown before
        reader->OpenPanel(index);
        RunFrames(5);
        EXPECT_TRUE(Shown(P::Reader));
        // The 5 is the length of " text": for "privacy" the first 12 characters are compared and
        // the long filler is left out.
        EXPECT_EQ(Ui().TextOf(P::ReaderText).substr(0, name.size() + 5), name + " text");
        EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
        Engine::Transform* titles = UiDriver::Find(P::Reader + "/Body/Panel")->GetTransform();
        // The titles are children in index order, so exactly the child whose position equals the
        // index may be active.
        for (int i = 0; i < titles->ChildCount(); ++i) {
            EXPECT_EQ(titles->GetChild(i)->GetGameObject()->ActiveSelf(), i == index) << i;
        }
        EXPECT_EQ(Fake().CountFor(AgreementPolicy::TextUrl(index)), 1u);  // later openings read the cached file
    }
    EXPECT_EQ(AgreementPolicy::TextUrl(1), HttpsConfig::ResourceUrl + "/TextData/AgreementPolicy/privacy.txt");

    // The links of the form open the reader at the agreement and the privacy policy.
    reader->ClosePanel();
    // The reader was closed first, so that the checks below see it opened by the link and not left
    // over from the loop.
    ASSERT_TRUE(Ui().Click(P::PrivacyLink));
    RunFrames(3);
    EXPECT_TRUE(Shown(P::Reader + "/Body/Panel/隐私政策"));
    ASSERT_TRUE(Ui().Click(P::Reader + "/Body/ButClose"));
    EXPECT_FALSE(Shown(P::Reader));
    // Closing by the button must also take the reader off the back-key stack.
    EXPECT_EQ(SetActiveRequest::Instance->Count(), 0u);
}

TEST_F(LoginScreen, AnAgreementThatCannotBeFetchedLeavesTheReaderEmpty) {
    // One document loads and the other answers 404, so the reader goes from a shown text to a
    // failed one.
    Fake().Reply(AgreementPolicy::TextUrl(1), 200, "隐私政策正文");
    Fake().Reply(AgreementPolicy::TextUrl(0), 404, "missing");
    OpenAccepted();
    auto* reader = UiDriver::Find(P::Reader)->GetComponent<AgreementPolicy>();
    reader->OpenPanel(1);
    RunFrames(3);
    // Fatal, because the test needs a text on display first: an empty reader at the end would
    // prove nothing if it had been empty all along.
    ASSERT_EQ(Ui().TextOf(P::ReaderText), "隐私政策正文");
    // The failed document shows nothing rather than the privacy text under the agreement's title.
    reader->OpenPanel(0);
    RunFrames(3);
    // The title still changes to the document that was asked for, although its text could not be
    // fetched.
    EXPECT_TRUE(Shown(P::Reader + "/Body/Panel/用户协议"));
    EXPECT_EQ(Ui().TextOf(P::ReaderText), "");
}

}  // namespace
}  // namespace Lumora::Testing
