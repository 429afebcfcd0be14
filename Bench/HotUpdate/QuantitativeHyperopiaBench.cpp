// The hyperopia drill, headless: a seven-line drill paging by itself at the standard chart's interval, one frame per
// iteration, against the same number of bare component updates in the same run. The frames measured are the drill's
// timer; a turned picture (every 3 s) resizes and reshuffles.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which a picture turned (and the two after) and
// frames in which the drill only counted time.
#include "Bench/Support/CountingAllocator.h"
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_ConfigPanel.h"
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_DrillPanel.h"
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QuantitativeHyperopiaScenes.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 30.0;
constexpr int kWindowFrames = 3600;

int g_updatedComponents = 0;

struct Screen {
    Engine::Runtime runtime;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        RegisterQuantitativeHyperopiaScenes();
        runtime.LoadSceneNow(QuantitativeHyperopiaScenes::kDrill);
        runtime.Step(kFrame);
        QH_ConfigPanel& config = *Engine::FindObjectsOfType<QH_ConfigPanel>().front();
        // The lines 0.4 to 1.5: seven of them.
        config.StartPlanDropdown->SetValue(6);
        config.EndPlanDropdown->SetValue(0);
        config.But_Affirm();
        // The interval's line goes to the log at every turn.
        Engine::Log::SetConsoleLevel(Engine::LogType::Exception);
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }

    static QH_DrillPanel& Drill() { return *Engine::FindObjectsOfType<QH_DrillPanel>().front(); }
    void Frame() { runtime.Step(kFrame); }

    struct Census {
        int Line;
        int Index;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count() { return {Drill().Line(), Drill().index}; }
};

void BM_HyperopiaDrillScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
    g_updatedComponents = 1;  // the drill panel
    state.counters["components"] = g_updatedComponents;
    state.counters["lines"] = static_cast<double>(Screen::Drill().DataDic.size());
}
BENCHMARK(BM_HyperopiaDrillScreen)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 1);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Frame(); }, &Screen::Count);
    std::printf("lines shown: %zu\n", Screen::Drill().DataDic.size());
    tally.Print("picture turned");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_HyperopiaDrillScreen", "BM_BaselineBareUpdates",
                                           "hyperopia drill", g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
