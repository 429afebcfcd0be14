// A full fingertip-escape screen, headless: the red/green scene in play at a high level (enemies, keys, bar pairs,
// fade-ins, contacts between them, the figure following a circling finger), one frame per iteration, against the same
// number of bare component updates in the same run. The figure's box is off so the run never ends.
//
// Allocations are counted with a global operator new hook: after a warm-up that fills the pools, a window of frames
// is stepped and the frames that allocated anything are reported, split into frames in which the game placed or
// created something and frames in which it only moved things.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/PhysicsSystem2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeCharactor.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeGameManager.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeObstacle.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeScenes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Game time before measuring: several levels, pools filled.
constexpr double kWarmUpSeconds = 90.0;
constexpr int kWindowFrames = 3600;

// Components updated in the last frame of the game screen, for the baseline.
int g_updatedComponents = 0;

// The running screen: a runtime with the 2D world and the event system, the red/green scene in play.
struct Screen {
    Engine::Runtime runtime;
    double angle = 0.0;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1080, 1920);
        Engine::PhysicsSystem2D::Install(runtime);
        Engine::EventSystem::Install(runtime);
        RegisterFingertipEscapeScenes();
        runtime.LoadSceneNow(FingertipEscapeScenes::kRedGreen);
        runtime.Step(kFrame);
        Game().OnClickResume();
        Game().Player()->GetComponent<Engine::Collider2D>()->SetEnabled(false);
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }
    ~Screen() { Engine::PhysicsSystem2D::Uninstall(runtime); }

    static FingertipEscapeGameManager& Game() { return *FingertipEscapeGameManager::Instance.Get(); }

    // The finger circles the middle of the screen, so the figure keeps moving.
    void Frame() {
        angle += kFrame;
        const Engine::Vector3 finger{3.0f * static_cast<float>(std::cos(angle)),
                                     5.0f * static_cast<float>(std::sin(angle)), 0.0f};
        const Engine::Vector3 screen = Game().SceneCamera->WorldToScreenPoint(finger);
        runtime.GetInput().InjectMouseMove({screen.x, screen.y});
        runtime.Step(kFrame);
    }

    // What the game has made and what it holds in play, what is fading in, what touches and what bursts: a frame that
    // changes any of it spawned, pooled or woke something, began or ended a contact, or began or ended a burst.
    struct Census {
        int Enemies, Pairs, Effects;
        size_t EnemiesInPlay, KeysInPlay, PairsInPlay, KeysPooled, Fading, Contacts;
        int Bursts;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count() {
        const FingertipEscapeGameManager& g = Game();
        size_t fading = 0;
        for (auto* c : Engine::FindObjectsOfType<FingertipEscapeCharactor>()) fading += c->IsFading();
        return {FingertipEscapeGameManager::num,
                FingertipEscapeGameManager::_obsNum,
                FingertipEscapeGameManager::_effectNum,
                g.EnemyExistsList().size(),
                g.KeyExistsList().size(),
                g.ObstacleExistsList().size(),
                g.KeyPoolList().size(),
                fading,
                Engine::PhysicsSystem2D::Current()->ContactPairCount(),
                g.EffectParent()->GetTransform()->ChildCount()};
    }

    int UpdatedComponents() const {
        int n = 1;  // the manager
        for (auto* c : Engine::FindObjectsOfType<FingertipEscapeCharactor>()) n += c->IsActiveAndEnabled();
        for (auto* c : Engine::FindObjectsOfType<FingertipEscapeObstacle>()) n += c->IsActiveAndEnabled();
        return n;
    }
};

void BM_FingertipEscapeScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
    g_updatedComponents = screen.UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["level"] = Screen::Game().Level();
}
BENCHMARK(BM_FingertipEscapeScreen)->Unit(benchmark::kMicrosecond);

// As many plain components as the game screen updated, stepped by a runtime of their own.
void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 100);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Frame(); }, &Screen::Count);
    const Screen::Census now = Screen::Count();
    std::printf("in play at level %d: %zu enemies, %zu keys, %zu bar pairs\n", Screen::Game().Level(),
                now.EnemiesInPlay, now.KeysInPlay, now.PairsInPlay);
    tally.Print("spawn, pool, wake-up, burst, contact");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_FingertipEscapeScreen", "BM_BaselineBareUpdates",
                                           "fingertip-escape", g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
