// Entering scenes by name through the shell's scene switcher: the loading panel, the version text, the scene
// built from its package's assets, the callback, orientation turns, the error box and its retry, and two
// overlapping changes.
#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/AssetPackageSystem.h"
#include "Engine/Assets/BuiltinResources.h"
#include "Engine/Assets/PackageCache.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Prefs.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/Model/SingletonManager/AudioDataManager.h"
#include "Scripts/Model/SingletonManager/BundleManager.h"
#include "Scripts/Model/SingletonManager/TextureDataManager.h"
#include "Scripts/Tools/AssetPackageTool.h"
#include "Scripts/View/Shell/HotUpdatePackage.h"
#include "Scripts/View/Shell/ShellLayout.h"
#include "Tests/App/ContentServerFixture.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder follows the table row below: package, then SubcontractingName, then file. Focus has
// "Myop_0" and gets that extra folder; Flat has none and sits directly under the package.
const std::string kFocus = "HotUpdate/Myopia/Myop_0/Focus.scene";
const std::string kFlat = "HotUpdate/Myopia/Flat.scene";

class SceneSwitchTest : public Lumora::Testing::ContentServerTest {
public:
    // The order matters: the resource root moves to a temporary folder and the table is written
    // there, the scenes are registered and the package is published, and only then is the shell
    // built on top of them.
    void SetUp() override {
        ContentServerTest::SetUp();
        _oldRoot = Engine::BuiltinResources::Root();
        Engine::BuiltinResources::SetRoot(_resources.Str());
        fs::create_directories(_resources.Path() / "Tables");
        // Focus and Flat are complete. Broken belongs to a published package but has no archive
        // and no builder, so it fails after the update. Unpublished names a package the server
        // does not have, so it fails during the update.
        std::ofstream(_resources.Path() / "Tables" / "NativeSceneConfig.json") << R"({"Configs":[
            {"ChinaSceneName":"近视","SceneName":"Focus","PackageName":"Myopia","SceneFilePath":"Focus.scene",
             "SubcontractingName":"Myop_0","type":"Myopia"},
            {"ChinaSceneName":"横屏","SceneName":"Flat","PackageName":"Myopia","SceneFilePath":"Flat.scene",
             "type":"Myopia","IsLandscapeLeft":true},
            {"ChinaSceneName":"坏场景","SceneName":"Broken","PackageName":"Myopia","SceneFilePath":"Broken.scene",
             "type":"Myopia"},
            {"ChinaSceneName":"无包","SceneName":"Unpublished","PackageName":"Nowhere",
             "SceneFilePath":"Unpublished.scene","type":"Myopia"}]})";
        for (const std::string name : {"Focus", "Flat"}) {
            const std::string path = name == "Focus" ? kFocus : kFlat;
            Engine::SceneRegistry::Register(name, path, [this, name](Engine::Scene& scene) {
                Built.push_back(name);
                auto bytes = scene.Assets() ? scene.Assets()->Read("title.txt") : nullptr;
                Titles.push_back(bytes ? std::string(bytes->begin(), bytes->end()) : "<none>");
                Engine::GameObject::Create(name + "Root");
            });
        }
        Publish("Myopia", "v1",
                {{kFocus, {Archive({{"title.txt", "focus"}})}}, {kFlat, {Archive({{"title.txt", "flat"}})}}});
        BuildShell();
        Step();  // the shell's start
        ASSERT_TRUE(AssetPackageRequest::Instance.Alive());
    }

    // The registry and the resource root outlive a single test, so both are put back before the
    // base fixture goes down.
    void TearDown() override {
        Engine::SceneRegistry::Clear();
        Engine::BuiltinResources::SetRoot(_oldRoot);
        ContentServerTest::TearDown();
    }

    HotUpdatePackage& Package() { return *HotUpdateCtr::Instance->Package; }
    bool PanelShown() { return Package().LoadSceneAsync->ActiveSelf(); }
    bool ErrorBoxShown() { return Package().PackageMessage->ActiveSelf(); }
    std::string ActiveScene() { return Rt().ActiveSceneName(); }

    // Waits for the scene to be active and for the panel to be gone. The panel comes up during the
    // UpdatePackage call itself, so the wait cannot succeed at once just because the requested
    // scene was already active.
    bool EnterAndWait(const std::string& scene, AssetPackageRequest::Callback cb = nullptr) {
        AssetPackageRequest::Instance->UpdatePackage(scene, std::move(cb));
        return StepUntil([&] { return ActiveScene() == scene && !PanelShown(); });
    }

    std::vector<std::string> Built;
    std::vector<std::string> Titles;

private:
    Lumora::Testing::TempDir _resources;
    std::string _oldRoot;
};

TEST_F(SceneSwitchTest, EntersTheSceneFromItsPackageAndRunsTheCallbackOnce) {
    int calls = 0;
    AssetPackageRequest::Instance->UpdatePackage("Focus", [&] { ++calls; });
    // Checked without stepping a frame: the panel must be up as soon as the call returns.
    EXPECT_TRUE(PanelShown());
    EXPECT_FLOAT_EQ(Package().ProgressBar->FillAmount(), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    // Extra frames after the first callback, so that a second call would have time to show up in
    // the count.
    RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ActiveScene(), "Focus");
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Titles, std::vector<std::string>{"focus"});
    EXPECT_EQ(Package().TextVersion->GetText(), "课程名称：近视\n版本信息：v1");
    EXPECT_EQ(Package().TextProgress->GetText(), "正在解压资源中，请耐心等待！");
    EXPECT_EQ(Engine::Prefs::GetString("MyopiaGameVersion"), "v1");
    EXPECT_TRUE(LogContains("近视场景加载路径:" + kFocus));
    // The shell came along.
    EXPECT_TRUE(HotUpdateCtr::Instance.Alive());
}

TEST_F(SceneSwitchTest, UnknownSceneShowsTheToastAndNoPanel) {
    int calls = 0;
    // "Nowhere" does occur in the table, but as a package name. The lookup goes by SceneName, so
    // it counts as unknown.
    AssetPackageRequest::Instance->UpdatePackage("Nowhere", [&] { ++calls; });
    RunFrames(5);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(LogContains("检查该版本没有此课程\n请应用市场下载最新版本"));
}

TEST_F(SceneSwitchTest, OfflineWithNothingStoredOpensTheBoxAndRetryRunsTheFirstCallback) {
    StopServer();
    int calls = 0;
    AssetPackageRequest::Instance->UpdatePackage("Focus", [&] { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return ErrorBoxShown(); }));
    EXPECT_TRUE(PanelShown());  // the panel stays under the box
    EXPECT_EQ(calls, 0);

    StartServer();
    // The retry is given neither a scene nor a callback, so both must have been kept from the
    // failed change. The server has to be running again first, or the retry would fail the same
    // way.
    Package().BtnReload();
    EXPECT_FALSE(ErrorBoxShown());
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ActiveScene(), "Focus");
}

TEST_F(SceneSwitchTest, LandscapeRowsTurnTheScreenAndTheNextChangeTurnsItBack) {
    // A known starting orientation, so that the turn to landscape and the turn back are both real
    // changes.
    Device().SetOrientation(Engine::ScreenOrientation::Portrait);
    ASSERT_TRUE(EnterAndWait("Flat"));
    EXPECT_EQ(Device().Orientation(), Engine::ScreenOrientation::LandscapeLeft);
    AssetPackageRequest::Instance->UpdatePackage("Focus");
    EXPECT_EQ(Device().Orientation(), Engine::ScreenOrientation::Portrait);  // at once, before the update
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Focus" && !PanelShown(); }));
    EXPECT_EQ(Device().Orientation(), Engine::ScreenOrientation::Portrait);
}

// The second call replaces the first before any frame runs. The first scene is never built and its
// callback is dropped, not run late.
TEST_F(SceneSwitchTest, OverlappingChangesLoadOnlyTheLatestAndRunItsCallbackOnce) {
    int first = 0;
    int second = 0;
    AssetPackageRequest::Instance->UpdatePackage("Focus", [&] { ++first; });
    AssetPackageRequest::Instance->UpdatePackage("Flat", [&] { ++second; });
    ASSERT_TRUE(StepUntil([&] { return second > 0; }));
    RunFrames(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Built, std::vector<std::string>{"Flat"});
    EXPECT_EQ(ActiveScene(), "Flat");
}

TEST_F(SceneSwitchTest, AReplacedChangeThatFailsOpensNoBoxOverTheNewOne) {
    // The first change's package is not on the server and nothing of it is stored: it fails while the second runs.
    AssetPackageRequest::Instance->UpdatePackage("Unpublished", nullptr);
    int entered = 0;
    AssetPackageRequest::Instance->UpdatePackage("Focus", [&] { ++entered; });
    // The failure of the first change may come before or after Focus is entered, so the wait needs
    // both. The frames that follow give an unwanted box time to open.
    ASSERT_TRUE(StepUntil([&] { return entered > 0 && LogContains("Nowhere资源包裹:"); }));
    RunFrames(10);
    EXPECT_FALSE(ErrorBoxShown());
    EXPECT_EQ(ActiveScene(), "Focus");

    // On its own the same failure does open the box.
    AssetPackageRequest::Instance->UpdatePackage("Unpublished", nullptr);
    EXPECT_TRUE(StepUntil([&] { return ErrorBoxShown(); }));
}

// Unlike a valid second request, one whose name is not in the table must not replace the running
// change. The refusal is logged within the call, and the panel and version text stay those of
// Focus.
TEST_F(SceneSwitchTest, ASceneMissingFromTheTableLeavesTheRunningChangeToFinishAndTakeItsPanelDown) {
    int entered = 0;
    int refused = 0;
    AssetPackageRequest::Instance->UpdatePackage("Focus", [&] { ++entered; });
    ASSERT_TRUE(PanelShown());
    AssetPackageRequest::Instance->UpdatePackage("Nowhere", [&] { ++refused; });
    EXPECT_TRUE(LogContains("检查该版本没有此课程\n请应用市场下载最新版本"));
    ASSERT_TRUE(StepUntil([&] { return entered > 0; }));
    RunFrames(5);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(ActiveScene(), "Focus");
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Package().TextVersion->GetText(), "课程名称：近视\n版本信息：v1");
}

// The package itself updates without trouble here; it is loading the scene that fails, so the log
// carries the scene's message rather than a package reason.
TEST_F(SceneSwitchTest, ASceneThatWillNotLoadOpensTheErrorBox) {
    int calls = 0;
    AssetPackageRequest::Instance->UpdatePackage("Broken", [&] { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return ErrorBoxShown(); }));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(LogContains("坏场景场景加载失败:"));
}

TEST_F(SceneSwitchTest, OfflineSecondRunLoadsFromTheCacheAndShowsTheStoredVersion) {
    ASSERT_TRUE(EnterAndWait("Focus"));
    StopServer();
    // Flat was never entered online. It can load now because entering Focus brought down the whole
    // package, not just the files of that scene.
    ASSERT_TRUE(EnterAndWait("Flat"));
    EXPECT_EQ(Package().TextVersion->GetText(), "课程名称：横屏\n版本信息：v1");
    EXPECT_EQ(Titles.back(), "flat");
}

TEST_F(SceneSwitchTest, ACachedFileDamagedBetweenRunsIsDownloadedAgainBeforeTheSceneLoadsFromIt) {
    ASSERT_TRUE(EnterAndWait("Focus"));
    // Flat is entered last so that going to Focus later is a real scene change, and so that Flat's
    // archive is also in use before the damage.
    ASSERT_TRUE(EnterAndWait("Flat"));
    // The next run of the app finds one byte of Focus's archive flipped on disk: same name, same size.
    Engine::AssetPackageSystem::Clear();
    fs::path damaged;
    // The cached files are named by hash, so the archive of Focus is found by the text inside it,
    // which is stored readable.
    for (const auto& entry : fs::directory_iterator(fs::path(AssetPackageTool::CacheRoot("Myopia")) / "files")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = bytes.find("focus");
        if (at == std::string::npos) continue;
        damaged = entry.path();
        // Opening for both input and output keeps the existing content instead of truncating it. A
        // single put then turns "focus" into "Focus" in place, and the size stays the same.
        std::fstream out(damaged, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(static_cast<std::streamoff>(at));
        out.put('F');
    }
    // Without this check the test could pass with nothing damaged, for example if the text were no
    // longer found in any file.
    ASSERT_FALSE(damaged.empty());
    const std::string name = damaged.filename().string();

    ASSERT_TRUE(EnterAndWait("Focus"));
    EXPECT_EQ(Titles.back(), "focus");
    EXPECT_TRUE(
        LogContains("cached file " + name + ": SHA-256 does not match the manifest; removed to be downloaded again"));
    // The first 64 characters of the file name are the SHA-256 of its content in hex, so the file
    // downloaded again must hash to its own name.
    EXPECT_EQ(Engine::PackageCache::Sha256OfFile(damaged), name.substr(0, 64));
    // Only the damaged one went; Flat's archive was read and kept.
    EXPECT_EQ(LogCount("removed to be downloaded again"), 1u);
}

TEST_F(SceneSwitchTest, TheChangeEmptiesPictureAndBundleCachesButKeepsSounds) {
    TextureDataManager::GetInstance().AddTexture("http://x/a.png", std::make_shared<Engine::Texture2D>(2, 2));
    AudioDataManager::GetInstance().AddAudio("http://x/a.wav", Engine::AudioClip::CreateSilent("a", 0.1f));
    BundleManager::GetInstance().AddBundleFile(
        "skin", Engine::AssetArchive::Parse(std::make_shared<const std::vector<uint8_t>>(Archive({{"a", "b"}}))));
    // Makes sure the bundle really went in, so that finding the cache empty after the change means
    // something.
    ASSERT_EQ(BundleManager::GetInstance().BundleDic().size(), 1u);
    ASSERT_TRUE(EnterAndWait("Focus"));
    EXPECT_TRUE(BundleManager::GetInstance().BundleDic().empty());
    EXPECT_FALSE(TextureDataManager::GetInstance().ContainsKey("http://x/a.png"));
    EXPECT_TRUE(AudioDataManager::GetInstance().ContainsKey("http://x/a.wav"));
}

TEST_F(SceneSwitchTest, RemovingEveryPackageMakesTheNextChangeDownloadAgain) {
    ASSERT_TRUE(EnterAndWait("Focus"));
    struct Remover : Engine::Component {
        Engine::Routine Run() {
            co_await AssetPackageTool::RemoveAllPackage();
            Done = true;
        }
        bool Done = false;
    };
    auto* remover = Engine::GameObject::Create("remover")->AddComponent<Remover>();
    // The wait below reads Done through a plain pointer, so the object must not be destroyed along
    // with its scene.
    Engine::DontDestroyOnLoad(remover->GetGameObject());
    remover->StartCoroutine(remover->Run());
    ASSERT_TRUE(StepUntil([&] { return remover->Done; }));
    EXPECT_TRUE(LogContains("清理成功"));
    StopServer();
    // Offline now: the stored version's files are gone, so the change cannot finish.
    int calls = 0;
    // Flat is requested because Focus is already the active scene.
    AssetPackageRequest::Instance->UpdatePackage("Flat", [&] { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return ErrorBoxShown(); }));
    EXPECT_EQ(calls, 0);
    // The text stops before the point where the two local manifest reasons differ, so either one
    // is accepted: manifest file missing, or its content incomplete.
    EXPECT_TRUE(LogContains("Myopia资源包裹:\n尝试加载本地资源清单"));
}

}  // namespace
