#include "Engine/UI/CanvasGroup.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {
namespace {
// Walks the enabled groups from `go` upwards; `visit` returns false to stop.
template <class F>
void ForEachGroup(const GameObject* go, F&& visit) {
    for (Transform* t = go ? go->GetTransform() : nullptr; t; t = t->Parent()) {
        bool stop = false;
        // The cached behaviour list, not GetComponents: this runs per drawn graphic and must not allocate.
        UIBehaviour::ForEach(t->GetGameObject(), [&](UIBehaviour& b) {
            if (!b.HasRole(UIBehaviour::kCanvasGroup) || !b.IsActiveAndEnabled()) return;
            auto& g = static_cast<CanvasGroup&>(b);
            visit(g);
            if (g.IgnoreParentGroups()) stop = true;
        });
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    if (alpha == _alpha) return;
    _alpha = alpha;
    NotifySubtree();
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (interactable == _interactable) return;
    _interactable = interactable;
    NotifySubtree();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    if (blocks == _blocksRaycasts) return;
    _blocksRaycasts = blocks;
    NotifySubtree();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    if (ignore == _ignoreParentGroups) return;
    _ignoreParentGroups = ignore;
    NotifySubtree();
}

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.0f;
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.Alpha(); });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* go) {
    bool v = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { v = v && g.Interactable(); });
    return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* go) {
    bool v = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { v = v && g.BlocksRaycasts(); });
    return v;
}

namespace {

// Walked in place rather than through a list of the subtree: a fading group changes its alpha every frame, and the
// list would allocate each time.
void NotifyInChildren(const GameObject& go) {
    for (const auto& c : go.Components()) {
        if (auto* b = dynamic_cast<UIBehaviour*>(c.get())) b->OnCanvasGroupChanged();
    }
    const Transform* t = go.GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) NotifyInChildren(*t->GetChild(i)->GetGameObject());
}

}  // namespace

void CanvasGroup::NotifySubtree() {
    if (const GameObject* go = GetGameObject()) NotifyInChildren(*go);
}

void CanvasGroup::OnEnable() {
    NotifySubtree();
}
void CanvasGroup::OnDisable() {
    NotifySubtree();
}
void CanvasGroup::OnTransformParentChanged() {
    NotifySubtree();
}

}  // namespace Engine
