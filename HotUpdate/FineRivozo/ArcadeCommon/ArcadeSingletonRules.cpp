/*
 * Lets a newcomer stay when the stored handle is empty, dead or already its own; otherwise its
 * whole object goes, including any other components on it.
 */
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSingletonRules.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

bool ArcadeSingletonRules::YieldToLiveInstance(const Engine::Handle<Engine::Component>& stored,
                                               Engine::Component& self) {
    const Engine::Component* live = stored.Get();
    if (!live || live == &self) return false;
    Engine::GameObject* go = self.GetGameObject();
    go->SetActive(false);
    Engine::Destroy(go);
    return true;
}
