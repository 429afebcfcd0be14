// Orchard harvest, headless: a game in play with about ten fruits falling at once (one every 1 to 3 s, each some
// 20 s on its way down), one frame per iteration, against the same number of bare component updates in the same run.
// An autopilot holds the finger down and steers the basket under the lowest fruit when it is asked for and away
// from it when not, so rounds of four catches come and go; a fruit that stops being asked for just over the basket
// may still cost a life, and a lost game is played again.
//
// Allocations are counted with a global operator new hook over a window of frames, split into frames in which a
// fruit was made, caught or gone, or a round began or ended (and the two after), and frames in which fruits only fell
// and the basket only moved.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/PhysicsSystem2D.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OHBasket.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OHGameManager.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OHItem.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OrchardHarvestScenes.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 40.0;
constexpr int kWindowFrames = 3600;
constexpr int kFinger = 0;
// How far below the basket's centre a fruit may still touch it: half the basket and half a fruit.
constexpr float kPassed = 160.0f;

int g_updatedComponents = 0;
int g_restarts = 0;

struct Screen {
    Engine::Runtime runtime;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        Engine::PhysicsSystem2D::Install(runtime);
        RegisterOrchardHarvestScenes();
        runtime.LoadSceneNow(OrchardHarvestScenes::kMain);
        runtime.Step(kFrame);
        Game().StartBtnOnClick();
        Game().StartGame();
        runtime.GetInput().InjectTouch(kFinger, Engine::TouchPhase::Began, {540.0f, 300.0f});
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }
    ~Screen() { Engine::PhysicsSystem2D::Uninstall(runtime); }

    static OHGameManager& Game() { return *OHGameManager::Instance.Get(); }

    // The autopilot: the finger where the basket should go, in screen pixels.
    void Prepare() {
        OHGameManager& g = Game();
        if (g.IsOver()) {
            ++g_restarts;
            g.StartBtnOnClick();
            g.StartGame();
        }
        const Engine::Vector3 basket = g.Basket.Get()->GetTransform()->Position();
        // The lowest fruit still above the basket decides: under it when asked for, else to the far side.
        const OHItem* lowest = nullptr;
        for (const auto& h : g.ActiveFruits) {
            const Engine::GameObject* go = h.Get();
            if (!go || go->IsDestroyPending()) continue;
            const auto* fruit = go->GetComponent<OHItem>();
            const float y = fruit->GetTransform()->Position().y;
            if (y > basket.y - kPassed && (!lowest || y < lowest->GetTransform()->Position().y)) lowest = fruit;
        }
        const FruitType wanted = OHGameManager::GetFruitTypeByName(g.fruits[size_t(g.CurrentTargetFruit)].FruitName);
        float x = basket.x;
        if (lowest) {
            const float fruitX = lowest->GetTransform()->Position().x;
            x = lowest->fruitType == wanted ? fruitX : (fruitX < 540.0f ? 1000.0f : 80.0f);
        }
        runtime.GetInput().InjectTouch(kFinger, Engine::TouchPhase::Moved, {x, 300.0f});
    }

    void Frame() {
        Prepare();
        runtime.Step(kFrame);
    }

    struct Census {
        int Score;
        int Health;
        int Collected;
        int Target;
        bool Playing;
        size_t Fruits;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count() {
        const OHGameManager& g = Game();
        return {g.Score,          g.Health,
                g.CollectedCount, g.CurrentTargetFruit,
                g.isPlaying,      Engine::FindObjectsOfType<OHItem>().size()};
    }

    static int UpdatedComponents() {
        int n = 2;  // the manager and the basket
        for (auto* c : Engine::FindObjectsOfType<OHItem>()) n += c->IsActiveAndEnabled();
        return n;
    }
};

void BM_OrchardHarvestScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
    g_updatedComponents = Screen::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["score"] = Screen::Game().Score;
}
BENCHMARK(BM_OrchardHarvestScreen)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 12);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    g_restarts = 0;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Prepare(); }, [&] { screen.runtime.Step(kFrame); }, &Screen::Count);
    std::printf("after the window: score %d, lives %d, fruits falling %zu, restarts %d\n", Screen::Game().Score,
                Screen::Game().Health, Screen::Count().Fruits, g_restarts);
    tally.Print("fruit made, caught or gone, a round begun or ended");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_OrchardHarvestScreen", "BM_BaselineBareUpdates",
                                           "orchard harvest", g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
