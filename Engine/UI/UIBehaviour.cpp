#include "Engine/UI/UIBehaviour.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiRegistry.h"

namespace Engine {

// Made or destroyed: the cached behaviour lists of rect transforms may be stale (a new component may even sit
// at a destroyed one's address).
UIBehaviour::UIBehaviour() {
    UiRegistry::BumpComponents();
}
UIBehaviour::UIBehaviour(const UIBehaviour& other) : Component(other), _roles(other._roles) {
    UiRegistry::BumpComponents();
}
UIBehaviour::~UIBehaviour() {
    UiRegistry::BumpComponents();
}

RectTransform* UIBehaviour::GetRectTransform() const {
    GameObject* go = GetGameObject();
    return go ? RectTransform::FromTransform(go->GetTransform()) : nullptr;
}

UIBehaviour* UIBehaviour::FindEnabled(const GameObject* go, Role role) {
    UIBehaviour* found = nullptr;
    ForEach(go, [&](UIBehaviour& b) {
        if (!found && b.HasRole(role) && b.IsActiveAndEnabled()) found = &b;
    });
    return found;
}

}  // namespace Engine
