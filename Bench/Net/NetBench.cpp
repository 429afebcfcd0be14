// A package-sized download over loopback: 100 files of 200 KB from one LoopbackServer, 10 at a time, through
// CurlHttpClient (streamed to temporary files, renamed on success, results on a main loop stepped like frames)
// against the curl tool fetching the same URLs with --parallel --parallel-max 10, in the same run. The budget is
// the client within 10% of curl.
//
// The folder is LUMORA_BENCH_DIR if set, else the temp folder. The client flushes every finished file to disk
// before its rename (curl does not); the "NoSync" arm leaves that out, to show what it costs on the chosen disk.
#include "Bench/Support/BenchSupport.h"
#include "Bench/Support/LoopbackDownloads.h"
#include "Bench/Support/RatioReporter.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Net/CurlHttpClient.h"
#include "Engine/Net/LoopbackServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// One pass of any arm moves 100 x 204,800 = 20,480,000 bytes, the figure the throughput counters
// below are built from.
constexpr int kFiles = 100;
constexpr size_t kFileSize = 200 * 1024;
constexpr int kParallel = 10;

// Set in main before any benchmark runs, since each arm derives its target paths from it.
std::filesystem::path g_folder;
std::unique_ptr<Engine::LoopbackServer> g_server;
// Entry i is the URL of file i, and the arms pair it with Target(arm, i), so the order must stay
// that of the file index.
std::vector<std::string> g_urls;

// Returns false before filling g_urls; main must then stop, because the arms index g_urls up to
// kFiles without checking its size.
bool StartServer() {
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < kFiles; ++i)
        files.emplace_back("/pkg/file" + std::to_string(i) + ".bin",
                           BenchSupport::NoiseBytes<std::string>(kFileSize, i));
    g_server = BenchSupport::ServeFiles(files);
    if (!g_server) return false;
    for (int i = 0; i < kFiles; ++i) g_urls.push_back(g_server->Url("/pkg/file" + std::to_string(i) + ".bin"));
    return true;
}

// Target("curl", 7) gives <folder>/curl/file7.bin. A folder per arm keeps one arm's files from
// passing another arm's completeness check.
std::string Target(const std::string& arm, int index) {
    return (g_folder / arm / ("file" + std::to_string(index) + ".bin")).string();
}

// Compares sizes, not contents. A missing file sets ec instead of throwing, and so counts as
// incomplete.
bool AllFilesComplete(const std::string& arm) {
    for (int i = 0; i < kFiles; ++i) {
        std::error_code ec;
        if (std::filesystem::file_size(Target(arm, i), ec) != kFileSize || ec) return false;
    }
    return true;
}

// The folder, runtime, options and download list are made ahead of the loop, so the timed part is
// DownloadAll alone. Failures add up over all iterations and are judged once after the loop,
// together with the files on disk.
void DownloadThroughClient(benchmark::State& state, bool sync) {
    const std::string arm = sync ? "client" : "client-nosync";
    std::filesystem::create_directories(g_folder / arm);
    Engine::Runtime runtime;
    Engine::CurlHttpClientOptions options;
    options.MaxConcurrent = kParallel;
    options.LogRequests = false;
    std::vector<std::pair<std::string, std::string>> downloads;
    for (int i = 0; i < kFiles; ++i) downloads.emplace_back(g_urls[i], Target(arm, i));
    int failures = 0;
    for (auto _ : state) failures += BenchSupport::DownloadAll(runtime, options, downloads, sync);
    if (failures > 0 || !AllFilesComplete(arm)) state.SkipWithError("some downloads failed");
    // The product is computed in 64 bits: at 20,480,000 bytes per iteration, 105 iterations
    // already exceed a 32-bit int.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileSize));
}

void HttpClientDownload(benchmark::State& state) {
    DownloadThroughClient(state, true);
}
void HttpClientDownloadNoSync(benchmark::State& state) {
    DownloadThroughClient(state, false);
}

void CurlParallel(benchmark::State& state) {
    const std::string curl = BenchSupport::CurlOrSkip(state);
    // Leaves before the timed loop; main copes with a missing or zero time for this arm.
    if (curl.empty()) return;
    const std::string arm = "curl";
    std::filesystem::create_directories(g_folder / arm);
    std::vector<std::pair<std::string, std::string>> downloads;
    for (int i = 0; i < kFiles; ++i) downloads.emplace_back(g_urls[i], Target(arm, i));
    // Built once outside the loop, so every iteration runs the same command over the same targets
    // and only Run is timed.
    const BenchSupport::Command command =
        BenchSupport::CurlParallel(curl, (g_folder / "curl.cfg").string(), kParallel, downloads);
    int failures = 0;
    for (auto _ : state) {
        if (!command.Run()) ++failures;
    }
    if (failures > 0 || !AllFilesComplete(arm)) state.SkipWithError("curl failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileSize));
}

// Wall time is what counts here: the CPU time of the benchmark thread would miss work done in the
// curl process.
BENCHMARK(HttpClientDownload)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(HttpClientDownloadNoSync)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(CurlParallel)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::InitializeInterleaved(argc, argv)) return 1;
    Engine::Log::SetConsoleLevel(Engine::LogType::Warning);

    g_folder = BenchSupport::ScratchFolder("lumora-bench-net");
    if (!StartServer()) {
        std::fprintf(stderr, "cannot start the loopback server\n");
        return 1;
    }
    std::printf("%d files of %zu KB from %s, %d at a time; folder %s\n", kFiles, kFileSize / 1024,
                g_server->BaseUrl().c_str(), kParallel, g_folder.c_str());

    // The factor 1e3 yields milliseconds, the unit printed below.
    RatioReporter reporter(1e3);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Every arm fetches from this server, so it stops only after the last benchmark has run.
    g_server->Stop();

    // These keys must match the benchmark function names. A filter on the command line can leave
    // any of them out, hence find and the checks against end.
    auto client = reporter.Times.find("HttpClientDownload");
    auto noSync = reporter.Times.find("HttpClientDownloadNoSync");
    auto curl = reporter.Times.find("CurlParallel");
    // Curl's time is the divisor of both ratios, so a zero is treated like a missing baseline.
    if (curl == reporter.Times.end() || curl->second <= 0) {
        std::printf("no curl baseline in this run: no ratio\n");
    } else {
        // For example, 110 ms against 100 ms prints 1.10, just within budget. The ratio is only
        // reported: the exit code stays 0 when it is higher.
        if (client != reporter.Times.end()) {
            std::printf("HttpClient %.1f ms, curl --parallel %.1f ms: ratio %.2f (budget: <= 1.10)\n", client->second,
                        curl->second, client->second / curl->second);
        }
        if (noSync != reporter.Times.end()) {
            std::printf("HttpClient without the flush before rename %.1f ms: ratio %.2f\n", noSync->second,
                        noSync->second / curl->second);
        }
    }
    // With an error code, a failed cleanup does not throw and cannot spoil a finished run.
    std::error_code ec;
    std::filesystem::remove_all(g_folder, ec);
    return 0;
}
