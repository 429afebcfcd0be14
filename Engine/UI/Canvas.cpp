/*
 * Finds a canvas's place in the tree by walking up its parents, and fits the rect of a
 * screen-space root canvas to the pixels it covers. Changes of mode, scale factor or parent,
 * enabling, and ForceUpdateCanvases all end in UpdateRootRect, which leaves disabled, nested and
 * world-space canvases untouched. The order matters: scalers run first because the scale factor
 * divides the rect, and layouts are rebuilt last because they depend on the root sizes.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiRegistry.h"

#include <cmath>

namespace Engine {
namespace {
bool Same(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Starts at the parent, so a canvas never finds itself, and passes over disabled canvases. Null
// means the canvas is a root.
Canvas* ParentCanvas(const Canvas* c) {
    Transform* p = c->GetTransform()->Parent();
    for (; p; p = p->Parent()) {
        if (UIBehaviour* b = UIBehaviour::FindEnabled(p->GetGameObject(), UIBehaviour::kCanvas)) {
            // The cast relies on the kCanvas role being held only by Canvas objects, whose
            // constructor adds it.
            return static_cast<Canvas*>(b);
        }
    }
    return nullptr;
}
}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    if (_renderMode == mode) return;
    _renderMode = mode;
    UiRegistry::BumpHierarchy();
    UpdateRootRect();
}

void Canvas::SetScaleFactor(float scale) {
    // Written as a negated comparison so that NaN is refused too; UpdateRootRect divides by this
    // factor.
    if (!(scale > 0.0f) || scale == _scaleFactor) return;
    _scaleFactor = scale;
    UpdateRootRect();
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas(this) == nullptr;
}

Canvas* Canvas::RootCanvas() const {
    Canvas* c = const_cast<Canvas*>(this);
    while (Canvas* p = ParentCanvas(c)) c = p;
    return c;
}

// The nearest overriding canvas upwards wins, else the root. Under a root of order 0 and an
// overriding child of order 5, a plain grandchild gets 5 whatever its own SortingOrder says.
int Canvas::EffectiveSortingOrder() const {
    if (OverrideSorting) return SortingOrder;
    Canvas* p = ParentCanvas(this);
    return p ? p->EffectiveSortingOrder() : SortingOrder;
}

const Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    switch (root->_renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            // Null when no camera is set, which callers then treat like an overlay; there is no
            // fallback to the main camera as in world space.
            return root->WorldCamera.Get();
        case RenderMode::WorldSpace: {
            if (Camera* c = root->WorldCamera.Get()) return c;
            return Camera::Main();
        }
    }
    return nullptr;
}

Rect Canvas::PixelRect() const {
    const Canvas* root = RootCanvas();
    if (root->_renderMode == RenderMode::ScreenSpaceCamera) {
        if (const Camera* cam = root->WorldCamera.Get()) return cam->PixelRect();
    }
    return Rect{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void Canvas::UpdateRootRect() {
    if (!IsActiveAndEnabled() || _renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Rect pixels = PixelRect();
    rt->SetAnchors(Vector2::zero, Vector2::zero);
    rt->SetPivot({0.5f, 0.5f});
    // With both anchors on one point the size delta is the whole size. For 1920x1080 pixels and a
    // scale factor of 2 the rect is 960x540 units, and the local scale of 2 set below brings it
    // back to full size.
    rt->SetSizeDelta(Vector2{pixels.width, pixels.height} / _scaleFactor);

    const Vector2 centre{pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f};
    Vector3 position{centre.x, centre.y, 0.0f};
    Quaternion rotation = Quaternion::identity;
    float scale = _scaleFactor;
    const Camera* cam = _renderMode == RenderMode::ScreenSpaceCamera ? WorldCamera.Get() : nullptr;
    if (cam) {
        // The camera's own part of the screen: one eye's camera of a split screen fills its half, not the whole.
        const float d = PlaneDistance;
        position = cam->ScreenToWorldPoint({centre.x, centre.y, d});
        const Vector3 a = cam->ScreenToWorldPoint({centre.x, centre.y, d});
        const Vector3 b = cam->ScreenToWorldPoint({centre.x + 1.0f, centre.y, d});
        // The distance between two neighbouring pixels at the plane is the world size of one
        // pixel. If that is 0.01 and the scale factor 2, one canvas unit becomes 0.02 world units.
        scale = Vector3::Distance(a, b) * _scaleFactor;
        rotation = cam->GetTransform()->Rotation();
    }
    // Only real changes: every pose write dirties the whole UI tree below.
    if (!Same(rt->Position(), position)) rt->SetPosition(position);
    if (rt->Rotation() != rotation) rt->SetRotation(rotation);
    const Vector3 s{scale, scale, scale};
    if (!Same(rt->LocalScale(), s)) rt->SetLocalScale(s);
}

void Canvas::ForceUpdateCanvases() {
    // Index loop over the live list (no copy: this runs every frame and must not allocate).
    const auto& canvases = UiRegistry::Canvases();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        if (!c->IsRootCanvas()) continue;
        if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) {
            scaler->UpdateCanvas();
        }
        // Needed even after the scaler: SetScaleFactor returns early when the factor is unchanged,
        // though the screen size or the camera may have changed.
        c->UpdateRootRect();
    }
    LayoutRebuilder::RebuildDirty();
}

void Canvas::OnEnable() {
    UiRegistry::Add(UiRegistry::Canvases(), this);
    UiRegistry::BumpHierarchy();
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) scaler->UpdateCanvas();
    UpdateRootRect();
}

void Canvas::OnDisable() {
    UiRegistry::Remove(UiRegistry::Canvases(), this);
    UiRegistry::BumpHierarchy();
}

// A new parent can turn a root into a nested canvas or back. One that becomes nested keeps its
// last rect, as UpdateRootRect returns early for it.
void Canvas::OnTransformParentChanged() {
    UiRegistry::BumpHierarchy();
    UpdateRootRect();
}

}  // namespace Engine
