#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Random.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct Particle {
    Vector3 Position;
    Vector3 Velocity;
    float Age = 0.0f;
    float Lifetime = 0.0f;
    float Size = 1.0f;
    Color Tint = Color::white;
};

// Emits particles from the object's position along its forward axis and ages them in game time (Update).
// Particles live in world space. The simulation is the data: tests and the GL backend read Particles().
//
// States: Stop() ends emission at once (IsStopped, not IsPlaying) while the particles already out live their
// time; Pause() freezes everything; Play() resumes a pause or starts a new cycle. A system that does not loop
// keeps playing after Duration until its last particle dies, then stops by itself.
class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    // A copy starts from nothing: no particles, stopped, and plays in Start when PlayOnAwake is set.
    ParticleSystem(const ParticleSystem& other);

    // Main module.
    float Duration = 5.0f;
    bool Loop = true;
    bool PlayOnAwake = true;
    float StartLifetime = 5.0f;
    float StartSpeed = 5.0f;
    float StartSize = 1.0f;
    Color StartColor = Color::white;
    int MaxParticles = 1000;
    float GravityModifier = 0.0f;
    float SimulationSpeed = 1.0f;
    // Emission module: particles per second while emitting.
    float EmissionRate = 10.0f;
    // Directions spread inside a cone of this half angle in degrees around forward.
    float ShapeAngle = 25.0f;
    // Seeds the system's own random source, so emission does not draw from the game's.
    uint64_t RandomSeed = 1;

    void Play();
    void Stop(bool clearParticles = false);
    void Pause();
    void Clear();
    void Restart();
    // Emits `count` particles now, whatever the state (up to MaxParticles).
    void Emit(int count);

    bool IsPlaying() const { return _state == State::Playing; }
    bool IsStopped() const { return _state == State::Stopped; }
    bool IsPaused() const { return _state == State::Paused; }
    bool IsEmitting() const { return _state == State::Playing && _emitting; }
    bool IsAlive() const { return IsPlaying() || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Seconds into the current cycle.
    float PlaybackTime() const { return static_cast<float>(_time); }

    // Advances the simulation by dt seconds of game time (Update does this each frame).
    void Simulate(float dt);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Systems enabled on active objects (entries can be gone; check Alive()).
    static const std::vector<Handle<ParticleSystem>>& Enabled();

private:
    enum class State { Stopped, Playing, Paused };

    void EmitOne();

    State _state = State::Stopped;
    bool _emitting = false;
    bool _controlled = false;  // Play/Stop/Pause was called: Start does not auto-play
    double _time = 0.0;
    double _emitDebt = 0.0;
    std::vector<Particle> _particles;
    RandomSource _random{1};
    bool _seeded = false;
};

}  // namespace Engine
