#pragma once

namespace Engine {

// What a layout group asks of a child: minimum, preferred and flexible sizes (a negative value means "no
// opinion"). Several elements on one object are combined by LayoutUtility: the highest priority that has an
// opinion wins, ties take the largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called bottom-up before the sizes of an axis are read (groups sum their children here).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    virtual int LayoutPriority() const { return 0; }
};

}  // namespace Engine
