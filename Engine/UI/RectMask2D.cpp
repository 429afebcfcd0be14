/*
 * Tests whether a screen point lies inside the mask's own rect, leaving the camera conversion to
 * RectTransformUtility.
 */
#include "Engine/UI/RectMask2D.h"

#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

namespace Engine {

bool RectMask2D::Contains(Vector2 screenPoint, const Camera* eventCamera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, eventCamera);
}

}  // namespace Engine
