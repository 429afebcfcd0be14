/*
 * Creates tweens and hands them to the host, with Register as the common way in: it sets the
 * duration and easing, then gives up ownership. The default easing is one global value copied at
 * registration, so changing it leaves existing tweens alone.
 */
#include "Engine/Tween/Tween.h"

#include "Engine/Core/StaticReset.h"

#include <algorithm>

namespace Engine {

namespace {

Ease g_defaultEase = Ease::OutQuad;
StaticResetEntry s_reset([] { g_defaultEase = Ease::OutQuad; });

// A tween that only takes time: delayed calls.
class IntervalTween final : public TweenCore {
protected:
    void Apply(double, double) override {}
};

}  // namespace

Ease Tween::DefaultEase() {
    return g_defaultEase;
}

void Tween::SetDefaultEase(Ease ease) {
    g_defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease;
}

TweenHandle Tween::Register(std::shared_ptr<TweenCore> tween, float duration, bool defaultEase) {
    TweenManager* host = TweenManager::Instance();
    if (!host || !tween) return {};
    tween->duration = std::max(0.0f, duration);
    if (defaultEase) tween->ease = g_defaultEase;
    // The handle must be made before the move below empties the pointer.
    TweenHandle handle(tween);
    host->Adopt(std::move(tween));
    return handle;
}

TweenHandle Tween::Custom(float duration, std::function<void(float)> apply) {
    auto t = std::make_shared<ValueTween<float>>(
        nullptr, [fn = std::move(apply)](const float& v) { fn(v); }, 1.0f);
    // There is no getter to read a start from, so it is set here; running from 0 to 1 makes the
    // value equal the eased progress.
    t->startValue = 0.0f;
    t->hasStartValue = true;
    return Register(std::move(t), duration);
}

TweenHandle Tween::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    // With zero duration the tween completes on the update that uses up the delay.
    TweenHandle h = Register(std::make_shared<IntervalTween>(), 0.0f, false);
    h.SetDelay(delay).SetUpdate(ignoreTimeScale).OnComplete(std::move(fn));
    return h;
}

int DOKill(const Object* target, bool complete) {
    return TweenManager::Kill(target, complete);
}
int DOPause(const Object* target) {
    return TweenManager::Pause(target);
}
int DOPlay(const Object* target) {
    return TweenManager::Play(target);
}

}  // namespace Engine
