/*
 * Brings the app up to the login screen, with either real loopback servers or scripted replies
 * behind the HTTP client. Both variants share one screen setup, which creates the data folders,
 * builds the shell and lets the splash run out. The server variant prepares its scene table,
 * packages and servers before that setup and connects the client after it, because the client
 * needs the running main loop. The fake client is likewise installed afterwards. Each teardown
 * detaches its client before the shared teardown runs.
 */
#include "Tests/HotUpdate/Enlightenment/LoginRegister/LoginTestSupport.h"

#include "Engine/Assets/BuiltinResources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Net/IHttpClient.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Enlightenment/LoginRegister/LoginRegisterScenes.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/Tools/SceneTable.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Scripts/View/Shell/ShellLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Lumora::Testing {

namespace fs = std::filesystem;

// The screen the engine starts with.
LoginScreenTest::LoginScreenTest()
    : SceneTest({.Width = Engine::Screen::kDefaultWidth,
                 .Height = Engine::Screen::kDefaultHeight,
                 .Register = RegisterLoginRegisterScenes}) {}

void LoginScreenTest::SetUp() {
    SceneTest::SetUp();
    for (const std::string& folder :
         {PathStatic::PersistentDataPath::TEXTFILE(), PathStatic::PersistentDataPath::OTHERFILE()}) {
        fs::create_directories(folder);
    }
    // The folders above are needed either way; only the shell and its splash are skipped for tests
    // that boot by themselves.
    if (!_withShell) return;
    BuildShell();
    // The splash covers every screen until it is over.
    RunFor(HotUpdateSystem::PowerOnSeconds + 0.1);
    ASSERT_FALSE(HotUpdateCtr::Instance->System->PowerOn.Alive());
}

void LoginScreenTest::OpenLogin() {
    // The qualifier is needed: this class has its own Enter(path, text) for typing, which hides
    // the base version that opens a scene.
    SceneTest::Enter(LoginRegisterScenes::kLoginRegister);
}

void LoginScreenTest::GiveConsent() {
    if (Shown(LoginPaths::PolicyPop)) {
        ASSERT_TRUE(Ui().Click(LoginPaths::Agree));
        return;
    }
    auto* toggle = UiDriver::Find(LoginPaths::Toggle)->GetComponent<Engine::Toggle>();
    // A tap flips the toggle, so tapping one that is already on would withdraw the consent.
    if (!toggle->IsOn()) {
        ASSERT_TRUE(Ui().Click(LoginPaths::Toggle));
    }
    ASSERT_TRUE(toggle->IsOn());
}

void LoginServerTest::SetUp() {
    // The account is given as phone and password joined by a colon, and is there before any test
    // logs in. Recording is switched on because the tests count and inspect requests.
    _servers =
        std::make_unique<LoopbackAppServers>(LoopbackAppServers::Options{.Threads = 8,
                                                                         .DevAccount = kPasswordPhone + ":" + kPassword,
                                                                         .ReportErrorsHere = true,
                                                                         .RecordRequests = true});
    // The texts the agreement reader fetches, as the content tree serves them.
    const fs::path texts = _servers->ContentRoot() / "Lumora" / "TextData" / "AgreementPolicy";
    fs::create_directories(texts);
    for (const char* name : {"agreement.txt", "privacy.txt", "logout.txt"}) {
        // Each text ends with its own file name, so a test can tell which of the three was opened.
        std::ofstream(texts / name, std::ios::binary) << "协议正文 " << name;
    }
    // The table is in place before the screen registers: builders take their paths from it.
    _oldResources = Engine::BuiltinResources::Root();
    Engine::BuiltinResources::SetRoot(_resources.Str());
    fs::create_directories(_resources.Path() / "Tables");
    // The stream is a temporary, so the file is closed at the end of this statement, before the
    // paths are looked up below.
    std::ofstream(_resources.Path() / "Tables" / "NativeSceneConfig.json") << R"({"Configs":[
        {"ChinaSceneName":"启动","SceneName":"AppBoot","PackageName":"AppBoot","SceneFilePath":"AppBoot.scene",
         "SubcontractingName":"","type":"Enlightenment"},
        {"ChinaSceneName":"登录注册","SceneName":"LoginRegister","PackageName":"LoginRegister",
         "SceneFilePath":"LoginRegister.scene","SubcontractingName":"LoginRegister","type":"Enlightenment"},
        {"ChinaSceneName":"首页","SceneName":"HomePage","PackageName":"HomePage","SceneFilePath":"HomePage.scene",
         "SubcontractingName":"HomePage","type":"Enlightenment"}]})";
    // A fatal failure inside a helper only ends that helper; this wrapper makes it end SetUp too,
    // so the servers do not start with a package missing.
    ASSERT_NO_FATAL_FAILURE(_servers->PublishScenes("LoginRegister", {SceneTable::PathOf("LoginRegister")}));
    ASSERT_NO_FATAL_FAILURE(_servers->PublishScenes("HomePage", {SceneTable::PathOf("HomePage")}));
    ASSERT_NO_FATAL_FAILURE(_servers->Start());

    LoginScreenTest::SetUp();
    // The base SetUp may have stopped at an assertion, and the steps below rely on the runtime it
    // creates.
    if (HasFatalFailure()) return;
    _servers->PointApp();
    _servers->Connect(Rt().GetMainLoop());

    // The home page is someone else's screen; a marker stands in for it.
    SceneTable::Register("HomePage", [](Engine::Scene&) { Engine::GameObject::Create("HomePageMarker"); });
}

// The order matters: the client is detached while the main loop it was connected to still exists,
// and the servers go last, after the app that talks to them. The null check covers a SetUp that
// ended before creating them.
void LoginServerTest::TearDown() {
    if (_servers) _servers->Disconnect();
    LoginScreenTest::TearDown();
    _servers.reset();
    // The resource root is shared by the whole process, so the saved one is put back for later
    // tests.
    if (!_oldResources.empty()) Engine::BuiltinResources::SetRoot(_oldResources);
}

// Returns false when the scene is not entered in time, so callers wrap it in an assertion.
bool LoginServerTest::WaitForScene(const std::string& scene) {
    return StepUntil([&] { return ShellProbe::Entered(Rt(), scene); });
}

// The SMS can be printed before the app has received the reply to its request, hence the second
// wait. If no code arrives, the result is empty and the caller has to check for that.
std::string LoginServerTest::WaitForCode(const std::string& phone) {
    std::string code;
    StepUntil([&] {
        code = Sms().LastCodeFor(phone);
        return !code.empty();
    });
    WaitForReplies();
    return code;
}

bool LoginServerTest::WaitForReplies() {
    return StepUntil([] { return !ShellProbe::AwaitingReplies(); });
}

std::string LoginServerTest::AppUrl() const {
    return HttpsConfig::FormalUrl;
}

void LoginFakeTest::SetUp() {
    LoginScreenTest::SetUp();
    if (HasFatalFailure()) return;
    _fake = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
    // Only a raw pointer is handed over; the fixture keeps ownership through _fake.
    Engine::IHttpClient::SetCurrent(_fake.get());
}

void LoginFakeTest::TearDown() {
    // Cleared before the fake is destroyed, so that the current client never points to a dead
    // object.
    Engine::IHttpClient::SetCurrent(nullptr);
    _fake.reset();
    LoginScreenTest::TearDown();
}

std::string LoginFakeTest::App(const std::string& path) {
    return HttpsConfig::FormalUrl + path;
}

}  // namespace Lumora::Testing
