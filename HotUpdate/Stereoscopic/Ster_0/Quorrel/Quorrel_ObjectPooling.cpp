/*
 * Awake fills the pool with inactive copies of every row's template, and GetPooledObjectByTag
 * lends them out by finding one that is inactive. There is no explicit return call: deactivating
 * an object makes it available again. The pool grows only when no free object matches and a row
 * permits it.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_ObjectPooling.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Render/MeshRenderer.h"

namespace {
const Engine::StaticResetEntry s_reset([] { Quorrel_ObjectPooling::SharedInstance = {}; });
}  // namespace

void Quorrel_ObjectPooling::Awake() {
    SharedInstance = Engine::Handle<Quorrel_ObjectPooling>(this);
    for (const Quorrel_ObjectPoolItem& item : itemsToPool) {
        const Engine::GameObject* original = item.objectToPool.Get();
        if (!original) continue;
        for (int i = 0; i < item.amountToPool; ++i) AddCopy(*original);
    }
}

Engine::GameObject* Quorrel_ObjectPooling::AddCopy(const Engine::GameObject& original) {
    Engine::GameObject* copy = Engine::Instantiate(original);
    copy->SetActive(false);
    // Each ball takes its own bending offsets: its material copy is made now, not during play.
    if (auto* renderer = copy->GetComponentInChildren<Engine::MeshRenderer>(true)) renderer->GetMaterial();
    pooledObjects.emplace_back(copy);
    return copy;
}

// Existing copies are matched by name but templates by tag, so a template's name must contain its
// tag for its copies to be found again.
Engine::GameObject* Quorrel_ObjectPooling::GetPooledObjectByTag(std::string_view tag) {
    for (const Engine::Handle<Engine::GameObject>& h : pooledObjects) {
        // A destroyed object leaves an empty handle in the list, which is skipped.
        Engine::GameObject* go = h.Get();
        if (go && !go->ActiveInHierarchy() && go->Name().find(tag) != std::string::npos) return go;
    }
    for (const Quorrel_ObjectPoolItem& item : itemsToPool) {
        const Engine::GameObject* original = item.objectToPool.Get();
        // The result is still inactive in both cases; until the caller activates it, another
        // request can return the same object.
        if (original && original->CompareTag(tag) && item.shouldExpand) return AddCopy(*original);
    }
    return nullptr;
}
