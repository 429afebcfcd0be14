/*
 * Tracks what a graphic looks like and where it falls in the draw order. Changes in appearance
 * move a revision number, while enabling and disabling update the registry and bump its hierarchy
 * version. Canvas and order queries compare that version with the last one built and, when it
 * differs, renumber all registered graphics in one walk, so many changes between two queries cost
 * a single rebuild.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/UiRegistry.h"

namespace Engine {

// Setting an equal value leaves the revision alone, so writing the same colour every frame causes
// no redraw. The tint and renderer alpha setters do the same.
void Graphic::SetColor(Engine::Color c) {
    if (c == _color) return;
    _color = c;
    SetVerticesDirty();
}

void Graphic::SetTint(Engine::Color tint) {
    if (tint == _tint) return;
    _tint = tint;
    SetVerticesDirty();
}

void Graphic::SetRendererAlpha(float alpha) {
    if (alpha == _rendererAlpha) return;
    _rendererAlpha = alpha;
    SetVerticesDirty();
}

// For example, colour alpha 0.8, tint alpha 1, renderer alpha 0.5 and group alpha 0.5 give a final
// alpha of 0.2.
Engine::Color Graphic::DrawColor() const {
    Engine::Color c = _color * _tint;
    c.a *= _rendererAlpha * CanvasGroup::EffectiveAlpha(GetGameObject());
    return c;
}

// Walks depth first, numbering an object before its children and earlier siblings before later
// ones. The counter is shared by the whole walk, but the canvas is passed by value, so a nested
// canvas applies to its own subtree only.
void Graphic::AssignOrder(Transform* t, Engine::Canvas* canvas, Engine::Canvas* root, uint64_t version, int& counter) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    bool hidden = false;
    // Canvases are looked for in a pass of their own, so a graphic on the same object gets that
    // canvas whatever the component order.
    ForEach(go, [&](UIBehaviour& b) {
        if (!b.HasRole(kCanvas)) return;
        // A disabled nested canvas hides its subtree.
        if (!b.IsActiveAndEnabled()) hidden = true;
        canvas = static_cast<Engine::Canvas*>(&b);
    });
    if (hidden) return;
    ForEach(go, [&](UIBehaviour& b) {
        if (!b.HasRole(kGraphic)) return;
        auto& g = static_cast<Graphic&>(b);
        g._canvas = canvas;
        g._rootCanvas = root;
        g._hierarchyIndex = counter++;
        g._orderVersion = version;
    });
    for (Transform* child : t->Children()) AssignOrder(child, canvas, root, version, counter);
}

void Graphic::EnsureDrawOrder() {
    const uint64_t version = UiRegistry::HierarchyVersion();
    static uint64_t s_built = 0;
    if (s_built == version) return;
    s_built = version;
    // Clearing everything first means graphics the walk does not reach, such as those outside any
    // canvas, report null rather than a stale pointer.
    for (Graphic* g : UiRegistry::Graphics()) {
        g->_canvas = nullptr;
        g->_rootCanvas = nullptr;
        g->_orderVersion = version;
    }
    int counter = 0;
    for (Engine::Canvas* c : UiRegistry::Canvases()) {
        // Nested canvases are skipped because the walk from their root reaches them. Numbering
        // continues across roots: with three graphics under the first and two under the second,
        // the indices are 0 to 2 and 3 to 4.
        if (!c->IsRootCanvas()) continue;
        AssignOrder(c->GetTransform(), c, c, version, counter);
    }
}

Engine::Canvas* Graphic::Canvas() const {
    if (IsActiveAndEnabled()) {
        EnsureDrawOrder();
        if (_orderVersion == UiRegistry::HierarchyVersion()) return _canvas;
    }
    // Not registered (disabled): look it up directly.
    for (Transform* t = GetTransform(); t; t = t->Parent()) {
        if (UIBehaviour* b = FindEnabled(t->GetGameObject(), kCanvas)) return static_cast<Engine::Canvas*>(b);
    }
    return nullptr;
}

Engine::Canvas* Graphic::RootCanvas() const {
    if (IsActiveAndEnabled()) {
        EnsureDrawOrder();
        if (_orderVersion == UiRegistry::HierarchyVersion()) return _rootCanvas;
    }
    Engine::Canvas* c = Canvas();
    return c ? c->RootCanvas() : nullptr;
}

// Canvas() must run before the index is read, since it is what refreshes a stale index. Without a
// canvas the key stays all zeros.
DrawOrderKey Graphic::DrawOrder() const {
    Engine::Canvas* c = Canvas();
    DrawOrderKey key;
    if (!c) return key;
    key.Rank = RootCanvas()->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    key.SortingOrder = c->EffectiveSortingOrder();
    key.HierarchyIndex = _hierarchyIndex;
    return key;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, eventCamera);
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::OnEnable() {
    UiRegistry::Add(UiRegistry::Graphics(), this);
    UiRegistry::BumpHierarchy();
    SetAllDirty();
}

// Layout is marked here too, because a graphic that drops out can change the space its
// surroundings need.
void Graphic::OnDisable() {
    UiRegistry::Remove(UiRegistry::Graphics(), this);
    UiRegistry::BumpHierarchy();
    SetLayoutDirty();
}

void Graphic::OnDestroy() {
    UiRegistry::Remove(UiRegistry::Graphics(), this);
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
}

void Graphic::OnTransformParentChanged() {
    SetAllDirty();
}

}  // namespace Engine
