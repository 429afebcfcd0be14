/*
 * Moves one tween through delay, start, playing, completion and kill. The host's step, a
 * sequence's DriveTo and Complete all end in Goto, which applies the value and then calls the
 * update, step and completion callbacks in that order. A callback may kill the tween, so `killed`
 * is tested again before work continues.
 */
#include "Engine/Tween/TweenCore.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

void TweenCore::SetTarget(const Object* object) {
    target = Handle<Object>(object);
    hasTarget = object != nullptr;
    // Forgets the cached sighting of the previous target, so the next check looks the new one up.
    targetSeenAt = kTargetNotSeen;
    const GameObject* go = dynamic_cast<const GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<const Component*>(object)) go = c->GetGameObject();
    }
    targetObject = Handle<GameObject>(go);
}

bool TweenCore::TargetLost() const {
    if (!target.Alive()) return true;
    const GameObject* go = targetObject.Get();
    return go && go->IsDestroyPending();
}

namespace {
int LoopsDoneAt(double p, float duration, int loops, double full) {
    if (duration <= 0.0f) return 0;
    // The end is answered without dividing, so rounding cannot lose the last loop. Elsewhere,
    // duration 2 at position 5 gives 2 loops.
    if (loops >= 0 && p >= full) return std::max(loops, 1);
    const double k = std::floor(p / duration);
    return k > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(k);
}
}  // namespace

int TweenCore::CompletedLoops() const {
    if (duration <= 0.0f) return completed ? 1 : 0;
    return LoopsDoneAt(position, duration, loops, FullDuration());
}

void TweenCore::Startup() {
    // Set before the callbacks, so an onStart that calls Complete does not start the tween a
    // second time.
    started = true;
    OnStartup();
    if (!killed && extras && extras->onStart) extras->onStart();
}

void TweenCore::Goto(double to) {
    // The one check before every write: a target that has gone (or is being destroyed) ends the tween unheard.
    if (TargetGone()) {
        KillSilently();
        return;
    }
    // Infinite for endless loops, where the clamp then only limits the lower side.
    const double full = FullDuration();
    to = std::clamp(to, 0.0, full);
    const double from = position;
    // Loop counting costs divisions; only a step callback needs it.
    const bool countSteps = extras && extras->onStepComplete;
    const int before = countSteps ? LoopsDoneAt(from, duration, loops, full) : 0;
    position = to;
    Apply(from, to);
    if (killed) return;
    if (extras && extras->onUpdate) {
        extras->onUpdate();
        if (killed) return;
    }
    if (duration <= 0.0f) {
        if (!completed && countSteps) extras->onStepComplete();
    } else if (to > from && countSteps) {
        const int after = LoopsDoneAt(to, duration, loops, full);
        // One call for each loop boundary crossed: with duration 1, a step from 0.9 to 3.2 calls
        // it three times. Moving backwards calls nothing.
        for (int k = before; k < after && extras->onStepComplete; ++k) {
            extras->onStepComplete();
            if (killed) return;
        }
    }
    if (killed) return;
    if (to >= full) {
        if (!completed) {
            // Set before onComplete, so a Restart inside the callback can clear it again, and the
            // caller then skips the auto-kill.
            completed = true;
            if (extras && extras->onComplete) extras->onComplete();
        }
    } else {
        completed = false;
    }
}

void TweenCore::UpdateInFull(double dt) {
    if (killed || !playing || completed) return;
    if (delayElapsed < delay) {
        delayElapsed += static_cast<float>(dt);
        if (delayElapsed < delay) return;
        // Time beyond the delay goes into playing: delay 0.5, elapsed 0.45 and a step of 0.1 leave
        // 0.05.
        dt = static_cast<double>(delayElapsed - delay);
        delayElapsed = delay;
    }
    if (!started) {
        // Once started, Goto checks the target before every write.
        if (TargetGone()) {
            KillSilently();
            return;
        }
        Startup();
        if (killed) return;
    }
    Goto(position + dt);
    if (!killed && completed && autoKill) Kill();
}

void TweenCore::DriveTo(double localPosition) {
    if (killed) return;
    if (TargetGone()) {
        KillSilently();
        return;
    }
    if (!started) {
        Startup();
        if (killed) return;
    } else if (localPosition == position) {
        // Avoids repeating callbacks while a sequence holds the same position. The first drive
        // still writes, even at 0.
        return;
    }
    Goto(localPosition);
}

void TweenCore::Complete() {
    if (killed || completed || loops < 0) return;  // a tween that loops for ever has no end to jump to
    if (TargetGone()) {
        KillSilently();
        return;
    }
    delayElapsed = delay;
    if (!started) {
        Startup();
        if (killed) return;
    }
    Goto(FullDuration());
    // A sequenced tween stays alive so that its sequence can drive it again.
    if (!killed && !sequenced && autoKill) Kill();
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    if (complete) Complete();
    // Complete may already have auto-killed the tween; going on would call onKill twice.
    if (killed) return;
    killed = true;
    OnKilled();
    if (extras && extras->onKill) extras->onKill();
}

void TweenCore::KillSilently() {
    if (killed) return;
    killed = true;
    OnKilled();
}

void TweenCore::Rewind() {
    if (TargetGone()) {
        KillSilently();
        return;
    }
    const double from = position;
    position = 0.0;
    Apply(from, 0.0);
}

void TweenCore::RewindToStart() {
    if (killed || !started) return;
    Rewind();
    completed = false;
}

void TweenCore::Restart(bool includeDelay) {
    if (killed) return;
    // An unstarted tween has no start value to apply. A started one stays started, so onStart is
    // not called again.
    if (started) {
        if (TargetGone()) {
            KillSilently();
            return;
        }
        Rewind();
        if (killed) return;
    }
    position = 0.0;
    completed = false;
    delayElapsed = includeDelay ? 0.0f : delay;
    playing = true;
}

}  // namespace Engine
