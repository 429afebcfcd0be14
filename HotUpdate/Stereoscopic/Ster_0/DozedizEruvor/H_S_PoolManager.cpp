/*
 * Supplies the run with roads, grounds, items, vehicles and obstacles. Kinds with a single
 * template pass it straight to RunnerPool::Take along with their own list; vehicles, obstacles and
 * grounds first draw a template, then accept only copies carrying its name, so one list can hold
 * several variants. The finish road bypasses the lists and is copied anew. Getters can return
 * null, for instance when a template is missing, so callers test the result before placing and
 * showing it.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PoolManager.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_FinishRoadController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_GroundController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ObstacleController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_RoadController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_VehicleController.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerPool.h"

using Felmoor::RunnerPool;

namespace {
template <class T>
T* Of(Engine::GameObject* go) {
    // A null object passes through as a null component, so getters can wrap the pool's answer
    // without a test of their own.
    return go ? go->GetComponent<T>() : nullptr;
}
template <class T>
const Engine::GameObject* ObjectOf(const Engine::Handle<T>& h) {
    const T* c = h.Get();
    return c ? c->GetGameObject() : nullptr;
}

// A template drawn uniformly, then the first free copy of that name, else a new copy.
template <class T, class Name>
T* TakeNamed(H_S_PoolManager::Pool& pool, const std::vector<Engine::Handle<T>>& templates, Name name) {
    // Guards the draw below, which has no valid index to give for an empty list.
    if (templates.empty()) return nullptr;
    // The upper bound is excluded: three templates give index 0, 1 or 2, never 3.
    const T* chosen =
        templates[static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(templates.size())))].Get();
    if (!chosen) return nullptr;
    // Refers to the template's own string, as the naming lambdas return a reference; a lambda
    // returning by value would cost a copy for each object compared.
    const std::string& key = name(*chosen);
    return Of<T>(RunnerPool::Take(pool, chosen->GetGameObject(), [&](const Engine::GameObject& go) {
        // The list mixes copies of several templates, so a free one counts only if its name equals
        // the drawn one; an object without the component is passed over.
        const T* c = go.GetComponent<T>();
        return c && name(*c) == key;
    }));
}

H_S_GroundController* TakeGround(H_S_PoolManager::Pool& pool,
                                 const std::vector<H_S_GroundTemplateConfiguration>& configurations, bool left) {
    // The choice depends on the current environment and the side. Each side also has its own list,
    // so a left ground is not handed out as a right one.
    const H_S_GroundController* chosen =
        H_S_GroundTemplateConfiguration::Pick(configurations, H_S_IngameManager::EnvironmentType, left);
    if (!chosen) return nullptr;
    return Of<H_S_GroundController>(
        RunnerPool::Take(pool, chosen->GetGameObject(), [chosen](const Engine::GameObject& go) {
            const auto* g = go.GetComponent<H_S_GroundController>();
            return g && g->groundName == chosen->groundName;
        }));
}
}  // namespace

Engine::Vector3 H_S_PoolManager::GetRoadSize() const {
    // Measures the template rather than a placed road, so the size is available before any segment
    // exists. A missing template or renderer gives zero.
    const H_S_RoadController* road = roadControllerTemplate.Get();
    const Engine::MeshRenderer* r = road ? road->meshRenderer.Get() : nullptr;
    return r ? r->WorldBounds().Size() : Engine::Vector3::zero;
}

H_S_ItemController* H_S_PoolManager::GetCoinItemController() {
    return Of<H_S_ItemController>(RunnerPool::Take(listCoinItemController, ObjectOf(coinItemControllerTemplate)));
}

H_S_ItemController* H_S_PoolManager::GetMagnetItemController() {
    return Of<H_S_ItemController>(RunnerPool::Take(listMagnetItemController, ObjectOf(magnetItemControllerTemplate)));
}

H_S_ItemController* H_S_PoolManager::GetShielItemdController() {
    return Of<H_S_ItemController>(RunnerPool::Take(listShieldItemController, ObjectOf(shieldControllerTemplate)));
}

H_S_RoadController* H_S_PoolManager::GetRoadController() {
    return Of<H_S_RoadController>(RunnerPool::Take(listRoadController, ObjectOf(roadControllerTemplate)));
}

H_S_VehicleController* H_S_PoolManager::GetVehicleController() {
    return TakeNamed(listVehicleController, vehicleControllerTemplates,
                     [](const H_S_VehicleController& v) -> const std::string& { return v.vehicleName; });
}

H_S_ObstacleController* H_S_PoolManager::GetObstacleController() {
    return TakeNamed(listObstacleController, obstacleControllerTemplates,
                     [](const H_S_ObstacleController& o) -> const std::string& { return o.obstacleName; });
}

H_S_GroundController* H_S_PoolManager::GetLeftGroundController() {
    return TakeGround(listLeftGroundController, groundTemplateConfigurations, true);
}

H_S_GroundController* H_S_PoolManager::GetRightGroundController() {
    return TakeGround(listRightGroundController, groundTemplateConfigurations, false);
}

H_S_FinishRoadController* H_S_PoolManager::GetFinishRoadController() {
    const H_S_FinishRoadController* original = finishroadControllerTemplate.Get();
    if (!original) return nullptr;
    H_S_FinishRoadController* copy = Engine::Instantiate(*original);
    // Every copy starts at the origin, unrotated and hidden, whatever the template's own
    // placement; the caller moves it before showing it.
    copy->GetTransform()->SetPositionAndRotation(Engine::Vector3::zero, Engine::Quaternion::identity);
    copy->GetGameObject()->SetActive(false);
    return copy;
}

// The sides are independent: if one has no ground, the other is still placed. With `at.x` 0 and
// `halfWidth` 12 they stand at x -12 and 12. Each is moved before it is activated, so it does not
// appear at its previous place.
void H_S_PoolManager::LineWithGrounds(Engine::Vector3 at, float halfWidth) {
    if (H_S_GroundController* left = GetLeftGroundController()) {
        left->GetTransform()->SetPosition(at - Engine::Vector3{halfWidth, 0.0f, 0.0f});
        left->GetGameObject()->SetActive(true);
    }
    if (H_S_GroundController* right = GetRightGroundController()) {
        right->GetTransform()->SetPosition(at + Engine::Vector3{halfWidth, 0.0f, 0.0f});
        right->GetGameObject()->SetActive(true);
    }
}
