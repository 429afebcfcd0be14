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

Canvas* ParentCanvas(const Canvas* c) {
    Transform* p = c->GetTransform()->Parent();
    for (; p; p = p->Parent()) {
        if (UIBehaviour* b = UIBehaviour::FindEnabled(p->GetGameObject(), UIBehaviour::kCanvas)) {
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
            return root->WorldCamera.Get();
        case RenderMode::WorldSpace: {
            if (Camera* c = root->WorldCamera.Get()) return c;
            return Camera::Main();
        }
    }
    return nullptr;
}

void Canvas::UpdateRootRect() {
    if (!IsActiveAndEnabled() || _renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    rt->SetAnchors(Vector2::zero, Vector2::zero);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(screen / _scaleFactor);

    Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    Quaternion rotation = Quaternion::identity;
    float scale = _scaleFactor;
    const Camera* cam = _renderMode == RenderMode::ScreenSpaceCamera ? WorldCamera.Get() : nullptr;
    if (cam) {
        const float d = PlaneDistance;
        position = cam->ScreenToWorldPoint({screen.x * 0.5f, screen.y * 0.5f, d});
        const Vector3 a = cam->ScreenToWorldPoint({0.0f, screen.y * 0.5f, d});
        const Vector3 b = cam->ScreenToWorldPoint({1.0f, screen.y * 0.5f, d});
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

void Canvas::OnTransformParentChanged() {
    UiRegistry::BumpHierarchy();
    UpdateRootRect();
}

}  // namespace Engine
