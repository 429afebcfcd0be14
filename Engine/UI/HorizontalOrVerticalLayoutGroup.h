#pragma once

#include "Engine/UI/LayoutGroup.h"

namespace Engine {

// Children in a row or a column with Spacing between them. Control child size: the group sets the children's
// sizes from their min/preferred/flexible sizes (otherwise it keeps their size deltas and only places them).
// Force expand: children also take a share of spare space (as if flexible 1). Across the axis each child fills
// the padded rect or keeps its size, aligned by the child alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    bool ChildForceExpandWidth() const { return _forceExpandWidth; }
    void SetChildForceExpandWidth(bool v);
    bool ChildForceExpandHeight() const { return _forceExpandHeight; }
    void SetChildForceExpandHeight(bool v);
    bool ChildControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool v);
    bool ChildControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool v);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
    void SetBool(bool& field, bool v);

    float _spacing = 0.0f;
    bool _forceExpandWidth = true;
    bool _forceExpandHeight = true;
    bool _controlWidth = false;
    bool _controlHeight = false;
};

}  // namespace Engine
