#pragma once

#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/UIBehaviour.h"

namespace Engine {

// Sizes its own rect to the min or preferred size of what is on it (a text, a layout group), keeping the
// anchors. Runs before the layout group on the same object in each axis pass.
class ContentSizeFitter : public UIBehaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ILayoutController* AsLayoutController() override { return this; }

    FitMode HorizontalFit() const { return _horizontal; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return _vertical; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool IsSelfController() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

private:
    void Fit(int axis);
    void SetDirty();

    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace Engine
