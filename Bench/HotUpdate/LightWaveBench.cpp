// The light waves, headless: the split-screen scene in training, one frame per iteration, against the
// same number of bare component updates in the same run. The training is started as a child would (both eyes, the
// start button, the countdown run through) and started again from its end panel, so the frames measured are the
// rings of circles changing colour, the timer and the raster layer behind them.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which the circles changed colour, the training
// counted a second (timer, countdown, end panel), applied the eye or started again (and the two after) and frames in
// which it only moved things.
#include "Bench/Support/CountingAllocator.h"
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/Myopia/LightWave/LightWaveCircleItem.h"
#include "HotUpdate/Myopia/LightWave/LightWaveScenes.h"
#include "HotUpdate/Myopia/LightWave/LightWaveViewCircle.h"
#include "Scripts/View/Raster/RasterManager.h"
#include "Scripts/View/Raster/TypeRunRaster.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 110.0;
constexpr int kWindowFrames = 3600;

int g_updatedComponents = 0;

struct Screen {
    Engine::Runtime runtime;
    int restarts = 0;
    // By id: a reloaded scene's manager may take the address of the one before.
    uint64_t started = 0;

    Screen() {
        // The raster's pictures would come from the content server; headless there is none, which is said once.
        Engine::Log::SetConsoleLevel(Engine::LogType::Exception);
        Engine::Screen::SetSize(1920, 1080);
        Engine::EventSystem::Install(runtime);
        RegisterLightWaveScenes();
        runtime.LoadSceneNow(LightWaveScenes::kVR);
        runtime.Step(kFrame);
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }

    static LightWaveViewCircle* Manager() {
        auto managers = Engine::FindObjectsOfType<LightWaveViewCircle>();
        return managers.empty() ? nullptr : managers.front();
    }

    // The start button once per opening of the scene; the end panel's "again".
    void Drive() {
        LightWaveViewCircle* m = Manager();
        if (!m) return;
        if (m->InstanceId() != started) {
            started = m->InstanceId();
            m->VRController->SetEyes(0);
            m->SelectEyes(0);
            m->StartBtnOnClick();
        } else if (m->OverPanel->ActiveSelf()) {
            m->OverYesBtnOnClick();
            ++restarts;
        }
    }

    void Frame() {
        Drive();
        runtime.Step(kFrame);
    }

    struct Census {
        uint64_t Manager;
        std::string Timer;
        std::string EndCount;
        int Count;
        // The training begun and the eye applied: the canvas's mode changes over its first frames.
        bool Training;
        int Mode;
        size_t Circles;
        int Colour;
        bool Over;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count() {
        const LightWaveViewCircle* m = Manager();
        if (!m) return {};
        const Engine::Text* timer = m->TimeCountText.Get();
        const VRCountController& c = *m->VRController.Get();
        // The countdown's number, 0 when none shows.
        int count = 0;
        for (size_t i = 0; i < c.Nums.size(); ++i) count = c.Nums[i]->ActiveSelf() ? static_cast<int>(i) + 1 : count;
        // The circles change colour together, every half second.
        int colour = -1;
        for (const auto& circle : m->activeCircles) {
            if (const auto* item = circle.Alive() ? circle->GetComponent<LightWaveCircleItem>() : nullptr) {
                colour = item->index;
                break;
            }
        }
        return {m->InstanceId(),
                timer ? timer->GetText() : std::string(),
                c.TimeTextLeft->GetText(),
                count,
                c.PracticeTips[2]->ActiveSelf(),
                static_cast<int>(c.Canvas->GetRenderMode()),
                m->activeCircles.size(),
                colour,
                m->OverPanel->ActiveSelf()};
    }

    static int UpdatedComponents() {
        int n = 1;  // the view
        for (auto* c : Engine::FindObjectsOfType<LightWaveCircleItem>()) n += c->IsActiveAndEnabled();
        for (auto* c : Engine::FindObjectsOfType<TypeRunRaster>()) n += c->IsActiveAndEnabled();
        for (auto* c : Engine::FindObjectsOfType<RasterManager>()) n += c->IsActiveAndEnabled();
        return n;
    }
};

void BM_LightWaveVRScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
    g_updatedComponents = Screen::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["restarts"] = screen.restarts;
}
BENCHMARK(BM_LightWaveVRScreen)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 2);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Drive(); }, [&] { screen.runtime.Step(kFrame); }, &Screen::Count);
    std::printf("trainings started again in the window: %d\n", screen.restarts);
    tally.Print(
        "colour changed, second counted on the timer, the countdown or the end panel, eye applied or training started "
        "again");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_LightWaveVRScreen", "BM_BaselineBareUpdates", "light waves",
                                           g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
