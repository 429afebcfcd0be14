/*
 * Controls one track tile: it reports its side edges, scatters objects over its marker points, and
 * asks for a new tile when swept. CreateObjects starts a routine that copies marker positions into
 * _free and draws from that list until each kind's count is met or the list is empty. The objects
 * themselves are made by B_S_IngameManager.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_GroundController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameManager.h"

namespace {
constexpr const char* kSweep = "Respawn";

// Replaces the old content of the list, so points left over from an earlier kind are not reused.
// Points whose transform is gone are skipped.
void Positions(const std::vector<Engine::Handle<Engine::Transform>>& points, std::vector<Engine::Vector3>& out) {
    out.clear();
    for (const auto& p : points) {
        if (const Engine::Transform* t = p.Get()) out.push_back(t->Position());
    }
}

// A free point drawn uniformly; it leaves the list.
bool Draw(std::vector<Engine::Vector3>& free, Engine::Vector3& at) {
    if (free.empty()) return false;
    // The upper bound is excluded: three free points give an index from 0 to 2.
    const size_t i = static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(free.size())));
    at = free[i];
    // Removing the point keeps two objects of one placement run from standing on it.
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}
}  // namespace

void B_S_GroundController::Awake() {
    // A renderer that is already assigned is kept; the lookup only fills a missing one.
    if (!meshRender.Alive()) meshRender = Engine::Handle<Engine::MeshRenderer>(GetComponent<Engine::MeshRenderer>());
    // The sum is at least as large as any one of the three lists, so refilling _free needs no new
    // allocation while they keep their size.
    _free.reserve(itemPoints.size() + blockPoints.size() + obstaclePoints.size());
}

void B_S_GroundController::OnCloned(const Engine::CloneMap& map) {
    // The clone must use its own points, or its objects would be placed on the original tile.
    for (auto* list : {&itemPoints, &blockPoints, &obstaclePoints}) {
        for (auto& p : *list) p = map.Remap(p);
    }
    meshRender = map.Remap(meshRender);
}

void B_S_GroundController::OnTriggerEnter(Engine::Collider& other) {
    // Other colliders touch the tile without effect.
    if (!other.CompareTag(kSweep)) return;
    GetGameObject()->SetActive(false);
    if (B_S_IngameManager* game = B_S_IngameManager::Instance.Get()) game->CreateGround(true);
}

// Without a renderer the width is 0, and both edge positions fall on the tile's centre.
float B_S_GroundController::HalfWidth() const {
    const Engine::MeshRenderer* r = meshRender.Get();
    return r ? r->WorldBounds().extents.x : 0.0f;
}

Engine::Vector3 B_S_GroundController::GetLeftPos() const {
    return GetTransform()->Position() + Engine::Vector3{-1.0f, 0.0f, 0.0f} * HalfWidth();
}

Engine::Vector3 B_S_GroundController::GetRightPos() const {
    return GetTransform()->Position() + Engine::Vector3{1.0f, 0.0f, 0.0f} * HalfWidth();
}

void B_S_GroundController::CreateObjects(int bodyPartAdderNumber, int blockNumber, int obstacleNumber, int coinNumber,
                                         bool isCreateShield, bool isCreateMagnet) {
    StartCoroutine(
        CRCreateObjects(bodyPartAdderNumber, blockNumber, obstacleNumber, coinNumber, isCreateShield, isCreateMagnet));
}

Engine::Routine B_S_GroundController::CRCreateObjects(int adders, int blocks, int obstacles, int coins, bool shield,
                                                      bool magnet) {
    using Factory = void (B_S_IngameManager::*)(Engine::Vector3);
    struct Kind {
        int count;
        Factory make;
        const std::vector<Engine::Handle<Engine::Transform>>* points;
    };
    // Item points are taken once for the four pick-up kinds; blocks and obstacles take theirs when they begin.
    const Kind kinds[] = {{adders, &B_S_IngameManager::CreateBodyPartAdder, &itemPoints},
                          {coins, &B_S_IngameManager::CreateCoinItem, nullptr},
                          {shield ? 1 : 0, &B_S_IngameManager::CreateShieldItem, nullptr},
                          {magnet ? 1 : 0, &B_S_IngameManager::CreateMagnetItem, nullptr},
                          {blocks, &B_S_IngameManager::CreateBlock, &blockPoints},
                          {obstacles, &B_S_IngameManager::CreateObstacle, &obstaclePoints}};
    for (const Kind& kind : kinds) {
        // A null entry goes on with what is left in _free, so row order sets the priority. With 5
        // item points, 2 adders, 2 coins and a shield use them all, and a requested magnet is
        // dropped. Positions are read when a kind begins, not when the routine starts.
        if (kind.points) Positions(*kind.points, _free);
        for (int i = 0; i < kind.count; ++i) {
            Engine::Vector3 at;
            // Ends only this kind; the next one still runs and may bring its own points.
            if (!Draw(_free, at)) break;
            // The manager is looked up for each object because it may disappear between frames.
            if (B_S_IngameManager* game = B_S_IngameManager::Instance.Get()) (game->*kind.make)(at);
            co_await Engine::NextFrame();
        }
    }
}
