#include "Tests/App/RealServerFixture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Assets/PackageManifest.h"
#include "Engine/Core/Scene.h"
#include "Engine/Net/IHttpClient.h"
#include "Engine/Platform/Settings.h"
#include "HotUpdate/HotUpdateScenes.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/View/BootScene.h"
#include "Tests/Support/Ports.h"

extern char** environ;

namespace Lumora::Testing {

void RealServerTest::TearDown() {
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

void RealServerTest::StartServer(const std::string& devAccount) {
    const int port = FreeLoopbackPort();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    const auto keys = Engine::PackageSigner::Generate();
    Lumora::Content::ContentBuildOptions options;
    // The course seed's media point at this server.
    options.ContentBase = base;
    options.OutDir = (_dir.Path() / "content").string();
    options.SourceRoot = LUMORA_SOURCE_ROOT;
    options.SecretKeyHex = keys.secretKeyHex;
    Built = Lumora::Content::BuildContent(options);
    ASSERT_TRUE(Built.Ok) << Built.Error;

    std::vector<std::string> args = {LUMORA_SERVER_BINARY, "--backend", "--content", options.OutDir, "--data",
                                     (_dir.Path() / "server").string(), "--seed",
                                     options.OutDir + "/Seed/courses.json", "--listen",
                                     "127.0.0.1:" + std::to_string(port), "--sms-console"};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    if (!devAccount.empty()) env.push_back("LUMORA_SERVER_DEV_ACCOUNT=" + devAccount);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ASSERT_EQ(posix_spawn(&_server, LUMORA_SERVER_BINARY, &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!LoopbackAccepts(port)) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "lumora-server did not start";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    Engine::Settings app = Engine::Settings::Defaults();
    app.BackendBase = app.ContentBase = app.ContentFallbackBase = base;
    app.PackagePublicKey = Built.PublicKeyHex;
    HttpsConfig::Apply(app);
    Engine::CurlHttpClientOptions http;
    http.LogRequests = false;
    _http = std::make_unique<Engine::CurlHttpClient>(Rt().GetMainLoop(), http);
    Engine::IHttpClient::SetCurrent(_http.get());
    RegisterBootScene();
    RegisterHotUpdateScenes();
}

std::string RealServerTest::PackageVersion(const std::string& package) const {
    for (const auto& p : Built.Packages) {
        if (p.Name == package) return p.Version;
    }
    return {};
}

}  // namespace Lumora::Testing
