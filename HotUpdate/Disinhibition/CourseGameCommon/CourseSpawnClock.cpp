/*
 * Counts down a random wait and draws the next one when it runs out, firing at most once per Tick.
 */
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseSpawnClock.h"

#include "Engine/Core/Random.h"

void CourseSpawnClock::Start(float minSeconds, float maxSeconds) {
    _min = minSeconds;
    _max = maxSeconds;
    _running = true;
    Draw();
}

void CourseSpawnClock::Draw() {
    _left = Engine::Random::Range(_min, _max);
}

bool CourseSpawnClock::Tick(float dt) {
    if (!_running) return false;
    _left -= dt;
    if (_left > 0.0f) return false;
    // The overshoot is dropped: with 0.1 left and a dt of 0.3, the next wait still starts at its
    // full drawn length.
    Draw();
    return true;
}
