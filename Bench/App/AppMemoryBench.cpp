// Peak memory of the app through the boot and its first scene (budget: under 150 MB), measured on the real
// binary against content made by the content builder and served by lumora-server, headless and in a window on
// a virtual X server (when xvfb-run is there). The app prints its own peak resident size when it ends.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Assets/PackageManifest.h"
#include "Server/LumoraServer.h"
#include "Tools/Content/ContentBuilder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct World {
    fs::path folder = fs::temp_directory_path() / ("lumora-memory-bench-" + std::to_string(::getpid()));
    std::unique_ptr<Lumora::Server::LumoraServer> server;
    std::string publicKey;
    std::string error;

    World() {
        fs::remove_all(folder);
        const auto keys = Engine::PackageSigner::Generate();
        Lumora::Content::ContentBuildOptions options;
        options.OutDir = (folder / "content").string();
        options.SourceRoot = LUMORA_SOURCE_ROOT;
        options.SecretKeyHex = keys.secretKeyHex;
        const auto built = Lumora::Content::BuildContent(options);
        if (!built.Ok) {
            error = "content: " + built.Error;
            return;
        }
        publicKey = built.PublicKeyHex;
        Lumora::Server::ServerSettings settings;
        settings.Backend = true;
        settings.ContentDir = options.OutDir;
        settings.DataDir = (folder / "server").string();
        settings.Port = 0;
        settings.RequestLog = false;
        server = std::make_unique<Lumora::Server::LumoraServer>(settings);
        if (!server->Start(error)) error = "server: " + error;
    }
    ~World() {
        if (server) server->Stop();
        fs::remove_all(folder);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

// Runs the app with `args` and returns the peak it printed, or -1.
long RunApp(const World& world, std::vector<std::string> args, const std::string& dataName) {
    const std::string log = (world.folder / (dataName + ".log")).string();
    std::vector<std::string> env = {
        "LUMORA_DATA_FOLDER=" + (world.folder / dataName).string(),
        "LUMORA_BACKEND_BASE=" + world.server->Url(),
        "LUMORA_CONTENT_BASE=" + world.server->Url(),
        "LUMORA_CONTENT_FALLBACK_BASE=" + world.server->Url(),
        "LUMORA_PACKAGE_PUBLIC_KEY=" + world.publicKey,
    };
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("LUMORA_", 0) != 0) env.emplace_back(*e);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    const std::string s = text.str();
    const bool entered = s.find("scene: LoginRegister") != std::string::npos;
    if (!entered || !std::regex_search(s, m, std::regex("peak memory: ([0-9]+) MB"))) return -1;
    return std::stol(m[1].str());
}

void Report(benchmark::State& state, long megabytes) {
    if (megabytes < 0) {
        state.SkipWithError("the app did not reach its first scene or print its peak memory");
        return;
    }
    state.counters["peak_MB"] = static_cast<double>(megabytes);
    state.counters["budget_MB"] = 150;
    state.SetLabel(megabytes < 150 ? "within budget" : "OVER BUDGET");
}

void AppPeakMemoryHeadless(benchmark::State& state) {
    World& world = TheWorld();
    long peak = -1;
    for (auto _ : state) {
        if (!world.error.empty()) break;
        peak = RunApp(world, {LUMORA_APP_BINARY, "--headless", "--exit-after", "8"}, "headless");
    }
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    Report(state, peak);
}

void AppPeakMemoryWindowed(benchmark::State& state) {
    World& world = TheWorld();
    long peak = -1;
    const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
    for (auto _ : state) {
        if (!world.error.empty() || !xvfb) break;
        peak = RunApp(world,
                      {"xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", LUMORA_APP_BINARY, "--tour",
                       (world.folder / "tour").string(), "--tour-scenes", "LoginRegister"},
                      "windowed");
    }
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    if (!xvfb) {
        state.SkipWithError("xvfb-run is not installed: the windowed arm is skipped");
        return;
    }
    Report(state, peak);
}

BENCHMARK(AppPeakMemoryHeadless)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(AppPeakMemoryWindowed)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
