/*
 * Hands out the objects of the track from one list per kind, reusing free ones and copying a
 * template otherwise. Ground, obstacles and walls come from the environment pack in use, blocks
 * are chosen by score, and the rest have one fixed template each. Where a list mixes kinds that
 * must not be confused, a predicate limits reuse to matching objects. A missing pack or template
 * tends to surface as a null result, so callers have to check what they get.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PoolManager.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/MeshCollider.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerPool.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BlockController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BodyPartAdder.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BodyPartController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterInfor.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_FadingTextController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_GroundController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ObstacleController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"

using Felmoor::RunnerPool;

namespace {
// Passes null through, so the getters can wrap a pool result without checking it first.
template <class T>
T* Of(Engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}

// Mesh and material are applied independently, and a null one leaves that part of the object as it
// was.
void Dress(Engine::GameObject* go, const std::shared_ptr<Engine::Mesh>& mesh,
           const std::shared_ptr<Engine::Material>& material) {
    if (!go) return;
    if (auto* filter = go->GetComponent<Engine::MeshFilter>(); filter && mesh) filter->SetSharedMesh(mesh);
    if (auto* renderer = go->GetComponent<Engine::MeshRenderer>(); renderer && material) {
        renderer->SetSharedMaterial(material);
    }
}
}  // namespace

// Changes the templates and not the objects already made, so a copy taken before this runs does
// not get the skin from it.
void B_S_PoolManager::Start() {
    const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get();
    const B_S_CharacterContainer* skins = hub ? hub->CharacterContainer() : nullptr;
    const B_S_CharacterInfor* skin = skins ? skins->SelectedSkin() : nullptr;
    // Reserved ahead of the early return, so the list has its room even when no skin is selected.
    _qualifying.reserve(16);
    if (!skin) return;
    const std::shared_ptr<Engine::Mesh> body = skin->BodyMesh();
    const std::shared_ptr<Engine::Material> material = skin->Material();
    if (Engine::GameObject* adder = bodyPartAdderTemplate.Get()) {
        Dress(adder, body, material);
        // The adder's collider takes the same mesh, so its touch shape matches what is drawn.
        if (auto* collider = adder->GetComponent<Engine::MeshCollider>(); collider && body)
            collider->SetSharedMesh(body);
    }
    if (Engine::GameObject* part = bodyPartTemplate.Get()) {
        Dress(part, body, material);
        if (part->GetTransform()->ChildCount() > 0) {
            // The first child gets the body mesh but keeps its own material, hence the null.
            Dress(part->GetTransform()->GetChild(0)->GetGameObject(), body, nullptr);
        }
    }
    if (Engine::GameObject* shield = shieldTemplate.Get()) {
        if (auto* filter = shield->GetComponentInChildren<Engine::MeshFilter>(true); filter && body) {
            filter->SetSharedMesh(body);
        }
    }
}

const B_S_EnvironmentPack* B_S_PoolManager::CurrentPack() const {
    const int index = B_S_IngameManager::EnvironmentIndex();
    // The negative test comes first because the cast would turn -1 into a huge index. An index of
    // 3 with three packs is also refused.
    if (index < 0 || static_cast<size_t>(index) >= environmentPacks.size()) return nullptr;
    return &environmentPacks[static_cast<size_t>(index)];
}

// Measures the template and not a placed tile, so it works before any ground exists. The result is
// zero when the pack, template or renderer is missing, which matters to a caller that steps or
// divides by it.
Engine::Vector3 B_S_PoolManager::GetGroundSize() const {
    const B_S_EnvironmentPack* pack = CurrentPack();
    const Engine::GameObject* ground = pack ? pack->GroundTemplate() : nullptr;
    const auto* renderer = ground ? ground->GetComponent<Engine::MeshRenderer>() : nullptr;
    return renderer ? renderer->WorldBounds().Size() : Engine::Vector3::zero;
}

B_S_GroundController* B_S_PoolManager::GetGroundControl() {
    const B_S_EnvironmentPack* pack = CurrentPack();
    return Of<B_S_GroundController>(RunnerPool::Take(listGroundControl, pack ? pack->GroundTemplate() : nullptr));
}

B_S_BlockType B_S_PoolManager::RandomAvailableBlockType(const std::vector<B_S_BlockConfig>& listBlockConfig) {
    // A member serves as scratch space so that repeated draws reuse its memory. Its contents mean
    // nothing between calls.
    std::vector<B_S_BlockType>& qualifying = _qualifying;
    qualifying.clear();
    const int score = B_S_IngameManager::Score();
    for (const B_S_BlockConfig& row : listBlockConfig) {
        // With rows starting at 0, 50 and 100 and a score of 60, the first two qualify and each
        // has one chance in two. A type listed in two qualifying rows gets double the chance.
        if (row.minScoreToCreate <= score) qualifying.push_back(row.blockType);
    }
    if (qualifying.empty()) return B_S_BlockType::EASY;
    // The upper bound is exclusive, so the index stays inside the list, and the empty case has
    // already returned.
    return qualifying[static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(qualifying.size())))];
}

// The first template of the type wins; later ones of the same type are never reached.
Engine::GameObject* B_S_PoolManager::GetBlockTemplate(B_S_BlockType type) const {
    for (const auto& h : blockTemplates) {
        const B_S_BlockController* block = Of<B_S_BlockController>(h.Get());
        if (block && block->blockType == type) return h.Get();
    }
    return nullptr;
}

// The type is drawn before the pool is searched, so the odds follow the config rows and not
// whichever blocks happen to be free.
B_S_BlockController* B_S_PoolManager::GetBlockControl(const std::vector<B_S_BlockConfig>& listBlockConfig) {
    const B_S_BlockType type = RandomAvailableBlockType(listBlockConfig);
    return Of<B_S_BlockController>(
        RunnerPool::Take(listBlockControl, GetBlockTemplate(type), [type](const Engine::GameObject& go) {
            const auto* b = go.GetComponent<B_S_BlockController>();
            return b && b->blockType == type;
        }));
}

Engine::GameObject* B_S_PoolManager::DrawTemplate(const B_S_EnvironmentPack::Templates& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(list.size())))].Get();
}

Engine::GameObject* B_S_PoolManager::GetObstacleControl() {
    const B_S_EnvironmentPack* pack = CurrentPack();
    Engine::GameObject* drawn = pack ? DrawTemplate(pack->listObstacleTemplate) : nullptr;
    // Without a template there is no name to match, so this returns before the name is read.
    if (!drawn) return nullptr;
    // This is a view and not a copy, so the text behind it has to stay alive until Take has
    // finished comparing.
    const std::string_view name = RunnerPool::TemplateName(drawn->Name());
    // Obstacles are told apart by name, so a free one is reused only if it came from the template
    // just drawn.
    return RunnerPool::Take(listObstacleControl, drawn, [name](const Engine::GameObject& go) {
        const auto* o = go.GetComponent<B_S_ObstacleController>();
        return o && o->ObstacleName() == name;
    });
}

B_S_ItemController* B_S_PoolManager::GetCoinControl() {
    return Of<B_S_ItemController>(RunnerPool::Take(listCoinControl, coinTemplate.Get()));
}
B_S_ItemController* B_S_PoolManager::GetShieldControl() {
    return Of<B_S_ItemController>(RunnerPool::Take(listShieldControl, shieldTemplate.Get()));
}
B_S_ItemController* B_S_PoolManager::GetMagnetControl() {
    return Of<B_S_ItemController>(RunnerPool::Take(listMagnetControl, magnetTemplate.Get()));
}
B_S_BodyPartAdder* B_S_PoolManager::GetBodyPartAdder() {
    return Of<B_S_BodyPartAdder>(RunnerPool::Take(listBodyPartAdder, bodyPartAdderTemplate.Get()));
}
// The segment comes back hidden. The snake places it and then shows it, and hiding it after a hit
// returns it to this pool.
B_S_BodyPartController* B_S_PoolManager::GetBodyPart() {
    return Of<B_S_BodyPartController>(RunnerPool::Take(listBodyPartControl, bodyPartTemplate.Get()));
}
B_S_FadingTextController* B_S_PoolManager::GetFadingTextControl() {
    return Of<B_S_FadingTextController>(RunnerPool::Take(listFadingTextControl, fadingTextTemplate.Get()));
}

// The template is drawn only when a copy is needed: any free wall serves.
Engine::GameObject* B_S_PoolManager::GetLeftWall() {
    for (const auto& h : listLeftWall) {
        // A wall under a hidden parent also counts as free, since the test covers the whole
        // hierarchy and not just the wall's own flag.
        if (Engine::GameObject* go = h.Get(); go && !go->ActiveInHierarchy()) return go;
    }
    const B_S_EnvironmentPack* pack = CurrentPack();
    // Reached only when no wall is free, so the random draw decides the look of new copies and not
    // of reused ones.
    return RunnerPool::Take(listLeftWall, pack ? DrawTemplate(pack->listLeftWallTemplate) : nullptr);
}
// Works like the left side but with its own list and templates, so walls never change sides.
Engine::GameObject* B_S_PoolManager::GetRightWall() {
    for (const auto& h : listRightWall) {
        if (Engine::GameObject* go = h.Get(); go && !go->ActiveInHierarchy()) return go;
    }
    const B_S_EnvironmentPack* pack = CurrentPack();
    return RunnerPool::Take(listRightWall, pack ? DrawTemplate(pack->listRightWallTemplate) : nullptr);
}
