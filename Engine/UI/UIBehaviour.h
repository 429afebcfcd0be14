#pragma once

#include "Engine/Core/Component.h"

#include <cstdint>

namespace Engine {

class ILayoutController;
class ILayoutElement;
class RectTransform;

// Base of the UI components: the rect transform of the object hands them its size, parent and child changes.
// Each kind also says what it is (Roles, AsLayoutElement, AsLayoutController) so the per-frame layout and raycast
// walks need no dynamic_cast, which dominated their cost.
class UIBehaviour : public Component {
public:
    UIBehaviour();
    UIBehaviour(const UIBehaviour& other);
    ~UIBehaviour() override;

    enum Role : uint32_t {
        kGraphic = 1u << 0,
        kCanvas = 1u << 1,
        kCanvasGroup = 1u << 2,
        kRectMask = 1u << 3,
        kLayoutElement = 1u << 4,
    };

    // The object's transform as a rect transform (null on an object that has a plain transform).
    RectTransform* GetRectTransform() const;
    bool IsActive() const { return IsActiveAndEnabled(); }
    uint32_t Roles() const { return _roles; }
    bool HasRole(Role r) const { return (_roles & r) != 0; }
    virtual ILayoutElement* AsLayoutElement() { return nullptr; }
    virtual ILayoutController* AsLayoutController() { return nullptr; }

    // The object's rect changed size or pivot.
    virtual void OnRectTransformDimensionsChange() {}
    // The object moved under another parent.
    virtual void OnTransformParentChanged() {}
    // The object's children were added, removed or re-ordered.
    virtual void OnTransformChildrenChanged() {}
    // A canvas group above (or on) the object changed interactable, alpha or blocks-raycasts.
    virtual void OnCanvasGroupChanged() {}

    // Calls `f(UIBehaviour&)` for each UI component of `go` (cached per rect transform; a callback may add
    // components, which the walk may then see or not).
    template <class F>
    static void ForEach(const GameObject* go, F&& f);
    // The first UI component of `go` with the role that is active and enabled, or null.
    static UIBehaviour* FindEnabled(const GameObject* go, Role role);

protected:
    void AddRole(Role r) { _roles |= r; }

private:
    uint32_t _roles = 0;
};

}  // namespace Engine

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

template <class F>
void UIBehaviour::ForEach(const GameObject* go, F&& f) {
    if (!go) return;
    if (auto* rt = RectTransform::FromTransform(go->GetTransform())) {
        // Validated once per walk; index access because a callback may make the cache refill the same vector.
        const std::vector<UIBehaviour*>& list = rt->Behaviours();
        for (size_t i = 0; i < list.size(); ++i) f(*list[i]);
        return;
    }
    const auto& comps = go->Components();
    for (size_t i = 0; i < comps.size(); ++i) {
        if (auto* b = dynamic_cast<UIBehaviour*>(comps[i].get())) f(*b);
    }
}

}  // namespace Engine
