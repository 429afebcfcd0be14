// The sky hover game, headless: a run in play, one frame per iteration, against the same number of bare component
// updates in the same run. An autopilot puts the flyer in the lane farthest from the obstacles just ahead, so it mostly
// lives and picks up the coins on its way; a death restarts the run straight into play. The frames measured are the
// flyer driven along the chain, pieces hidden behind it and placed again in front, their decorations re-drawn and
// moving (cones breathing, walls swinging, boxes rolling, pyramids and spindles spinning, thorns springing up), coins
// pulsing and collected, the score ticking with its texts, and environment switches with their ground blends.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and split
// into frames in which the game placed a piece, collected a coin, restarted or made an object (and the two after)
// and frames in which it only moved things and ticked the score.
#include "Bench/Support/CountingAllocator.h"
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCoinController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaGameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPathDecorations.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaScoreManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaUIManager.h"
#include "Scripts/Config/GameStatic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 20.0;
constexpr int kWindowFrames = 3600;
// How far ahead the autopilot looks for its piece.
constexpr float kLookAhead = 40.0f;

int g_updatedComponents = 0;

struct Run {
    Engine::Runtime runtime;
    int restarts = 0;

    Run() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        Engine::PhysicsSystem3D::Install(runtime);
        RegisterVovIradaScenes();
        // Every reload goes straight into play.
        GameStatic::IsGameMain = false;
        runtime.LoadSceneNow(VovIradaScenes::kGame);
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }
    ~Run() { Engine::PhysicsSystem3D::Uninstall(runtime); }

    static VovIradaGameManager* Game() { return VovIradaGameManager::Instance.Get(); }

    void Frame() {
        const VovIradaGameManager* game = Game();
        if (game && game->GameState() == VovIradaGameState::GameOver && !_restarting) {
            ++restarts;
            _restarting = true;
            VovIradaUIManager::Instance.Get()->LoadScenePlay();
        } else if (game && game->GameState() == VovIradaGameState::Playing) {
            _restarting = false;
        }
        runtime.Step(kFrame);
    }

    // The lane farthest from the obstacles just ahead of the flyer, taken at once (the flyer is placed there).
    static void Steer() {
        VovIradaPlayerController* flyer = VovIradaPlayerController::Instance.Get();
        const VovIradaGameManager* game = Game();
        if (!flyer || !game || flyer->PlayerState() != VovIradaPlayerState::Living) return;
        Engine::Transform* t = flyer->GetTransform();
        const Engine::Vector3 at = t->Position();
        float best = at.x, bestGap = -1.0f;
        for (float lane = -80.0f; lane <= 80.0f; lane += 8.0f) {
            float gap = 1e9f;
            for (const VovIradaEnvironmentPath& pool : game->listEnvironmentPath) {
                for (const auto& h : pool.listPath) {
                    const Engine::GameObject* piece = h.Get();
                    if (!piece || !piece->ActiveSelf()) continue;
                    for (const Engine::Transform* child : piece->GetTransform()->Children()) {
                        const Engine::GameObject* go = child->GetGameObject();
                        if (!go->CompareTag("Finish") || go->Name() == "LeftWall" || go->Name() == "RightWall")
                            continue;
                        const Engine::Vector3 p = child->Position();
                        if (p.z < at.z - 6.0f || p.z > at.z + kLookAhead) continue;
                        gap = std::min(gap, std::abs(p.x - lane));
                    }
                }
            }
            if (gap > bestGap) {
                bestGap = gap;
                best = lane;
            }
        }
        t->SetPosition({best, at.y, at.z});
    }

    struct Census {
        const Engine::GameObject* Current;
        size_t Pieces, Explosions;
        int Coins, Restarts, Objects, Environment;
        VovIradaGameState State;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        const VovIradaGameManager* game = Game();
        size_t pieces = 0, explosions = 0;
        if (game) {
            for (const auto& pool : game->listEnvironmentPath) {
                for (const auto& h : pool.listPath) pieces += h.Get() && h.Get()->ActiveSelf() ? 1000 : 1;
            }
            for (const auto& h : game->listCoinExplode) explosions += h.Get() && h.Get()->ActiveSelf() ? 1000 : 1;
        }
        const auto* coins = TarnwickGames::VovIradaServicesManager::Coins();
        return {game ? game->currentPath.Get() : nullptr,
                pieces,
                explosions,
                coins ? coins->Coins() : -1,
                restarts,
                static_cast<int>(Engine::ObjectRegistry::LiveCount()),
                game ? game->environmentIndex : -1,
                game ? game->GameState() : VovIradaGameState::Prepare};
    }

    static int UpdatedComponents() {
        int n = 0;
        for (auto* c : Engine::FindObjectsOfType<VovIradaCoinController>()) n += c->IsActiveAndEnabled();
        for (auto* c : Engine::FindObjectsOfType<VovIradaPathDecorations>()) n += c->IsActiveAndEnabled();
        // The flyer, the camera, the panels and the manager are few beside the coins and decorations.
        return n + 4;
    }

private:
    bool _restarting = false;
};

void BM_VovIradaRun(benchmark::State& state) {
    Run run;
    for (auto _ : state) {
        Run::Steer();
        run.Frame();
    }
    g_updatedComponents = Run::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["restarts"] = run.restarts;
}
BENCHMARK(BM_VovIradaRun)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 10);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Run run;
    const int restarts = run.restarts;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [] { Run::Steer(); }, [&] { run.Frame(); }, [&] { return run.Count(); });
    const auto* score = TarnwickGames::VovIradaServicesManager::Score();
    std::printf("score at the end of the window: %d, restarts in it: %d\n", score ? score->Score : -1,
                run.restarts - restarts);
    tally.Print("piece placed, coin collected, restart, environment switch");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_VovIradaRun", "BM_BaselineBareUpdates", "sky hover",
                                           g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
