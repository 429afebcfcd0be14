#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerRules.h"

namespace Felmoor {

// The arithmetic of a count animation, apart from its routine.
class RunnerCount {
public:
    RunnerCount() = delete;

    // The counter's value `elapsed` seconds into a count from `start` to `end`: eased out (quadratic) over
    // kCountTime in single precision, then made whole as the game rounds; `end` itself once the time is up.
    static int ValueAt(int start, int end, float elapsed, CounterRounding rounding);
    // Halves to the even neighbour.
    static int RoundHalfToEven(float value);
};

}  // namespace Felmoor
