#pragma once

#include "Engine/Core/Math/Vector2.h"
#include "Engine/UI/UIBehaviour.h"

namespace Engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Sets the scale factor of the canvas on its object: a constant one, or one that makes the reference resolution
// fill the screen. With MatchWidthOrHeight the scale is interpolated in log space between matching the width (0)
// and the height (1), so a screen twice as wide and half as high as the reference gives 1 at 0.5.
class CanvasScaler : public UIBehaviour {
public:
    ScaleMode UiScaleMode = ScaleMode::ConstantPixelSize;
    float ScaleFactor = 1.0f;
    Vector2 ReferenceResolution{800.0f, 600.0f};
    ScreenMatchMode MatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float MatchWidthOrHeight = 0.0f;
    // Sprite pixels that make one canvas unit at native size.
    float ReferencePixelsPerUnit = 100.0f;

    // The scale this scaler gives for the current screen size.
    float ComputeScaleFactor() const;
    // Applies the scale and reference pixels per unit to the canvas now (the frame update does this too).
    void UpdateCanvas();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
