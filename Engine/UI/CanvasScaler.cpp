/*
 * Works out one scale factor for a root canvas and hands it to the Canvas on the same object. The
 * factor is either the fixed one or comes from the canvas size in pixels over the reference
 * resolution. Disabling puts the canvas back to scale 1 and 100 pixels per unit.
 */
#include "Engine/UI/CanvasScaler.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaler::ComputeScaleFactor() const {
    if (UiScaleMode == ScaleMode::ConstantPixelSize) return ScaleFactor;
    // The pixels the canvas covers: a camera canvas of one eye scales to that eye's half.
    const Canvas* canvas = GetComponent<Canvas>();
    const Rect pixels =
        canvas ? canvas->PixelRect()
               : Rect{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const float w = pixels.width;
    const float h = pixels.height;
    if (ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f) return 1.0f;
    const float sx = w / ReferenceResolution.x;
    const float sy = h / ReferenceResolution.y;
    switch (MatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float t = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
            // Blending logs treats doubling and halving alike: an 800x600 reference on 1600x600
            // gives sx 2 and sy 1, so at t 0.5 the log is 0.5 and the scale about 1.41.
            const float log = std::log2(sx) + (std::log2(sy) - std::log2(sx)) * t;
            return std::exp2(log);
        }
    }
    return 1.0f;
}

void CanvasScaler::UpdateCanvas() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsRootCanvas()) return;
    canvas->ReferencePixelsPerUnit = ReferencePixelsPerUnit;
    // A world-space canvas takes the pixels per unit but keeps its own scale factor.
    if (canvas->GetRenderMode() == RenderMode::WorldSpace) return;
    canvas->SetScaleFactor(ComputeScaleFactor());
}

void CanvasScaler::OnEnable() {
    UpdateCanvas();
}

void CanvasScaler::OnDisable() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    canvas->ReferencePixelsPerUnit = 100.0f;
    canvas->SetScaleFactor(1.0f);
}

}  // namespace Engine
