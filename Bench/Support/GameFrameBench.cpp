/*
 * Steps a runtime full of minimal components to get a floor time, sets a game's frame time against
 * it, and prints the tally of a window's allocations. Both times come from one reporter in one
 * run, so the ratio compares like conditions.
 */
#include "Bench/Support/GameFrameBench.h"

#include "Bench/Support/RatioReporter.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

#include <cstdio>

namespace BenchSupport {

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Bare : Engine::Component {
    float value = 0.0f;
    void Update() override { value += 1.0f; }
};

}  // namespace

void BareUpdatesFloor(benchmark::State& state, int components) {
    Engine::Runtime runtime;
    for (int i = 0; i < components; ++i) Engine::GameObject::Create("Bare")->AddComponent<Bare>();
    // One step outside the timed loop, so first-frame work on the new components is not measured.
    runtime.Step(kFrame);
    for (auto _ : state) runtime.Step(kFrame);
    state.counters["components"] = components;
}

// The count is a reference because the game arm may set it while the benchmarks run; it is read
// only when the line is printed.
bool RunGameAgainstFloor(int argc, char** argv, const char* gameArm, const char* floorArm, const char* label,
                         const int& components) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    RatioReporter reporter(1e6);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto game = reporter.Times.find(gameArm);
    const auto floor = reporter.Times.find(floorArm);
    // An arm that was filtered out or ended in error has no entry, and a zero floor would break
    // the division. With 300 us against 100 us the ratio prints as 3.00.
    if (game != reporter.Times.end() && floor != reporter.Times.end() && floor->second > 0) {
        std::printf("%s frame: %.1f us; %d bare component updates: %.1f us; ratio %.2f\n", label, game->second,
                    components, floor->second, game->second / floor->second);
    } else {
        std::printf("no floor in this run: no ratio\n");
    }
    // True even without a ratio, so the caller still goes on to its allocation window.
    return true;
}

void AllocationTally::Print(const char* events) const {
    std::printf(
        "allocations over %d frames: %ld in the %ld frames that only moved things (%ld of those frames allocated); "
        "%ld in the %ld frames of an event (%s) and the two after it\n",
        Frames, QuietAllocations, QuietFrames, QuietAllocating, BusyAllocations, BusyFrames, events);
}

}  // namespace BenchSupport
