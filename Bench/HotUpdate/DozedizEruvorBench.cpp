// The highway runner, headless: a run in play, one frame per iteration, against the same number of bare component
// updates in the same run. An autopilot holds or lets go of the screen to steer the skater toward the lane whose
// nearest vehicle or obstacle ahead is farthest, and a fresh run starts through the end view's button when a level
// ends, so the frames measured are the skater riding with its hit tests, vehicles driving and looking ahead, pick-ups
// spinning and testing the skater, roads and grounds checking the skater's z, the camera following and the HUD.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and split
// into frames in which the game placed, took, hit, knocked, recycled or restarted something, a contact began or ended,
// the thrown rider's colliders came back, an effect came or went or a view was shown (and the two after) and frames in
// which it only moved things.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/ContactTracker3D.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_BaseViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_EffectManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_EndGameViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_LoadingManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_LoadingViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PoolManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_VehicleController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ViewManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr float kLookAhead = 60.0f;
constexpr float kLanes[] = {-10.0f, -5.0f, 0.0f, 5.0f, 10.0f};

struct DozedizEruvor : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 20.0;
    static constexpr int kFloorComponents = 60;
    int runs = 0, hits = 0, windowRuns = 0, windowHits = 0;

    static void Open(Engine::Runtime& runtime) {
        Engine::PhysicsSystem3D::Install(runtime);
        Engine::RenderSystem::Install(runtime);
        RegisterDozedizEruvorScenes();
        runtime.LoadSceneNow(DozedizEruvorScenes::kIngame);
    }
    void Close(Engine::Runtime& runtime) {
        Engine::RenderSystem::Uninstall(runtime);
        Engine::PhysicsSystem3D::Uninstall(runtime);
    }

    static H_S_PlayerController* Skater() { return H_S_PlayerController::Instance.Get(); }

    // Holds the screen while the skater is left of the chosen lane: holding steers toward +x.
    void Prepare(Engine::Runtime& runtime) {
        H_S_PlayerController* skater = Skater();
        const H_S_PoolManager* pool = H_S_PoolManager::Instance.Get();
        if (!skater || !pool || skater->PlayerState() != H_S_PlayerState::Player_Living) return;
        const Engine::Vector3 at = skater->GetTransform()->Position();
        float best = 0.0f, bestValue = -1e9f;
        for (const float lane : kLanes) {
            float nearest = kLookAhead;
            for (const auto* list : {&pool->listVehicleController, &pool->listObstacleController}) {
                for (const auto& h : *list) {
                    const Engine::GameObject* g = h.Get();
                    if (!g || !g->ActiveInHierarchy()) continue;
                    const Engine::Vector3 p = g->GetTransform()->Position();
                    const float ahead = p.z - at.z;
                    if (ahead > -2.0f && ahead < nearest && std::abs(p.x - lane) < 3.0f) nearest = ahead;
                }
            }
            const float value = nearest - 0.3f * std::abs(lane - at.x);
            if (value > bestValue) best = lane, bestValue = value;
        }
        const bool hold = at.x < best + (skater->SteeringDirection().x > 0.0f ? -1.0f : 1.0f);
        if (hold != _holding) {
            runtime.GetInput().InjectMouseButton(0, hold, {540.0f, 1500.0f});
            _holding = hold;
        }
    }

    // A fresh run through the end view's button once it shows: counted with the frame.
    void Tick(Engine::Runtime&) {
        const H_S_PlayerController* skater = Skater();
        if (skater && skater->IsStopControl() && !_crashed && skater->PlayerState() == H_S_PlayerState::Player_Living) {
            ++hits;
        }
        _crashed = skater && skater->IsStopControl();
        const H_S_ViewManager* views = H_S_ViewManager::Instance.Get();
        auto* end = views ? dynamic_cast<H_S_EndGameViewController*>(views->EndGameViewController()) : nullptr;
        if (end && end->GetGameObject()->ActiveSelf() && !_leaving) {
            _leaving = true;
            ++runs;
            end->LoadScene(false);
        }
        const H_S_IngameManager* game = H_S_IngameManager::Instance.Get();
        if (game && game->IngameState() == H_S_IngameState::Ingame_Playing) _leaving = false;
    }

    struct Census {
        int Active, Effects, Knocked, Coins, Lives, Objects, Solid, Touching;
        H_S_IngameState State;
        H_S_PlayerState Skater;
        bool Stopped, Flashing, Magnet, Shield, Music;
        const void* View;
        float Loading;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        const H_S_PoolManager* pool = H_S_PoolManager::Instance.Get();
        int active = 0;
        if (pool) {
            for (const auto* list :
                 {&pool->listCoinItemController, &pool->listMagnetItemController, &pool->listShieldItemController,
                  &pool->listRoadController, &pool->listVehicleController, &pool->listObstacleController,
                  &pool->listLeftGroundController, &pool->listRightGroundController}) {
                for (const auto& h : *list) active += h.Get() && h.Get()->ActiveInHierarchy();
            }
        }
        int effects = 0, knocked = 0;
        if (const H_S_EffectManager* fx = H_S_EffectManager::Instance.Get()) {
            for (const auto* list :
                 {&fx->listCollectCoinItemEffect, &fx->listCollectMagnetItemEffect, &fx->listCollectShieldItemEffect,
                  &fx->listVehicleBurnEffect, &fx->listReduceLifeEffectController}) {
                for (const auto& h : *list) effects += h.Get() && h.Get()->ActiveInHierarchy();
            }
        }
        if (pool) {
            for (const auto& h : pool->listVehicleController) {
                const auto* vehicle = h.Get() ? h.Get()->GetComponent<H_S_VehicleController>() : nullptr;
                knocked += vehicle && vehicle->IsCrashed;
            }
        }
        const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get();
        const H_S_PlayerController* skater = Skater();
        const H_S_IngameManager* game = H_S_IngameManager::Instance.Get();
        return {active, effects, knocked, hub && hub->CoinManager() ? hub->CoinManager()->CollectedCoins() : -1,
                skater ? skater->LifeAmount() : -1, static_cast<int>(Engine::ObjectRegistry::LiveCount()),
                // The thrown rider and board get their colliders back a second after a hit, and land: a contact
                // beginning or ending is a hit of its own.
                SolidColliders(skater), Engine::PhysicsSystem3D::Current().Contacts().TouchingPairCount(),
                game ? game->IngameState() : H_S_IngameState::Ingame_GameOver,
                skater ? skater->PlayerState() : H_S_PlayerState::Player_Prepare, skater && skater->IsStopControl(),
                skater && skater->IsFlashing(), skater && skater->IsActiveMagnetMode,
                skater && skater->IsActiveShieldMode,
                // The music fades in and out around a run's start and end: events of their own.
                hub && hub->SoundManager() && hub->SoundManager()->musicSource->IsPlaying(),
                // A view shown (the end view with its record and count) is an event.
                H_S_ViewManager::Instance.Get() ? H_S_ViewManager::Instance.Get()->CurrentViewController() : nullptr,
                // The loading scene's bar and percentage between runs: a shown number that changes.
                LoadingAmount()};
    }

    static int SolidColliders(const H_S_PlayerController* skater) {
        if (!skater) return -1;
        int n = 0;
        for (const auto& h : {skater->skaterMeshCollider, skater->skateboardMeshCollider}) {
            n += h.Get() && h.Get()->Enabled();
        }
        return n;
    }

    static float LoadingAmount() {
        const H_S_ViewManager* views = H_S_ViewManager::Instance.Get();
        const auto* loading =
            views ? dynamic_cast<H_S_LoadingViewController*>(views->LoadingViewController()) : nullptr;
        const Engine::Image* bar = loading ? loading->loadingSliderImage.Get() : nullptr;
        return bar && loading->GetGameObject()->ActiveInHierarchy() ? bar->FillAmount() : -1.0f;
    }

    int UpdatedComponents() const {
        int n = 0;
        const H_S_PoolManager* pool = H_S_PoolManager::Instance.Get();
        if (pool) {
            for (const auto* list :
                 {&pool->listCoinItemController, &pool->listMagnetItemController, &pool->listShieldItemController,
                  &pool->listRoadController, &pool->listVehicleController, &pool->listObstacleController,
                  &pool->listLeftGroundController, &pool->listRightGroundController}) {
                for (const auto& h : *list) n += h.Get() && h.Get()->ActiveInHierarchy();
            }
        }
        // The skater, the camera and the HUD beside what stands on the road.
        return n + 3;
    }

    void Counters(benchmark::State& state) const {
        state.counters["runs"] = runs;
        state.counters["hits"] = hits;
    }
    void WindowStarts() { windowRuns = runs, windowHits = hits; }
    void PrintWindow() const {
        std::printf("runs ended in the window: %d, hits: %d\n", runs - windowRuns, hits - windowHits);
    }

private:
    bool _holding = false;
    bool _crashed = false;
    bool _leaving = false;
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<DozedizEruvor>(
        argc, argv, "BM_DozedizEruvorRun", "highway runner",
        "placement, pick-up, hit, contact, knock, effect, view, loading step, restart, recycling, new run");
}
