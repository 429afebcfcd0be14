/*
 * Settles which of two components of one singleton type survives, acting on whole game objects
 * rather than on single components.
 */
#include "Scripts/Tools/ComponentSingletonRules.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

bool ComponentSingletonRules::YieldToLiveInstance(const Engine::Component* stored, Engine::Component& self) {
    if (!stored || stored == &self) return false;
    Engine::GameObject* go = self.GetGameObject();
    go->SetActive(false);
    Engine::Destroy(go);
    return true;
}

void ComponentSingletonRules::DestroyLiveInstance(Engine::Component* stored, const Engine::Component& self) {
    if (!stored || stored == &self) return;
    Engine::GameObject* old = stored->GetGameObject();
    // An object already queued for destruction is left to go on its own.
    if (old->IsDestroyPending() || self.GetTransform()->IsChildOf(old->GetTransform())) return;
    Engine::DestroyImmediate(old);
}
