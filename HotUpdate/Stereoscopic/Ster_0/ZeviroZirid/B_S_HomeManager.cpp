/*
 * Sets up the home scene once at start. It tells the view manager that the scene has loaded, lays
 * a ground tile with two random side walls at each marker, using the pack of the current
 * environment index, and dresses the preview snake in the selected skin. Each part is skipped when
 * what it needs is absent.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_HomeManager.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterInfor.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ViewManager.h"

namespace {
// A null original gives null, so an empty wall list simply leaves that side without a wall.
Engine::GameObject* Copy(const Engine::GameObject* original, Engine::Vector3 at) {
    return original ? Engine::Instantiate(*original, at, Engine::Quaternion::identity) : nullptr;
}
// Each entry is equally likely, and the result is also null when the drawn handle is dead.
const Engine::GameObject* Draw(const B_S_EnvironmentPack::Templates& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(list.size())))].Get();
}
}  // namespace

void B_S_HomeManager::Start() {
    if (B_S_ViewManager* views = B_S_ViewManager::Instance.Get()) {
        views->OnLoadingSceneDone(Engine::Runtime::Current()->ActiveSceneName());
    }
    const int index = B_S_IngameManager::EnvironmentIndex();
    const Engine::GameObject* markers = environmentObject.Get();
    // An index outside the pack list leaves the markers without scenery, but the skin below is
    // still applied.
    if (markers && index >= 0 && static_cast<size_t>(index) < environmentPacks.size()) {
        const B_S_EnvironmentPack& pack = environmentPacks[static_cast<size_t>(index)];
        // The children serve only as positions; the copies are not attached to them here.
        for (const Engine::Transform* child : markers->GetTransform()->Children()) {
            Engine::GameObject* ground = Copy(pack.GroundTemplate(), child->Position());
            // Without a ground there is no width to place walls by, so they are skipped too.
            if (!ground) continue;
            const auto* renderer = ground->GetComponent<Engine::MeshRenderer>();
            // Half the ground's world width: a tile at x 0 with e = 4 gets its walls at -4 and 4.
            // Without a renderer both walls stand at the centre.
            const float e = renderer ? renderer->WorldBounds().extents.x : 0.0f;
            const Engine::Vector3 at = ground->GetTransform()->Position();
            Copy(Draw(pack.listLeftWallTemplate), at + Engine::Vector3{-e, 0.0f, 0.0f});
            Copy(Draw(pack.listRightWallTemplate), at + Engine::Vector3{e, 0.0f, 0.0f});
        }
    }
    const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get();
    const B_S_CharacterContainer* skins = hub ? hub->CharacterContainer() : nullptr;
    const B_S_CharacterInfor* skin = skins ? skins->SelectedSkin() : nullptr;
    // With no selected skin the snake keeps the meshes and materials it already has.
    if (!skin) return;
    if (auto* f = headMeshFilter.Get()) f->SetSharedMesh(skin->HeadMesh());
    // The tail uses the body mesh; only the head has its own.
    for (auto* h : {&bodyMeshFilter, &tailMeshFilter}) {
        if (auto* f = h->Get()) f->SetSharedMesh(skin->BodyMesh());
    }
    // All three parts share the skin's single material.
    for (auto* h : {&headRenderer, &bodyRenderer, &tailRenderer}) {
        if (auto* r = h->Get()) r->SetSharedMaterial(skin->Material());
    }
}
