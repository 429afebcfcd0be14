#pragma once

#include "Engine/Core/Math/Easing.h"
#include "Engine/Tween/TweenCore.h"
#include "Engine/Tween/TweenValueTraits.h"

#include <functional>

namespace Engine {

// Tweens one value through a getter and a setter: the start value is read when the tween starts, every update
// writes the eased blend of start and end. The setter is never called once the target has gone.
template <class T>
class ValueTween final : public TweenCore {
public:
    using Traits = TweenValueTraits<T>;
    // Blends start and end at eased progress t; replaces the lerp (punch and shake offsets).
    using Evaluator = std::function<T(const T& start, const T& end, float t)>;

    ValueTween(std::function<T()> get, std::function<void(const T&)> set, const T& end)
        : setter(std::move(set)), endValue(end), getter(std::move(get)) {}

    // What every update reads comes right after the core's per-frame fields; the getter, read once at the start,
    // comes last.
    std::function<void(const T&)> setter;
    T startValue{};
    T endValue{};
    bool hasStartValue = false;  // set explicitly (From, snapped ChangeEndValue): not read at start
    bool relative = false;       // the end is an offset from the start value
    bool snapping = false;       // round to whole numbers
    Evaluator evaluator;
    std::function<T()> getter;

    // Starts from `from` instead of the current value, and shows it right away.
    void SetFrom(const T& from) {
        startValue = from;
        hasStartValue = true;
        if (!TargetGone() && setter) setter(from);
    }

    // New end (and optionally duration); the tween runs again from its beginning from the new start, keeping its
    // play/pause state. With snapStartValue the start becomes the target's current value.
    void ChangeEndValue(const T& newEnd, float newDuration, bool snapStartValue) {
        if (killed) return;
        if (snapStartValue && getter && !TargetGone()) {
            startValue = getter();
            hasStartValue = true;
        }
        endValue = newEnd;
        relative = false;
        if (newDuration >= 0.0f) duration = newDuration;
        position = 0.0;
        completed = false;
        delayElapsed = delay;
    }

    T ValueAt(double p) const {
        T v{};
        BlendAt(p, v);
        return v;
    }

protected:
    void OnStartup() override {
        if (!hasStartValue && getter) startValue = getter();
        hasStartValue = true;
        if (relative) {
            endValue = Traits::Add(startValue, endValue);
            relative = false;
        }
    }

    // Goto has checked the target.
    void Apply(double, double to) override {
        if (!setter) return;
        // Blended in place and handed over by reference: a small vector returned by value was packed through
        // memory and read back whole, a stall on every update.
        T v{};
        BlendAt(to, v);
        setter(v);
    }

private:
    void BlendAt(double p, T& out) const {
        int64_t loop = 0;
        const float e = Easing::Evaluate(ease, static_cast<float>(Progress(p, &loop)));
        T a = startValue;
        T b = endValue;
        if constexpr (Traits::kArithmetic) {
            if (loopType == LoopType::Incremental && loop > 0) {
                const T step = Traits::Scale(Traits::Sub(b, a), static_cast<float>(loop));
                a = Traits::Add(a, step);
                b = Traits::Add(b, step);
            }
        }
        out = evaluator ? evaluator(a, b, e) : Traits::Lerp(a, b, e);
        if (snapping) out = Traits::Snap(out);
    }
};

}  // namespace Engine
