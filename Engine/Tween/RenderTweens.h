#pragma once

#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Tween/TweenHandle.h"

#include <memory>
#include <string_view>

namespace Engine {

class Material;
class SpriteRenderer;

// Renderer and material shortcuts. A sprite renderer is the target of its tweens; a material tween dies
// silently when the last owner of the material lets it go (kill those by id, a material is no scene object).

TweenHandle DOColor(SpriteRenderer* renderer, const Color& to, float duration);
TweenHandle DOFade(SpriteRenderer* renderer, float toAlpha, float duration);

// The main colour ("_Color"), or a named colour property.
TweenHandle DOColor(const std::shared_ptr<Material>& material, const Color& to, float duration);
TweenHandle DOColor(const std::shared_ptr<Material>& material, const Color& to, std::string_view property,
                    float duration);
TweenHandle DOFade(const std::shared_ptr<Material>& material, float toAlpha, float duration);
TweenHandle DOFloat(const std::shared_ptr<Material>& material, float to, std::string_view property, float duration);
// The main texture's offset ("_MainTex"), or a named texture's.
TweenHandle DOOffset(const std::shared_ptr<Material>& material, const Vector2& to, float duration);
TweenHandle DOOffset(const std::shared_ptr<Material>& material, const Vector2& to, std::string_view property,
                     float duration);

}  // namespace Engine
