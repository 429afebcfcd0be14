// The astigmatism axis training, headless: the split-screen scene in training, one frame per iteration, against the
// same number of bare component updates in the same run. The training is set up as a child would (left eye, the
// first type, 45°), the countdown run through, and a finished training started again from its end panel, so the
// frames measured are the raster layer moving behind the pictures, the items lighting up in turn and the clips.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which the training lit an item, changed picture
// or started again (and the two after) and frames in which it only moved things.
#include "Bench/Support/CountingAllocator.h"
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainManagerVR.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainMgrVR.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainScenes.h"
#include "Scripts/View/Raster/RasterManager.h"
#include "Scripts/View/Raster/TypeRunRaster.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 20.0;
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
        RegisterAstiTrainScenes();
        runtime.LoadSceneNow(AstiTrainScenes::kVR);
        runtime.Step(kFrame);
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }

    static AstiTrainManagerVR* Manager() {
        auto managers = Engine::FindObjectsOfType<AstiTrainManagerVR>();
        return managers.empty() ? nullptr : managers.front();
    }

    // The set-up a child goes through, once per opening of the scene; the end panel's "again".
    void Drive() {
        AstiTrainManagerVR* m = Manager();
        if (!m) return;
        if (m->InstanceId() != started) {
            started = m->InstanceId();
            m->SetSelectEyes(0);
            Engine::FindObjectsOfType<AstiTrainMgrVR>().front()->SetSelectEyes(0);
            m->SetSelectType(0);
            m->_practice = 45;
            m->BtnPracticeNext();
            m->OnClickStartPractice();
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
        int Picture;
        int Lit;
        int Count;
        bool Over;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count() {
        const AstiTrainManagerVR* m = Manager();
        if (!m) return {};
        int lit = 0;
        for (const auto& item : m->astiTrainItems) lit += item.Alive() && item->Alpha() > 0.25f;
        // The countdown's number, 0 when none shows.
        int count = 0;
        for (size_t i = 0; i < m->Nums.size(); ++i) count = m->Nums[i]->ActiveSelf() ? static_cast<int>(i) + 1 : count;
        return {m->InstanceId(), m->_picIndex, lit, count, m->OverPanel->ActiveSelf()};
    }

    static int UpdatedComponents() {
        int n = 1;  // the training's running routine
        for (auto* c : Engine::FindObjectsOfType<TypeRunRaster>()) n += c->IsActiveAndEnabled();
        for (auto* c : Engine::FindObjectsOfType<RasterManager>()) n += c->IsActiveAndEnabled();
        return n;
    }
};

void BM_AstiTrainVRScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
    g_updatedComponents = Screen::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["restarts"] = screen.restarts;
}
BENCHMARK(BM_AstiTrainVRScreen)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 2);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Drive(); }, [&] { screen.runtime.Step(kFrame); }, &Screen::Count);
    std::printf("trainings started again in the window: %d\n", screen.restarts);
    tally.Print("item lit, picture changed or training started again");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_AstiTrainVRScreen", "BM_BaselineBareUpdates",
                                           "astigmatism axis training", g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
