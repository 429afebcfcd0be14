#pragma once

#include "Engine/Tween/TweenHandle.h"

#include <functional>

namespace Engine {

class SequenceTween;

// A handle to a sequence: a timeline of tweens and callbacks played as one tween (see SequenceTween).
//   auto s = Sequence::Create();
//   s.Append(DOScale(t, 1.2f, 0.2f)).AppendInterval(0.5f).Append(DOScale(t, 1.0f, 0.2f)).AppendCallback(done);
// A tween handed to a sequence is driven by it from then on (the host no longer plays it on its own); the
// sequence's loops, delay, pause and kill apply to everything in it. Build it in the frame it was made.
class Sequence : public TweenHandle {
public:
    Sequence() = default;
    static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    // At the start time of the tween appended, joined or inserted last.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything already in the sequence later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    SequenceTween* Seq() const;
};

}  // namespace Engine
