// The visual-fatigue self-test, headless: the right eye's test showing its E on the portrait screen, one frame per
// iteration, against the same number of bare component updates in the same run.
//
// Allocations are counted over a window of frames in which a driver (outside the count) answers wrong every half
// second, so the E grows a step; the frames of a step and the two after are told apart from those that only wait for
// the child's answer.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestPanel.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueUIManager.h"
#include "HotUpdate/Myopia/VisualFatigueTest/VisualFatigueTestScenes.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWindowFrames = 1800;
constexpr int kFramesPerAnswer = 30;

struct Screen {
    Engine::Runtime runtime;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Error);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        RegisterVisualFatigueTestScenes();
        runtime.LoadSceneNow(VisualFatigueTestScenes::kTest);
        runtime.Step(kFrame);
        Ui().ButtonObtainSize();
        Ui().ButtonStartTest();
        for (int i = 0; i < 60; ++i) Frame();
    }

    static FatigueUIManager& Ui() { return *Engine::FindObjectsOfType<FatigueUIManager>().front(); }
    void Frame() { runtime.Step(kFrame); }
};

void BM_FatigueTestScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
}
BENCHMARK(BM_FatigueTestScreen)->Unit(benchmark::kMicrosecond);

// The screen's one updating component is the event system's; the test itself waits for taps.
const int g_components = 1;

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_components);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    int frame = 0;
    FatigueTestPanel* test = Screen::Ui().Test.Get();
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames,
        [&] {
            // Wrong answers up the table, then the right eye's test again from its first step.
            if (++frame % kFramesPerAnswer != 0) return;
            if (test->currentIndex + 2 >= FatigueUIManager::kSteps) test->OnEnable();
            test->ButtonSelectDir((test->currentDir + 1) % 4);
        },
        [&] { screen.Frame(); }, [&] { return test->currentIndex; });
    tally.Print("a step: the E resized and turned, the answer's mark");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_FatigueTestScreen", "BM_BaselineBareUpdates",
                                           "visual-fatigue test", g_components))
        return 1;
    ReportAllocations();
    return 0;
}
