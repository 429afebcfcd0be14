/*
 * Measures and places children in a line, one axis at a time. CalcAlongAxis folds the children's
 * sizes into minimum, preferred and flexible totals and stores them through SetLayoutInputForAxis.
 * SetChildrenAlongAxis weighs those totals against the rect's current size, so an axis must be
 * measured before it is placed. Both walk _rectChildren and read sizes through GetChildSizes with
 * the same flags, which keeps measured and placed sizes in step.
 */
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (spacing == _spacing) return;
    _spacing = spacing;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetBool(bool& field, bool v) {
    if (field == v) return;
    field = v;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool v) {
    SetBool(_forceExpandWidth, v);
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool v) {
    SetBool(_forceExpandHeight, v);
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool v) {
    SetBool(_controlWidth, v);
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool v) {
    SetBool(_controlHeight, v);
}

// Without size control the size delta serves as both minimum and preferred, so the slot can't
// shrink below it. Force expand raises flexible to at least 1, even for uncontrolled children,
// whose slot then grows while their own size stays; a larger flexible such as 3 is kept.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    if (!controlSize) {
        min = child->SizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        const LayoutUtility::Sizes s = LayoutUtility::GetSizes(child, axis);
        min = s.Min;
        preferred = s.Preferred;
        flexible = s.Flexible;
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const bool controlSize = axis == 0 ? _controlWidth : _controlHeight;
    const bool forceExpand = axis == 0 ? _forceExpandWidth : _forceExpandHeight;
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    // True when the axis runs across the line: width (0) in a column, height (1) in a row. Across,
    // the largest child decides the totals; along, the children add up.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : _rectChildren) {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after each child, so the last one comes off. Children of 50 and 30
    // with padding 20 and spacing 10 give 20 + 60 + 40 - 10 = 110. An empty group added none and
    // must stay at its padding.
    if (!alongOtherAxis && !_rectChildren.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps preferred from falling below minimum, so the interpolation in SetChildrenAlongAxis
    // never divides by a negative range.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = OwnSize()[axis];
    const bool controlSize = axis == 0 ? _controlWidth : _controlHeight;
    const bool forceExpand = axis == 0 ? _forceExpandWidth : _forceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());

    if (alongOtherAxis) {
        const float inner = size - padding;
        for (RectTransform* child : _rectChildren) {
            float min = 0.0f;
            float preferred = 0.0f;
            float flexible = 0.0f;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With size 200, padding 20, minimum 50 and preferred 100, a child gets 100, or 180 if
            // it is flexible. When the inner space is below the minimum, the child keeps its
            // minimum and overflows. The max keeps the upper bound from dropping below the lower
            // one, which std::clamp requires.
            const float required = std::clamp(inner, min, flexible > 0.0f ? std::max(min, size) : preferred);
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? Padding().Left : Padding().Top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (GetTotalFlexibleSize(axis) == 0.0f) {
            // Nobody can absorb the surplus, so the whole block is shifted by the alignment. The
            // stored total includes padding, which is taken off to leave the content alone, as in
            // the branch above.
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        } else {
            // Surplus per unit of flexible size: 100 spare over children with 1 and 3 gives 25, so
            // they grow by 25 and 75.
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // How far each child moves from minimum towards preferred: totals of 100 and 200 in a rect of
    // 150 give 0.5. Equal totals would divide by zero, so they keep 0.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                                0.0f, 1.0f);
    }
    for (RectTransform* child : _rectChildren) {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child that is
        // smaller than its slot doesn't pull the next one closer.
        pos += childSize + _spacing;
    }
}

}  // namespace Engine
