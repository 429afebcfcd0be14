#pragma once

#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Tween/TweenHandle.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// UI shortcuts, targeting the component they tween (see TransformTweens.h for what that means).

TweenHandle DOAnchorPos(RectTransform* rt, const Vector2& to, float duration, bool snapping = false);
TweenHandle DOAnchorPosX(RectTransform* rt, float to, float duration, bool snapping = false);
TweenHandle DOAnchorPosY(RectTransform* rt, float to, float duration, bool snapping = false);
TweenHandle DOAnchorPos3D(RectTransform* rt, const Vector3& to, float duration, bool snapping = false);
TweenHandle DOSizeDelta(RectTransform* rt, const Vector2& to, float duration, bool snapping = false);

// Colour of an Image, Text or any graphic; DOFade tweens only its alpha.
TweenHandle DOColor(Graphic* g, const Color& to, float duration);
TweenHandle DOFade(Graphic* g, float toAlpha, float duration);
TweenHandle DOFillAmount(Image* image, float to, float duration);
TweenHandle DOFade(CanvasGroup* group, float toAlpha, float duration);

}  // namespace Engine
