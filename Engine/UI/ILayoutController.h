#pragma once

namespace Engine {

// Something that sets rect sizes and positions during a layout rebuild, one axis at a time, top-down. A layout
// group places its children; a self controller (a content size fitter) sizes its own rect and runs before the
// groups on the same object.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool IsSelfController() const { return false; }
    virtual bool IsLayoutGroup() const { return false; }
};

}  // namespace Engine
