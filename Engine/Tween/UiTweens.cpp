/*
 * Builds tweens for UI components out of a getter, a setter and an end value. Each public function
 * passes lambdas for one property to Make, which checks the component, creates the tween and ties
 * it to that component. The lambdas capture the component as a raw pointer and read or write it
 * when the tween runs, not when the function is called.
 */
#include "Engine/Tween/UiTweens.h"

#include "Engine/Core/Log.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <string>

namespace Engine {

namespace {

// T has to be named by the caller, since it cannot be deduced from lambdas. The lambdas are built
// before the null check, which is harmless because they are only stored; for a null target they
// are dropped unrun and the caller gets an empty handle.
template <class T>
TweenHandle Make(const Object* target, const char* what, std::function<T()> get, std::function<void(const T&)> set,
                 const T& to, float duration, bool snapping = false) {
    if (!target) {
        Log::Warning(std::string(what) + ": no target");
        return {};
    }
    TweenHandle h = Tween::To<T>(std::move(get), std::move(set), to, duration);
    // The target is what TweenManager's calls by object compare against, and losing it is what
    // stops the setter from being called through a dead pointer.
    h.SetTarget(target);
    if (snapping) h.SetSnapping(true);
    return h;
}

}  // namespace

TweenHandle DOAnchorPos(RectTransform* rt, const Vector2& to, float duration, bool snapping) {
    return Make<Vector2>(
        rt, "DOAnchorPos", [rt] { return rt->AnchoredPosition(); },
        [rt](const Vector2& v) { rt->SetAnchoredPosition(v); }, to, duration, snapping);
}

TweenHandle DOAnchorPosX(RectTransform* rt, float to, float duration, bool snapping) {
    return Make<float>(
        rt, "DOAnchorPosX", [rt] { return rt->AnchoredPosition().x; },
        [rt](const float& x) {
            // Reads y afresh on every write, so a DOAnchorPosY on the same rect can run at the
            // same time without either undoing the other.
            rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
        },
        to, duration, snapping);
}

TweenHandle DOAnchorPosY(RectTransform* rt, float to, float duration, bool snapping) {
    return Make<float>(
        rt, "DOAnchorPosY", [rt] { return rt->AnchoredPosition().y; },
        [rt](const float& y) {
            rt->SetAnchoredPosition({rt->AnchoredPosition().x, y});
        },
        to, duration, snapping);
}

TweenHandle DOAnchorPos3D(RectTransform* rt, const Vector3& to, float duration, bool snapping) {
    return Make<Vector3>(
        rt, "DOAnchorPos3D", [rt] { return rt->AnchoredPosition3D(); },
        [rt](const Vector3& v) { rt->SetAnchoredPosition3D(v); }, to, duration, snapping);
}

TweenHandle DOSizeDelta(RectTransform* rt, const Vector2& to, float duration, bool snapping) {
    return Make<Vector2>(
        rt, "DOSizeDelta", [rt] { return rt->SizeDelta(); }, [rt](const Vector2& v) { rt->SetSizeDelta(v); }, to,
        duration, snapping);
}

// Writes all four channels, alpha included, so together with a DOFade on the same graphic the
// later write of a frame decides the alpha.
TweenHandle DOColor(Graphic* g, const Color& to, float duration) {
    return Make<Color>(
        g, "DOColor", [g] { return g->Color(); }, [g](const Color& c) { g->SetColor(c); }, to, duration);
}

TweenHandle DOFade(Graphic* g, float toAlpha, float duration) {
    // Takes the current colour on each write and replaces only its alpha, so colour changes made
    // during the fade are kept.
    return Make<float>(
        g, "DOFade", [g] { return g->Color().a; }, [g](const float& a) { g->SetColor(g->Color().WithAlpha(a)); },
        toAlpha, duration);
}

TweenHandle DOFillAmount(Image* image, float to, float duration) {
    // Only the end value is clamped, so 1.5 becomes 1; an overshooting ease can still hand values
    // outside 0..1 to SetFillAmount.
    return Make<float>(
        image, "DOFillAmount", [image] { return image->FillAmount(); },
        [image](const float& v) { image->SetFillAmount(v); }, std::clamp(to, 0.0f, 1.0f), duration);
}

// The target is the group, not the graphics below it, so killing by one of those graphics does not
// stop this fade.
TweenHandle DOFade(CanvasGroup* group, float toAlpha, float duration) {
    return Make<float>(
        group, "DOFade", [group] { return group->Alpha(); }, [group](const float& a) { group->SetAlpha(a); }, toAlpha,
        duration);
}

}  // namespace Engine
