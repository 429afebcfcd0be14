/*
 * Computes the whole number a count animation shows at a given moment.
 */
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerCount.h"

#include <algorithm>
#include <cmath>

namespace Felmoor {

int RunnerCount::ValueAt(int start, int end, float elapsed, CounterRounding rounding) {
    if (elapsed >= kCountTime) return end;
    const float p = std::min(elapsed / kCountTime, 1.0f);
    // Fast first, then slowing: from 0 to 100, half the time gives f = 0.75 and a value of 75.
    const float f = p * (2.0f - p);
    const float value = static_cast<float>(start) + static_cast<float>(end - start) * f;
    return rounding == CounterRounding::TowardZero ? static_cast<int>(value) : RoundHalfToEven(value);
}

int RunnerCount::RoundHalfToEven(float value) {
    const float down = std::floor(value);
    const float rest = value - down;
    int n = static_cast<int>(down);
    // 2.5 stays 2, 3.5 becomes 4.
    if (rest > 0.5f || (rest == 0.5f && n % 2 != 0)) ++n;
    return n;
}

}  // namespace Felmoor
