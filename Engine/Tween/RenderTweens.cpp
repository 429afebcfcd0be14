/*
 * Builds tweens that read and write sprite renderer colours and material properties. Each shortcut
 * wraps a getter and a setter in lambdas for Tween::To. Renderer tweens name the renderer as their
 * target, while material tweens go through ForMaterial(), which ties them to the shared material.
 * A null renderer or material logs a warning and gives back an empty handle.
 */
#include "Engine/Tween/RenderTweens.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/Tween.h"

#include <string>

namespace Engine {

namespace {

// The accessors passed in hold only a raw Material pointer, so they do not keep the material
// alive; the tween is tied to it through sharedTarget instead. A null material returns before
// either accessor can run, which is why callers may build them around a null pointer.
template <class T>
TweenHandle ForMaterial(const std::shared_ptr<Material>& material, const char* what, std::function<T()> get,
                        std::function<void(const T&)> set, const T& to, float duration) {
    if (!material) {
        Log::Warning(std::string(what) + ": no material");
        return {};
    }
    TweenHandle h = Tween::To<T>(std::move(get), std::move(set), to, duration);
    if (auto core = h.Core()) {
        core->Ext().sharedTarget = material;
        core->hasSharedTarget = true;
    }
    return h;
}

}  // namespace

TweenHandle DOColor(SpriteRenderer* renderer, const Color& to, float duration) {
    if (!renderer) {
        Log::Warning("DOColor: no sprite renderer");
        return {};
    }
    return Tween::To<Color>([renderer] { return renderer->Color(); },
                            [renderer](const Color& c) { renderer->SetColor(c); }, to, duration)
        .SetTarget(renderer);
}

TweenHandle DOFade(SpriteRenderer* renderer, float toAlpha, float duration) {
    if (!renderer) {
        Log::Warning("DOFade: no sprite renderer");
        return {};
    }
    // The setter reads the colour afresh on each write, so red, green and blue changed by other
    // code during the fade are kept.
    return Tween::To<float>([renderer] { return renderer->Color().a; },
                            [renderer](const float& a) { renderer->SetColor(renderer->Color().WithAlpha(a)); }, toAlpha,
                            duration)
        .SetTarget(renderer);
}

TweenHandle DOColor(const std::shared_ptr<Material>& material, const Color& to, float duration) {
    return DOColor(material, to, "_Color", duration);
}

TweenHandle DOColor(const std::shared_ptr<Material>& material, const Color& to, std::string_view property,
                    float duration) {
    Material* m = material.get();
    // The name is copied into a string because the text behind the string_view may be gone by the
    // time the tween runs.
    return ForMaterial<Color>(
        material, "DOColor", [m, p = std::string(property)] { return m->GetColor(p); },
        [m, p = std::string(property)](const Color& c) { m->SetColor(p, c); }, to, duration);
}

TweenHandle DOFade(const std::shared_ptr<Material>& material, float toAlpha, float duration) {
    Material* m = material.get();
    // Only alpha is replaced; the rest of "_Color" is read again at each write.
    return ForMaterial<float>(
        material, "DOFade", [m] { return m->GetColor("_Color").a; },
        [m](const float& a) { m->SetColor("_Color", m->GetColor("_Color").WithAlpha(a)); }, toAlpha, duration);
}

TweenHandle DOFloat(const std::shared_ptr<Material>& material, float to, std::string_view property, float duration) {
    Material* m = material.get();
    return ForMaterial<float>(
        material, "DOFloat", [m, p = std::string(property)] { return m->GetFloat(p); },
        [m, p = std::string(property)](const float& v) { m->SetFloat(p, v); }, to, duration);
}

TweenHandle DOOffset(const std::shared_ptr<Material>& material, const Vector2& to, float duration) {
    return DOOffset(material, to, "_MainTex", duration);
}

TweenHandle DOOffset(const std::shared_ptr<Material>& material, const Vector2& to, std::string_view property,
                     float duration) {
    Material* m = material.get();
    return ForMaterial<Vector2>(
        material, "DOOffset", [m, p = std::string(property)] { return m->GetTextureOffset(p); },
        [m, p = std::string(property)](const Vector2& o) { m->SetTextureOffset(p, o); }, to, duration);
}

}  // namespace Engine
