/*
 * Runs the personal center screen against temporary resources, either with scripted HTTP replies
 * or with a real server and signed packages. The base fixture writes the scene table, builds the
 * shell and offers screen helpers; the backend fixture adds its table rows and starts its server
 * before calling it, then points the app's settings at that server. Login goes through
 * LoginRegistMgr, so the saved login entry can be checked as well. The current HTTP client is
 * global and must be cleared before its object is destroyed.
 */
#include "Tests/HotUpdate/Main/PersonalCenter/PersonalCenterFixture.h"

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/BuiltinResources.h"
#include "Engine/Assets/PackageWriter.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/ProtectedStorage.h"
#include "Engine/Platform/Settings.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/InputField.h"
#include "HotUpdate/Main/HomePage/HomePageScene.h"
#include "HotUpdate/Main/LoginRegister/LoginRegisterScene.h"
#include "HotUpdate/Main/PersonalCenter/PersonalCenterScene.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/Control/SetActiveRequest.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"
#include "Scripts/Tools/UtilityTool.h"
#include "Scripts/View/Shell/HotUpdatePackage.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Scripts/View/Shell/HotUpdateWarmTip.h"
#include "Scripts/View/Shell/ShellLayout.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace Lumora::Testing {

namespace fs = std::filesystem;

namespace {

// The one table row that is written for all fixtures here; a derived fixture appends its own rows
// through _sceneRows.
const char* const kPersonalRow = R"({"ChinaSceneName":"个人中心","SceneName":"PersonalCenter",
    "PackageName":"PersonalCenter","SceneFilePath":"PersonalCenter.scene","SubcontractingName":"Main",
    "type":"Enlightenment"})";

}  // namespace

// Redirects the resource root before writing files, then builds the shell and the tap driver. The
// TextData folder is created but left empty, so a test that needs nicknames must write or copy
// them itself. _sceneRows must be filled before this runs, because the table is written once.
void PersonalCenterTest::SetUp() {
    EngineTest::SetUp();
    _shippedRoot = Engine::BuiltinResources::Root();
    Engine::BuiltinResources::SetRoot(_resources.Str());
    fs::create_directories(_resources.Path() / "Tables");
    fs::create_directories(_resources.Path() / "TextData");
    std::ofstream(_resources.Path() / "Tables" / "NativeSceneConfig.json")
        << "{\"Configs\":[" << kPersonalRow << _sceneRows << "]}";
    // A phone held upright, as the screen is laid out for.
    Engine::Screen::SetSize(1080, 1920);
    RegisterPersonalCenterScene();
    BuildShell();
    Step();  // the shell's start
    // The splash would take every tap for its first seconds.
    if (Engine::GameObject* splash = HotUpdateCtr::Instance->System->PowerOn.Get()) Engine::DestroyImmediate(splash);
    _ui = std::make_unique<UiDriver>(Rt());
}

// Undoes SetUp from the end: the driver first, while its runtime is still there, then the global
// registry and root, and the engine last.
void PersonalCenterTest::TearDown() {
    _ui.reset();
    Engine::SceneRegistry::Clear();
    Engine::BuiltinResources::SetRoot(_shippedRoot);
    EngineTest::TearDown();
}

void PersonalCenterTest::Open() {
    ASSERT_TRUE(Rt().LoadSceneNow("PersonalCenter"));
    Step();
}

void PersonalCenterTest::WriteNicknames(const std::string& text) {
    std::ofstream(_resources.Path() / "TextData" / "ChangeNickname", std::ios::binary) << text;
}

// Copies from the root saved in SetUp, since the current one already points at the temporary
// folder. Overwriting lets it follow an earlier WriteNicknames.
void PersonalCenterTest::UseShippedNicknames() {
    fs::copy_file(fs::path(_shippedRoot) / "TextData" / "ChangeNickname",
                  _resources.Path() / "TextData" / "ChangeNickname", fs::copy_options::overwrite_existing);
}

PersonalCenterView& PersonalCenterTest::View() {
    Engine::GameObject* screen = UiDriver::Find(PersonalPaths::Root);
    EXPECT_NE(screen, nullptr);
    return *screen->GetComponent<PersonalCenterView>();
}

std::string PersonalCenterTest::Toast() const {
    Engine::Text* text = HotUpdateCtr::Instance->WarmTip->TextStatusBar.Get();
    return text ? text->GetText() : std::string();
}

bool PersonalCenterTest::Shown(const std::string& path) const {
    Engine::GameObject* go = UiDriver::Find(path);
    return go && go->ActiveInHierarchy();
}

void PersonalCenterTest::Enter(const std::string& path, const std::string& text) {
    Engine::GameObject* go = UiDriver::Find(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<Engine::InputField>()->SetText("");
    ASSERT_TRUE(Ui().Type(path, text)) << path;
    Ui().PressKey(Engine::KeyCode::Return);
}

// The count belongs to the shared request object of the shell, so it covers panels opened by
// whatever screen uses it.
size_t PersonalCenterTest::PanelsOnStack() const {
    return SetActiveRequest::Instance->Count();
}

// Opens the storage anew from the data folder instead of asking the login manager, so the answer
// is what was stored and not what is held in memory. No value means there is no saved login.
std::optional<std::string> PersonalCenterTest::SavedEntry() {
    Engine::ProtectedStorage store;
    EXPECT_TRUE(store.Open(DataPath()));
    return store.Get(LoginRegistMgr::SavedLoginKey);
}

// The base SetUp supplies the runtime whose main loop the scripted client is built on. The client
// becomes the current one after the shell has had its first step.
void PersonalCenterFakeTest::SetUp() {
    PersonalCenterTest::SetUp();
    Http = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
    Engine::IHttpClient::SetCurrent(Http.get());
}

void PersonalCenterFakeTest::TearDown() {
    Engine::IHttpClient::SetCurrent(nullptr);
    Http.reset();
    PersonalCenterTest::TearDown();
}

std::string PersonalCenterFakeTest::Url(const std::string& path) {
    return HttpsConfig::FormalUrl + path;
}

// Feeds a successful reply, shaped like the server's, to the login manager rather than setting the
// globals by hand, so the manager's own handling runs. The token is 64 letters "a", and the
// globals are checked afterwards.
void PersonalCenterFakeTest::FakeLogin() {
    ASSERT_TRUE(LoginRegistMgr::GetInstance().InitLoginRegist(R"({"code":200,"msg":"","data":{"token":")" +
                                                              std::string(64, 'a') + R"(","phone":"13800000001"}})"));
    ASSERT_TRUE(GameStatic::IsLogin);
}

size_t PersonalCenterFakeTest::Sent(const std::string& path) const {
    return Http->CountFor(Url(path));
}

// Called by the server while the test may be reading, hence the lock. The newest code for a phone
// replaces the one before it.
bool CapturingSms::Send(const std::string& phone, const std::string& code) {
    std::lock_guard<std::mutex> lock(_mutex);
    _codes[phone] = code;
    return true;
}

std::string CapturingSms::CodeFor(const std::string& phone) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _codes.find(phone);
    return found == _codes.end() ? std::string() : found->second;
}

// The URL is noted before the request is moved on to the real client; after the move it could no
// longer be relied on.
Engine::HttpRequestHandle RecordingClient::Send(Engine::HttpRequest request, Engine::HttpCallback onDone) {
    _urls.push_back(request.Url);
    return _inner.Send(std::move(request), std::move(onDone));
}

// The order matters: keys before the packages they sign, the table rows before the base SetUp that
// writes them, and the base SetUp before the HTTP client that needs its runtime.
void PersonalCenterBackendTest::SetUp() {
    _keys = Engine::PackageSigner::Generate();
    Publish("LoginRegister", LoginRegisterScenePath);
    Publish("HomePage", HomePageScenePath);
    Publish("PersonalCenter", PersonalCenterScenePath);
    // Starts with a comma because it is pasted straight after the first row inside the "Configs"
    // array; without it the table would not be valid JSON.
    _sceneRows = R"(,{"ChinaSceneName":"登录注册","SceneName":"LoginRegister","PackageName":"LoginRegister",
        "SceneFilePath":"LoginRegister.scene","SubcontractingName":"Main","type":"Enlightenment"},
        {"ChinaSceneName":"首页","SceneName":"HomePage","PackageName":"HomePage","SceneFilePath":"HomePage.scene",
        "SubcontractingName":"Main","type":"Enlightenment"})";

    Server::ServerSettings settings;
    settings.Backend = true;
    settings.ContentDir = _content.Str();
    settings.Port = 0;
    settings.DataDir = _serverData.Str();
    settings.Seed = LUMORA_SERVER_SEED;
    settings.RequestLog = false;
    settings.Threads = 4;
    settings.DevAccount = kPhone + ":" + kPassword;
    _sms = std::make_shared<CapturingSms>();
    Server::ServerParts parts;
    parts.Sms = _sms;
    _server = std::make_unique<Server::LumoraServer>(settings, parts);
    std::string error;
    ASSERT_TRUE(_server->Start(error)) << error;

    PersonalCenterTest::SetUp();
    // An ASSERT that fails in the base SetUp returns from that function alone, so the failure is
    // looked up here before going on.
    if (HasFatalFailure()) return;
    RegisterLoginRegisterScene();
    RegisterHomePageScene();
    Engine::Settings app = Engine::Settings::Defaults();
    // Backend and content share the one server, so its URL serves all three bases. It is read
    // after Start, since port 0 leaves the choice of port to the system.
    app.BackendBase = app.ContentBase = app.ContentFallbackBase = _server->Url();
    // Error reports go to the same server, which answers them with 404 rather than leaving them to time out.
    app.StatisticsEndpoint = _server->Url() + "/logstores/varnel/track?APIVersion=0.6.0&";
    app.PackagePublicKey = _keys.publicKeyHex;
    HttpsConfig::Apply(app);
    Engine::CurlHttpClientOptions options;
    options.LogRequests = false;
    _curl = std::make_unique<Engine::CurlHttpClient>(Rt().GetMainLoop(), options);
    _recorder = std::make_unique<RecordingClient>(*_curl);
    Engine::IHttpClient::SetCurrent(_recorder.get());
}

// The recorder refers to the real client, so it goes first. The server is stopped after the engine
// is down, and the null check covers a SetUp that failed before making it.
void PersonalCenterBackendTest::TearDown() {
    Engine::IHttpClient::SetCurrent(nullptr);
    _recorder.reset();
    _curl.reset();
    PersonalCenterTest::TearDown();
    if (_server) _server->Stop();
    _server.reset();
}

// The archive inside is a stub holding the package's name, enough for a download to have something
// signed to fetch. The path repeats platform, version and package name below the content folder.
void PersonalCenterBackendTest::Publish(const std::string& package, const std::string& scenePath) {
    Engine::PackageWriter writer(package, "v1", UtilityTool::PlatformUtility::GetVersion());
    Engine::AssetArchiveWriter archive;
    archive.AddText("scene.txt", package);
    writer.AddScene(scenePath, {archive.Build()});
    const fs::path folder = _content.Path() / "Lumora" / "Package" / UtilityTool::PlatformUtility::GetPlatform() /
                            UtilityTool::PlatformUtility::GetVersion() / package;
    std::string error;
    ASSERT_TRUE(writer.Write(folder.string(), _keys.secretKeyHex, &error)) << error;
}

// Logs in with a blocking client of its own and hands the raw reply to the login manager. That
// leads to the home page, which must be loaded and idle before the personal center is asked for
// through the package route. The last check makes sure the login was saved, as tests of logging
// out rely on an entry being there.
void PersonalCenterBackendTest::LoginAndOpen() {
    httplib::Client client("127.0.0.1", _server->Port());
    auto login =
        client.Post("/app/login", nlohmann::json{{"phone", kPhone}, {"password", kPassword}, {"userType", "5"}}.dump(),
                    "application/json");
    ASSERT_TRUE(login);
    ASSERT_TRUE(LoginRegistMgr::GetInstance().InitLoginRegist(login->body)) << login->body;
    ASSERT_TRUE(WaitForScene("HomePage"));
    ASSERT_TRUE(WaitForReplies());
    AssetPackageRequest::Instance->UpdatePackage("PersonalCenter");
    ASSERT_TRUE(WaitForScene("PersonalCenter"));
    ASSERT_TRUE(SavedEntry().has_value());
}

// Waits for the scene's name and for the loading view to close, because the name can change while
// that view is still up.
bool PersonalCenterBackendTest::WaitForScene(const std::string& scene) {
    return StepUntil([&] {
        return Rt().ActiveSceneName() == scene && !HotUpdateCtr::Instance->Package->LoadSceneAsync->ActiveSelf();
    });
}

bool PersonalCenterBackendTest::WaitForReplies() {
    return StepUntil([] { return !HotUpdateCtr::Instance->System->WaitWeb->ActiveSelf(); });
}

// Tries a password against the server without touching the app's login state. The value -9999
// stands for no reply, a body that is not a JSON object, or an object without a code.
int PersonalCenterBackendTest::PasswordLoginCode(const std::string& password) {
    httplib::Client client("127.0.0.1", _server->Port());
    auto reply =
        client.Post("/app/login", nlohmann::json{{"phone", kPhone}, {"password", password}, {"userType", "5"}}.dump(),
                    "application/json");
    if (!reply) return -9999;
    const nlohmann::json json = nlohmann::json::parse(reply->body, nullptr, false);
    return json.is_object() ? json.value("code", -9999) : -9999;
}

std::vector<std::string> PersonalCenterBackendTest::Asked() const {
    std::vector<std::string> out;
    for (const std::string& url : _recorder->Urls()) {
        // A prefix test: rfind limited to position 0 matches at the very start or not at all. A
        // match has its base swapped for the backend folder, so the base followed by "/login"
        // becomes the folder followed by "/login". URLs outside the base, such as error reports,
        // are left out, and the order of sending is kept.
        if (url.rfind(HttpsConfig::FormalUrl, 0) == 0) {
            out.push_back(HttpsConfig::BackendFolder + url.substr(HttpsConfig::FormalUrl.size()));
        }
    }
    return out;
}

}  // namespace Lumora::Testing
