/*
 * Derives a rect's size and local position from its anchors, pivot, size delta and anchored
 * position, measured against the parent's rect. Setters store values and go through AfterEdit to
 * Refresh, which recomputes the rect, moves the transform, tells the UI behaviours and passes size
 * changes down to the children. The other direction is OnTransformChanged, which turns a direct
 * move of the transform back into an anchored position. _applying and _appliedLocal tell the two
 * directions apart. Until the rect has a game object, edits are merely stored.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/UIBehaviour.h"
#include "Engine/UI/UiRegistry.h"

namespace Engine {
namespace {
bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}
bool Same(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
}  // namespace

// Setting _copied makes Initialize apply the copied layout values instead of deriving the position
// from the pose. The behaviour list is not taken over, as its pointers belong to the source
// object's components.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _sizeDelta(other._sizeDelta),
      _anchoredPosition(other._anchoredPosition),
      _size(other._size),
      _copied(true) {}

RectTransform::~RectTransform() = default;

// Refills the list when the registry's component epoch has moved on. The returned reference is the
// cache itself, so a call made during a loop over it can change its contents.
const std::vector<UIBehaviour*>& RectTransform::Behaviours() const {
    GameObject* go = GetGameObject();
    if (!go) {
        _behaviours.clear();
        _behavioursEpoch = 0;
        return _behaviours;
    }
    // Only UI components are listed, so only their making and destroying can change the list.
    const uint64_t epoch = UiRegistry::ComponentEpoch();
    if (_behavioursEpoch != epoch) {
        _behaviours.clear();
        for (const auto& c : go->Components()) {
            if (auto* b = dynamic_cast<UIBehaviour*>(c.get())) _behaviours.push_back(b);
        }
        _behavioursEpoch = epoch;
    }
    return _behaviours;
}

Engine::Rect RectTransform::ParentRect() const {
    RectTransform* p = ParentRectTransform();
    return p ? p->Rect() : Engine::Rect{};
}

// Finds the point in the parent's space from which the anchored position is measured: the pivot's
// place within the anchor span. For a parent with x -50 and width 100, anchors 0 to 1 and pivot
// 0.5, x is -50 + 100 * 0.5 = 0.
Vector2 RectTransform::AnchorReference(const Engine::Rect& pr) const {
    const Vector2 t = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    return {pr.x + pr.width * t.x, pr.y + pr.height * t.y};
}

// Local space has its origin at the pivot, so a 100 by 40 rect with a centred pivot starts at
// (-50, -20).
Engine::Rect RectTransform::Rect() const {
    return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Engine::Rect r = Rect();
    return {Vector3{r.XMin(), r.YMin(), 0.0f}, Vector3{r.XMin(), r.YMax(), 0.0f}, Vector3{r.XMax(), r.YMax(), 0.0f},
            Vector3{r.XMax(), r.YMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> c = GetLocalCorners();
    const Matrix4x4& m = LocalToWorldMatrix();
    for (Vector3& p : c) p = m.MultiplyPoint3x4(p);
    return c;
}

void RectTransform::Initialize() {
    // Set before the work below, so that a nested Refresh does not come back here.
    _initialized = true;
    if (!_copied) {
        // A fresh rect on an object that already has a pose keeps that pose.
        const Engine::Rect pr = ParentRect();
        const Vector3 lp = LocalPosition();
        const Vector2 ref = AnchorReference(pr);
        _anchoredPosition = {lp.x - ref.x, lp.y - ref.y};
        _size = Vector2::Scale(pr.Size(), _anchorMax - _anchorMin) + _sizeDelta;
        // Recording the pose as already applied keeps OnTransformChanged from taking it for an
        // outside move.
        _appliedLocal = lp;
        for (Transform* c : Children()) {
            if (auto* rc = FromTransform(c)) rc->Refresh(true);
        }
        NotifyDimensionsChanged();
        return;
    }
    Refresh(true);
}

// Passing true forces the callbacks and the visit to the children even if the size turns out the
// same.
void RectTransform::Refresh(bool dimensionsChanged) {
    if (!GetGameObject()) return;
    if (!_initialized) {
        Initialize();
        return;
    }
    const Engine::Rect pr = ParentRect();
    // For a parent 200 wide, anchors 0.25 to 0.75 and size delta 20, the width is 200 * 0.5 + 20 =
    // 120.
    const Vector2 size = Vector2::Scale(pr.Size(), _anchorMax - _anchorMin) + _sizeDelta;
    const Vector2 ref = AnchorReference(pr);
    const Vector3 current = LocalPosition();
    const Vector3 local{ref.x + _anchoredPosition.x, ref.y + _anchoredPosition.y, current.z};
    if (!Same(size, _size)) dimensionsChanged = true;
    _size = size;
    if (!Same(local, current)) {
        // While this is set, OnTransformChanged ignores the move; otherwise it would be read back
        // as an edit from outside.
        _applying = true;
        SetLocalPosition(local);
        _applying = false;
    }
    _appliedLocal = local;
    // A pure move stops here, because children are placed relative to this rect and their local
    // positions stay valid.
    if (!dimensionsChanged) return;
    NotifyDimensionsChanged();
    // Index loop: a dimension callback may re-parent (e.g. a dropdown list closing).
    for (size_t i = 0; i < Children().size(); ++i) {
        // Passing false lets a child with unchanged size skip its own callbacks and subtree; its
        // position is still updated.
        if (auto* rc = FromTransform(Children()[i])) rc->Refresh(false);
    }
}

void RectTransform::NotifyDimensionsChanged() {
    // Index loop: a callback may add components, refilling the cached list.
    const std::vector<UIBehaviour*>& list = Behaviours();
    for (size_t i = 0; i < list.size(); ++i) list[i]->OnRectTransformDimensionsChange();
}

void RectTransform::AfterEdit(bool dimensionsChanged) {
    if (!GetGameObject()) return;  // not attached yet: the values wait for Initialize
    Refresh(dimensionsChanged);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (Same(v, _anchorMin)) return;
    _anchorMin = v;
    AfterEdit(false);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (Same(v, _anchorMax)) return;
    _anchorMax = v;
    AfterEdit(false);
}

// Stores both anchors before refreshing, so no layout is computed from one new and one old anchor.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (Same(min, _anchorMin) && Same(max, _anchorMax)) return;
    _anchorMin = min;
    _anchorMax = max;
    AfterEdit(false);
}

void RectTransform::SetPivot(Vector2 v) {
    if (Same(v, _pivot)) return;
    _pivot = v;
    // The children are placed relative to the pivot, so they move even when the size stays.
    AfterEdit(true);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (Same(v, _sizeDelta)) return;
    _sizeDelta = v;
    AfterEdit(false);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (Same(v, _anchoredPosition)) return;
    _anchoredPosition = v;
    AfterEdit(false);
}

Vector3 RectTransform::AnchoredPosition3D() const {
    return {_anchoredPosition.x, _anchoredPosition.y, LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    const Vector3 lp = LocalPosition();
    // Refresh keeps the current z, so a new z has to be written to the transform directly, under
    // the same guard.
    if (lp.z != v.z) {
        _applying = true;
        SetLocalPosition({lp.x, lp.y, v.z});
        _applying = false;
        _appliedLocal = LocalPosition();
    }
    SetAnchoredPosition({v.x, v.y});
}

Vector2 RectTransform::OffsetMin() const {
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::one - _pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, raising x
// by 10 takes 10 off the size delta and adds 5 to the anchored position, so OffsetMax changes by 5
// - 5 = 0.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Vector2::Scale(offset, Vector2::one - _pivot);
    AfterEdit(false);
}

// The mirror case: the size delta grows by the offset and the position shifts by the pivot's
// share, so OffsetMin stays.
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2::Scale(offset, _pivot);
    AfterEdit(false);
}

void RectTransform::Stretch() {
    _anchorMin = Vector2::zero;
    _anchorMax = Vector2::one;
    _sizeDelta = Vector2::zero;
    _anchoredPosition = Vector2::zero;
    AfterEdit(false);
}

// Subtracts the part of the size that the anchors already supply. For size 150 under a parent 200
// wide with anchors 0 to 1, the size delta becomes -50. A later resize of the parent changes the
// result again unless the anchors coincide on this axis.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Vector2 parentSize = ParentRect().Size();
    Vector2 sd = _sizeDelta;
    sd[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    _anchorMin[i] = anchor;
    _anchorMax[i] = anchor;
    _sizeDelta[i] = size;
    // For inset 10, size 40 and pivot 0.5, the left or bottom edge gives 30 and the right or top
    // edge -30. The other axis is left alone.
    _anchoredPosition[i] = end ? -inset - size * (1.0f - _pivot[i]) : inset + size * _pivot[i];
    AfterEdit(false);
}

void RectTransform::ForceUpdateRectTransforms() {
    AfterEdit(true);
}

void RectTransform::OnTransformChanged() {
    if (_applying || !GetGameObject()) return;
    if (!_initialized) {
        Initialize();
        return;
    }
    const Vector3 lp = LocalPosition();
    // Comparing with the last position written or recorded here separates a real local move from
    // other notifications.
    if (Same(lp, _appliedLocal)) return;  // an ancestor moved, or nothing did
    // Someone moved the local position directly: the anchored position follows (against the current parent).
    const Vector2 ref = AnchorReference(ParentRect());
    _anchoredPosition = {lp.x - ref.x, lp.y - ref.y};
    _appliedLocal = lp;
}

void RectTransform::OnParentChanged() {
    // Comes before the early return, so the registry hears of the change even for a rect that is
    // not initialised.
    UiRegistry::BumpHierarchy();
    if (!_initialized) return;
    // The anchored position is kept and applied against the new parent. Behaviours are told
    // afterwards, so they see the updated rect.
    Refresh(false);
    const std::vector<UIBehaviour*>& list = Behaviours();
    for (size_t i = 0; i < list.size(); ++i) list[i]->OnTransformParentChanged();
}

void RectTransform::OnChildrenChanged() {
    UiRegistry::BumpHierarchy();
    if (!GetGameObject()) return;
    const std::vector<UIBehaviour*>& list = Behaviours();
    for (size_t i = 0; i < list.size(); ++i) list[i]->OnTransformChildrenChanged();
}

}  // namespace Engine
