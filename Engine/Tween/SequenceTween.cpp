/*
 * Lays tweens and callbacks on one timeline and plays them as a single tween. The builder methods
 * fill _items and stretch duration until the sequence starts; OnStartup() then sorts the items by
 * start time. Apply() splits a move of the play head into stretches within one loop, Timeline()
 * maps the ends of each to places on the timeline, and RunSegment() drives the tweens and fires
 * the callbacks between them. Rewinding and killing are passed on to the nested tweens.
 */
#include "Engine/Tween/SequenceTween.h"

#include "Engine/Core/Log.h"

#include <algorithm>

namespace Engine {

namespace {
// A frame that spans more loops than this (a tiny looping sequence after a long stall) skips the middle ones.
constexpr int64_t kMaxLoopsPerStep = 64;
}  // namespace

SequenceTween::SequenceTween() {
    ease = Ease::Linear;
}

bool SequenceTween::Locked(const char* what) const {
    if (started || killed) {
        Log::Warning(std::string("Sequence.") + what + ": the sequence has already started; nothing added");
        return true;
    }
    return false;
}

// Takes over a tween at a given time. Appended at 1.0 with a delay of 0.5 and a span of 2.0, it
// starts at 1.5 and stretches duration to 3.5, while _lastTweenStart becomes 1.0, so a joined
// tween does not inherit the delay.
bool SequenceTween::Adopt(const std::shared_ptr<TweenCore>& tween, double at) {
    if (!tween || tween.get() == this || tween->killed || tween->started || tween->sequenced) {
        Log::Warning("Sequence: a tween can be nested only once, before it starts");
        return false;
    }
    if (tween->loops < 0) {
        Log::Warning("Sequence: a nested tween cannot loop for ever; it plays once");
        tween->loops = 1;
    }
    tween->sequenced = true;
    Item item;
    item.tween = tween;
    // The nested tween's delay becomes its place on the timeline.
    item.start = std::max(0.0, at) + tween->delay;
    // Cleared before FullDuration() is read, so the delay cannot count in both start and span.
    tween->delay = 0.0f;
    tween->delayElapsed = 0.0f;
    item.span = tween->FullDuration();
    _items.push_back(std::move(item));
    _lastTweenStart = std::max(0.0, at);
    duration = std::max(duration, static_cast<float>(_items.back().start + _items.back().span));
    return true;
}

bool SequenceTween::Append(const std::shared_ptr<TweenCore>& tween) {
    return !Locked("Append") && Adopt(tween, duration);
}

bool SequenceTween::Join(const std::shared_ptr<TweenCore>& tween) {
    return !Locked("Join") && Adopt(tween, _lastTweenStart);
}

bool SequenceTween::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    return !Locked("Insert") && Adopt(tween, at);
}

bool SequenceTween::AppendInterval(double seconds) {
    if (Locked("AppendInterval")) return false;
    duration += static_cast<float>(std::max(0.0, seconds));
    return true;
}

bool SequenceTween::PrependInterval(double seconds) {
    if (Locked("PrependInterval")) return false;
    seconds = std::max(0.0, seconds);
    for (auto& item : _items) item.start += seconds;
    _lastTweenStart += seconds;
    duration += static_cast<float>(seconds);
    return true;
}

bool SequenceTween::AppendCallback(std::function<void()> fn) {
    return InsertCallback(duration, std::move(fn));
}

bool SequenceTween::InsertCallback(double at, std::function<void()> fn) {
    if (Locked("InsertCallback") || !fn) return false;
    at = std::max(0.0, at);
    duration = std::max(duration, static_cast<float>(at));
    Item item;
    item.callback = std::move(fn);
    item.start = at;
    _items.push_back(std::move(item));
    return true;
}

void SequenceTween::OnStartup() {
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

// In a linear yoyo sequence of length 2, local time 0.5 in loop 1 maps to 1.5. The ease is applied
// after the mirroring, so the way back retraces the way out.
double SequenceTween::Timeline(int64_t loop, double local) const {
    double u = (loopType == LoopType::Yoyo && (loop & 1)) ? duration - local : local;
    if (ease != Ease::Linear && duration > 0.0f) {
        u = static_cast<double>(Easing::Evaluate(ease, static_cast<float>(u / duration))) * duration;
    }
    return u;
}

void SequenceTween::RunSegment(double u0, double u1, bool inclusive) {
    const size_t n = _items.size();
    if (u1 >= u0) {
        for (size_t i = 0; i < n && !killed; ++i) {
            Item& item = _items[i];
            if (item.callback) {
                // Takes starts in (u0, u1]: a callback at 1.0 fires on the step 0.8 to 1.0 and not
                // on 1.0 to 1.2. With inclusive set, u0 itself counts too.
                if ((inclusive ? item.start >= u0 : item.start > u0) && item.start <= u1) item.callback();
                continue;
            }
            TweenCore* t = item.tween.get();
            if (t->killed || (!t->started && item.start > u1)) continue;
            // The clamp brings a tween that was jumped over in one step to its end.
            t->DriveTo(std::clamp(u1 - item.start, 0.0, item.span));
        }
    } else {
        // Backwards the range is [u1, u0), and items run last to first so that later tweens are
        // undone before earlier ones.
        for (size_t i = n; i-- > 0 && !killed;) {
            Item& item = _items[i];
            if (item.callback) {
                if (item.start >= u1 && item.start < u0) item.callback();
                continue;
            }
            TweenCore* t = item.tween.get();
            if (t->killed || !t->started) continue;
            t->DriveTo(std::clamp(u1 - item.start, 0.0, item.span));
        }
    }
}

void SequenceTween::RewindChildren() {
    // Last to first, so that where several tweens drive one value the earliest one has the final
    // say.
    for (size_t i = _items.size(); i-- > 0;) {
        if (_items[i].tween) _items[i].tween->RewindToStart();
    }
}

void SequenceTween::Apply(double from, double to) {
    const bool first = !_entered;
    _entered = true;
    if (duration <= 0.0f) {
        // With no length, callbacks fire on the first pass only, since no start lies in (0, 0].
        RunSegment(0.0, 0.0, first);
        return;
    }
    int64_t kf = 0, kt = 0;
    double lf = 0.0, lt = 0.0;
    Locate(from, kf, lf);
    Locate(to, kt, lt);
    if (to >= from) {
        if (kt - kf > kMaxLoopsPerStep) kf = kt - 1;
        for (int64_t k = kf; k <= kt && !killed; ++k) {
            const bool entering = k > kf;
            if (entering && loopType != LoopType::Yoyo) RewindChildren();
            // With linear restart loops of length 2, going from loop 0 at 1.5 to loop 1 at 0.5
            // runs 1.5 to 2, rewinds, then runs 0 to 0.5. Yoyo runs 1.5 to 2, then 2 to 1.5.
            const double u0 = entering ? Timeline(k, 0.0) : Timeline(kf, lf);
            const double u1 = k == kt ? Timeline(kt, lt) : Timeline(k, duration);
            // A restarted loop replays its callbacks at 0; a yoyo turn must not fire the turning point twice.
            RunSegment(u0, u1, first || (entering && loopType != LoopType::Yoyo));
        }
    } else {
        if (kf - kt > kMaxLoopsPerStep) kf = kt + 1;
        for (int64_t k = kf; k >= kt && !killed; --k) {
            const double u0 = k == kf ? Timeline(kf, lf) : Timeline(k, duration);
            const double u1 = k == kt ? Timeline(kt, lt) : Timeline(k, 0.0);
            RunSegment(u0, u1, false);
        }
    }
}

void SequenceTween::Rewind() {
    RewindChildren();
    position = 0.0;
    // Makes the next Apply() count as the first again, so callbacks at 0 can fire once more.
    _entered = false;
}

void SequenceTween::OnKilled() {
    for (auto& item : _items) {
        if (item.tween) item.tween->KillSilently();
    }
}

}  // namespace Engine
