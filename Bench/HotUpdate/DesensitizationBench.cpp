// The desensitisation training, headless: the scene in training at the hardest difficulty, one frame per iteration,
// against the same number of bare component updates in the same run. An autopilot answers each turn as soon as the
// choices show and starts the training again from its finished panel, so the frames measured are the state machine
// waiting, an icon showing, the choices waiting and the raster layer behind them.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which the training changed state (an icon drawn,
// the choices shown, an answer, a new start; and the two after) and frames in which it only waited.
#include "Bench/Support/CountingAllocator.h"
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/Myopia/Desensitization/Desensitization.h"
#include "HotUpdate/Myopia/Desensitization/DesensitizationScenes.h"
#include "Scripts/View/Raster/RasterManager.h"
#include "Scripts/View/Raster/TypeRunRaster.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 30.0;
constexpr int kWindowFrames = 3600;

int g_updatedComponents = 0;

struct Screen {
    Engine::Runtime runtime;
    int restarts = 0;
    int answers = 0;
    uint64_t started = 0;

    Screen() {
        // The raster's pictures would come from the content server; headless there is none, which is said once.
        Engine::Log::SetConsoleLevel(Engine::LogType::Exception);
        Engine::Screen::SetSize(1920, 1080);
        Engine::EventSystem::Install(runtime);
        RegisterDesensitizationScenes();
        runtime.LoadSceneNow(DesensitizationScenes::kScene);
        runtime.Step(kFrame);
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }

    static Desensitization* Training() {
        auto all = Engine::FindObjectsOfType<Desensitization>();
        return all.empty() ? nullptr : all.front();
    }

    void Drive() {
        Desensitization* d = Training();
        if (!d) return;
        if (d->InstanceId() != started) {
            started = d->InstanceId();
            d->DiffDropdown->SetValue(2);
            d->OnClickStartGame();
        } else if (!d->_isGameRunning) {
            d->OverYesBtnOnClick();
            ++restarts;
        } else if (d->_currentState == Desensitization::State::WaitingSelect && d->_waitSelect == 0) {
            d->OnClickSelectIcon(answers++ % d->showSpriteNum);
        }
    }

    void Frame() {
        Drive();
        runtime.Step(kFrame);
    }

    struct Census {
        uint64_t Training;
        Desensitization::State State;
        int Answered;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count() {
        const Desensitization* d = Training();
        if (!d) return {};
        return {d->InstanceId(), d->_currentState, d->_waitSelect};
    }

    static int UpdatedComponents() {
        int n = 1;  // the training
        for (auto* c : Engine::FindObjectsOfType<TypeRunRaster>()) n += c->IsActiveAndEnabled();
        for (auto* c : Engine::FindObjectsOfType<RasterManager>()) n += c->IsActiveAndEnabled();
        return n;
    }
};

void BM_DesensitizationScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
    g_updatedComponents = Screen::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["answers"] = screen.answers;
}
BENCHMARK(BM_DesensitizationScreen)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 2);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Drive(); }, [&] { screen.runtime.Step(kFrame); }, &Screen::Count);
    std::printf("answers in the window: %d, trainings started again: %d\n", screen.answers, screen.restarts);
    tally.Print("icon drawn, choices shown, answer or training started again");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_DesensitizationScreen", "BM_BaselineBareUpdates",
                                           "desensitisation training", g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
