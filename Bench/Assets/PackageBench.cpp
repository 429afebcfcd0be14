// A 100-file package (200 KB files) brought into an empty cache by PackageDownloader, 10 at a time, from one
// LoopbackServer, against the curl tool fetching the same files from the same server with --parallel
// --parallel-max 10, in the same run. The budget is the downloader within 5% of curl.
//
// The downloader arm is what the app pays: a fresh HTTP client (so it opens its connections as the curl process
// must), the package set-up and its cached manifest, the requests, each file hashed as its bytes arrive and renamed
// into the cache without being read again, ends picked up by a main loop stepped in frames of about a millisecond.
// The one file-system flush at the end of the session runs on a worker after the result, as in the app, so it
// is not in the time (curl does not flush either); the next iteration waits for it, untimed, so it does not fall
// there instead. The "NoHashCheck" arm is the bare HTTP client fetching the
// same URLs into files without a flush: the floor the downloader is built on.
//
// The folder is LUMORA_BENCH_DIR if set, else the temp folder.
#include "Bench/Support/BenchSupport.h"
#include "Bench/Support/LoopbackDownloads.h"
#include "Bench/Support/RatioReporter.h"
#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/AssetPackage.h"
#include "Engine/Assets/PackageWriter.h"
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
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 100;
constexpr size_t kFileSize = 200 * 1024;
constexpr int kParallel = 10;

fs::path g_folder;
std::unique_ptr<Engine::LoopbackServer> g_server;
Engine::PackageSigner::KeyPair g_keys;
std::vector<std::string> g_fileNames;

std::vector<uint8_t> ArchiveOf(int index) {
    Engine::AssetArchiveWriter w;
    w.Add("blob", Engine::AssetType::Bytes, BenchSupport::NoiseBytes<std::vector<uint8_t>>(kFileSize - 64, index));
    return w.Build();
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes the package as the content builder would and serves every file of it from memory under /pkg/.
bool Publish() {
    Engine::PackageWriter writer("Bench", "1", "1.0.0");
    for (int scene = 0; scene < 10; ++scene) {
        std::vector<std::vector<uint8_t>> archives;
        for (int i = 0; i < kFiles / 10; ++i) archives.push_back(ArchiveOf(scene * 10 + i));
        writer.AddScene("HotUpdate/Bench/Scene" + std::to_string(scene) + ".scene", std::move(archives));
    }
    const fs::path content = g_folder / "content";
    std::string error;
    if (!writer.Write(content.string(), g_keys.secretKeyHex, &error)) {
        std::fprintf(stderr, "cannot write the package: %s\n", error.c_str());
        return false;
    }
    auto manifest = writer.BuildManifest();
    for (const auto& f : manifest->files) g_fileNames.push_back(f.name);

    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::directory_iterator(content))
        files.emplace_back("/pkg/" + entry.path().filename().string(), ReadText(entry.path()));
    g_server = BenchSupport::ServeFiles(files);
    return g_server != nullptr;
}

template <class T>
T Wait(Engine::Runtime& runtime, Engine::Completion<T> c) {
    BenchSupport::StepUntil(runtime, [&] { return c.Done(); });
    return c.Value();
}

// Until the session markers are gone, i.e. the sessions' flushes have ended (at most a few seconds).
void WaitForFlush(const fs::path& cache) {
    for (int i = 0; i < 5000; ++i) {
        bool marked = false;
        std::error_code ec;
        for (auto it = fs::directory_iterator(cache, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            if (it->path().filename().string().rfind("unsynced-", 0) == 0) marked = true;
        }
        if (!marked) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void PackageDownload(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::CurlHttpClientOptions options;
    options.LogRequests = false;
    const fs::path cache = g_folder / "cache";
    int failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The last iteration's flush must not fall into this one's time: it belongs to that session.
        WaitForFlush(cache);
        fs::remove_all(cache / "files");
        state.ResumeTiming();
        auto client = std::make_unique<Engine::CurlHttpClient>(runtime.GetMainLoop(), options);
        auto package = Engine::AssetPackage::Create("Bench");
        Engine::AssetPackage::InitParams params;
        params.MainBase = g_server->Url("/pkg");
        params.CacheRoot = cache.string();
        params.AppVersion = "1.0.0";
        params.PublicKeyHex = g_keys.publicKeyHex;
        params.Http = client.get();
        params.Loop = &runtime.GetMainLoop();
        if (!Wait(runtime, package->Initialize(params)).Ok() || !Wait(runtime, package->UpdateManifest("1")).Ok()) {
            ++failures;
            continue;
        }
        Engine::PackageDownloader downloader = package->CreateDownloader(kParallel, 3);
        if (downloader.TotalDownloadCount() != kFiles || !Wait(runtime, downloader.Begin()).Ok()) ++failures;
        if (!package->IsComplete()) ++failures;
    }
    if (failures > 0) state.SkipWithError("the package did not download");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileSize));
}

void PackageDownloadNoHashCheck(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::CurlHttpClientOptions options;
    options.MaxConcurrent = kParallel;
    options.LogRequests = false;
    const fs::path target = g_folder / "plain";
    std::vector<std::pair<std::string, std::string>> downloads;
    for (const std::string& name : g_fileNames)
        downloads.emplace_back(g_server->Url("/pkg/" + name), (target / name).string());
    int failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(target);
        fs::create_directories(target);
        state.ResumeTiming();
        failures += BenchSupport::DownloadAll(runtime, options, downloads, false);
    }
    if (failures > 0) state.SkipWithError("some downloads failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileSize));
}

void CurlParallel(benchmark::State& state) {
    const std::string curl = BenchSupport::CurlOrSkip(state);
    if (curl.empty()) return;
    const fs::path target = g_folder / "curl";
    std::vector<std::pair<std::string, std::string>> downloads;
    for (const std::string& name : g_fileNames)
        downloads.emplace_back(g_server->Url("/pkg/" + name), (target / name).string());
    const BenchSupport::Command command =
        BenchSupport::CurlParallel(curl, (g_folder / "curl.cfg").string(), kParallel, downloads);
    int failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(target);
        fs::create_directories(target);
        state.ResumeTiming();
        if (!command.Run()) ++failures;
    }
    if (failures > 0) state.SkipWithError("curl failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileSize));
}

BENCHMARK(PackageDownload)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(PackageDownloadNoHashCheck)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(CurlParallel)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::InitializeInterleaved(argc, argv)) return 1;
    Engine::Log::SetConsoleLevel(Engine::LogType::Warning);

    g_folder = BenchSupport::ScratchFolder("lumora-bench-package");
    g_keys = Engine::PackageSigner::Generate();
    if (!Publish()) {
        std::fprintf(stderr, "cannot publish or serve the package\n");
        return 1;
    }
    std::printf("%d files of %zu KB from %s, %d at a time; folder %s\n", kFiles, kFileSize / 1024,
                g_server->BaseUrl().c_str(), kParallel, g_folder.c_str());

    RatioReporter reporter(1e3);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_server->Stop();

    auto package = reporter.Times.find("PackageDownload");
    auto plain = reporter.Times.find("PackageDownloadNoHashCheck");
    auto curl = reporter.Times.find("CurlParallel");
    if (curl == reporter.Times.end() || curl->second <= 0) {
        std::printf("no curl baseline in this run: no ratio\n");
    } else {
        if (package != reporter.Times.end()) {
            std::printf("PackageDownloader %.1f ms, curl --parallel %.1f ms: ratio %.2f (budget: <= 1.05)\n",
                        package->second, curl->second, package->second / curl->second);
        }
        if (plain != reporter.Times.end()) {
            std::printf("plain client, no hash check or cache %.1f ms: ratio %.2f\n", plain->second,
                        plain->second / curl->second);
        }
    }
    // The last sessions' flushes may still be removing their markers: try again rather than leave the folder.
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::error_code ec;
        fs::remove_all(g_folder, ec);
        if (!ec && !fs::exists(g_folder, ec)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}
