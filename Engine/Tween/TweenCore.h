#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Easing.h"
#include "Engine/Core/Object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace Engine {

class GameObject;

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop continues from where the last one ended (value tweens; sequences restart)
};

// One running tween: a duration, an Apply at a play-head position, an easing, plus delay, loops and callbacks.
// Owned by the tween host (TweenManager) or by the sequence it was added to; game code holds TweenHandles.
//
// The play head `position` runs from 0 to FullDuration() (the delay is not part of it). A tween starts (captures
// its start value and calls OnStart) on its first update after the delay, completes at FullDuration() (OnComplete)
// and is then killed (OnKill) unless auto-kill is off. A silent kill (host removed, target gone) calls nothing.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // Fields the host reads every frame come first, so a frame's pass touches one cache line per tween.
    bool killed = false;
    bool playing = true;
    bool started = false;
    bool completed = false;
    bool sequenced = false;          // driven by a sequence, not by the host
    bool independentUpdate = false;  // real time instead of game time
    bool hasTarget = false;
    bool hasSharedTarget = false;
    bool autoKill = true;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: for ever
    float duration = 0.0f;
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    double position = 0.0;
    int64_t createdFrame = 0;
    Handle<Object> target;
    // The object of the target (itself, or the object of a target component): one being destroyed counts as
    // gone already, so the frame of Destroy writes no more.
    Handle<GameObject> targetObject;
    // The registry's loss count when the target was last found there: no object has gone since, so it still is.
    mutable uint64_t targetSeenAt = kTargetNotSeen;
    static constexpr uint64_t kTargetNotSeen = ~uint64_t{0};

    // What most tweens never set lives apart, so the per-frame fields above and a value tween's own fields
    // sit close together.
    struct Extras {
        std::string id;
        // For targets that are not scene objects (materials): the tween dies silently once this expires.
        std::weak_ptr<const void> sharedTarget;
        std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    };
    std::unique_ptr<Extras> extras;
    Extras& Ext() {
        if (!extras) extras = std::make_unique<Extras>();
        return *extras;
    }

    double FullDuration() const;
    int CompletedLoops() const;
    void SetTarget(const Object* object);
    bool TargetGone() const;

    // The host's step: delay, start, advance by `dt`, complete, auto-kill.
    void Update(double dt);
    // Driven by a sequence: go to `localPosition` (starting first when needed).
    void DriveTo(double localPosition);
    void Complete();
    void Kill(bool complete = false);
    void KillSilently();
    void Restart(bool includeDelay = true);
    // Applies the start state and moves the play head to 0 (a sequence rewinding what it drives).
    void RewindToStart();

protected:
    // Capture start values; called once, when the tween starts.
    virtual void OnStartup() {}
    // Put the target into the state of play-head `to`, coming from `from`.
    virtual void Apply(double from, double to) = 0;
    // Back to position 0 with start values applied, for restarts.
    virtual void Rewind();
    virtual void OnKilled() {}

    // Where a play-head position falls: loop index and time within that loop (duration at the very end).
    void Locate(double p, int64_t& loop, double& local) const;
    // 0..1 through the current loop, yoyo loops reversed, not yet eased.
    double Progress(double p, int64_t* loopOut = nullptr) const;

    void Startup();
    void Goto(double to);

private:
    bool TargetLost() const;
    void UpdateInFull(double dt);
};

// Inline: every running tween asks these once or twice a frame.
inline bool TweenCore::TargetGone() const {
    if (hasTarget && targetSeenAt != ObjectRegistry::LossCount()) {
        if (TargetLost()) return true;
        targetSeenAt = ObjectRegistry::LossCount();
    }
    return hasSharedTarget && extras && extras->sharedTarget.expired();
}

inline void TweenCore::Update(double dt) {
    if (killed || !playing || completed) return;
    // A running tween with no callbacks that does not reach its end this frame only writes its value.
    if (started && !extras && delayElapsed >= delay) {
        if (TargetGone()) {
            KillSilently();
            return;
        }
        const double from = position;
        const double to = from + dt;
        if (to >= 0.0 && to < FullDuration()) {
            position = to;
            Apply(from, to);
            if (!killed) completed = false;
            return;
        }
    }
    UpdateInFull(dt);
}

inline double TweenCore::FullDuration() const {
    if (duration <= 0.0f) return 0.0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * std::max(loops, 1);
}

inline void TweenCore::Locate(double p, int64_t& loop, double& local) const {
    if (duration <= 0.0f) {
        loop = 0;
        local = 0.0;
        return;
    }
    if (loops >= 0 && p >= FullDuration()) {
        loop = std::max(loops, 1) - 1;
        local = duration;
        return;
    }
    const double k = std::floor(p / duration);
    loop = static_cast<int64_t>(k);
    local = p - k * duration;
}

inline double TweenCore::Progress(double p, int64_t* loopOut) const {
    int64_t loop = 0;
    double u = 1.0;
    if (duration > 0.0f && (loops < 0 || p < FullDuration())) {
        // One division: the loop and the time within it both come from the play head in loops.
        const double q = p / duration;
        const double k = std::floor(q);
        loop = static_cast<int64_t>(k);
        u = q - k;
    } else if (duration > 0.0f) {
        loop = std::max(loops, 1) - 1;
    }
    if (loopType == LoopType::Yoyo && (loop & 1)) u = 1.0 - u;
    if (loopOut) *loopOut = loop;
    return u;
}

}  // namespace Engine
