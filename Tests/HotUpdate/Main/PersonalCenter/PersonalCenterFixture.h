#pragma once

#include "Engine/Assets/PackageManifest.h"
#include "Engine/Net/CurlHttpClient.h"
#include "Engine/Net/FakeHttpClient.h"
#include "Engine/Net/IHttpClient.h"
#include "HotUpdate/Main/PersonalCenter/PersonalCenterView.h"
#include "Server/LumoraServer.h"
#include "Server/Sms/ISmsSender.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/TempDir.h"
#include "Tests/Support/UiDriver.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Lumora::Testing {

// Object paths of the personal centre.
namespace PersonalPaths {
inline const std::string Root = "PersonalCanvas/PersonalCenter";
inline const std::string BackHome = Root + "/TopBar/ButBackHome";
inline const std::string HeadImage = Root + "/Profile/HeadImage";
inline const std::string NameText = Root + "/Profile/NameText";
inline const std::string ChangeHeadButton = Root + "/Profile/ButChangeHead";
inline const std::string ChangePassword = Root + "/Menu/ButChangePassword";
inline const std::string ReportButton = Root + "/Menu/ButReport";
inline const std::string Teacher = Root + "/Menu/ButTouchTeacher";
inline const std::string CheckUpdates = Root + "/Menu/ButCheckUpdates";
inline const std::string CancelButton = Root + "/Menu/ButCancelAccount";
inline const std::string QuitButton = Root + "/ButQuitLogin";
inline const std::string Version = Root + "/VersionText";

inline const std::string ChangeHead = Root + "/ChangeHead";
inline std::string HeadChoice(int index) {
    return ChangeHead + "/Body/HeadGroup/" + std::to_string(index);
}
inline const std::string ChangeName = ChangeHead + "/Body/ChangeNameText";
inline const std::string RandomName = ChangeHead + "/Body/ButRandomNickName";
inline const std::string Save = ChangeHead + "/Body/ButSave";
inline const std::string ChangeHeadClose = ChangeHead + "/Body/ButClose";

inline const std::string Report = Root + "/Report";
inline const std::string ReportField = Report + "/InputFieldCommend";
inline const std::string ReportSubmit = Report + "/Body/ButSubmit";

inline const std::string Cancel = Root + "/CancelAccount";
inline const std::string CancelToggle = Cancel + "/Body/Consent/ToggleCancelAccount";
inline const std::string CancelNotice = Cancel + "/Body/Consent/ButNotice";
inline const std::string CancelConfirm = Cancel + "/Body/ButConfirm";

inline const std::string Quit = Root + "/QuitLogin";
inline const std::string QuitConfirm = Quit + "/Body/ButConfirm";

inline const std::string Panel = Root + "/SetPassword";
inline const std::string PanelPhone = Panel + "/Body/InputFieldPhone";
inline const std::string PanelCode = Panel + "/Body/InputFieldCode";
inline const std::string PanelButCode = Panel + "/Body/ButCode";
inline const std::string PanelPassword = Panel + "/Body/InputFieldPassword";
inline const std::string PanelConfirm = Panel + "/Body/ButConfirm";

inline const std::string Reader = Root + "/AgreementPolicy";
inline const std::string LoginExpired = "Shell/System/LoginExpired";
}  // namespace PersonalPaths

// The personal centre built by its real builder (no package: pictures fall back to plain colours) under the shell,
// the splash taken away so taps reach the screen. Built-in resources come from a folder of the test's own: a scene
// table and, when a test writes one, the nickname list.
class PersonalCenterTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the personal centre and runs its start frame.
    void Open();
    // The built-in nickname list the screen reads.
    void WriteNicknames(const std::string& text);
    // The list that ships with the app.
    void UseShippedNicknames();

    UiDriver& Ui() { return *_ui; }
    PersonalCenterView& View();
    // The shell's toast bar text.
    std::string Toast() const;
    bool Shown(const std::string& path) const;
    // Types into a field after emptying it.
    void Enter(const std::string& path, const std::string& text);
    size_t PanelsOnStack() const;
    // The saved login as protected storage holds it, read with the same key file.
    std::optional<std::string> SavedEntry();

    // Scene rows written into the test's scene table (a row needs its package only when a test enters it).
    std::string _sceneRows;

private:
    TempDir _resources;
    std::string _shippedRoot;
    std::unique_ptr<UiDriver> _ui;
};

// With a scripted HTTP client: replies (and failures) chosen by the test, requests readable.
class PersonalCenterFakeTest : public PersonalCenterTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::string Url(const std::string& path);
    // Logged in as far as the app can tell: a token in GameStatic and a saved login.
    void FakeLogin();
    // The requests sent to a backend path ("/user_write_off").
    size_t Sent(const std::string& path) const;

    std::unique_ptr<Engine::FakeHttpClient> Http;
};

// Keeps the last code sent to each phone.
class CapturingSms : public Server::ISmsSender {
public:
    bool Send(const std::string& phone, const std::string& code) override;
    std::string CodeFor(const std::string& phone);

private:
    std::mutex _mutex;
    std::unordered_map<std::string, std::string> _codes;
};

// Passes every request on to the real client and keeps its URL.
class RecordingClient : public Engine::IHttpClient {
public:
    explicit RecordingClient(Engine::IHttpClient& inner) : _inner(inner) {}
    Engine::HttpRequestHandle Send(Engine::HttpRequest request, Engine::HttpCallback onDone) override;
    const std::vector<std::string>& Urls() const { return _urls; }

private:
    Engine::IHttpClient& _inner;
    std::vector<std::string> _urls;
};

// The real backend and content server on a loopback port with packages for the login screen, the home page and
// the personal centre, the real HTTP client, and a test user (kPhone, kPassword) logged in the way the login
// screen does it.
class PersonalCenterBackendTest : public PersonalCenterTest {
protected:
    static inline const std::string kPhone = "13900005678";
    static inline const std::string kPassword = "start123";

    void SetUp() override;
    void TearDown() override;

    // Logs the test user in (the login is stored and the home page entered), then enters the personal centre
    // through the scene switcher, as the home page's button does.
    void LoginAndOpen();
    bool WaitForScene(const std::string& scene);
    // Until no backend request keeps the wait spinner up.
    bool WaitForReplies();
    // The backend's reply code to a password login (200 when it is taken).
    int PasswordLoginCode(const std::string& password);

    Server::LumoraServer& Backend() { return *_server; }
    CapturingSms& Sms() { return *_sms; }
    // Backend paths asked for, in order ("/app/user_write_off").
    std::vector<std::string> Asked() const;

private:
    void Publish(const std::string& package, const std::string& scenePath);

    TempDir _content;
    TempDir _serverData;
    Engine::PackageSigner::KeyPair _keys;
    std::shared_ptr<CapturingSms> _sms;
    std::unique_ptr<Server::LumoraServer> _server;
    std::unique_ptr<Engine::CurlHttpClient> _curl;
    std::unique_ptr<RecordingClient> _recorder;
};

}  // namespace Lumora::Testing
