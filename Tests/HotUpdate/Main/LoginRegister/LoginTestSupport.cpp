/*
 * Drives the login screen in three settings: the bare screen with the shell, a real server reached
 * through a recording HTTP client, and a client with scripted replies. Texts, signed packages and
 * the server are prepared before the shell in the server case, and the app's settings are pointed
 * at the server last. SMS codes are read back from the console sender's captured output. Waiting
 * helpers step the runtime until the screen and spinner settle.
 */
#include "Tests/HotUpdate/Main/LoginRegister/LoginTestSupport.h"

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/BuiltinResources.h"
#include "Engine/Assets/PackageWriter.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Settings.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Main/LoginRegister/LoginRegisterScene.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/Tools/UtilityTool.h"
#include "Scripts/View/Shell/HotUpdatePackage.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Scripts/View/Shell/HotUpdateWarmTip.h"
#include "Scripts/View/Shell/ShellLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

namespace Lumora::Testing {

namespace fs = std::filesystem;

// The lock covers the console sender's write into the shared stream, so a reader on another thread
// does not meet half a line.
bool CapturedSms::Send(const std::string& phone, const std::string& code) {
    std::lock_guard<std::mutex> lock(_mutex);
    return _console.Send(phone, code);
}

// Reads the whole output from the start and lets later matches overwrite earlier ones, so the
// newest code wins. The printed phone is masked, so the argument is masked the same way before
// comparing; two phones with the same mask cannot be told apart. A line ending in ": 123456" gives
// "123456".
std::string CapturedSms::LastCodeFor(const std::string& phone) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::istringstream lines(_out.str());
    const std::regex format(R"(^sms-console: code for (\S+): (\d+)$)");
    std::string line;
    std::string code;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_match(line, match, format) && match[1] == Server::ConsoleSmsSender::MaskPhone(phone)) {
            code = match[2];
        }
    }
    return code;
}

int CapturedSms::Lines() {
    std::lock_guard<std::mutex> lock(_mutex);
    const std::string text = _out.str();
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

std::string RecordingHttpClient::Sent::Header(const std::string& name) const {
    for (const auto& h : Headers) {
        if (h.Name == name) return h.Value;
    }
    return {};
}

// The copy is taken first, because the request is moved into the inner client and must not be read
// afterwards.
Engine::HttpRequestHandle RecordingHttpClient::Send(Engine::HttpRequest request, Engine::HttpCallback onDone) {
    _sent.push_back({request.Method, request.Url, std::string(request.Body.begin(), request.Body.end()),
                     request.Headers});
    return _inner.Send(std::move(request), std::move(onDone));
}

std::vector<RecordingHttpClient::Sent> RecordingHttpClient::To(const std::string& suffix) const {
    std::vector<Sent> out;
    for (const auto& s : _sent) {
        // The length check comes first, as the subtraction is unsigned and would wrap for a URL
        // shorter than the suffix. For the 14 characters of "/app/send_code" and a URL of 40, the
        // comparison starts at offset 26.
        if (s.Url.size() >= suffix.size() && s.Url.compare(s.Url.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(s);
        }
    }
    return out;
}

void LoginScreenTest::SetUp() {
    EngineTest::SetUp();
    for (const std::string& folder : {PathStatic::PersistentDataPath::TEXTFILE(),
                                      PathStatic::PersistentDataPath::OTHERFILE()}) {
        fs::create_directories(folder);
    }
    // Scenes are registered before any test loads one by name; TearDown clears the registry, so
    // the next test registers them afresh.
    RegisterLoginRegisterScene();
    _ui = std::make_unique<UiDriver>(Rt());
    if (!_withShell) return;
    BuildShell();
    // The splash covers every screen until it is over.
    RunFor(HotUpdateSystem::PowerOnSeconds + 0.1);
    ASSERT_FALSE(HotUpdateCtr::Instance->System->PowerOn.Alive());
}

void LoginScreenTest::TearDown() {
    _ui.reset();
    Engine::SceneRegistry::Clear();
    EngineTest::TearDown();
}

void LoginScreenTest::OpenLogin() {
    ASSERT_TRUE(Rt().LoadSceneNow("LoginRegister"));
    Step();
}

std::string LoginScreenTest::Toast() const {
    Engine::Text* text = HotUpdateCtr::Instance->WarmTip->TextStatusBar.Get();
    return text ? text->GetText() : std::string();
}

bool LoginScreenTest::Shown(const std::string& path) const {
    Engine::GameObject* go = UiDriver::Find(path);
    return go && go->ActiveInHierarchy();
}

// When the privacy box is up, its button gives the consent and the toggle is left alone. Otherwise
// the toggle is tapped only while off, since a second tap would take the consent back.
void LoginScreenTest::GiveConsent() {
    if (Shown(LoginPaths::PolicyPop)) {
        ASSERT_TRUE(Ui().Click(LoginPaths::Agree));
        return;
    }
    auto* toggle = UiDriver::Find(LoginPaths::Toggle)->GetComponent<Engine::Toggle>();
    if (!toggle->IsOn()) {
        ASSERT_TRUE(Ui().Click(LoginPaths::Toggle));
    }
    ASSERT_TRUE(toggle->IsOn());
}

void LoginScreenTest::Enter(const std::string& path, const std::string& text) {
    Engine::GameObject* go = UiDriver::Find(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<Engine::InputField>()->SetText("");
    ASSERT_TRUE(Ui().Type(path, text)) << path;
    Ui().PressKey(Engine::KeyCode::Return);
}

// Keys come first because the packages are signed with them, and the content is written before the
// server starts. The base SetUp follows, as the HTTP client needs its runtime.
void LoginServerTest::SetUp() {
    // The texts the agreement reader fetches, as the content tree serves them.
    const fs::path texts = _content.Path() / "Lumora" / "TextData" / "AgreementPolicy";
    fs::create_directories(texts);
    for (const char* name : {"agreement.txt", "privacy.txt", "logout.txt"}) {
        std::ofstream(texts / name, std::ios::binary) << "协议正文 " << name;
    }
    _keys = Engine::PackageSigner::Generate();
    Publish("LoginRegister", LoginRegisterScenePath);
    Publish("HomePage", "HotUpdate/Enlightenment/Main/HomePage.scene");

    Server::ServerSettings settings;
    settings.Backend = true;
    settings.ContentDir = _content.Str();
    settings.Port = 0;
    settings.DataDir = (_serverData.Path() / "data").string();
    settings.RequestLog = false;
    settings.Threads = 8;
    // The account is given as phone and password joined by a colon, here "13900001234:start123".
    settings.DevAccount = kPasswordPhone + ":" + kPassword;
    _sms = std::make_shared<CapturedSms>();
    Server::ServerParts parts;
    parts.Sms = _sms;
    _server = std::make_unique<Server::LumoraServer>(settings, parts);
    std::string error;
    ASSERT_TRUE(_server->Start(error)) << error;

    LoginScreenTest::SetUp();
    // A failed ASSERT leaves just the function it stands in, so a failure inside the base SetUp
    // has to be checked for here before its shell is used.
    if (HasFatalFailure()) return;
    _oldResources = Engine::BuiltinResources::Root();
    Engine::BuiltinResources::SetRoot(_resources.Str());
    fs::create_directories(_resources.Path() / "Tables");
    std::ofstream(_resources.Path() / "Tables" / "NativeSceneConfig.json") << R"({"Configs":[
        {"ChinaSceneName":"登录注册","SceneName":"LoginRegister","PackageName":"LoginRegister",
         "SceneFilePath":"LoginRegister.scene","SubcontractingName":"Main","type":"Enlightenment"},
        {"ChinaSceneName":"首页","SceneName":"HomePage","PackageName":"HomePage","SceneFilePath":"HomePage.scene",
         "SubcontractingName":"Main","type":"Enlightenment"}]})";

    Engine::Settings app = Engine::Settings::Defaults();
    app.BackendBase = app.ContentBase = app.ContentFallbackBase = _server->Url();
    // Error reports go to the same server, which answers them with 404 rather than leaving them to time out.
    app.StatisticsEndpoint = _server->Url() + "/logstores/varnel/track?APIVersion=0.6.0&";
    // The public half of the key pair that signed the packages, so the app checks them against the
    // right signer.
    app.PackagePublicKey = _keys.publicKeyHex;
    HttpsConfig::Apply(app);
    Engine::CurlHttpClientOptions options;
    options.LogRequests = false;
    _curl = std::make_unique<Engine::CurlHttpClient>(Rt().GetMainLoop(), options);
    // The recorder holds a reference to the real client, so it is made after that client and
    // destroyed before it.
    _recorder = std::make_unique<RecordingHttpClient>(*_curl);
    Engine::IHttpClient::SetCurrent(_recorder.get());

    // The home page is someone else's screen; a marker stands in for it.
    Engine::SceneRegistry::Register("HomePage", "HotUpdate/Enlightenment/Main/HomePage.scene",
                                    [](Engine::Scene&) { Engine::GameObject::Create("HomePageMarker"); });
}

// Takes things down from the client side inwards: the global pointer, the recorder, the real
// client, the screen, and the server at the end. An empty saved root means SetUp stopped before
// swapping it, so there is nothing to put back.
void LoginServerTest::TearDown() {
    Engine::IHttpClient::SetCurrent(nullptr);
    _recorder.reset();
    _curl.reset();
    LoginScreenTest::TearDown();
    if (_server) _server->Stop();
    _server.reset();
    if (!_oldResources.empty()) Engine::BuiltinResources::SetRoot(_oldResources);
}

// Writes a small signed package whose one archive holds a text file with the package's name. The
// folder is built from platform, version and package name, under the content root the server is
// given. Needs the key pair to be generated already.
void LoginServerTest::Publish(const std::string& package, const std::string& scenePath) {
    Engine::PackageWriter writer(package, "v1", UtilityTool::PlatformUtility::GetVersion());
    Engine::AssetArchiveWriter archive;
    archive.AddText("scene.txt", package);
    writer.AddScene(scenePath, {archive.Build()});
    const fs::path folder = _content.Path() / "Lumora" / "Package" / UtilityTool::PlatformUtility::GetPlatform() /
                            UtilityTool::PlatformUtility::GetVersion() / package;
    std::string error;
    ASSERT_TRUE(writer.Write(folder.string(), _keys.secretKeyHex, &error)) << error;
}

// The name alone is not enough: the loading view may still cover the new scene, so the wait also
// asks for it to be inactive.
bool LoginServerTest::WaitForScene(const std::string& scene) {
    return StepUntil([&] {
        return Rt().ActiveSceneName() == scene && !HotUpdateCtr::Instance->Package->LoadSceneAsync->ActiveSelf();
    });
}

// The server can print the code before the app has handled its reply, so a second wait lets the
// spinner go. An empty result means no code had been printed when the first wait ended.
std::string LoginServerTest::WaitForCode(const std::string& phone) {
    std::string code;
    StepUntil([&] {
        code = _sms->LastCodeFor(phone);
        return !code.empty();
    });
    WaitForReplies();
    return code;
}

bool LoginServerTest::WaitForReplies() {
    return StepUntil([] { return !HotUpdateCtr::Instance->System->WaitWeb->ActiveSelf(); });
}

std::string LoginServerTest::AppUrl() const {
    return HttpsConfig::FormalUrl;
}

// Skips the client when the base SetUp failed; TearDown copes with that, as resetting an empty
// pointer does nothing.
void LoginFakeTest::SetUp() {
    LoginScreenTest::SetUp();
    if (HasFatalFailure()) return;
    _fake = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
    Engine::IHttpClient::SetCurrent(_fake.get());
}

void LoginFakeTest::TearDown() {
    Engine::IHttpClient::SetCurrent(nullptr);
    _fake.reset();
    LoginScreenTest::TearDown();
}

std::string LoginFakeTest::App(const std::string& path) {
    return HttpsConfig::FormalUrl + path;
}

}  // namespace Lumora::Testing
