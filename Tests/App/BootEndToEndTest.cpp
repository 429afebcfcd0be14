// The real boot: the boot scene with its shell and splash, then the first screen entered through a real package
// update from a lumora-server process serving content made by the content builder.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Net/CurlHttpClient.h"
#include "Engine/Net/IHttpClient.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Platform/Settings.h"
#include "HotUpdate/HotUpdateScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/View/AppBoot.h"
#include "Scripts/View/BootScene.h"
#include "Engine/Assets/PackageManifest.h"
#include "Scripts/View/Shell/HotUpdatePackage.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/Ports.h"
#include "Tests/Support/TempDir.h"
#include "Tools/Content/ContentBuilder.h"

extern char** environ;

namespace {

class BootEndToEndTest : public Lumora::Testing::EngineTest {
protected:
    void TearDown() override {
        Engine::IHttpClient::SetCurrent(nullptr);
        _http.reset();
        if (_server > 0) {
            kill(_server, SIGTERM);
            int status = 0;
            waitpid(_server, &status, 0);
        }
        Engine::SceneRegistry::Clear();
        EngineTest::TearDown();
    }

    // Builds the checkout's content and serves it with the real server binary, both roles.
    void StartServer(Lumora::Content::ContentBuildResult& built) {
        const auto keys = Engine::PackageSigner::Generate();
        Lumora::Content::ContentBuildOptions options;
        options.OutDir = (_dir.Path() / "content").string();
        options.SourceRoot = LUMORA_SOURCE_ROOT;
        options.SecretKeyHex = keys.secretKeyHex;
        built = Lumora::Content::BuildContent(options);
        ASSERT_TRUE(built.Ok) << built.Error;

        const int port = Lumora::Testing::FreeLoopbackPort();
        std::vector<std::string> args = {LUMORA_SERVER_BINARY,
                                         "--backend",
                                         "--content",
                                         options.OutDir,
                                         "--data",
                                         (_dir.Path() / "server").string(),
                                         "--listen",
                                         "127.0.0.1:" + std::to_string(port)};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        ASSERT_EQ(posix_spawn(&_server, LUMORA_SERVER_BINARY, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!Lumora::Testing::LoopbackAccepts(port)) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "lumora-server did not start";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }

        Engine::Settings app = Engine::Settings::Defaults();
        app.BackendBase = app.ContentBase = app.ContentFallbackBase = "http://127.0.0.1:" + std::to_string(port);
        app.PackagePublicKey = built.PublicKeyHex;
        HttpsConfig::Apply(app);
        Engine::CurlHttpClientOptions http;
        http.LogRequests = false;
        _http = std::make_unique<Engine::CurlHttpClient>(Rt().GetMainLoop(), http);
        Engine::IHttpClient::SetCurrent(_http.get());
    }

    std::string Version(const Lumora::Content::ContentBuildResult& built, const std::string& package) {
        for (const auto& p : built.Packages) {
            if (p.Name == package) return p.Version;
        }
        return {};
    }

private:
    Lumora::Testing::TempDir _dir;
    pid_t _server = 0;
    std::unique_ptr<Engine::CurlHttpClient> _http;
};

TEST_F(BootEndToEndTest, SplashThenTheLoginScreenFromItsPackage) {
    Lumora::Content::ContentBuildResult built;
    ASSERT_NO_FATAL_FAILURE(StartServer(built));
    RegisterBootScene();
    RegisterHotUpdateScenes();
    ASSERT_TRUE(Rt().LoadSceneNow(BootSceneName()));

    // The splash holds for 4200 ms of game time, whatever the network does.
    RunFor(4.1, 1.0 / 60.0);
    EXPECT_EQ(Rt().ActiveSceneName(), BootSceneName());
    ASSERT_TRUE(HotUpdateCtr::Instance.Alive());
    EXPECT_TRUE(HotUpdateCtr::Instance->System->PowerOn.Alive());

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Rt().ActiveSceneName() != "LoginRegister" && std::chrono::steady_clock::now() < end) {
        Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(Rt().ActiveSceneName(), "LoginRegister");
    EXPECT_EQ(Engine::Prefs::GetString("LoginRegisterGameVersion"), Version(built, "LoginRegister"));
    EXPECT_FALSE(HotUpdateCtr::Instance->System->PowerOn.Alive());  // the splash is shown once
    EXPECT_TRUE(HotUpdateCtr::Instance.Alive());                    // the shell came along
    RunFrames(2);
    EXPECT_FALSE(HotUpdateCtr::Instance->Package->LoadSceneAsync->ActiveSelf());
}

TEST_F(BootEndToEndTest, AStartSceneIsEnteredInsteadOfTheFirstScreen) {
    Lumora::Content::ContentBuildResult built;
    ASSERT_NO_FATAL_FAILURE(StartServer(built));
    RegisterBootScene();
    RegisterHotUpdateScenes();
    AppBoot::SetStartScene("HomePage");
    ASSERT_TRUE(Rt().LoadSceneNow(BootSceneName()));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Rt().ActiveSceneName() == BootSceneName() && std::chrono::steady_clock::now() < end) {
        Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Rt().ActiveSceneName(), "HomePage");
    EXPECT_EQ(GameStatic::MainPackageName, "LoginRegister");  // the first screen is still the login
    EXPECT_EQ(Engine::Prefs::GetString("LoginRegisterGameVersion"), "");
}

}  // namespace
