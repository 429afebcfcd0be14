// A scene change into a scene whose package is already up to date, as the app makes it: the scene switcher asks
// the content server (the content role of lumora-server on a loopback port) for the package's version, takes
// the cached manifest, finds nothing to download, runs the global reset and loads the scene from the cached
// package files. The budget is under 100 ms per change (there are no deliberate waits on this path).
#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/BuiltinResources.h"
#include "Engine/Assets/PackageWriter.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Net/CurlHttpClient.h"
#include "Engine/Net/IHttpClient.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/FakeDeviceServices.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Platform/Settings.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Tools/UtilityTool.h"
#include "Server/LumoraServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

const std::string kScenePath = "HotUpdate/Myopia/Bench.scene";

// Everything the app keeps for the process (the package system, the server, the runtime) is made once: the
// benchmark function runs several times and a package is initialised once per process, as in the app.
struct World {
    fs::path folder = fs::temp_directory_path() / ("lumora-scene-bench-" + std::to_string(::getpid()));
    Engine::FakeDeviceServices device;
    std::unique_ptr<Engine::Preferences> prefs;
    std::unique_ptr<Lumora::Server::LumoraServer> server;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::CurlHttpClient> http;
    int loads = 0;
    std::string error;

    World() {
        fs::remove_all(folder);
        fs::create_directories(folder / "res" / "Tables");
        std::ofstream(folder / "res" / "Tables" / "NativeSceneConfig.json")
            << R"({"Configs":[{"ChinaSceneName":"测速","SceneName":"Bench","PackageName":"Bench",)"
            << R"("SceneFilePath":"Bench.scene","type":"Myopia"}]})";
        Engine::BuiltinResources::SetRoot((folder / "res").string());
        device.Info.PersistentDataPath = (folder / "data").string();
        Engine::Device::SetCurrent(&device);
        prefs = Engine::Preferences::OpenInMemory();
        Engine::Prefs::SetInstance(prefs.get());
        Engine::Log::SetConsoleLevel(Engine::LogType::Error);

        auto keys = Engine::PackageSigner::Generate();
        const std::string appVersion = UtilityTool::PlatformUtility::GetVersion();
        Engine::PackageWriter writer("Bench", "v1", appVersion);
        Engine::AssetArchiveWriter archive;
        archive.AddText("title.txt", "bench");
        writer.AddScene(kScenePath, {archive.Build()});
        const fs::path content = folder / "content";
        writer.Write(
            (content / "Lumora" / "Package" / UtilityTool::PlatformUtility::GetPlatform() / appVersion / "Bench")
                .string(),
            keys.secretKeyHex);

        Lumora::Server::ServerSettings serverSettings;
        serverSettings.ContentDir = content.string();
        serverSettings.Port = 0;
        serverSettings.RequestLog = false;
        server = std::make_unique<Lumora::Server::LumoraServer>(serverSettings);
        if (!server->Start(error)) return;
        Engine::Settings settings = Engine::Settings::Defaults();
        settings.ContentBase = settings.ContentFallbackBase = server->Url();
        settings.PackagePublicKey = keys.publicKeyHex;
        HttpsConfig::Apply(settings);

        runtime = std::make_unique<Engine::Runtime>();
        Engine::CurlHttpClientOptions options;
        options.LogRequests = false;
        http = std::make_unique<Engine::CurlHttpClient>(runtime->GetMainLoop(), options);
        Engine::IHttpClient::SetCurrent(http.get());
        Engine::SceneRegistry::Register("Bench", kScenePath, [this](Engine::Scene&) {
            ++loads;
            for (int i = 0; i < 50; ++i) Engine::GameObject::Create("Item" + std::to_string(i));
        });
        Engine::GameObject* shell = Engine::GameObject::Create("Shell");
        shell->AddComponent<AssetPackageRequest>();
        Engine::DontDestroyOnLoad(shell);
        runtime->Step(0.001);
        if (!Change()) error = "the first scene change (with the download) did not load its scene";
    }

    // One scene change, stepped in frames of about a millisecond until the scene is built.
    bool Change() {
        const int before = loads;
        AssetPackageRequest::Instance->UpdatePackage("Bench");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (loads == before && std::chrono::steady_clock::now() < end) {
            runtime->Step(0.001);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return loads > before;
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void SceneChangeUpToDate(benchmark::State& state) {
    World& world = TheWorld();
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        for (auto _ : state) {
        }
        return;
    }
    bool ok = true;
    for (auto _ : state) {
        if (!world.Change()) ok = false;
    }
    if (!ok) state.SkipWithError("a scene change did not load its scene");
}

BENCHMARK(SceneChangeUpToDate)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
