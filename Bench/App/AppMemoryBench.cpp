// The app's memory on the real binary against content made by the content builder and served by lumora-server.
// Headless: the peak anonymous memory through the boot and the first scene (budget: under 64 MB). In a window on a
// virtual X server (when xvfb-run is there): the anonymous resident memory (RssAnon, so the shared library pages of
// a software GL driver do not count) at every stop of the tour - the splash, the first scene and every scene of the
// table entered through the scene switcher (budget: under 100 MB in each) - and across ten home <-> personal
// centre round trips, which must stay flat (the last trip within a few MB of the first). The app prints its own
// figures: "tour memory: <scene> anon <n> MB" at each stop and "peak memory: <n> MB, anonymous peak <n> MB" when it
// ends.
#include "Engine/Assets/PackageManifest.h"
#include "Server/LumoraServer.h"
#include "Tools/Content/ContentBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

constexpr long kHeadlessBudgetMB = 64;
constexpr long kAnonBudgetMB = 100;
// Round trips may differ by this much, first to last, and still count as flat (the allocator's own slack).
constexpr long kFlatSlackMB = 4;
constexpr int kRoundTrips = 10;

// Runs the app with `args` and returns what it wrote, empty when it did not start.
std::string RunApp(const World& world, std::vector<std::string> args, const std::string& dataName) {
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
    if (spawned != 0) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The peaks the app printed (resident, anonymous), -1 when it did not reach its first scene or print them.
std::pair<long, long> PeaksOf(const std::string& log) {
    std::smatch m;
    const bool entered = log.find("scene: LoginRegister") != std::string::npos;
    if (!entered || !std::regex_search(log, m, std::regex("peak memory: ([0-9]+) MB, anonymous peak ([0-9]+) MB"))) {
        return {-1, -1};
    }
    return {std::stol(m[1].str()), std::stol(m[2].str())};
}

// (stop, anonymous MB) for every tour stop, in order.
std::vector<std::pair<std::string, long>> StopsOf(const std::string& log) {
    std::vector<std::pair<std::string, long>> stops;
    static const std::regex line("tour memory: (\\S+) anon (-?[0-9]+) MB");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
        stops.emplace_back((*it)[1].str(), std::stol((*it)[2].str()));
    }
    return stops;
}

std::vector<std::string> TourCommand(const World& world, const std::string& folder, const std::string& scenes) {
    std::vector<std::string> args = {"xvfb-run",
                                     "-a",
                                     "-s",
                                     "-screen 0 1920x1080x24",
                                     LUMORA_APP_BINARY,
                                     "--tour",
                                     (world.folder / folder).string()};
    if (!scenes.empty()) {
        args.push_back("--tour-scenes");
        args.push_back(scenes);
    }
    return args;
}

// False (with the reason set on the state) when the arm cannot run here.
bool Ready(benchmark::State& state, const World& world, bool windowed) {
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return false;
    }
    if (windowed && std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        state.SkipWithError("xvfb-run is not installed: the windowed arm is skipped");
        return false;
    }
    return true;
}

void AppPeakMemoryHeadless(benchmark::State& state) {
    World& world = TheWorld();
    if (!Ready(state, world, false)) {
        for (auto _ : state) {
        }
        return;
    }
    std::pair<long, long> peaks{-1, -1};
    for (auto _ : state)
        peaks = PeaksOf(RunApp(world, {LUMORA_APP_BINARY, "--headless", "--exit-after", "8"}, "headless"));
    if (peaks.second < 0) {
        state.SkipWithError("the app did not reach its first scene or print its peak memory");
        return;
    }
    state.counters["peak_MB"] = static_cast<double>(peaks.first);
    state.counters["anon_peak_MB"] = static_cast<double>(peaks.second);
    state.counters["budget_MB"] = kHeadlessBudgetMB;
    state.SetLabel(peaks.second < kHeadlessBudgetMB ? "within budget" : "OVER BUDGET");
    std::printf("headless: anonymous peak %ld MB (budget: under %ld MB), resident peak %ld MB with shared libraries\n",
                peaks.second, kHeadlessBudgetMB, peaks.first);
}

// The splash, the first scene and every scene of the table, each stop's anonymous memory printed.
void AppAnonMemoryTour(benchmark::State& state) {
    World& world = TheWorld();
    if (!Ready(state, world, true)) {
        for (auto _ : state) {
        }
        return;
    }
    std::vector<std::pair<std::string, long>> stops;
    for (auto _ : state) stops = StopsOf(RunApp(world, TourCommand(world, "tour", ""), "tour"));
    if (stops.size() < 3) {
        state.SkipWithError("the tour did not get past its first scene");
        return;
    }
    long most = 0;
    for (const auto& [scene, mb] : stops) {
        std::printf("  %-20s anon %4ld MB\n", scene.c_str(), mb);
        most = std::max(most, mb);
    }
    state.counters["stops"] = static_cast<double>(stops.size());
    state.counters["max_anon_MB"] = static_cast<double>(most);
    state.counters["budget_MB"] = kAnonBudgetMB;
    state.SetLabel(most < kAnonBudgetMB ? "within budget" : "OVER BUDGET");
    std::printf("tour: %zu stops, most anonymous memory %ld MB (budget: under %ld MB in every scene)\n", stops.size(),
                most, kAnonBudgetMB);
}

// Home <-> personal centre, ten times: the anonymous memory of the last trip against the first.
void AppAnonMemoryRoundTrips(benchmark::State& state) {
    World& world = TheWorld();
    if (!Ready(state, world, true)) {
        for (auto _ : state) {
        }
        return;
    }
    std::string scenes;
    for (int i = 0; i < kRoundTrips; ++i) scenes += std::string(i ? "," : "") + "PersonalCenter,HomePage";
    std::vector<std::pair<std::string, long>> stops;
    for (auto _ : state) stops = StopsOf(RunApp(world, TourCommand(world, "trips", scenes), "trips"));
    // The splash and the first scene, then two stops per trip.
    if (stops.size() != 2 + 2 * static_cast<size_t>(kRoundTrips)) {
        state.SkipWithError("the round trips did not all load");
        return;
    }
    long most = 0;
    std::printf("  trip  PersonalCenter  HomePage\n");
    for (int i = 0; i < kRoundTrips; ++i) {
        const long pc = stops[2 + 2 * i].second;
        const long home = stops[3 + 2 * i].second;
        std::printf("  %4d  %11ld MB  %5ld MB\n", i + 1, pc, home);
        most = std::max({most, pc, home});
    }
    const long first = std::max(stops[2].second, stops[3].second);
    const long last = std::max(stops[stops.size() - 2].second, stops.back().second);
    const bool flat = last - first <= kFlatSlackMB;
    state.counters["first_trip_MB"] = static_cast<double>(first);
    state.counters["last_trip_MB"] = static_cast<double>(last);
    state.counters["max_anon_MB"] = static_cast<double>(most);
    state.SetLabel(flat && most < kAnonBudgetMB ? "within budget" : "OVER BUDGET");
    std::printf("round trips: first %ld MB, last %ld MB (%s; budget: under %ld MB, growth at most %ld MB)\n", first,
                last, flat ? "flat" : "GROWING", kAnonBudgetMB, kFlatSlackMB);
}

BENCHMARK(AppPeakMemoryHeadless)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(AppAnonMemoryTour)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(AppAnonMemoryRoundTrips)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
