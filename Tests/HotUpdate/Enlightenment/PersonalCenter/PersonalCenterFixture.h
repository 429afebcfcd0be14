#pragma once

#include "Engine/Net/FakeHttpClient.h"
#include "HotUpdate/Enlightenment/PersonalCenter/PersonalCenterView.h"
#include "Tests/HotUpdate/Enlightenment/LoginRegister/SetPasswordPanelPaths.h"
#include "Tests/ServerSupport/LoopbackAppServers.h"
#include "Tests/Support/SceneTest.h"
#include "Tests/Support/ShellProbe.h"
#include "Tests/Support/TempDir.h"

#include <memory>
#include <optional>
#include <string>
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

inline const SetPasswordPanelPaths Panel{Root};

inline const std::string Reader = Root + "/AgreementPolicy";
inline const std::string LoginExpired = "Shell/System/LoginExpired";
}  // namespace PersonalPaths

// The personal centre built by its real builder (no package: pictures fall back to plain colours) under the shell,
// the splash taken away so taps reach the screen. Built-in resources come from a folder of the test's own: a scene
// table and, when a test writes one, the nickname list.
class PersonalCenterTest : public SceneTest {
protected:
    PersonalCenterTest();

    void SetUp() override;
    void TearDown() override;

    // Loads the personal centre and runs its start frame.
    void Open();
    // The built-in nickname list the screen reads.
    void WriteNicknames(const std::string& text);
    // The list that ships with the app.
    void UseShippedNicknames();

    PersonalCenterView& View();
    std::string Toast() const { return ShellProbe::Toast(); }
    bool Shown(const std::string& path) const { return UiDriver::Shown(path); }
    void Enter(const std::string& path, const std::string& text) { ASSERT_TRUE(Ui().Enter(path, text)) << path; }
    size_t PanelsOnStack() const { return ShellProbe::PanelsOnStack(); }
    std::optional<std::string> SavedEntry() { return ShellProbe::SavedLogin(DataPath()); }

    // Scene rows written into the test's scene table (a row needs its package only when a test enters it).
    std::string _sceneRows;

private:
    TempDir _resources;
    std::string _shippedRoot;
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

    Server::LumoraServer& Backend() { return _servers->Server(); }
    CapturedSms& Sms() { return _servers->Sms(); }
    // Backend paths asked for, in order ("/app/user_write_off").
    std::vector<std::string> Asked() const;

private:
    std::unique_ptr<LoopbackAppServers> _servers;
};

}  // namespace Lumora::Testing
