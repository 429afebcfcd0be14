#pragma once

#include "Bench/Support/GameScreenBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/View/Raster/RasterManager.h"
#include "Scripts/View/Raster/TypeRunRaster.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

// What the split-screen training benches share: a game screen (GameScreenBench.h) on a landscape screen whose
// training is set up as a child would once per opening of its scene and started again from its end panel.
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

// A training as a game screen: the start once per opening of its scene, the end panel's "again", the training's
// own moves between.
template <class Training>
class TrainingScreen : public GameScreenDefaults {
public:
    using Manager = typename Training::Manager;
    using Census = typename Training::Census;
    // The raster's pictures would come from the content server; headless there is none, which is said once.
    static constexpr Engine::LogType kConsoleLevel = Engine::LogType::Exception;
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;
    static constexpr double kWarmUpSeconds = Training::kWarmUpSeconds;
    static constexpr int kFloorComponents = 2;

    Training training;
    int restarts = 0;

    static void Open(Engine::Runtime& runtime) { Training::Open(runtime); }

    static Manager* Find() {
        auto managers = Engine::FindObjectsOfType<Manager>();
        return managers.empty() ? nullptr : managers.front();
    }

    void Prepare(Engine::Runtime&) {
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

    Census Count() const {
        const Manager* m = Find();
        return m ? Training::Count(*m) : Census{};
    }

    int UpdatedComponents() const { return 1 + RasterComponents() + Training::Components(); }
    void Counters(benchmark::State& state) const { training.Counters(state, restarts); }
    void PrintWindow() const { training.PrintWindow(restarts); }

private:
    // By id: a reloaded scene's manager may take the address of the one before.
    uint64_t started_ = 0;
};

template <class Training>
int RunTrainingScreen(int argc, char** argv, const char* gameArm, const char* label, const char* events) {
    return RunGameScreen<TrainingScreen<Training>>(argc, argv, gameArm, label, events);
}

}  // namespace BenchSupport
