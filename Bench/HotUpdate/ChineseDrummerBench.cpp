// The drummer, headless: a game in play with its bubbles gliding (two at a time at the 4 s spawn and 6 s glide, a
// popped one still showing its note), one frame per iteration, against the same number of bare component updates in
// the same run. An autopilot strikes the drum whenever a bubble is over it, so no life is lost and the run goes on.
//
// Allocations are counted with a global operator new hook over a window of frames, split into frames in which a
// bubble was made, popped or removed (and the two after) and frames in which the bubbles only glided.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransformUtility.h"
#include "HotUpdate/Enlightenment/ChineseDrummer/ChineseDrummerScenes.h"
#include "HotUpdate/Enlightenment/ChineseDrummer/DrummerCharacter.h"
#include "HotUpdate/Enlightenment/ChineseDrummer/DrummerGameManager.h"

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
        RegisterChineseDrummerScenes();
        runtime.LoadSceneNow(ChineseDrummerScenes::kMain);
        runtime.Step(kFrame);
        Game().StartGame();
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }

    static DrummerGameManager& Game() { return *DrummerGameManager::Instance.Get(); }

    // The autopilot: a strike as the drum's button would hand it on, when a bubble is over the drum.
    static void Prepare() {
        DrummerGameManager& g = Game();
        for (const auto& h : g._characters) {
            const DrummerCharacter* bubble = h.Get();
            if (!bubble) continue;
            const Engine::Vector3 p = bubble->GetTransform()->Position();
            if (Engine::RectTransformUtility::RectangleContainsScreenPoint(g.Drum.Get(), {p.x, p.y})) {
                g.HitDrum();
                return;
            }
        }
    }

    void Frame() {
        Prepare();
        runtime.Step(kFrame);
    }

    struct Census {
        int Score;
        int Lives;
        size_t Bubbles;
        size_t Made;
        const void* Drummer;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count() {
        return {Game()._score, Game()._lifes, Game()._characters.size(),
                Engine::FindObjectsOfType<DrummerCharacter>().size(), Game().PlayerImage.Get()->Sprite().get()};
    }

    static int UpdatedComponents() {
        int n = 1;  // the manager
        for (auto* c : Engine::FindObjectsOfType<DrummerCharacter>()) n += c->IsActiveAndEnabled();
        return n;
    }
};

void BM_ChineseDrummerScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
    g_updatedComponents = Screen::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["score"] = Screen::Game()._score;
}
BENCHMARK(BM_ChineseDrummerScreen)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 3);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [] { Screen::Prepare(); }, [&] { screen.runtime.Step(kFrame); }, &Screen::Count);
    std::printf("score after the window: %d, lives %d\n", Screen::Game()._score, Screen::Game()._lifes);
    tally.Print("bubble made, popped or gone, drum struck, drummer back at rest");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_ChineseDrummerScreen", "BM_BaselineBareUpdates", "drummer",
                                           g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
