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
