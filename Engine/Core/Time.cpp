/*
 * Answers time queries from the current runtime's clock, turning integer microseconds into float
 * seconds on each read. The clock is looked up on every call, so a runtime must be current.
 */
#include "Engine/Core/Time.h"

#include "Engine/Core/Runtime.h"

#include <algorithm>

namespace Engine {
namespace {
const Clock& C() {
    return Runtime::Current()->GetClock();
}
// Scales in double and narrows last: 20000 becomes 0.02.
float Sec(int64_t us) {
    return static_cast<float>(static_cast<double>(us) * 1e-6);
}
}  // namespace

float Time::DeltaTime() {
    return C().inFixedStep ? Sec(Clock::kFixedStepUs) : Sec(C().frameGameDeltaUs);
}
float Time::UnscaledDeltaTime() {
    return Sec(C().frameRealDeltaUs);
}
float Time::GameTime() {
    return Sec(C().gameUs);
}
float Time::UnscaledTime() {
    return Sec(C().realUs);
}
float Time::RealtimeSinceStartup() {
    return Sec(C().realUs);
}
float Time::FixedDeltaTime() {
    return Sec(Clock::kFixedStepUs);
}
float Time::FixedTime() {
    return Sec(C().fixedUs);
}
float Time::TimeSinceLevelLoad() {
    return Sec(C().gameUs - C().sceneLoadGameUs);
}
int64_t Time::FrameCount() {
    return C().frameCount;
}
float Time::TimeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so it can stop game time but not reverse it.
    Runtime::Current()->GetClock().timeScale = std::max(0.0f, scale);
}
int64_t Time::GameMicros() {
    return C().gameUs;
}
int64_t Time::RealMicros() {
    return C().realUs;
}

}  // namespace Engine
