#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Core/Math/Easing.h"
#include "Engine/Tween/TweenCore.h"
#include "Engine/Tween/ValueTween.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Object;

// What game code keeps of a tween: a weak reference, safe to use after the tween died (every call is then a
// no-op and every query reads "not active"). Setters return the handle for chaining:
//   DOMove(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
// Settings are meant for before the tween starts (the frame it was made); a tween nested in a sequence must be
// set up before it is appended.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(const std::shared_ptr<TweenCore>& tween) : _tween(tween) {}

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played, without the delay; with includeLoops false, within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    TweenHandle& SetEase(Ease ease);
    // By the easing's name ("InOutQuad"); an unknown name keeps the easing and logs a warning.
    TweenHandle& SetEase(std::string_view name);
    TweenHandle& SetDelay(float seconds);
    // -1 loops for ever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on real time, unaffected by the time scale.
    TweenHandle& SetUpdate(bool isIndependentUpdate);
    TweenHandle& SetId(std::string id);
    TweenHandle& SetId(int id);
    // The object whose loss kills the tween silently, and what Kill/Pause by target match.
    TweenHandle& SetTarget(const Object* target);
    TweenHandle& SetAutoKill(bool autoKill);
    // Value tweens: the end is an offset from the value at start.
    TweenHandle& SetRelative(bool relative = true);
    // Value tweens: round every value to whole numbers.
    TweenHandle& SetSnapping(bool snapping = true);
    // Value tweens: play from the given end value to the current one (the target jumps there now).
    TweenHandle& From();

    TweenHandle& OnStart(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn);
    // After every completed loop.
    TweenHandle& OnStepComplete(std::function<void()> fn);
    TweenHandle& OnComplete(std::function<void()> fn);
    TweenHandle& OnKill(std::function<void()> fn);

    void Pause();
    void Play();
    void TogglePause();
    void Restart(bool includeDelay = true);
    // Jumps to the end (no effect for endless loops), calls OnComplete, then auto-kills.
    void Complete();
    void Kill(bool complete = false);

    // Value tweens of T: a new end, played again from the start, still paused if it was. With snapStartValue the
    // start is the target's current value. False for a dead tween or one of another value type.
    template <class T>
    bool ChangeEndValue(const T& newEnd, bool snapStartValue) {
        return ChangeEndValue(newEnd, -1.0f, snapStartValue);
    }
    template <class T>
    bool ChangeEndValue(const T& newEnd, float newDuration, bool snapStartValue) {
        auto* v = dynamic_cast<ValueTween<T>*>(Live());
        if (!v) {
            if (Live()) Log::Warning("ChangeEndValue: the tween tweens a value of another type");
            return false;
        }
        v->ChangeEndValue(newEnd, newDuration, snapStartValue);
        return true;
    }

    std::shared_ptr<TweenCore> Core() const { return _tween.lock(); }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.Core() == b.Core(); }

protected:
    // The tween while it is alive (not killed), else nullptr.
    TweenCore* Live() const;

    std::weak_ptr<TweenCore> _tween;
};

}  // namespace Engine
