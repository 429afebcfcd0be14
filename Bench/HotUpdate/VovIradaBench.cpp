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
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"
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

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// How far ahead the autopilot looks for its piece.
constexpr float kLookAhead = 40.0f;

struct VovIrada : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 20.0;
    static constexpr int kFloorComponents = 10;
    // The run starts in play as the scene loads; the autopilot starts with the measured frames.
    static constexpr bool kStepBeforeBegin = false;
    static constexpr bool kPrepareInWarmUp = false;
    int restarts = 0;
    int windowFrom = 0;

    static void Open(Engine::Runtime& runtime) {
        Engine::PhysicsSystem3D::Install(runtime);
        RegisterVovIradaScenes();
        // Every reload goes straight into play.
        GameStatic::IsGameMain = false;
        runtime.LoadSceneNow(VovIradaScenes::kGame);
    }
    void Close(Engine::Runtime& runtime) { Engine::PhysicsSystem3D::Uninstall(runtime); }

    static VovIradaGameManager* Game() { return VovIradaGameManager::Instance.Get(); }

    void Tick(Engine::Runtime&) {
        const VovIradaGameManager* game = Game();
        if (game && game->GameState() == VovIradaGameState::GameOver && !_restarting) {
            ++restarts;
            _restarting = true;
            VovIradaUIManager::Instance.Get()->LoadScenePlay();
        } else if (game && game->GameState() == VovIradaGameState::Playing) {
            _restarting = false;
        }
    }

    // The lane farthest from the obstacles just ahead of the flyer, taken at once (the flyer is placed there).
    void Prepare(Engine::Runtime&) {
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

    int UpdatedComponents() const {
        int n = 0;
        for (auto* c : Engine::FindObjectsOfType<VovIradaCoinController>()) n += c->IsActiveAndEnabled();
        for (auto* c : Engine::FindObjectsOfType<VovIradaPathDecorations>()) n += c->IsActiveAndEnabled();
        // The flyer, the camera, the panels and the manager are few beside the coins and decorations.
        return n + 4;
    }

    void Counters(benchmark::State& state) const { state.counters["restarts"] = restarts; }
    void WindowStarts() { windowFrom = restarts; }
    void PrintWindow() const {
        const auto* score = TarnwickGames::VovIradaServicesManager::Score();
        std::printf("score at the end of the window: %d, restarts in it: %d\n", score ? score->Score : -1,
                    restarts - windowFrom);
    }

private:
    bool _restarting = false;
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<VovIrada>(argc, argv, "BM_VovIradaRun", "sky hover",
                                                 "piece placed, coin collected, restart, environment switch");
}
