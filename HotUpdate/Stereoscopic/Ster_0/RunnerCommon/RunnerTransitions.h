#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Routine.h"

namespace Engine {
class RectTransform;
}

namespace Felmoor {

// The views' transitions: one step per frame on game time; a transition of length T applies the eased weight of
// e / T, clamped to [0, 1] after easing, and ends after the step in which e reaches T. Start them on the component
// whose object should end them when it is hidden.
class RunnerTransitions {
public:
    RunnerTransitions() = delete;

    using Weight = float (*)(float);
    // The snake game's weight: ease in and out, quartic.
    static float EaseInOutQuart(float x);
    // The highway game's weight: ease out, quartic.
    static float EaseOutQuart(float x);

    // Moves the rectangle's anchored position from `start` to `end`. When it already rests at `end` (each
    // coordinate rounded, halves to even) nothing changes: it does not jump back to the start.
    static Engine::Routine MoveRect(Engine::Handle<Engine::RectTransform> rect, Engine::Vector2 start,
                                    Engine::Vector2 end, float time, Weight weight);
};

}  // namespace Felmoor
