// The eye-muscle training, headless: its busiest screen, a coloured chart of the chosen side, one frame per
// iteration, against one bare component update in the same run. Allocations are counted over a window of frames;
// nothing moves, so every frame should allocate nothing.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/Strabismus/EyeMuscle/EyeMuscleGameManager.h"
#include "HotUpdate/Strabismus/EyeMuscle/EyeMuscleScenes.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWindowFrames = 3600;
// The manager has no per-frame work: the floor is one update.
const int kComponents = 1;

struct Screen {
    Engine::Runtime runtime;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1920, 1080);
        Engine::EventSystem::Install(runtime);
        RegisterEyeMuscleScenes();
        runtime.LoadSceneNow(EyeMuscleScenes::kScene);
        runtime.Step(kFrame);
        auto* m = Engine::GameObject::Find("Managers")->GetComponent<EyeMuscleGameManager>();
        m->StartGame();
        m->LeftRightSelect(1);
        m->SelectPoint(4);
        m->PlayGame(1);
        runtime.Step(kFrame);
    }

    void Frame() { runtime.Step(kFrame); }
};

void BM_EyeMuscleChart(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
}
BENCHMARK(BM_EyeMuscleChart)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, kComponents);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_EyeMuscleChart", "BM_BaselineBareUpdates",
                                           "eye-muscle chart", kComponents))
        return 1;
    Screen screen;
    BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Frame(); }, [] { return 0; })
        .Print("none: the chart stands still");
    return 0;
}
