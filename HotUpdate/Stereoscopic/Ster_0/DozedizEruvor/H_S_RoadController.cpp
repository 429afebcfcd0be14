/*
 * Fills a road segment and keeps the road going ahead of the skater. OnSetup derives the lane
 * points from the segment's current position, so the segment must be placed first; each successful
 * roll then takes a lane through TakeLane and shows a pooled object there. The record of used
 * lanes is cleared on every setup, which lets a recycled segment start with all five free. Update
 * later requests a successor and deactivates the segment.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_RoadController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ObstacleController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PoolManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_RoadParametersConfiguration.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_VehicleController.h"

namespace {
void Show(Engine::Component* c, Engine::Vector3 at) {
    // The pool may have nothing to give; that item is then left out.
    if (!c) return;
    c->GetTransform()->SetPosition(at);
    c->GetGameObject()->SetActive(true);
}
}  // namespace

void H_S_RoadController::OnCloned(const Engine::CloneMap& map) {
    meshRenderer = map.Remap(meshRenderer);
}

void H_S_RoadController::Update() {
    if (!H_S_PlayerController::IsBehindLivingSkater(GetTransform()->Position().z, 50.0f)) return;
    // Requested while this segment is still active: the pool hands out inactive objects, so it
    // cannot return this same segment as its own successor.
    if (H_S_IngameManager* game = H_S_IngameManager::Instance.Get()) game->CreateNextRoad(true);
    GetGameObject()->SetActive(false);
}

Engine::Vector3 H_S_RoadController::TakeLane() {
    // Redraws until it meets an unused lane, which keeps the choice even among those left. At
    // least one lane must be free or the loop does not end; OnSetup takes at most five after
    // clearing, one per kind.
    int lane = Engine::Random::RangeExclusive(0, 5);
    while (_used[static_cast<size_t>(lane)]) lane = Engine::Random::RangeExclusive(0, 5);
    _used[static_cast<size_t>(lane)] = true;
    return _lanes[static_cast<size_t>(lane)];
}

void H_S_RoadController::OnSetup(const H_S_RoadParametersConfiguration& paramConfigs, bool isCreateObjects) {
    const Engine::Vector3 p = GetTransform()->Position();
    // For a segment at x 0 the lanes lie at 0, -5, -10, 5 and 10, in that index order.
    _lanes = {p, p - Engine::Vector3{5.0f, 0.0f, 0.0f}, p - Engine::Vector3{10.0f, 0.0f, 0.0f},
              p + Engine::Vector3{5.0f, 0.0f, 0.0f}, p + Engine::Vector3{10.0f, 0.0f, 0.0f}};
    _used = {};
    // The lane points are already built here, so LanePoints and TakeLane also work on a road left
    // empty.
    if (!isCreateObjects) return;
    H_S_PoolManager* pool = H_S_PoolManager::Instance.Get();
    if (!pool) return;
    if (Engine::Random::Range(0.0f, 1.0f) <= paramConfigs.VehicleFrequency) {
        // The lane is used up even if the pool then has no vehicle.
        const Engine::Vector3 at = TakeLane();
        if (H_S_VehicleController* vehicle = pool->GetVehicleController()) {
            // Faces -z, against the skater's direction of travel.
            vehicle->GetTransform()->SetPositionAndRotation(at, Engine::Quaternion::LookRotation({0.0f, 0.0f, -1.0f}));
            vehicle->GetGameObject()->SetActive(true);
            vehicle->OnSetup(static_cast<float>(paramConfigs.VehicleMovementSpeed));
        }
    }
    if (Engine::Random::Range(0.0f, 1.0f) <= paramConfigs.ObstacleFrequency) {
        const Engine::Vector3 at = TakeLane();
        if (H_S_ObstacleController* obstacle = pool->GetObstacleController()) {
            // Half the length left over for the obstacle's centre: a road 50 long and an obstacle
            // 4 deep give 25 - 2 = 23, so it is drawn within 23 either side of the lane point.
            const float h = pool->GetRoadSize().z / 2.0f - obstacle->GetSize().z / 2.0f;
            Show(obstacle, {at.x, at.y, Engine::Random::Range(at.z - h, at.z + h)});
        }
    }
    // The amount is tested before a lane is taken, so an empty row uses none.
    if (Engine::Random::Range(0.0f, 1.0f) <= paramConfigs.CoinItemFrequency && paramConfigs.CoinAmount > 0) {
        const Engine::Vector3 at = TakeLane();
        for (int i = 0; i < paramConfigs.CoinAmount; ++i) {
            // 0, +2, -2, +4, -4, ...: alternately ahead of and behind the first coin.
            const int k = (i + 1) / 2;
            // An even count reaches one step further ahead than behind: four coins stand at 0, 2,
            // -2 and 4.
            const float offset = i == 0 ? 0.0f : (i % 2 == 1 ? 2.0f : -2.0f) * static_cast<float>(k);
            Show(pool->GetCoinItemController(), at + Engine::Vector3{0.0f, 0.0f, offset});
        }
    }
    if (Engine::Random::Range(0.0f, 1.0f) <= paramConfigs.MagnetItemFrequency) {
        Show(pool->GetMagnetItemController(), TakeLane());
    }
    if (Engine::Random::Range(0.0f, 1.0f) <= paramConfigs.ShieldItemFrequency) {
        Show(pool->GetShielItemdController(), TakeLane());
    }
}

void H_S_RoadController::CreateGrounds() {
    H_S_PoolManager* pool = H_S_PoolManager::Instance.Get();
    const Engine::MeshRenderer* surface = meshRenderer.Get();
    // Extents are already half sizes, so the width needs no halving, unlike the full size from
    // GetRoadSize.
    if (pool && surface) pool->LineWithGrounds(GetTransform()->Position(), surface->WorldBounds().extents.x);
}
