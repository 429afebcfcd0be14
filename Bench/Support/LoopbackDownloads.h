#pragma once

#include "Bench/Support/BenchSupport.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Net/CurlHttpClient.h"
#include "Engine/Net/LoopbackServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// What the download benches share: files that do not compress, a loopback server that holds them, the client fetching
// them with its ends picked up frame by frame, and the curl baseline's absence.
namespace BenchSupport {

// `size` bytes of a xorshift stream seeded by `index`: the same every run, different per file, incompressible.
template <class Bytes>
Bytes NoiseBytes(size_t size, int index) {
    Bytes bytes(size, 0);
    uint32_t x = 2463534242u + static_cast<uint32_t>(index);
    for (auto& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<typename Bytes::value_type>(x);
    }
    return bytes;
}

// A loopback server, started, answering each (path, body) pair as an octet stream, with limits no bench run reaches.
// Null when it cannot start.
inline std::unique_ptr<Engine::LoopbackServer> ServeFiles(
    const std::vector<std::pair<std::string, std::string>>& files) {
    Engine::LoopbackServerOptions options;
    options.IdleLimitSeconds = 120;
    options.TotalLimitSeconds = 3600;
    auto server = std::make_unique<Engine::LoopbackServer>(options);
    for (const auto& [path, body] : files) {
        Engine::LoopbackReply reply = Engine::LoopbackReply::Text(200, body);
        reply.ContentType = "application/octet-stream";
        server->Script(path, reply);
    }
    if (!server->Start()) return nullptr;
    return server;
}

// Steps `runtime` in frames of about a millisecond until `done()`: ends are picked up the way the app picks them up.
template <class Done>
void StepUntil(Engine::Runtime& runtime, Done&& done) {
    while (!done()) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        runtime.Step(0.001);
    }
}

// Every (url, file) pair fetched at once through a fresh client, so it opens its connections as the curl process
// must; `sync` flushes each finished file before its rename. The number of downloads that failed.
inline int DownloadAll(Engine::Runtime& runtime, const Engine::CurlHttpClientOptions& options,
                       const std::vector<std::pair<std::string, std::string>>& downloads, bool sync) {
    Engine::CurlHttpClient client(runtime.GetMainLoop(), options);
    size_t done = 0;
    int failures = 0;
    for (const auto& [url, target] : downloads) {
        Engine::HttpRequest request = Engine::HttpRequest::Download(url, target);
        request.SyncDownload = sync;
        client.Send(std::move(request), [&](Engine::HttpResponse r) {
            ++done;
            if (!r.Ok()) ++failures;
        });
    }
    StepUntil(runtime, [&] { return done >= downloads.size(); });
    return failures;
}

// The curl tool's full path; when it is not on PATH, the arm is skipped (and empty is returned).
inline std::string CurlOrSkip(benchmark::State& state) {
    std::string curl = FindOnPath("curl");
    if (curl.empty()) {
        state.SkipWithError("curl is not on PATH: the baseline arm is skipped");
        for (auto _ : state) {
        }
    }
    return curl;
}

}  // namespace BenchSupport
