#pragma once

#include "Engine/Core/Math/Easing.h"
#include "Engine/Tween/TweenHandle.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/ValueTween.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

// Making tweens. Every tween goes to the host (TweenManager) and plays by itself from the next frame; shortcuts
// for transforms, UI and renderers live in TransformTweens.h, UiTweens.h and RenderTweens.h as free functions
// named DO<What>(component, to, duration) returning a TweenHandle.
class Tween {
public:
    // Tweens any value with a getter and a setter. T: float, int, Vector2, Vector3, Color, Quaternion (slerp).
    //   Tween::To<float>([&] { return _alpha; }, [&](float a) { _alpha = a; }, 1.0f, 0.3f);
    template <class T>
    static TweenHandle To(std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(const T&)>> setter, const T& endValue,
                          float duration) {
        auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue);
        return Register(std::move(t), duration);
    }

    // Calls `apply` with eased progress 0..1 every update.
    static TweenHandle Custom(float duration, std::function<void(float)> apply);
    // Calls `fn` once after `delay` seconds (game time, or real time when ignoreTimeScale).
    static TweenHandle DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);

    // The easing of new value tweens (sequences ease linearly). OutQuad at start.
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);

    // Sets the duration (and the default easing unless told not to), hands the tween to the host. An inactive
    // handle without a running engine.
    static TweenHandle Register(std::shared_ptr<TweenCore> tween, float duration, bool defaultEase = true);
};

// Every top-level tween whose target is `target` (the component or object passed to SetTarget; shortcuts use
// the component they tween). Returns how many.
int DOKill(const Object* target, bool complete = false);
int DOPause(const Object* target);
int DOPlay(const Object* target);

}  // namespace Engine
