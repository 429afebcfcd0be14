#pragma once

#include <cstdint>

namespace Engine {

// The engine's one clock, in integer microseconds. Real time advances with each frame's raw step; game time
// advances by the step times the time scale; fixed time advances in whole fixed steps taken from game time.
struct Clock {
    static constexpr int64_t kFixedStepUs = 20000;
    // Fixed steps a single frame may take before the rest of the backlog is dropped (avoids a death spiral).
    static constexpr int64_t kMaxFixedBacklogUs = 333333;

    int64_t realUs = 0;
    int64_t gameUs = 0;
    int64_t fixedUs = 0;
    int64_t frameRealDeltaUs = 0;
    int64_t frameGameDeltaUs = 0;
    int64_t fixedAccumulatorUs = 0;
    int64_t sceneLoadGameUs = 0;
    int64_t frameCount = 0;
    float timeScale = 1.0f;
    bool inFixedStep = false;
};

// Read-only view of the current runtime's clock for game code (seconds as float, like game engines offer).
class Time {
public:
    static float DeltaTime();  // scaled frame time; the fixed step inside FixedUpdate
    static float UnscaledDeltaTime();
    static float GameTime();      // scaled seconds since start
    static float UnscaledTime();  // real seconds since start
    static float RealtimeSinceStartup();
    static float FixedDeltaTime();
    static float FixedTime();
    static float TimeSinceLevelLoad();
    static int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);

    static int64_t GameMicros();
    static int64_t RealMicros();
};

}  // namespace Engine
