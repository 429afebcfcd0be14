// Time to the first frame of a 20 MB video served by a loopback server: played while it downloads (the download
// writes through to its file, the player's worker reads what has arrived) against played once it has downloaded
// whole (the wait the player had before). Both go through CurlHttpClient onto a main loop stepped like frames and
// end when the player's worker has the first frame decoded and ready to show. Each is run at loopback speed and
// at 16 MiB/s, a fast home link; the download of the whole file is the floor of the second arm.
//
// The folder is LUMORA_BENCH_DIR if set, else the temp folder.
#include "Bench/Support/BenchSupport.h"
#include "Bench/Support/RatioReporter.h"
#include "Engine/Core/GrowingFile.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Net/CurlHttpClient.h"
#include "Engine/Net/LoopbackServer.h"
#include "Engine/Video/VideoEncoder.h"
#include "Engine/Video/VideoStream.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFps = 30;
constexpr int kSeconds = 3;
constexpr double kLinkBytesPerSecond = 16.0 * 1024 * 1024;

fs::path g_folder;
std::unique_ptr<Engine::LoopbackServer> g_server;
size_t g_size = 0;

// Fine noise over drifting gradients: detail the encoder cannot drop, so three seconds make about 20 MB.
bool MakeMp4(const fs::path& path, std::string* error) {
    Engine::VideoEncoder encoder;
    Engine::VideoEncoder::Options options;
    options.Width = kWidth;
    options.Height = kHeight;
    options.FrameRate = kFps;
    options.Quality = 20;
    if (!encoder.Open(path.string(), options, error)) return false;
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    uint32_t x = 2463534242u;
    for (int f = 0; f < kFps * kSeconds; ++f) {
        uint8_t* p = rgba.data();
        for (int y = 0; y < kHeight; ++y) {
            for (int c = 0; c < kWidth; ++c, p += 4) {
                x ^= x << 13;
                x ^= x >> 17;
                x ^= x << 5;
                const int noise = static_cast<int>(x & 31);
                p[0] = static_cast<uint8_t>((c + f * 3 + noise) & 255);
                p[1] = static_cast<uint8_t>((y * 2 + f + noise) & 255);
                p[2] = static_cast<uint8_t>(((c ^ y) + noise) & 255);
                p[3] = 255;
            }
        }
        if (!encoder.AddFrame(rgba, error)) return false;
    }
    return encoder.Finish(error);
}

bool StartServer(const fs::path& mp4) {
    std::ifstream in(mp4, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    g_size = bytes.size();
    Engine::LoopbackServerOptions options;
    options.IdleLimitSeconds = 600;
    options.TotalLimitSeconds = 3600;
    g_server = std::make_unique<Engine::LoopbackServer>(options);
    Engine::LoopbackReply fast = Engine::LoopbackReply::Text(200, bytes);
    fast.ContentType = "video/mp4";
    Engine::LoopbackReply link = fast;
    link.BytesPerSecond = kLinkBytesPerSecond;
    g_server->Script("/Video/loopback.mp4", fast);
    g_server->Script("/Video/link.mp4", link);
    return !bytes.empty() && g_server->Start();
}

// Steps the main loop in frames of about a millisecond until `done`.
template <typename Done>
void StepUntil(Engine::Runtime& runtime, Done done) {
    while (!done()) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        runtime.Step(0.001);
    }
}

bool FirstFrame(Engine::VideoStream& stream) {
    Engine::VideoStream::State s = Engine::VideoStream::State::Opening;
    while ((s = stream.GetState()) == Engine::VideoStream::State::Opening) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return s == Engine::VideoStream::State::Ready;
}

void TimeToFirstFrame(benchmark::State& state, const std::string& path, bool whileDownloading) {
    Engine::Runtime runtime;
    Engine::CurlHttpClientOptions options;
    options.LogRequests = false;
    Engine::CurlHttpClient client(runtime.GetMainLoop(), options);
    const std::string url = g_server->Url(path);
    const fs::path target = g_folder / "cache.mp4";
    int failures = 0;
    for (auto _ : state) {
        fs::remove(target);
        auto growing = std::make_shared<Engine::GrowingFile>();
        Engine::HttpRequest request = Engine::HttpRequest::Download(url, target.string());
        if (whileDownloading) request.Growing = growing;
        bool done = false;
        const Clock::time_point start = Clock::now();
        client.Send(std::move(request), [&](Engine::HttpResponse r) {
            done = true;
            if (!r.Ok()) ++failures;
        });
        if (!whileDownloading) StepUntil(runtime, [&] { return done; });
        Engine::VideoStream::Settings settings;
        settings.Path = target.string();
        if (whileDownloading) settings.Growing = growing;
        {
            Engine::VideoStream stream(settings);
            if (!FirstFrame(stream)) ++failures;
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        }
        // The rest of the download is not timed; the next round starts on a quiet line.
        StepUntil(runtime, [&] { return done; });
    }
    if (failures > 0) state.SkipWithError("a download or the first frame failed");
}

void FirstFrameWhileDownloadingLoopback(benchmark::State& state) {
    TimeToFirstFrame(state, "/Video/loopback.mp4", true);
}
void FirstFrameAfterDownloadLoopback(benchmark::State& state) {
    TimeToFirstFrame(state, "/Video/loopback.mp4", false);
}
void FirstFrameWhileDownloadingLink(benchmark::State& state) {
    TimeToFirstFrame(state, "/Video/link.mp4", true);
}
void FirstFrameAfterDownloadLink(benchmark::State& state) {
    TimeToFirstFrame(state, "/Video/link.mp4", false);
}

BENCHMARK(FirstFrameWhileDownloadingLoopback)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(FirstFrameAfterDownloadLoopback)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(FirstFrameWhileDownloadingLink)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(3);
BENCHMARK(FirstFrameAfterDownloadLink)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

void PrintPair(const RatioReporter& reporter, const char* link, const std::string& progressive,
               const std::string& whole) {
    auto find = [&](const std::string& name) {
        auto it = reporter.Times.find(name);
        return it == reporter.Times.end() ? 0.0 : it->second;
    };
    const double first = find(progressive);
    const double after = find(whole);
    if (first <= 0 || after <= 0) {
        std::printf("%s: no figures (an arm failed)\n", link);
        return;
    }
    std::printf("%s: first frame %.1f ms while downloading, %.1f ms after the whole download (%.0fx sooner)\n", link,
                first, after, after / first);
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::InitializeInterleaved(argc, argv)) return 1;
    Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
    g_folder = BenchSupport::ScratchFolder("lumora-bench-first-frame");
    const fs::path mp4 = g_folder / "lesson.mp4";
    std::string error;
    if (!MakeMp4(mp4, &error) || !StartServer(mp4)) {
        std::fprintf(stderr, "cannot make the video or start the server: %s\n", error.c_str());
        fs::remove_all(g_folder);
        return 1;
    }
    std::printf("MP4 %d x %d, %d s at %d fps, %.1f MB, its index first; link arms at %.0f MiB/s\n", kWidth, kHeight,
                kSeconds, kFps, static_cast<double>(g_size) / 1e6, kLinkBytesPerSecond / (1024 * 1024));

    RatioReporter reporter(1e3);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintPair(reporter, "loopback", "FirstFrameWhileDownloadingLoopback", "FirstFrameAfterDownloadLoopback");
    PrintPair(reporter, "16 MiB/s", "FirstFrameWhileDownloadingLink", "FirstFrameAfterDownloadLink");
    g_server->Stop();
    std::error_code ec;
    fs::remove_all(g_folder, ec);
    return 0;
}
