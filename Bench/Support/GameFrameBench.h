#pragma once

#include "Bench/Support/CountingAllocator.h"
#include "Engine/Core/Runtime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

// What every game bench shares: the floor a game frame is measured against, its start-up and ratio line, and the
// window of frames whose allocations it reports.
namespace BenchSupport {

// One frame of a runtime of its own holding `components` bare components (each an Update adding one): the floor a
// game frame is set against, since a game can do no less than update its components.
void BareUpdatesFloor(benchmark::State& state, int components);

// Runs the benchmarks (arguments as Google Benchmark takes them) and prints
// "<label> frame: X us; N bare component updates: Y us; ratio R" from the two arms' times in this run, the medians
// when they are repeated. False when an argument was not understood.
bool RunGameAgainstFloor(int argc, char** argv, const char* gameArm, const char* floorArm, const char* label,
                         const int& components);

// One game frame per iteration with only `frame()` on the clock: `prepare()` (the bench's own driver, an autopilot
// that looks the screen over, say) runs before it untimed, so the time is the game's. The benchmark is declared with
// `UseManualTime()`.
template <class Prepare, class Frame>
void TimeFrames(benchmark::State& state, Prepare&& prepare, Frame&& frame) {
    for (auto _ : state) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// The frames of a window sorted by whether the game did something in them: a frame whose census changed and the
// `settleFrames - 1` after it (a body or shape an event made is built at the next fixed step, up to two frames
// later) are frames of an event; the rest only moved things and should allocate nothing.
struct AllocationTally {
    int Frames = 0;
    long QuietFrames = 0, QuietAllocating = 0, QuietAllocations = 0, BusyFrames = 0, BusyAllocations = 0;

    // `events` names what counts as an event in this game, e.g. "spawn, pool, contact".
    void Print(const char* events) const;
};

// The newest object of type T (the highest instance id, 0 with none): beside their number, it lets a census see one
// spawned in the frame another went.
template <class T>
uint64_t NewestOf() {
    uint64_t newest = 0;
    for (const T* object : Engine::FindObjectsOfType<T>()) newest = std::max(newest, object->InstanceId());
    return newest;
}

// Steps `frames` frames with `frame()`; `census()` returns an equality-comparable snapshot of what the game holds.
// `prepare()` runs before each frame outside the count: a bench's own driver (an autopilot that looks the screen
// over, say) whose allocations are not the game's.
template <class Prepare, class Frame, class Census>
AllocationTally CountAllocations(int frames, Prepare&& prepare, Frame&& frame, Census&& census, int settleFrames = 3) {
    AllocationTally tally;
    tally.Frames = frames;
    // The warm-up's last frame may have been one of an event: its settling frames open the window.
    int sinceEvent = 0;
    for (int i = 0; i < frames; ++i) {
        const auto before = census();
        prepare();
        const long allocationsBefore = AllocationCount();
        frame();
        const long allocations = AllocationCount() - allocationsBefore;
        sinceEvent = census() == before ? sinceEvent + 1 : 0;
        if (sinceEvent >= settleFrames) {
            ++tally.QuietFrames;
            tally.QuietAllocating += allocations > 0;
            tally.QuietAllocations += allocations;
        } else {
            ++tally.BusyFrames;
            tally.BusyAllocations += allocations;
        }
    }
    return tally;
}

template <class Frame, class Census>
AllocationTally CountAllocations(int frames, Frame&& frame, Census&& census, int settleFrames = 3) {
    return CountAllocations(
        frames, [] {}, frame, census, settleFrames);
}

}  // namespace BenchSupport
