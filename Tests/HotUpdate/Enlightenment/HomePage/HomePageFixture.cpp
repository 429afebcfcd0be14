/*
 * Sets up the home page inside the app's shell for tests, with helpers to load it, change tabs and
 * reach its parts. The base fixture writes a scene table of its own and builds the shell. On top
 * of it, one variant replaces the network with a scripted client, and another starts a real
 * backend on loopback and logs in through it. Both add their network after the base set-up,
 * because they need the running main loop, and remove it before the base tears down.
 */
#include "Tests/HotUpdate/Enlightenment/HomePage/HomePageFixture.h"

#include "Engine/Assets/BuiltinResources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Net/IHttpClient.h"
#include "HotUpdate/Enlightenment/HomePage/HomePageScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Scripts/View/Shell/ShellLayout.h"
#include "Server/Store/IStore.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace Lumora::Testing {

HomePageTest::HomePageTest() : SceneTest({.Register = RegisterHomePageScenes}) {}

void HomePageTest::SetUp() {
    // The table comes first: the page registers at the path of its row.
    _oldRoot = Engine::BuiltinResources::Root();
    // The resource root is global, so the old one is kept and put back in TearDown.
    Engine::BuiltinResources::SetRoot(_resources.Str());
    std::filesystem::create_directories(_resources.Path() / "Tables");
    std::ofstream(_resources.Path() / "Tables" / "NativeSceneConfig.json") << R"({"Configs":[
        {"ChinaSceneName":"首页","SceneName":"HomePage","PackageName":"HomePage","SceneFilePath":"HomePage.scene",
         "SubcontractingName":"HomePage","type":"Enlightenment"}]})";
    // Runs after the table is written, since the scenes are registered during this call and look
    // up their row there.
    SceneTest::SetUp();
    BuildShell();
    Step();  // the shell's start
    // The splash would take every tap for its first seconds.
    if (Engine::GameObject* splash = HotUpdateCtr::Instance->System->PowerOn.Get()) Engine::DestroyImmediate(splash);
}

void HomePageTest::TearDown() {
    // The scene goes first, while the test's own resources are still the current root.
    SceneTest::TearDown();
    Engine::BuiltinResources::SetRoot(_oldRoot);
}

void HomePageTest::LoadHome() {
    Enter(HomePageScenes::kHomePage);
}

void HomePageTest::ChooseTab(int tab) {
    ASSERT_TRUE(Ui().Click(kPage + "Bottom/" + std::to_string(tab)));
    // Waits out the tab's scaling animation plus a small margin, so that a test sees the bar at
    // rest.
    RunFor(HomeBottom::CenterScaleSeconds + 0.1);
}

// Needs the page to be loaded; the other part getters go through this one.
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

void HomePageFakeTest::SetUp() {
    HomePageTest::SetUp();
    Http = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
    Engine::IHttpClient::SetCurrent(Http.get());
}

void HomePageFakeTest::TearDown() {
    // The current client is a plain pointer, so it is cleared before the object behind it is
    // destroyed.
    Engine::IHttpClient::SetCurrent(nullptr);
    Http.reset();
    HomePageTest::TearDown();
}

std::string HomePageFakeTest::Url(const std::string& path) const {
    return HttpsConfig::FormalUrl + path;
}

// Fills the login state directly, without a request, for tests where no server checks the token.
void HomePageFakeTest::FakeLogin() {
    GameStatic::IsLogin = true;
    GameStatic::User_token = std::string(64, 'a');
    GameStatic::User_phone = "13800000001";
}

void HomePageBackendTest::SetUp() {
    HomePageTest::SetUp();
    _servers = std::make_unique<LoopbackAppServers>(LoopbackAppServers::Options{.Content = false, .Threads = 4});
    // Without a started server there is nothing to point the app at, so a failure here ends the
    // set-up.
    ASSERT_NO_FATAL_FAILURE(_servers->Start());
    _servers->PointApp();
    _servers->Connect(Rt().GetMainLoop());
}

void HomePageBackendTest::TearDown() {
    // The servers do not exist if set-up stopped before making them.
    if (_servers) _servers->Disconnect();
    _servers.reset();
    HomePageTest::TearDown();
}

void HomePageBackendTest::Login(const std::string& phone) {
    const HttpReply sent = _servers->Post("/send_code", {{"phone", phone}, {"type", "1"}});
    ASSERT_NE(sent.Status, 0) << "no reply from the backend";
    // The code is read from the backend's own message store, so the login takes the same two
    // requests as a user's.
    const std::string code = _servers->Sms().LastCodeFor(phone);
    ASSERT_FALSE(code.empty()) << sent.Body;
    const HttpReply login =
        _servers->Post("/code_register_login", {{"phone", phone}, {"code", code}, {"userType", "5"}});
    ASSERT_NE(login.Status, 0) << "no reply from the backend";
    ASSERT_EQ(login.Code(), 200) << login.Body;
    GameStatic::IsLogin = true;
    GameStatic::User_token = login.Json["data"]["token"].get<std::string>();
    GameStatic::User_phone = phone;
}

std::string HomePageBackendTest::StoredLabels(const std::string& phone) {
    const std::optional<Server::Account> account = _servers->Server().Store().FindAccountByPhone(phone);
    // Gives an empty string both when the phone has no account and when the account has no labels
    // stored.
    return account && account->HasRivozoLabels ? account->RivozoLabels : std::string();
}

}  // namespace Lumora::Testing
