// The coin arena, headless: a run in play at its busiest level, one frame per iteration, against the same number of
// bare component updates in the same run. An autopilot walks the player's target away from the nearest enemy and
// towards the nearest item, so it picks items up; the enemies' touches are disarmed (no death, no hit sound), so
// the run lasts with every enemy the level allows (a death would only restart it). The
// frames measured are every enemy wandering on its curves, the player walking, items spawned every second and taken
// away after ten, pick-ups, power-ups running with their icons, and the score counting up on its label.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and split
// into frames in which the game spawned, picked up, removed or restarted something (and the two after) and frames in
// which it only moved things.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZEnemy.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZGameController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZItem.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZPlayer.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BrimsettScenes.h"
#include "Scripts/Config/GameStatic.h"

#include <cstdio>

namespace {

using BrimsettGame::BQZEnemy;
using BrimsettGame::BQZGameController;
using BrimsettGame::BQZItem;

struct Brimsett : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 20.0;
    static constexpr int kFloorComponents = 10;
    // The run starts in play as the scene loads; the autopilot starts with the measured frames.
    static constexpr bool kStepBeforeBegin = false;
    static constexpr bool kPrepareInWarmUp = false;
    int restarts = 0;
    int windowFrom = 0;

    static void Open(Engine::Runtime& runtime) {
        Engine::PhysicsSystem3D::Install(runtime);
        RegisterBrimsettScenes();
        // Every reload goes straight into play.
        GameStatic::IsGameMain = false;
        runtime.LoadSceneNow(BrimsettScenes::kGame);
    }
    void Close(Engine::Runtime& runtime) { Engine::PhysicsSystem3D::Uninstall(runtime); }

    static BQZGameController* Game() { return Engine::FindObjectOfType<BQZGameController>(); }

    void Tick(Engine::Runtime&) {
        BQZGameController* game = Game();
        if (game && game->isGameOver && !_restarting && game->startDelay <= 0.0f) {
            ++restarts;
            _restarting = true;
            game->LoadScenePlay();
        } else if (game && !game->isGameOver) {
            _restarting = false;
            // The busiest level from the start: every enemy the arena allows.
            if (game->currentLevel < static_cast<int>(game->levels.size()) - 1) game->LevelUp();
        }
    }

    // Away from the nearest enemy, else to the nearest item.
    void Prepare(Engine::Runtime&) {
        BQZGameController* game = Game();
        const BrimsettGame::BQZPlayer* player = game ? game->Player() : nullptr;
        if (!player) return;
        const Engine::Vector3 at = player->GetTransform()->Position();
        const BQZEnemy* threat = nullptr;
        float near = 2.0f;
        for (BQZEnemy* enemy : Engine::FindObjectsOfType<BQZEnemy>()) {
            enemy->touchFunctions.clear();
            enemy->soundHitTarget.reset();
            const float d = Engine::Vector3::Distance(enemy->GetTransform()->Position(), at);
            if (d < near) {
                near = d;
                threat = enemy;
            }
        }
        if (threat) {
            const Engine::Vector3 away = at - threat->GetTransform()->Position();
            game->targetPosition = at + Engine::Vector3{away.x, 0.0f, away.z}.Normalized() * 3.0f;
            // Cornered at an edge: along it, to the side away from the threat.
            if (game->targetPosition.x < -5.5f || game->targetPosition.x > 5.5f) game->targetPosition.x = -at.x;
            if (game->targetPosition.z < -1.5f || game->targetPosition.z > 5.5f) game->targetPosition.z = 4.0f - at.z;
            return;
        }
        const BQZItem* nearest = nullptr;
        float best = 1e9f;
        for (const BQZItem* item : Engine::FindObjectsOfType<BQZItem>()) {
            const float d = Engine::Vector3::Distance(item->GetTransform()->Position(), at);
            if (d < best) {
                best = d;
                nearest = item;
            }
        }
        if (nearest) game->targetPosition = nearest->GetTransform()->Position();
    }

    struct Census {
        size_t Objects;
        float Score;
        int Restarts, Level;
        bool Over;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        const BQZGameController* game = Game();
        return {Engine::ObjectRegistry::LiveCount(), game ? game->score : -1.0f, restarts,
                game ? game->currentLevel : -1, game ? game->isGameOver : true};
    }

    int UpdatedComponents() const {
        int n = 0;
        for (auto* c : Engine::FindObjectsOfType<BQZEnemy>()) n += c->IsActiveAndEnabled();
        // The controller and the player.
        return n + 2;
    }

    void Counters(benchmark::State& state) const { state.counters["restarts"] = restarts; }
    void WindowStarts() { windowFrom = restarts; }
    void PrintWindow() const {
        const BQZGameController* game = Game();
        std::printf("score at the end of the window: %.0f, enemies: %d, restarts in it: %d\n",
                    game ? game->score : -1.0f, game ? game->enemyCount : -1, restarts - windowFrom);
    }

private:
    bool _restarting = false;
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<Brimsett>(argc, argv, "BM_BrimsettRun", "coin arena",
                                                 "spawn, pick-up, removal, restart");
}
