#pragma once

#include "Engine/Net/FakeHttpClient.h"
#include "Tests/HotUpdate/Enlightenment/LoginRegister/SetPasswordPanelPaths.h"
#include "Tests/ServerSupport/LoopbackAppServers.h"
#include "Tests/ServerSupport/RecordingHttpClient.h"
#include "Tests/Support/SceneTest.h"
#include "Tests/Support/ShellProbe.h"
#include "Tests/Support/TempDir.h"

#include <memory>
#include <string>

namespace Lumora::Testing {

// Paths of the login screen's objects.
namespace LoginPaths {
inline const std::string Root = "LoginCanvas/LoginRegister";
inline const std::string Form = Root + "/Form";
inline const std::string Phone = Form + "/InputFieldPhone";
inline const std::string Code = Form + "/CodeRow/InputFieldCode";
inline const std::string ButCode = Form + "/CodeRow/ButCode";
inline const std::string Password = Form + "/PasswordRow/InputFieldPassword";
inline const std::string Eye = Password + "/ButEye";
inline const std::string TabCode = Form + "/TabCode";
inline const std::string TabPassword = Form + "/TabPassword";
inline const std::string ButLogin = Form + "/ButLogin";
inline const std::string Toggle = Form + "/Consent/TogglePolicy";
inline const std::string SetPasswordLink = Form + "/ButSetPassword";
inline const std::string ForgetLink = Form + "/ButForgetPassword";
inline const std::string PrivacyLink = Form + "/Consent/ButPrivacy";
inline const std::string AgreementLink = Form + "/Consent/ButAgreement";
inline const std::string PolicyPop = Root + "/PolicyPop";
inline const std::string Agree = PolicyPop + "/Body/ButAgree";
inline const std::string Refuse = PolicyPop + "/Body/ButRefuse";
inline const SetPasswordPanelPaths Panel{Root};
inline const std::string Reader = Root + "/AgreementPolicy";
inline const std::string ReaderText = Reader + "/Body/Scroll/ContentText";
inline const std::string LoginExpiredButton = "Shell/System/LoginExpired/Body/BtnConfirm";
}  // namespace LoginPaths

// The shell (its splash waited out) with the login screen registered; the HTTP client is the subclass's.
class LoginScreenTest : public SceneTest {
protected:
    LoginScreenTest();

    void SetUp() override;

    // Builds the login screen directly (no package: its pictures fall back to plain colours).
    void OpenLogin();
    std::string Toast() const { return ShellProbe::Toast(); }
    bool Shown(const std::string& path) const { return UiDriver::Shown(path); }
    // Taps the consent toggle on (the privacy box, when up, is accepted instead).
    void GiveConsent();
    void Enter(const std::string& path, const std::string& text) { ASSERT_TRUE(Ui().Enter(path, text)) << path; }

    // False: no shell is built (a test that starts from the boot scene, which brings its own).
    bool _withShell = true;
};

// A backend and content server on a loopback port (an account 13900001234 with the password "start123"),
// packages for the login and home scenes, and the real HTTP client behind a recorder.
class LoginServerTest : public LoginScreenTest {
protected:
    static inline const std::string kPasswordPhone = "13900001234";
    static inline const std::string kPassword = "start123";

    void SetUp() override;
    void TearDown() override;

    bool WaitForScene(const std::string& scene);
    // The code the console printed for `phone`, once it has and the app has its reply (the code button counts
    // down and the wait spinner is gone).
    std::string WaitForCode(const std::string& phone);
    // Until no backend request keeps the wait spinner up.
    bool WaitForReplies();

    Server::LumoraServer& Backend() { return _servers->Server(); }
    RecordingHttpClient& Http() { return _servers->Recorder(); }
    CapturedSms& Sms() { return _servers->Sms(); }
    std::string AppUrl() const;

private:
    TempDir _resources;
    std::string _oldResources;
    std::unique_ptr<LoopbackAppServers> _servers;
};

// Scripted replies instead of a server, for the backend's error codes.
class LoginFakeTest : public LoginScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Engine::FakeHttpClient& Fake() { return *_fake; }
    // The full URL of a backend path ("/send_code").
    static std::string App(const std::string& path);

private:
    std::unique_ptr<Engine::FakeHttpClient> _fake;
};

}  // namespace Lumora::Testing
