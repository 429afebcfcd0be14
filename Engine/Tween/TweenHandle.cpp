/*
 * Forwards a handle's calls to the tween behind its weak reference and does nothing once that
 * tween is killed or freed. Queries and plain settings use the raw pointer from Live(), while
 * Restart, Complete and Kill hold a shared pointer because they run callbacks. Settings that exist
 * only on value tweens go through WithValueTween, which finds the concrete type.
 */
#include "Engine/Tween/TweenHandle.h"

#include "Engine/Core/Object.h"
#include "Engine/Tween/Tween.h"

#include <cmath>
#include <string>
#include <type_traits>

namespace Engine {

namespace {

// The value-tween part of a tween of any supported type, through one visitor.
template <class Fn>
bool WithValueTween(TweenCore* t, Fn&& fn) {
    // The comma runs the visitor, drops its result and returns true. A tween of a type not tried
    // here is left unchanged and gives false.
    if (auto* v = dynamic_cast<ValueTween<float>*>(t)) return fn(*v), true;
    if (auto* v = dynamic_cast<ValueTween<Vector3>*>(t)) return fn(*v), true;
    if (auto* v = dynamic_cast<ValueTween<Vector2>*>(t)) return fn(*v), true;
    if (auto* v = dynamic_cast<ValueTween<Color>*>(t)) return fn(*v), true;
    if (auto* v = dynamic_cast<ValueTween<Quaternion>*>(t)) return fn(*v), true;
    if (auto* v = dynamic_cast<ValueTween<int>*>(t)) return fn(*v), true;
    return false;
}

}  // namespace

TweenCore* TweenHandle::Live() const {
    // The lock ends with this statement, so the result is valid only while another owner keeps the
    // tween alive. Don't store it or use it across callbacks.
    TweenCore* t = _tween.lock().get();
    return t && !t->killed ? t : nullptr;
}

bool TweenHandle::IsActive() const {
    return Live() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    TweenCore* t = Live();
    return t && t->playing && !t->completed;
}

bool TweenHandle::IsComplete() const {
    TweenCore* t = Live();
    return t && t->completed;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    TweenCore* t = Live();
    if (!t) return 0.0f;
    if (includeLoops || t->duration <= 0.0f) return static_cast<float>(t->position);
    // At the very end the remainder would be 0: duration 2 with 3 loops completes at position 6,
    // and this returns 2. Position 5 gives 1.
    if (t->completed) return t->duration;
    return static_cast<float>(std::fmod(t->position, static_cast<double>(t->duration)));
}

float TweenHandle::Duration(bool includeLoops) const {
    TweenCore* t = Live();
    if (!t) return 0.0f;
    return includeLoops ? static_cast<float>(t->FullDuration()) : t->duration;
}

int TweenHandle::CompletedLoops() const {
    TweenCore* t = Live();
    return t ? t->CompletedLoops() : 0;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // Unset is resolved to the current default now, not when the tween starts.
    if (TweenCore* t = Live()) t->ease = ease == Ease::Unset ? Tween::DefaultEase() : ease;
    return *this;
}

TweenHandle& TweenHandle::SetEase(std::string_view name) {
    Ease e = Ease::Unset;
    if (!Easing::TryParse(name, e)) {
        Log::Warning("SetEase: unknown easing '" + std::string(name) + "'");
        return *this;
    }
    return SetEase(e);
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // The delay is compared on every update, so raising it during play holds the tween until the
    // extra time has passed.
    if (TweenCore* t = Live()) t->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenCore* t = Live()) {
        // Any negative count becomes -1, and 0 becomes 1.
        t->loops = loops < 0 ? -1 : std::max(loops, 1);
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool isIndependentUpdate) {
    if (TweenCore* t = Live()) t->independentUpdate = isIndependentUpdate;
    return *this;
}

TweenHandle& TweenHandle::SetId(std::string id) {
    // Ext() creates the extras block, and a tween that has one no longer takes the short path in
    // Update.
    if (TweenCore* t = Live()) t->Ext().id = std::move(id);
    return *this;
}

TweenHandle& TweenHandle::SetId(int id) {
    return SetId(std::to_string(id));
}

TweenHandle& TweenHandle::SetTarget(const Object* target) {
    if (TweenCore* t = Live()) t->SetTarget(target);
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    // Turning this on after completion does not kill the tween by itself, because Update returns
    // early for a completed one.
    if (TweenCore* t = Live()) t->autoKill = autoKill;
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (TweenCore* t = Live(); t && !t->started) WithValueTween(t, [relative](auto& v) { v.relative = relative; });
    return *this;
}

TweenHandle& TweenHandle::SetSnapping(bool snapping) {
    if (TweenCore* t = Live()) WithValueTween(t, [snapping](auto& v) { v.snapping = snapping; });
    return *this;
}

TweenHandle& TweenHandle::From() {
    TweenCore* t = Live();
    // The getter below reads the target at once, so a lost target has to be ruled out first.
    if (!t || t->started || t->TargetGone()) return *this;
    WithValueTween(t, [](auto& v) {
        using V = std::remove_reference_t<decltype(v)>;
        if (!v.getter) return;
        auto current = v.getter();
        // With a current value of 5 and an end value of 2, the tween plays from 2 to 5, or from 7
        // to 5 when relative.
        auto from = v.relative ? V::Traits::Add(current, v.endValue) : v.endValue;
        // The new end is an absolute value; leaving the flag on would treat it as an offset.
        v.relative = false;
        v.endValue = current;
        v.SetFrom(from);
    });
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    // Each event holds one callback, so a second call replaces the first.
    if (TweenCore* t = Live()) t->Ext().onStart = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (TweenCore* t = Live()) t->Ext().onUpdate = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> fn) {
    if (TweenCore* t = Live()) t->Ext().onStepComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (TweenCore* t = Live()) t->Ext().onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
    if (TweenCore* t = Live()) t->Ext().onKill = std::move(fn);
    return *this;
}

void TweenHandle::Pause() {
    if (TweenCore* t = Live()) t->playing = false;
}

void TweenHandle::Play() {
    // This resumes a paused tween but does not replay a completed one; that takes Restart.
    if (TweenCore* t = Live()) t->playing = true;
}

void TweenHandle::TogglePause() {
    if (TweenCore* t = Live()) t->playing = !t->playing;
}

void TweenHandle::Restart(bool includeDelay) {
    // Keep the tween alive through its own callbacks.
    if (auto t = _tween.lock(); t && !t->killed) t->Restart(includeDelay);
}

void TweenHandle::Complete() {
    if (auto t = _tween.lock(); t && !t->killed) t->Complete();
}

void TweenHandle::Kill(bool complete) {
    // With `complete` true, onComplete runs before onKill. An endless tween has no end to jump to
    // and is just killed.
    if (auto t = _tween.lock(); t && !t->killed) t->Kill(complete);
}

}  // namespace Engine
