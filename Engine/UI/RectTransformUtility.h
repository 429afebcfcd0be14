#pragma once

#include "Engine/Core/Math/Ray.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"

#include <array>

namespace Engine {

class Camera;
class RectTransform;

// Screen points against rect transforms. A null camera means screen pixels are world units looking along +z
// (overlay canvases, and camera canvases without a camera); otherwise the camera maps between screen and world.
class RectTransformUtility {
public:
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // Where the screen point's ray meets the rect's plane; false when the ray runs parallel to it.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    // The same point in the rect's local space (relative to its pivot, so comparable with Rect()).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    // Edges count as inside; an empty rect contains nothing.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    // The rect's corners on the screen (bottom-left, top-left, top-right, bottom-right).
    static std::array<Vector2, 4> ScreenCorners(const RectTransform* rect, const Camera* camera);
    static bool QuadContains(const std::array<Vector2, 4>& quad, Vector2 p);
};

}  // namespace Engine
