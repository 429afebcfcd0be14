#pragma once

#include "Engine/Core/Math/Vector2.h"
#include "Engine/Render/TextAnchor.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/RectOffset.h"
#include "Engine/UI/UIBehaviour.h"

#include <cstdint>
#include <vector>

namespace Engine {

class RectTransform;

// Base of the layout groups: places the active children that do not ignore layout (in sibling order), and
// reports the sizes they need to its own parent. A group re-lays its children on the next layout pass when
// children are added, removed, re-ordered, activated or deactivated, when its rect changes size, and when it
// is enabled. Children it places get top-left anchors.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutController {
public:
    ILayoutElement* AsLayoutElement() override { return this; }
    ILayoutController* AsLayoutController() override { return this; }

    const RectOffset& Padding() const { return _padding; }
    void SetPadding(const RectOffset& padding);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    // ILayoutElement: children are gathered in the horizontal pass.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return _totalMin[0]; }
    float PreferredWidth() const override { return _totalPreferred[0]; }
    float FlexibleWidth() const override { return _totalFlexible[0]; }
    float MinHeight() const override { return _totalMin[1]; }
    float PreferredHeight() const override { return _totalPreferred[1]; }
    float FlexibleHeight() const override { return _totalFlexible[1]; }
    bool IsLayoutGroup() const override { return true; }

    // The children placed by the last layout.
    const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }

    // The active-children signature differs from the one the last layout saw (an activation the hierarchy
    // hooks cannot report).
    bool ChildrenChangedSinceLayout() const;

    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override;

protected:
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
    // Where content of `requiredSpaceWithoutPadding` starts along an axis, by the child alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1 along the axis (axis 1 runs top to bottom).
    float GetAlignmentOnAxis(int axis) const;
    // Places a child `pos` from the parent's left (axis 0) or top (axis 1) edge, keeping or setting its size.
    static void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);
    Vector2 OwnSize() const;

    std::vector<RectTransform*> _rectChildren;

private:
    uint64_t ChildSignature() const;

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    float _totalMin[2] = {0.0f, 0.0f};
    float _totalPreferred[2] = {0.0f, 0.0f};
    float _totalFlexible[2] = {0.0f, 0.0f};
    uint64_t _laidOutSignature = 0;
};

}  // namespace Engine
