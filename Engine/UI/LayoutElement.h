#pragma once

#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/UIBehaviour.h"

namespace Engine {

// Overrides the layout sizes of its object (priority 1, above graphics and groups); -1 leaves a size to the
// others. IgnoreLayout takes the object out of its parent's layout group altogether.
class LayoutElement : public UIBehaviour, public ILayoutElement {
public:
    LayoutElement() { AddRole(kLayoutElement); }
    ILayoutElement* AsLayoutElement() override { return this; }

    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore);
    void SetMinWidth(float v);
    void SetMinHeight(float v);
    void SetPreferredWidth(float v);
    void SetPreferredHeight(float v);
    void SetFlexibleWidth(float v);
    void SetFlexibleHeight(float v);
    void SetLayoutPriority(int priority);

    float MinWidth() const override { return _minWidth; }
    float PreferredWidth() const override { return _preferredWidth; }
    float FlexibleWidth() const override { return _flexibleWidth; }
    float MinHeight() const override { return _minHeight; }
    float PreferredHeight() const override { return _preferredHeight; }
    float FlexibleHeight() const override { return _flexibleHeight; }
    int LayoutPriority() const override { return _priority; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    void SetDirty();
    void Set(float& field, float v);

    bool _ignoreLayout = false;
    float _minWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
    int _priority = 1;
};

}  // namespace Engine
