#pragma once

#include "Engine/Core/Math/Vector2.h"
#include "Engine/UI/RaycastResult.h"

#include <vector>

namespace Engine {

// Finds the graphics under a screen point across all canvases, top-most first (draw order reversed). Skips
// graphics that are not raycast targets, inactive or disabled, under a canvas group that does not block raycasts,
// or clipped away by a RectMask2D above them.
class GraphicRaycaster {
public:
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
};

}  // namespace Engine
