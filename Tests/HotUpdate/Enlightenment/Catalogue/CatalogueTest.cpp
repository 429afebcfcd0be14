#include "Tests/HotUpdate/Enlightenment/Catalogue/CatalogueTest.h"

#include "Engine/Assets/BuiltinResources.h"
#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Net/IHttpClient.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/Tools/SceneTable.h"
#include "Scripts/View/Shell/HotUpdateGaming.h"
#include "Scripts/View/Shell/ShellLayout.h"
#include "Tests/Support/Ports.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace Lumora::Testing {
namespace {

constexpr const char* kProbePackage = "CourseProbe";
// The address written in the shipped seed, which ShippedSeed() swaps for this run's own.
constexpr const char* kShippedBase = "http://127.0.0.1:8470";

// Gives an empty string when the file cannot be opened; the JSON parse that the callers do next
// then throws.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates missing parent directories and overwrites an existing file. The stream is a temporary,
// so the file is flushed and closed when the statement ends and can be read at once.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Every string of `j` that satisfies `pick`.
void CollectStrings(const nlohmann::json& j, const std::function<bool(const std::string&)>& pick,
                    std::vector<std::string>& out) {
    if (j.is_string()) {
        if (pick(j.get<std::string>())) out.push_back(j.get<std::string>());
    } else if (j.is_structured()) {
        // Walks arrays and objects alike; for an object this visits the values and not the keys. A
        // string that occurs twice is collected twice.
        for (const auto& v : j) CollectStrings(v, pick, out);
    }
}

}  // namespace

// The screen the engine starts with.
CatalogueTest::CatalogueTest()
    : SceneTest({.Width = Engine::Screen::kDefaultWidth, .Height = Engine::Screen::kDefaultHeight, .Register = [this] {
                     RegisterCatalogueScenes();
                     // The lambda holds only the fixture's pointer, so the list is read when the
                     // registration runs. SetUp must therefore fill it before it calls
                     // SceneTest::SetUp().
                     for (const std::string& scene : _courseScenes) {
                         SceneTable::Register(scene, [this, scene](Engine::Scene&) {
                             Built.push_back(scene);
                             // Adds one entry for each entry of Built, so the same index in both
                             // lists describes the same load. Alive() is asked first, which makes
                             // the entry false when there is no controller.
                             TimerAtBuild.push_back(HotUpdateCtr::Instance.Alive() &&
                                                    HotUpdateCtr::Instance->Gaming->IsCounting());
                             Engine::GameObject::Create(scene + "Root");
                         });
                     }
                 }}) {}

void CatalogueTest::SetUp() {
    // The table comes first: the scenes register at the paths of their rows.
    _oldResources = Engine::BuiltinResources::Root();
    // Chosen long before a server exists, because the tests build their seeds from _base before
    // they call UseBackend().
    _port = FreeLoopbackPort();
    _base = "http://127.0.0.1:" + std::to_string(_port);

    // The course scenes the shipped seed points at are being built elsewhere; stand-ins take their names.
    const auto shipped = nlohmann::json::parse(ReadText(fs::path(LUMORA_SOURCE_ROOT) / "Server/Seed/courses.json"));
    std::set<std::string> seen;
    for (const auto& catalogue : shipped["catalogues"]) {
        for (const auto& module : catalogue["modules"]) {
            for (const auto& course : module["courseList"]) {
                const std::string scene = course["sceneName"].get<std::string>();
                // The set answers whether a name is new, while the vector keeps the order of first
                // appearance; a scene shared by several courses is registered once.
                if (seen.insert(scene).second) _courseScenes.push_back(scene);
            }
        }
    }
    // The relaxation player, whether or not a seed course names it.
    if (seen.insert(CatalogueCourseItem::RelaxationScene).second) {
        _courseScenes.push_back(CatalogueCourseItem::RelaxationScene);
    }
    // Needs the complete scene list, and has to come before the base's SetUp, which registers the
    // scenes by their table rows.
    WriteSceneTable();
    SceneTest::SetUp();

    // Its first use restores the saved login; done now, so it cannot undo the login a test makes.
    LoginRegistMgr::GetInstance();
    BuildShell();
    Step();  // the shell's start
    ASSERT_TRUE(AssetPackageRequest::Instance.Alive());
    RunFor(4.3);  // the splash covers every screen for its first 4.2 s
}

void CatalogueTest::TearDown() {
    // The current client is cleared first, so that nothing can reach the fake or the servers while
    // they are being destroyed.
    Engine::IHttpClient::SetCurrent(nullptr);
    if (_servers) _servers->Disconnect();
    _fake.reset();
    _servers.reset();
    SceneTest::TearDown();
    // The resource root is global, so it is put back for whichever test runs next, once the scenes
    // are gone.
    Engine::BuiltinResources::SetRoot(_oldResources);
}

// Builds a small table from the shipped rows of the catalogues and one made-up row for each course
// scene. A course whose scene is not listed, such as NoSuchCourse, finds no row.
void CatalogueTest::WriteSceneTable() {
    const auto table =
        nlohmann::json::parse(ReadText(fs::path(LUMORA_SOURCE_ROOT) / "Resources/Tables/NativeSceneConfig.json"));
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : table["Configs"]) {
        for (const CatalogueInfo* catalogue : CatalogueInfo::All()) {
            if (row["SceneName"] == catalogue->SceneName) rows.push_back(row);
        }
    }
    // A catalogue listed twice in the shipped table would fail here as well as one that is
    // missing.
    ASSERT_EQ(rows.size(), CatalogueInfo::All().size()) << "the shipped scene table lacks a catalogue row";
    for (const std::string& scene : _courseScenes) {
        rows.push_back({{"ChinaSceneName", "课程" + scene},
                        {"SceneName", scene},
                        {"PackageName", kProbePackage},
                        {"SceneFilePath", scene + ".scene"},
                        {"SubcontractingName", "Probe"},
                        {"type", "FineRivozo"}});
    }
    WriteText(_dir.Path() / "resources" / "Tables" / "NativeSceneConfig.json",
              nlohmann::json{{"Configs", rows}}.dump());
    Engine::BuiltinResources::SetRoot((_dir.Path() / "resources").string());
}

std::string CatalogueTest::ShippedSeed() const {
    std::string text = ReadText(fs::path(LUMORA_SOURCE_ROOT) / "Server/Seed/courses.json");
    const std::string from = kShippedBase;
    // The search goes on behind the inserted address. With port 51234 the 21 characters found
    // become 22 and the next search starts 22 further on. Starting at the same place would never
    // end if the new address began with the old one, as it does for port 84700.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + _base.size())) {
        text.replace(at, from.size(), _base);
    }
    return text;
}

// Writes everything the servers are to offer, starts them, points the app at them and logs in, in
// that order. It has to come before Enter(), which loads the catalogue's package.
void CatalogueTest::UseBackend(const std::string& seedText) {
    LoopbackAppServers::Options options;
    // The same port that _base contains, so the media URLs in the seed lead to this content
    // server.
    options.Port = _port;
    options.Threads = 8;
    options.Seed = (_dir.Path() / "seed.json").string();
    options.DevAccount = std::string(kPhone) + ":" + kPassword;
    _servers = std::make_unique<LoopbackAppServers>(options);
    WriteText(options.Seed, seedText);
    std::vector<std::string> pictures;
    // Picks only PNG addresses on this server. Videos and audio get no file, and neither does a
    // picture that appears only in a later reply.
    CollectStrings(
        nlohmann::json::parse(seedText),
        [this](const std::string& s) { return s.starts_with(_base + "/") && s.ends_with(".png"); }, pictures);
    for (const std::string& url : pictures) {
        // A single solid colour taken from the URL, so reading one pixel is enough to recognise
        // the picture.
        const auto png = Engine::EncodePng(*Engine::Texture2D::Solid(4, 4, Engine::Color::FromColor32(ColourOf(url))));
        // The extra 1 skips the slash after the base: what follows _base in
        // ".../Module/M1-cover.png" becomes the relative path Module/M1-cover.png. With a leading
        // slash, the join would discard the content root.
        WriteText(_servers->ContentRoot() / url.substr(_base.size() + 1), std::string(png.begin(), png.end()));
    }

    for (const CatalogueInfo* catalogue : CatalogueInfo::All()) {
        ASSERT_NO_FATAL_FAILURE(
            _servers->PublishScenes(catalogue->SceneName, {SceneTable::PathOf(catalogue->SceneName)}));
    }
    std::vector<std::string> probes;
    for (const std::string& scene : _courseScenes) probes.push_back(SceneTable::PathOf(scene));
    ASSERT_NO_FATAL_FAILURE(_servers->PublishScenes(kProbePackage, probes));

    ASSERT_NO_FATAL_FAILURE(_servers->Start());
    _servers->PointApp();
    _servers->Connect(Rt().GetMainLoop());
    // Comes last because it sends a real request and so needs the servers running and the app
    // pointed at them.
    ASSERT_NO_FATAL_FAILURE(LogIn());
}

// Gets a real token from the backend for the development account and writes the login state
// directly, without going through a login screen.
void CatalogueTest::LogIn() {
    std::string token;
    bool ended = false;
    const Json body = {{"phone", kPhone}, {"password", kPassword}, {"userType", "5"}};
    // Both callbacks set the end flag, so a refused login ends the wait too and is then reported
    // through the empty token. They capture locals by reference, which is why the function waits
    // here for the answer.
    BackendHttp::PostJson(std::make_shared<HttpFromConfig>(
        "登录", HttpsConfig::PasswordLogin, HttpFromConfig::JsonStream::Of(body),
        [&](HttpFromConfig& c) {
            token = nlohmann::json::parse(c.TextContent)["data"]["token"].get<std::string>();
            ended = true;
        },
        [&](HttpFromConfig&) { ended = true; }));
    ASSERT_TRUE(StepUntil([&] { return ended; }));
    ASSERT_FALSE(token.empty()) << "the test user could not log in";
    GameStatic::IsLogin = true;
    GameStatic::User_token = token;
    GameStatic::User_phone = kPhone;
}

// Starts no server and sets a login state with an invented token. The returned reference is good
// until TearDown or another call of this method.
Engine::FakeHttpClient& CatalogueTest::UseFake() {
    _fake = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
    Engine::IHttpClient::SetCurrent(_fake.get());
    GameStatic::IsLogin = true;
    GameStatic::User_token = "made-up-token";
    return *_fake;
}

// Builds a course whose media names come from its id: id 11 gives C11-video.mp4 and C11-cover.png.
// Ids must therefore differ within a test. A course without a video or picture keeps the key with
// an empty string.
CatalogueTest::Json CatalogueTest::Course(int id, const std::string& name, const std::string& sceneName, int type,
                                          bool video, bool picture) const {
    const std::string key = "C" + std::to_string(id);
    Json c;
    c["id"] = id;
    c["name"] = name;
    c["sceneName"] = sceneName;
    // Distinct file names: the app's file cache keys a download by the last segment of its URL.
    c["video"] = video ? Media("Video/" + key + "-video.mp4") : "";
    c["coverImg"] = Media("Cover/" + key + "-cover.png");
    c["imagesTexts"] = picture ? Media("Tutorial/" + key + "-tutorial.png") : "";
    c["trainTime"] = 300;
    c["type"] = type;
    return c;
}

// The length counts bytes, not characters: a name of four Chinese characters takes 12 bytes in
// UTF-8 and gives M12. Modules without courses thus need names of different length to have
// different media.
CatalogueTest::Json CatalogueTest::Module(const std::string& name, std::vector<Json> courses) const {
    // Media named after the module's first course (or its name's length when it has none) keep apart.
    const std::string key =
        "M" + (courses.empty() ? std::to_string(name.size()) : std::to_string(courses[0]["id"].get<int>()));
    Json m;
    m["moduleName"] = name;
    m["coverImg"] = Media("Module/" + key + "-cover.png");
    m["audio"] = Media("Guide/" + key + "-guide.mp3");
    m["trainingGuideImg"] = Media("Guide/" + key + "-guide.png");
    // Set to an array explicitly, so that a module without courses gets an empty list and not
    // null.
    m["courseList"] = Json::array();
    for (Json& c : courses) m["courseList"].push_back(std::move(c));
    return m;
}

std::string CatalogueTest::Seed(const std::vector<std::pair<int, std::vector<Json>>>& catalogues) {
    Json root;
    root["catalogues"] = Json::array();
    // A braced list of pairs that each begin with a string becomes a JSON object, so each entry
    // reads {"type":1,"modules":[...]}.
    for (const auto& [type, modules] : catalogues) root["catalogues"].push_back({{"type", type}, {"modules", modules}});
    return root.dump();
}

std::string CatalogueTest::Reply(const std::vector<Json>& modules) {
    Json reply;
    reply["code"] = 200;
    reply["msg"] = "操作成功";
    // An empty vector becomes an empty array here, which is a valid reply with no modules.
    reply["data"]["moduleList"] = modules;
    return reply.dump();
}

// Opens a catalogue the way the app does, through the package request, so it needs the content
// that UseBackend() has published. The result tells whether the scene and its grid were ready in
// time.
bool CatalogueTest::Enter(const CatalogueInfo& catalogue) {
    // Recorded before the wait, which looks for the view of the open catalogue.
    _open = &catalogue;
    AssetPackageRequest::Instance->UpdatePackage(catalogue.SceneName);
    const bool ok = StepUntil([&] { return SceneLoaded(catalogue.SceneName) && GridReady(); });
    RunFrames(2);  // the grid's layout pass
    return ok;
}

// Loads the scene at once and without a package request, which makes it usable with the fake
// client. It does not wait for the grid; the caller has to run frames.
bool CatalogueTest::Load(const CatalogueInfo& catalogue) {
    _open = &catalogue;
    return Rt().LoadSceneNow(catalogue.SceneName);
}

CatalogueView* CatalogueTest::View() const {
    Engine::GameObject* go = UiDriver::Find(ViewPath());
    return go ? go->GetComponent<CatalogueView>() : nullptr;
}

// Can be polled while a scene is still loading, since each part is tested before the next is used.
// It says nothing about how many cells there are: an empty grid is ready too.
bool CatalogueTest::GridReady() const {
    const CatalogueView* view = View();
    return view && view->Mgr() && view->ModuleContent.Alive() && view->ModuleContent->ActiveSelf();
}

Engine::GameObject* CatalogueTest::Grid() const {
    return UiDriver::Find(ViewPath() + "/ModuleScroll/ModuleContent");
}

Engine::GameObject* CatalogueTest::Cards() const {
    return UiDriver::Find(ViewPath() + "/TrainCourse/Body/CourseScroll/CourseContent");
}

// Lists the names in child order and leaves out inactive children, which are cells kept for reuse.
// A child without a name text still gets an entry, so it shows up as a mismatch and does not
// silently shorten the list.
std::vector<std::string> CatalogueTest::ShownNames(Engine::GameObject* list) const {
    std::vector<std::string> names;
    if (!list) return names;
    Engine::Transform* t = list->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        Engine::GameObject* child = t->GetChild(i)->GetGameObject();
        if (!child->ActiveSelf()) continue;
        Engine::Transform* name = child->GetTransform()->Find("Name");
        Engine::Text* text = name ? name->GetGameObject()->GetComponent<Engine::Text>() : nullptr;
        names.push_back(text ? text->GetText() : "<no name>");
    }
    return names;
}

// An FNV-1a hash of the URL whose lowest three bytes become red, green and blue: 0x12345678 would
// give 0x78, 0x56 and 0x34. Alpha is fixed, so the picture is opaque.
Engine::Color32 CatalogueTest::ColourOf(const std::string& url) {
    uint32_t h = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended where char is signed. The unsigned
    // product wraps at 32 bits, as the hash requires.
    for (char ch : url) h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
    return Engine::Color32{static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h >> 16), 255};
}

// Gives false, and does not fail, while the object, its sprite or its texture is not there yet, so
// it can be polled until a download arrives.
bool CatalogueTest::ShowsPictureOf(const std::string& path, const std::string& url) {
    Engine::GameObject* go = UiDriver::Find(path);
    const Engine::Image* image = go ? go->GetComponent<Engine::Image>() : nullptr;
    if (!image || !go->ActiveInHierarchy() || !image->Sprite() || !image->Sprite()->Texture()) return false;
    const Engine::Color32 shown = image->Sprite()->Texture()->GetPixel32(0, 0);
    const Engine::Color32 expected = ColourOf(url);
    // Alpha is left out, as it is the same for each generated picture and tells nothing about
    // which one is shown.
    return shown.r == expected.r && shown.g == expected.g && shown.b == expected.b;
}

}  // namespace Lumora::Testing
