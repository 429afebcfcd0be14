/*
 * Slides a rect from one anchored position to another on game time, one step per frame, with a
 * weight function shaping the pace.
 */
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerTransitions.h"

#include "Engine/Core/Time.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerCount.h"

#include <algorithm>

namespace Felmoor {

float RunnerTransitions::EaseInOutQuart(float x) {
    // Both halves meet at x = 0.5, where each gives 0.5.
    if (x < 0.5f) return 8.0f * x * x * x * x;
    const float u = x - 1.0f;
    return 1.0f - 8.0f * u * u * u * u;
}

float RunnerTransitions::EaseOutQuart(float x) {
    const float u = x - 1.0f;
    return 1.0f - u * u * u * u;
}

Engine::Routine RunnerTransitions::MoveRect(Engine::Handle<Engine::RectTransform> rect, Engine::Vector2 start,
                                            Engine::Vector2 end, float time, Weight weight) {
    Engine::RectTransform* r = rect.Get();
    if (!r) co_return;
    const Engine::Vector2 now = r->AnchoredPosition();
    // A rect already at its end, to the nearest whole unit, is left alone; otherwise it would jump
    // back to start and slide again.
    if (static_cast<float>(RunnerCount::RoundHalfToEven(now.x)) == end.x &&
        static_cast<float>(RunnerCount::RoundHalfToEven(now.y)) == end.y)
        co_return;
    r->SetAnchoredPosition(start);
    float elapsed = 0.0f;
    while (elapsed < time) {
        co_await Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
        const float w = std::clamp(weight(time > 0.0f ? elapsed / time : 1.0f), 0.0f, 1.0f);
        // The rect may be destroyed during the wait, so the handle is read again every frame.
        if (!(r = rect.Get())) co_return;
        r->SetAnchoredPosition(start + (end - start) * w);
    }
}

}  // namespace Felmoor
