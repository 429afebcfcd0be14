#pragma once

#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "Scripts/View/Raster/RasterManager.h"
#include "Scripts/View/Raster/TypeRunRaster.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

// What the split-screen training benches share: the training's scene opened headless, set up as a child would once
// per opening of the scene and started again from its end panel, one frame per iteration against the bare-update
// floor, then a window of frames whose allocations are counted (the driver outside the count).
//
// A bench describes its training in a struct deriving from TrainingDefaults:
//   using Manager = ...;                       the component that runs the training, found each frame
//   static constexpr double kWarmUpSeconds;    stepped before anything is measured
//   static void Open(Engine::Runtime&);        registers the scenes and loads the one measured
//   void Start(Manager&);                      the set-up, once per opening of the scene
//   bool Over(const Manager&) const;           the end panel is up
//   void Again(Manager&);                      its "again"
//   struct Census; static Census Count(const Manager&);  what counts as an event, value-initialised without a manager
// and, where the defaults do not fit, Play (an autopilot's move on the other frames), Components (updated components
// beyond the manager and the raster layer), Counters and PrintWindow (what the bench reports of its own driver).
namespace BenchSupport {

struct TrainingDefaults {
    template <class Manager>
    void Play(Manager&) {}
    static int Components() { return 0; }
    void Counters(benchmark::State& state, int restarts) const { state.counters["restarts"] = restarts; }
    void PrintWindow(int restarts) const { std::printf("trainings started again in the window: %d\n", restarts); }
};

// The raster layer's updated components: the moving stripes behind a training's pictures.
inline int RasterComponents() {
    int n = 0;
    for (auto* c : Engine::FindObjectsOfType<TypeRunRaster>()) n += c->IsActiveAndEnabled();
    for (auto* c : Engine::FindObjectsOfType<RasterManager>()) n += c->IsActiveAndEnabled();
    return n;
}

// The countdown's number: its numbers are shown one at a time, 0 when none shows.
inline int CountdownNumber(const std::vector<Engine::Handle<Engine::GameObject>>& nums) {
    int count = 0;
    for (size_t i = 0; i < nums.size(); ++i) count = nums[i]->ActiveSelf() ? static_cast<int>(i) + 1 : count;
    return count;
}

template <class Training>
class TrainingScreen {
public:
    using Manager = typename Training::Manager;
    static constexpr double kFrame = 1.0 / 60.0;

    Engine::Runtime runtime;
    Training training;
    int restarts = 0;

    TrainingScreen() {
        // The raster's pictures would come from the content server; headless there is none, which is said once.
        Engine::Log::SetConsoleLevel(Engine::LogType::Exception);
        Engine::Screen::SetSize(1920, 1080);
        Engine::EventSystem::Install(runtime);
        Training::Open(runtime);
        runtime.Step(kFrame);
        for (double t = 0.0; t < Training::kWarmUpSeconds; t += kFrame) Frame();
    }

    static Manager* Find() {
        auto managers = Engine::FindObjectsOfType<Manager>();
        return managers.empty() ? nullptr : managers.front();
    }

    void Drive() {
        Manager* m = Find();
        if (!m) return;
        if (m->InstanceId() != started_) {
            started_ = m->InstanceId();
            training.Start(*m);
        } else if (training.Over(*m)) {
            training.Again(*m);
            ++restarts;
        } else {
            training.Play(*m);
        }
    }

    void Frame() {
        Drive();
        runtime.Step(kFrame);
    }

    static typename Training::Census Count() {
        const Manager* m = Find();
        return m ? Training::Count(*m) : typename Training::Census{};
    }

    static int UpdatedComponents() { return 1 + RasterComponents() + Training::Components(); }

private:
    // By id: a reloaded scene's manager may take the address of the one before.
    uint64_t started_ = 0;
};

// The whole bench: `gameArm` against the floor, the ratio line under `label`, then the allocation window with
// `events` naming the frames of an event. The exit code of main.
template <class Training>
int RunTrainingScreen(int argc, char** argv, const char* gameArm, const char* label, const char* events) {
    constexpr int kWindowFrames = 3600;
    static int updatedComponents = 0;
    benchmark::RegisterBenchmark(gameArm, [](benchmark::State& state) {
        TrainingScreen<Training> screen;
        for (auto _ : state) screen.Frame();
        updatedComponents = TrainingScreen<Training>::UpdatedComponents();
        state.counters["components"] = updatedComponents;
        screen.training.Counters(state, screen.restarts);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BaselineBareUpdates", [](benchmark::State& state) {
        BareUpdatesFloor(state, updatedComponents > 0 ? updatedComponents : 2);
    })->Unit(benchmark::kMicrosecond);
    if (!RunGameAgainstFloor(argc, argv, gameArm, "BM_BaselineBareUpdates", label, updatedComponents)) return 1;

    TrainingScreen<Training> screen;
    const AllocationTally tally = CountAllocations(
        kWindowFrames, [&] { screen.Drive(); }, [&] { screen.runtime.Step(TrainingScreen<Training>::kFrame); },
        &TrainingScreen<Training>::Count);
    screen.training.PrintWindow(screen.restarts);
    tally.Print(events);
    return 0;
}

}  // namespace BenchSupport
