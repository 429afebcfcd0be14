#pragma once

#include "Engine/Assets/PackageManifest.h"
#include "Engine/Net/CurlHttpClient.h"
#include "Engine/Net/FakeHttpClient.h"
#include "Engine/Net/IHttpClient.h"
#include "Server/LumoraServer.h"
#include "Server/Sms/ConsoleSmsSender.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/TempDir.h"
#include "Tests/Support/UiDriver.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace Lumora::Testing {

// The console sender, printing into memory so a test reads the code the way a developer reads the console.
class CapturedSms : public Server::ISmsSender {
public:
    bool Send(const std::string& phone, const std::string& code) override;
    // The code of the last line printed for `phone`; "" when none was.
    std::string LastCodeFor(const std::string& phone);
    int Lines();

private:
    std::mutex _mutex;
    std::ostringstream _out;
    Server::ConsoleSmsSender _console{_out};
};

// Passes every request on to the real client and keeps a copy (method, URL, headers, body) for the test.
class RecordingHttpClient : public Engine::IHttpClient {
public:
    explicit RecordingHttpClient(Engine::IHttpClient& inner) : _inner(inner) {}

    Engine::HttpRequestHandle Send(Engine::HttpRequest request, Engine::HttpCallback onDone) override;

    struct Sent {
        Engine::HttpMethod Method;
        std::string Url;
        std::string Body;
        std::vector<Engine::HttpHeader> Headers;
        std::string Header(const std::string& name) const;
    };
    const std::vector<Sent>& Requests() const { return _sent; }
    // Requests whose URL ends in `suffix` (e.g. "/app/send_code").
    std::vector<Sent> To(const std::string& suffix) const;

private:
    Engine::IHttpClient& _inner;
    std::vector<Sent> _sent;
};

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
inline const std::string Panel = Root + "/SetPassword";
inline const std::string PanelPhone = Panel + "/Body/InputFieldPhone";
inline const std::string PanelCode = Panel + "/Body/InputFieldCode";
inline const std::string PanelButCode = Panel + "/Body/ButCode";
inline const std::string PanelPassword = Panel + "/Body/InputFieldPassword";
inline const std::string PanelConfirm = Panel + "/Body/ButConfirm";
inline const std::string Reader = Root + "/AgreementPolicy";
inline const std::string ReaderText = Reader + "/Body/Scroll/ContentText";
inline const std::string LoginExpiredButton = "Shell/System/LoginExpired/Body/BtnConfirm";
}  // namespace LoginPaths

// The shell (its splash waited out) with the login screen registered; the HTTP client is the subclass's.
class LoginScreenTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the login screen directly (no package: its pictures fall back to plain colours).
    void OpenLogin();
    UiDriver& Ui() { return *_ui; }
    // The shell's toast bar text.
    std::string Toast() const;
    bool Shown(const std::string& path) const;
    // Taps the consent toggle on (the privacy box, when up, is accepted instead).
    void GiveConsent();
    // Types into a field after emptying it.
    void Enter(const std::string& path, const std::string& text);

    // False: no shell is built (a test that starts from the boot scene, which brings its own).
    bool _withShell = true;

private:
    std::unique_ptr<UiDriver> _ui;
};

// A backend and content server on a loopback port (SMS through CapturedSms, an account 13900001234 with the
// password "start123"), packages for the login and home scenes, and the real HTTP client behind a recorder.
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

    Server::LumoraServer& Backend() { return *_server; }
    RecordingHttpClient& Http() { return *_recorder; }
    CapturedSms& Sms() { return *_sms; }
    std::string AppUrl() const;

private:
    void Publish(const std::string& package, const std::string& scenePath);

    TempDir _content;
    TempDir _resources;
    TempDir _serverData;
    std::string _oldResources;
    Engine::PackageSigner::KeyPair _keys;
    std::shared_ptr<CapturedSms> _sms;
    std::unique_ptr<Server::LumoraServer> _server;
    std::unique_ptr<Engine::CurlHttpClient> _curl;
    std::unique_ptr<RecordingHttpClient> _recorder;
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
