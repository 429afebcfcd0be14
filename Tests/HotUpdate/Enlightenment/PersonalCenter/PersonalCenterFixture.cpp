/*
 * Builds the surroundings in which the personal centre's screen is tested, in three layers. The
 * base points the built-in resources at a temporary folder holding its own scene table, starts the
 * scene test and builds the shell. On top of it, one variant replaces the HTTP client with a fake,
 * and the other runs real servers on loopback, publishes the scenes and logs a test user in
 * through them. Each layer takes down its own part in an order that lets nothing use an object
 * already gone, and the shipped resource root is put back at the end.
 */
#include "Tests/HotUpdate/Enlightenment/PersonalCenter/PersonalCenterFixture.h"

#include "Engine/Assets/BuiltinResources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Net/IHttpClient.h"
#include "HotUpdate/Enlightenment/HomePage/HomePageScenes.h"
#include "HotUpdate/Enlightenment/LoginRegister/LoginRegisterScenes.h"
#include "HotUpdate/Enlightenment/PersonalCenter/PersonalCenterScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"
#include "Scripts/Tools/SceneTable.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Scripts/View/Shell/ShellLayout.h"

#include <filesystem>
#include <fstream>

namespace Lumora::Testing {

namespace fs = std::filesystem;

namespace {

// One row of the table's "Configs" array, without a comma after it. Rows added through _sceneRows
// therefore have to begin with one.
const char* const kPersonalRow = R"({"ChinaSceneName":"个人中心","SceneName":"PersonalCenter",
    "PackageName":"PersonalCenter","SceneFilePath":"PersonalCenter.scene","SubcontractingName":"PersonalCenter",
    "type":"Enlightenment"})";

}  // namespace

PersonalCenterTest::PersonalCenterTest() : SceneTest({.Register = RegisterPersonalCenterScenes}) {}

void PersonalCenterTest::SetUp() {
    // The table comes first: the screen registers at the path of its row.
    _shippedRoot = Engine::BuiltinResources::Root();
    // The shipped root is remembered first, because TearDown puts it back and UseShippedNicknames
    // copies from it.
    Engine::BuiltinResources::SetRoot(_resources.Str());
    fs::create_directories(_resources.Path() / "Tables");
    fs::create_directories(_resources.Path() / "TextData");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and is complete before the setup below. _sceneRows has to be filled before this point; a
    // derived fixture that sets it later would have no effect.
    std::ofstream(_resources.Path() / "Tables" / "NativeSceneConfig.json")
        << "{\"Configs\":[" << kPersonalRow << _sceneRows << "]}";
    SceneTest::SetUp();
    BuildShell();
    Step();  // the shell's start
    // The splash would take every tap for its first seconds.
    if (Engine::GameObject* splash = HotUpdateCtr::Instance->System->PowerOn.Get()) Engine::DestroyImmediate(splash);
}

void PersonalCenterTest::TearDown() {
    // The scene goes first, while the test's resource folder is still the current root.
    SceneTest::TearDown();
    Engine::BuiltinResources::SetRoot(_shippedRoot);
}

void PersonalCenterTest::Open() {
    SceneTest::Enter(PersonalCenterScenes::kPersonalCenter);
}

void PersonalCenterTest::WriteNicknames(const std::string& text) {
    // Binary mode keeps the line ends exactly as the test wrote them on every platform.
    std::ofstream(_resources.Path() / "TextData" / "ChangeNickname", std::ios::binary) << text;
}

void PersonalCenterTest::UseShippedNicknames() {
    // Replaces a list written earlier by WriteNicknames, where copy_file would otherwise report
    // that the target exists.
    fs::copy_file(fs::path(_shippedRoot) / "TextData" / "ChangeNickname",
                  _resources.Path() / "TextData" / "ChangeNickname", fs::copy_options::overwrite_existing);
}

// Call it only while the screen is open: the expectation records a missing screen but doesn't end
// the function, as a fatal assertion can't be used in one that returns a value.
PersonalCenterView& PersonalCenterTest::View() {
    Engine::GameObject* screen = UiDriver::Find(PersonalPaths::Root);
    EXPECT_NE(screen, nullptr);
    return *screen->GetComponent<PersonalCenterView>();
}

void PersonalCenterFakeTest::SetUp() {
    PersonalCenterTest::SetUp();
    // The client delivers through the main loop, so it can be made only after the base SetUp has
    // built the runtime.
    Http = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
    Engine::IHttpClient::SetCurrent(Http.get());
}

void PersonalCenterFakeTest::TearDown() {
    // The current client is a raw pointer, so it is cleared before the object behind it is
    // destroyed.
    Engine::IHttpClient::SetCurrent(nullptr);
    Http.reset();
    PersonalCenterTest::TearDown();
}

std::string PersonalCenterFakeTest::Url(const std::string& path) {
    return HttpsConfig::FormalUrl + path;
}

void PersonalCenterFakeTest::FakeLogin() {
    // Logs in by handing over a reply in the backend's form, so the login state is set along the
    // same path as for a real one, without sending a request.
    ASSERT_TRUE(LoginRegistMgr::GetInstance().InitLoginRegist(R"({"code":200,"msg":"","data":{"token":")" +
                                                              std::string(64, 'a') + R"(","phone":"13800000001"}})"));
    ASSERT_TRUE(GameStatic::IsLogin);
}

size_t PersonalCenterFakeTest::Sent(const std::string& path) const {
    return Http->CountFor(Url(path));
}

// Order matters: the scene rows have to be set before the base SetUp writes the table, and the
// scenes can be published only after it, as their paths come from that table.
void PersonalCenterBackendTest::SetUp() {
    // The development account is given as phone and password joined by a colon, the same two
    // values that LoginAndOpen and PasswordLoginCode send.
    _servers = std::make_unique<LoopbackAppServers>(LoopbackAppServers::Options{
        .Threads = 4, .DevAccount = kPhone + ":" + kPassword, .ReportErrorsHere = true, .RecordRequests = true});
    // Begins with a comma because it continues the array after the personal centre's row.
    _sceneRows = R"(,{"ChinaSceneName":"登录注册","SceneName":"LoginRegister","PackageName":"LoginRegister",
        "SceneFilePath":"LoginRegister.scene","SubcontractingName":"LoginRegister","type":"Enlightenment"},
        {"ChinaSceneName":"首页","SceneName":"HomePage","PackageName":"HomePage","SceneFilePath":"HomePage.scene",
        "SubcontractingName":"HomePage","type":"Enlightenment"})";
    ASSERT_NO_FATAL_FAILURE(_servers->Start());

    PersonalCenterTest::SetUp();
    if (HasFatalFailure()) return;
    // Published at the paths of this test's table, which the builders registered at too.
    for (const char* scene : {"LoginRegister", "HomePage", "PersonalCenter"}) {
        ASSERT_NO_FATAL_FAILURE(_servers->PublishScenes(scene, {SceneTable::PathOf(scene)}));
    }
    // The personal centre's own scenes were already handed over in the base constructor, so only
    // the two other screens are registered here.
    RegisterLoginRegisterScenes();
    RegisterHomePageScenes();
    _servers->PointApp();
    _servers->Connect(Rt().GetMainLoop());
}

void PersonalCenterBackendTest::TearDown() {
    // gtest calls TearDown even when SetUp ended early. The app is disconnected first, then the
    // scene is taken down, and only then do the servers go.
    if (_servers) _servers->Disconnect();
    PersonalCenterTest::TearDown();
    _servers.reset();
}

// Posts the login directly and passes the raw reply to the manager, which takes the app to the
// home page. From there the personal centre is opened as a package. Each step waits for the one
// before it.
void PersonalCenterBackendTest::LoginAndOpen() {
    const HttpReply login = _servers->Post("/login", {{"phone", kPhone}, {"password", kPassword}, {"userType", "5"}});
    // A status of 0 stands for no reply at all, which is reported apart from a login that was
    // refused.
    ASSERT_NE(login.Status, 0) << "no reply from the backend";
    ASSERT_TRUE(LoginRegistMgr::GetInstance().InitLoginRegist(login.Body)) << login.Body;
    ASSERT_TRUE(WaitForScene("HomePage"));
    // Lets the home page's own requests finish before the screen is left, so no late reply falls
    // into the next scene.
    ASSERT_TRUE(WaitForReplies());
    AssetPackageRequest::Instance->UpdatePackage("PersonalCenter");
    ASSERT_TRUE(WaitForScene("PersonalCenter"));
    ASSERT_TRUE(SavedEntry().has_value());
}

bool PersonalCenterBackendTest::WaitForScene(const std::string& scene) {
    return StepUntil([&] { return ShellProbe::Entered(Rt(), scene); });
}

bool PersonalCenterBackendTest::WaitForReplies() {
    return StepUntil([] { return !ShellProbe::AwaitingReplies(); });
}

// Tries a password against the backend alone: the reply isn't given to LoginRegistMgr, so the
// app's current login doesn't change.
int PersonalCenterBackendTest::PasswordLoginCode(const std::string& password) {
    return _servers->Post("/login", {{"phone", kPhone}, {"password", password}, {"userType", "5"}}).Code();
}

// Lists the app's requests as server paths, in the order recorded. The address prefix is cut off
// and the backend's folder put in front, which gives paths such as /app/send_code; requests to
// other addresses are left out.
std::vector<std::string> PersonalCenterBackendTest::Asked() const {
    std::vector<std::string> out;
    for (const RecordingHttpClient::Sent& sent : _servers->Recorder().Requests()) {
        if (sent.Url.starts_with(HttpsConfig::FormalUrl)) {
            out.push_back(HttpsConfig::BackendFolder + sent.Url.substr(HttpsConfig::FormalUrl.size()));
        }
    }
    return out;
}

}  // namespace Lumora::Testing
