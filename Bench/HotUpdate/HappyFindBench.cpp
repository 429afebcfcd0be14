// Happy find, headless: the ring layout at difficulty 3 (eight items gliding after their turning anchors, both
// copies of every picture fading), one frame per iteration, against the same number of bare component updates in the
// same run. An autopilot taps the item showing the target once a second, so pictures are dealt anew one after another,
// and starts a new game when the time is up.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which a tap dealt, the time text changed, a right
// clip's one-shot object went or a game ended or started (and the two after) and frames in which the items only glided
// and faded.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/HappyFind/HFManager.h"
#include "HotUpdate/Disinhibition/HappyFind/HFPre.h"
#include "HotUpdate/Disinhibition/HappyFind/HFRing.h"
#include "HotUpdate/Disinhibition/HappyFind/HappyFindScenes.h"
#include "Scripts/Config/GameStatic.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 20.0;
constexpr int kWindowFrames = 3600;
constexpr int kTapEveryFrames = 60;

int g_updatedComponents = 0;

struct Screen {
    Engine::Runtime runtime;
    int frame = 0;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        RegisterHappyFindScenes();
        runtime.LoadSceneNow(HappyFindScenes::kMain);
        runtime.Step(kFrame);
        Game().D_Level.Get()->SetValueWithoutNotify(1);
        Game().StartGame(3);
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }

    static HFManager& Game() { return *HFManager::Instance.Get(); }

    // The autopilot, straight to the manager as an item's button hands its tap on. A finished game is started again
    // in place (a reload would rebuild the scene, which is not a steady frame).
    void Prepare() {
        HFManager& g = Game();
        if (!g._isGame) {
            if (Engine::GameObject* old = g.go.Get()) Engine::DestroyImmediate(old);
            g.StartGame(3);
            return;
        }
        if (++frame % kTapEveryFrames == 0) g.Reshing(true);
    }

    void Frame() {
        Prepare();
        runtime.Step(kFrame);
    }

    struct Census {
        int Score;
        bool Playing;
        std::string Time;
        // The right clip plays from an object of its own, which goes when the clip ends.
        size_t Voices;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count() {
        return {Game().cuurScore, Game()._isGame, Game().TextGameTime.Get()->GetText(),
                Engine::FindObjectsOfType<Engine::AudioSource>().size()};
    }

    static int UpdatedComponents() {
        int n = 1;  // the manager
        for (auto* c : Engine::FindObjectsOfType<HFPre>()) n += c->IsActiveAndEnabled();
        for (auto* c : Engine::FindObjectsOfType<HFRing>()) n += c->IsActiveAndEnabled();
        return n;
    }
};

void BM_HappyFindScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
    g_updatedComponents = Screen::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["score"] = Screen::Game().cuurScore;
}
BENCHMARK(BM_HappyFindScreen)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 10);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Prepare(); }, [&] { screen.runtime.Step(kFrame); }, &Screen::Count);
    std::printf("score after the window: %d\n", Screen::Game().cuurScore);
    tally.Print("tap dealt, time text, right clip ended, game ended or started");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_HappyFindScreen", "BM_BaselineBareUpdates", "happy find",
                                           g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
