/*
 * Forwards timeline building calls from a handle to the SequenceTween behind it. Create()
 * registers an empty sequence, and each builder call looks the tween up again through Seq(). When
 * that finds nothing the call has no effect, yet it still returns the handle so that a chain can
 * go on.
 */
#include "Engine/Tween/Sequence.h"

#include "Engine/Tween/SequenceTween.h"
#include "Engine/Tween/Tween.h"

namespace Engine {

Sequence Sequence::Create() {
    Sequence s;
    TweenHandle h = Tween::Register(std::make_shared<SequenceTween>(), 0.0f, false);
    s._tween = h.Core();
    return s;
}

SequenceTween* Sequence::Seq() const {
    // Null both when Live() gives null and when the tween is no sequence, so callers need only one
    // check.
    return dynamic_cast<SequenceTween*>(Live());
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    if (SequenceTween* s = Seq()) s->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    if (SequenceTween* s = Seq()) s->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    if (SequenceTween* s = Seq()) s->Insert(atSeconds, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceTween* s = Seq()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceTween* s = Seq()) s->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (SequenceTween* s = Seq()) s->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (SequenceTween* s = Seq()) s->InsertCallback(atSeconds, std::move(fn));
    return *this;
}

}  // namespace Engine
