#pragma once

// The timed spawning of the course games that spawn on a routine: wait a time drawn uniformly between the two
// bounds (both included), spawn, and again. There is one wait at a time: starting the clock again replaces the
// running wait, so a resume or a new round never doubles the spawning.
//
//   _spawn.Start(MinSpawnInterval, MaxSpawnInterval);       // on start, after a round, on closing the pause
//   _spawn.Stop();                                          // on pause and at the end
//   void Update() override { if (_spawn.Tick(Engine::Time::DeltaTime())) Spawn(); }
class CourseSpawnClock {
public:
    void Start(float minSeconds, float maxSeconds);
    void Stop() { _running = false; }
    bool IsRunning() const { return _running; }
    // Counts `dt` off the wait; true when it ran out (a spawn is due), the next wait then drawn. A stopped clock
    // never fires.
    bool Tick(float dt);
    // What is left of the running wait.
    float Left() const { return _left; }

private:
    void Draw();

    float _min = 0.0f;
    float _max = 0.0f;
    float _left = 0.0f;
    bool _running = false;
};
