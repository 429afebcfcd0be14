/*
 * Builds the home page inside the shell on a temporary resource folder and drives it through taps
 * and frames. The base fixture prepares the engine, scene table, shell and tap driver; one derived
 * fixture then installs a scripted HTTP client, the other a real client talking to a server
 * started in the test. Login state lives in the GameStatic globals and the current HTTP client is
 * global too, so set-up runs base first and tear-down runs base last.
 */
#include "Tests/HotUpdate/Main/HomePage/HomePageFixture.h"

#include "Engine/Assets/BuiltinResources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Net/IHttpClient.h"
#include "Engine/Platform/Settings.h"
#include "Engine/Render/Screen.h"
#include "HotUpdate/Main/HomePage/HomePageScene.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/Control/SetActiveRequest.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Scripts/View/Shell/ShellLayout.h"
#include "Server/Store/IStore.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace Lumora::Testing {

// The resource root is swapped before the table is written and the shell built, so whatever reads
// through the root from here on sees the temporary folder. The old root is kept for TearDown,
// since the setting is global and would leak into later tests.
void HomePageTest::SetUp() {
    EngineTest::SetUp();
    _oldRoot = Engine::BuiltinResources::Root();
    Engine::BuiltinResources::SetRoot(_resources.Str());
    std::filesystem::create_directories(_resources.Path() / "Tables");
    std::ofstream(_resources.Path() / "Tables" / "NativeSceneConfig.json") << R"({"Configs":[
        {"ChinaSceneName":"首页","SceneName":"HomePage","PackageName":"HomePage","SceneFilePath":"HomePage.scene",
         "SubcontractingName":"Main","type":"Enlightenment"}]})";
    // A phone held upright, as the page is laid out for.
    Engine::Screen::SetSize(1080, 1920);
    RegisterHomePageScene();
    BuildShell();
    Step();  // the shell's start
    // The splash would take every tap for its first seconds.
    if (Engine::GameObject* splash = HotUpdateCtr::Instance->System->PowerOn.Get()) Engine::DestroyImmediate(splash);
    _ui = std::make_unique<UiDriver>(Rt());
}

// The driver refers to the runtime, so it goes before the engine does. The scene registry and
// resource root are global and are put back for the next test.
void HomePageTest::TearDown() {
    _ui.reset();
    Engine::SceneRegistry::Clear();
    Engine::BuiltinResources::SetRoot(_oldRoot);
    EngineTest::TearDown();
}

void HomePageTest::LoadHome() {
    ASSERT_TRUE(Rt().LoadSceneNow("HomePage"));
    Step();
}

void HomePageTest::ChooseTab(int tab) {
    ASSERT_TRUE(Ui().Click(kPage + "Bottom/" + std::to_string(tab)));
    // Runs a tenth of a second past the tab's scaling time, so a test looks at the page after the
    // animation and not in the middle of it.
    RunFor(HomeBottom::CenterScaleSeconds + 0.1);
}

HomePageView& HomePageTest::View() {
    Engine::GameObject* page = UiDriver::Find("HomeCanvas/HomePage");
    EXPECT_NE(page, nullptr);
    return *page->GetComponent<HomePageView>();
}

HomeBottom& HomePageTest::Bottom() {
    return *View().Bottom.Get();
}

HomeCondition& HomePageTest::Condition() {
    return *View().ConditionObj->GetComponent<HomeCondition>();
}

bool HomePageTest::Shown(const std::string& pathBelowPage) const {
    Engine::GameObject* go = UiDriver::Find(kPage + pathBelowPage);
    return go && go->ActiveInHierarchy();
}

size_t HomePageTest::PanelsOnStack() const {
    return SetActiveRequest::Instance->Count();
}

// The client is built on the runtime's main loop, so the base SetUp must have run first.
void HomePageFakeTest::SetUp() {
    HomePageTest::SetUp();
    Http = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
    Engine::IHttpClient::SetCurrent(Http.get());
}

// The global pointer is cleared before the client is destroyed; otherwise it would dangle while
// the page and engine are torn down.
void HomePageFakeTest::TearDown() {
    Engine::IHttpClient::SetCurrent(nullptr);
    Http.reset();
    HomePageTest::TearDown();
}

std::string HomePageFakeTest::Url(const std::string& path) const {
    return HttpsConfig::FormalUrl + path;
}

// Writes the login state straight into the globals without sending a request. The token is 64
// letters "a".
void HomePageFakeTest::FakeLogin() {
    GameStatic::IsLogin = true;
    GameStatic::User_token = std::string(64, 'a');
    GameStatic::User_phone = "13800000001";
}

// The lock lets the server deliver a code while the test thread reads the map. A second code for
// the same phone replaces the first.
bool CapturingSmsSender::Send(const std::string& phone, const std::string& code) {
    std::lock_guard<std::mutex> lock(_mutex);
    _codes[phone] = code;
    return true;
}

std::string CapturingSmsSender::CodeFor(const std::string& phone) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _codes.find(phone);
    return found == _codes.end() ? std::string() : found->second;
}

void HomePageBackendTest::SetUp() {
    HomePageTest::SetUp();
    Server::ServerSettings settings;
    settings.Backend = true;
    // Port 0 lets the system pick a free port, so tests can run side by side; the real one is
    // known after Start, which is why the URL is read below it.
    settings.Port = 0;
    settings.DataDir = _serverData.Str();
    settings.Seed = LUMORA_SERVER_SEED;
    settings.RequestLog = false;
    settings.Threads = 4;
    _sms = std::make_shared<CapturingSmsSender>();
    Server::ServerParts parts;
    parts.Sms = _sms;
    Server = std::make_unique<Server::LumoraServer>(settings, parts);
    std::string error;
    ASSERT_TRUE(Server->Start(error)) << error;
    Engine::Settings app = Engine::Settings::Defaults();
    app.BackendBase = Server->Url();
    HttpsConfig::Apply(app);
    Engine::CurlHttpClientOptions options;
    options.LogRequests = false;
    Http = std::make_unique<Engine::CurlHttpClient>(Rt().GetMainLoop(), options);
    Engine::IHttpClient::SetCurrent(Http.get());
}

void HomePageBackendTest::TearDown() {
    Engine::IHttpClient::SetCurrent(nullptr);
    Http.reset();
    // The pointer is null when SetUp ended early, before the server was made. The client has
    // already gone by now, so it cannot call a stopped server.
    if (Server) Server->Stop();
    Server.reset();
    HomePageTest::TearDown();
}

// Logs in over HTTP with a separate blocking client, not through the app: it asks for a code,
// takes it from the capturing sender, and trades it for a token. The token then goes into the
// globals, as the page expects of a logged-in user.
void HomePageBackendTest::Login(const std::string& phone) {
    httplib::Client client("127.0.0.1", Server->Port());
    auto sent =
        client.Post("/app/send_code", nlohmann::json{{"phone", phone}, {"type", "1"}}.dump(), "application/json");
    ASSERT_TRUE(sent);
    const std::string code = _sms->CodeFor(phone);
    ASSERT_FALSE(code.empty()) << sent->body;
    auto login =
        client.Post("/app/code_register_login",
                    nlohmann::json{{"phone", phone}, {"code", code}, {"userType", "5"}}.dump(), "application/json");
    ASSERT_TRUE(login);
    // With exceptions switched off, a body that is not JSON parses to a discarded value, which
    // fails the is_object check below and prints the body.
    const nlohmann::json reply = nlohmann::json::parse(login->body, nullptr, false);
    ASSERT_TRUE(reply.is_object() && reply.value("code", 0) == 200) << login->body;
    GameStatic::IsLogin = true;
    GameStatic::User_token = reply["data"]["token"].get<std::string>();
    GameStatic::User_phone = phone;
}

// Reads the server's store directly, so it shows what was really saved. An unknown phone and an
// account without labels both give an empty string.
std::string HomePageBackendTest::StoredLabels(const std::string& phone) {
    const std::optional<Server::Account> account = Server->Store().FindAccountByPhone(phone);
    return account && account->HasRivozoLabels ? account->RivozoLabels : std::string();
}

}  // namespace Lumora::Testing
