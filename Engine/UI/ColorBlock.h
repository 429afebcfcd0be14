#pragma once

#include "Engine/Core/Math/Color.h"

namespace Engine {

// The tints a selectable puts on its target graphic in each state (times the multiplier).
struct ColorBlock {
    Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color HighlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color PressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color SelectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color DisabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float ColorMultiplier = 1.0f;
    // Kept for the renderer's cross-fade; the tint itself changes at once.
    float FadeDuration = 0.1f;
};

}  // namespace Engine
