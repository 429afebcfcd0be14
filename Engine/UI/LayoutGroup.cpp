/*
 * Gathers the children a layout group places, notices when that set has gone stale, and does the
 * arithmetic for placing them. The horizontal input pass refills _rectChildren and records a
 * signature of the children; derived groups report their totals through SetLayoutInputForAxis and
 * can place children with SetChildAlongAxis. Setting changes, enabling, resizing and child changes
 * end in SetDirty, which queues the layout root with LayoutRebuilder instead of laying out at
 * once.
 */
#include "Engine/UI/LayoutGroup.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiRegistry.h"

namespace Engine {

void LayoutGroup::SetPadding(const RectOffset& padding) {
    if (padding == _padding) return;
    _padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (alignment == _childAlignment) return;
    _childAlignment = alignment;
    SetDirty();
}

// The hash depends on order, so swapping two siblings changes it. It mixes in a child's own active
// flag, not its state in the hierarchy, so toggling an ancestor leaves it the same.
uint64_t LayoutGroup::ChildSignature() const {
    uint64_t h = 1469598103934665603ull;
    for (Transform* c : GetTransform()->Children()) {
        const auto p = reinterpret_cast<uintptr_t>(c);
        h = (h ^ static_cast<uint64_t>(p)) * 1099511628211ull;
        h = (h ^ (c->GetGameObject()->ActiveSelf() ? 1u : 2u)) * 1099511628211ull;
    }
    return h;
}

bool LayoutGroup::ChildrenChangedSinceLayout() const {
    return ChildSignature() != _laidOutSignature;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    for (Transform* c : GetTransform()->Children()) {
        auto* rc = RectTransform::FromTransform(c);
        if (!rc || !rc->GetGameObject()->ActiveInHierarchy() || LayoutUtility::IgnoresLayout(rc)) continue;
        _rectChildren.push_back(rc);
    }
    // Covers the skipped children too, so activating one that was left out of _rectChildren still
    // shows up as a change.
    _laidOutSignature = ChildSignature();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

Vector2 LayoutGroup::OwnSize() const {
    RectTransform* rt = GetRectTransform();
    return rt ? rt->Rect().Size() : Vector2{};
}

// Reads the enum as a 3x3 grid in row order: value 5 gives column 5 % 3 = 2, so 1.0 across, and
// row 5 / 3 = 1, so 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(_childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// With width 200, padding 10 + 10 and content 100, the surplus is 80; centred, content starts at
// 10 + 40 = 50. Content that is too large makes the surplus negative, and any alignment but 0 then
// moves the start back past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = static_cast<float>(axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float required = requiredSpaceWithoutPadding + padding;
    const float available = OwnSize()[axis];
    const float surplus = available - required;
    const float start = static_cast<float>(axis == 0 ? _padding.Left : _padding.Top);
    return start + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
    if (!rect) return;
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    Vector2 ap = rect->AnchoredPosition();
    const float size = rect->SizeDelta()[axis];
    const float pivot = rect->Pivot()[axis];
    // Local y runs upward, so a distance down from the top is negated. For pos 10, size 40 and
    // pivot 0.5 this gives 30 on x and -30 on y.
    ap[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot);
    rect->SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    if (!rect) return;
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    Vector2 sd = rect->SizeDelta();
    sd[axis] = size;
    rect->SetSizeDelta(sd);
    // The size must be set first, because this overload reads it back from SizeDelta.
    SetChildAlongAxis(rect, axis, pos);
}

void LayoutGroup::SetDirty() {
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnEnable() {
    UiRegistry::Add(UiRegistry::LayoutGroups(), this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    UiRegistry::Remove(UiRegistry::LayoutGroups(), this);
    SetDirty();
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    if (IsActive()) SetDirty();
}

void LayoutGroup::OnTransformChildrenChanged() {
    if (IsActive()) SetDirty();
}

}  // namespace Engine
