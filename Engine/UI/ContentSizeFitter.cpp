/*
 * Setting a fit mode, enabling, disabling or resizing only marks the rect for a layout rebuild,
 * and the two SetLayout calls then do the sizing, one axis each, from what LayoutUtility reports.
 */
#include "Engine/UI/ContentSizeFitter.h"

#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode == _horizontal) return;
    _horizontal = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode == _vertical) return;
    _vertical = mode;
    SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? _horizontal : _vertical;
    RectTransform* rt = GetRectTransform();
    // An unconstrained axis is left as it is, so its size stays with whatever else sets it.
    if (mode == FitMode::Unconstrained || !rt) return;
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    // The cast relies on RectTransform::Axis numbering horizontal as 0 and vertical as 1.
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0);
}
void ContentSizeFitter::SetLayoutVertical() {
    Fit(1);
}

void ContentSizeFitter::SetDirty() {
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::OnEnable() {
    SetDirty();
}
void ContentSizeFitter::OnDisable() {
    SetDirty();
}
void ContentSizeFitter::OnRectTransformDimensionsChange() {
    if (IsActive()) SetDirty();
}

}  // namespace Engine
