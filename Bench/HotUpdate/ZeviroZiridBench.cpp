// The snake runner, headless: a run in play, one frame per iteration, against the same number of bare component
// updates in the same run. An autopilot turns the head toward blocks it can afford to break, adders and coins, and
// away from obstacles, and the run restarts through its game-over panel when the snake dies, so the frames measured
// are the snake driven down the track with its segments following, the rays cast, blocks counted down and broken,
// adders and coins taken, tiles laid ahead and recycled behind by the sweep, the camera smoothing and the panel.
// The visibility pass the app runs with its renderer is installed, since the segments hear it.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and split
// into frames in which the game placed, took, broke, laid or recycled something, showed an effect, played a sound or
// lost the snake (and the two after) and frames in which it only moved things.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"
#include "Engine/Render/RenderSystem.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BlockController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BodyPartController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EffectManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PoolManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_SceneLoader.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridScenes.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kLookAhead = 14.0f;
constexpr float kLanes[] = {-4.8f, -3.6f, -2.4f, -1.2f, 0.0f, 1.2f, 2.4f, 3.6f, 4.8f};

struct ZeviroZirid : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 20.0;
    static constexpr int kFloorComponents = 10;
    // The run starts in play as the scene loads.
    static constexpr bool kStepBeforeBegin = false;
    int restarts = 0;
    int windowFrom = 0;

    static void Open(Engine::Runtime& runtime) {
        Engine::PhysicsSystem3D::Install(runtime);
        Engine::RenderSystem::Install(runtime);
        RegisterZeviroZiridScenes();
        B_S_SceneLoader::SetTargetScene(ZeviroZiridScenes::kIngame, nullptr);
        runtime.LoadSceneNow(ZeviroZiridScenes::kIngame);
    }
    void Close(Engine::Runtime& runtime) {
        Engine::RenderSystem::Uninstall(runtime);
        Engine::PhysicsSystem3D::Uninstall(runtime);
    }

    static B_S_PlayerController* Snake() { return B_S_PlayerController::Instance.Get(); }

    // The steering is part of the frame, counted with it.
    void Tick(Engine::Runtime&) {
        Steer();
        const B_S_IngameManager* game = B_S_IngameManager::Instance.Get();
        if (game && game->IngameState() == B_S_IngameState::Ingame_GameOver && !_restarting) {
            ++restarts;
            _restarting = true;
            B_S_SceneLoader::SetTargetScene(ZeviroZiridScenes::kIngame, nullptr);
            B_S_IngameManager::Instance.Get()->LoadScene(ZeviroZiridScenes::kLoading, 0.0f);
        }
        if (game && game->IngameState() == B_S_IngameState::Ingame_Playing) _restarting = false;
    }

    // Turns the head toward the best lane ahead: one whose nearest thing is a block the snake can afford to break
    // (it keeps two segments), else an adder or a coin, else the one whose nearest block or obstacle is farthest.
    void Steer() {
        B_S_PlayerController* snake = Snake();
        const B_S_PoolManager* pool = B_S_PoolManager::Instance.Get();
        if (!snake || !pool || snake->PlayerState() != B_S_PlayerState::Player_Living) return;
        const Engine::Vector3 head = snake->GetTransform()->Position();
        const int segments = static_cast<int>(snake->listActiveBodyPartControl.size());
        float best = head.x, bestValue = -1e9f;
        for (const float lane : kLanes) {
            float nearest = kLookAhead;
            float value = 0.0f;
            auto look = [&](const B_S_PoolManager::Pool& list, auto&& worth) {
                for (const auto& h : list) {
                    const Engine::GameObject* g = h.Get();
                    if (!g || !g->ActiveInHierarchy()) continue;
                    const Engine::Vector3 p = g->GetTransform()->Position();
                    const float ahead = p.z - head.z;
                    if (ahead <= 0.0f || ahead >= nearest || std::abs(p.x - lane) >= 1.6f) continue;
                    nearest = ahead;
                    value = worth(*g);
                }
            };
            look(pool->listObstacleControl, [](const Engine::GameObject&) { return -100.0f; });
            look(pool->listBlockControl, [segments](const Engine::GameObject& g) {
                return g.GetComponent<B_S_BlockController>()->currentBrokenNumber < segments - 1 ? 50.0f : -100.0f;
            });
            look(pool->listBodyPartAdder, [](const Engine::GameObject&) { return 30.0f; });
            look(pool->listCoinControl, [](const Engine::GameObject&) { return 10.0f; });
            value += nearest - std::abs(lane - head.x);
            if (value > bestValue) {
                best = lane;
                bestValue = value;
            }
        }
        const float dx = best - head.x;
        const float heading = std::abs(dx) < 0.2f ? 0.0f : (dx > 0.0f ? 30.0f : -30.0f);
        snake->GetTransform()->SetEulerAngles({0.0f, heading, 0.0f});
    }

    struct Census {
        int Active, Effects, Segments, Score, Coins, Objects;
        B_S_IngameState State;
        B_S_PlayerState Player;  // a death plays out for half a second before the run's state changes
        bool Music;
        Engine::VoiceId LastSound;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        const B_S_PoolManager* pool = B_S_PoolManager::Instance.Get();
        int active = 0;
        if (pool) {
            for (const auto* list : {&pool->listGroundControl, &pool->listBlockControl, &pool->listBodyPartAdder,
                                     &pool->listBodyPartControl, &pool->listObstacleControl, &pool->listCoinControl,
                                     &pool->listShieldControl, &pool->listMagnetControl, &pool->listFadingTextControl,
                                     &pool->listLeftWall, &pool->listRightWall}) {
                for (const auto& h : *list) active += h.Get() && h.Get()->ActiveInHierarchy();
            }
        }
        // An effect taken from its pool for a break, a lost segment or a pick-up.
        int effects = 0;
        if (const B_S_EffectManager* fx = B_S_EffectManager::Instance.Get()) {
            for (const auto* list :
                 {&fx->listEasyBlockExplode, &fx->listNormalBlockExplode, &fx->listMediumBlockExplode,
                  &fx->listHardBlockExplode, &fx->listEvilBlockExplode, &fx->listBodyPartExplode,
                  &fx->listCoinCollectParticle, &fx->listShieldCollectParticle}) {
                for (const auto& h : *list) effects += h.Get() && h.Get()->ActiveInHierarchy();
            }
        }
        const auto& sounds = Engine::NullAudioBackend::Default().Records();
        const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get();
        const B_S_PlayerController* snake = Snake();
        const B_S_IngameManager* game = B_S_IngameManager::Instance.Get();
        return {active, effects, snake ? static_cast<int>(snake->listActiveBodyPartControl.size()) : -1,
                hub && hub->ScoreManager() ? hub->ScoreManager()->CurrentScore : -1,
                hub && hub->CoinManager() ? hub->CoinManager()->CollectedCoins() : -1,
                static_cast<int>(Engine::ObjectRegistry::LiveCount()),
                game ? game->IngameState() : B_S_IngameState::Ingame_GameOver,
                snake ? snake->PlayerState() : B_S_PlayerState::Player_Dead,
                // The music starts half a second into a run: an event of its own.
                hub && hub->SoundManager() && hub->SoundManager()->musicSource->IsPlaying(),
                sounds.empty() ? 0 : sounds.back().id};
    }

    int UpdatedComponents() const {
        int n = 0;
        for (auto* c : Engine::FindObjectsOfType<B_S_ItemController>()) n += c->IsActiveAndEnabled();
        // The snake, the playing panel and the camera beside the spinning pick-ups.
        return n + 3;
    }

    void Counters(benchmark::State& state) const {
        state.counters["restarts"] = restarts;
        const B_S_PlayerController* snake = Snake();
        state.counters["segments"] = snake ? static_cast<double>(snake->listActiveBodyPartControl.size()) : 0.0;
    }
    void WindowStarts() { windowFrom = restarts; }
    void PrintWindow() const {
        const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get();
        std::printf("score at the end of the window: %d, restarts in it: %d\n",
                    hub && hub->ScoreManager() ? hub->ScoreManager()->CurrentScore : -1, restarts - windowFrom);
    }

private:
    bool _restarting = false;
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<ZeviroZirid>(
        argc, argv, "BM_ZeviroZiridRun", "snake runner",
        "placement, pick-up, hit, break, effect, sound, death, tile laid or recycled, restart");
}
