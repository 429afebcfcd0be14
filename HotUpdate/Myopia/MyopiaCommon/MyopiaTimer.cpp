/*
 * Counts training time in the caller's own variable and keeps here just the number written last,
 * so with 120 seconds to train a timer of 0.4 shows 120 and one of 1.0 shows 119.
 */
#include "HotUpdate/Myopia/MyopiaCommon/MyopiaTimer.h"

#include "Engine/Core/Format.h"
#include "Engine/UI/Text.h"

#include <cmath>

bool MyopiaTimer::Advance(float& timer, float dt, float trainTime, Engine::Text* text) {
    timer += dt;
    const int left = static_cast<int>(trainTime - std::floor(timer));
    if (text && left != _shown) {
        _shown = left;
        text->SetText(Engine::Format::Shortest(static_cast<float>(left)));
    }
    return timer >= trainTime;
}
