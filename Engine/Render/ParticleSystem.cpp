#include "Engine/Render/ParticleSystem.h"

#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/EnabledList.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      Duration(other.Duration),
      Loop(other.Loop),
      PlayOnAwake(other.PlayOnAwake),
      StartLifetime(other.StartLifetime),
      StartSpeed(other.StartSpeed),
      StartSize(other.StartSize),
      StartColor(other.StartColor),
      MaxParticles(other.MaxParticles),
      GravityModifier(other.GravityModifier),
      SimulationSpeed(other.SimulationSpeed),
      EmissionRate(other.EmissionRate),
      ShapeAngle(other.ShapeAngle),
      RandomSeed(other.RandomSeed) {}

void ParticleSystem::Start() {
    if (PlayOnAwake && !_controlled) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::OnEnable() {
    EnabledList<ParticleSystem>::Of().Add(this);
}

void ParticleSystem::OnDisable() {
    EnabledList<ParticleSystem>::Of().Remove(this);
}

const std::vector<Handle<ParticleSystem>>& ParticleSystem::Enabled() {
    return EnabledList<ParticleSystem>::Of().Items();
}

void ParticleSystem::Play() {
    _controlled = true;
    if (_state == State::Paused) {
        _state = State::Playing;
        return;
    }
    if (_state == State::Playing) return;
    // Room for the most it can hold, taken now: a pooled effect played again emits without allocating.
    _particles.reserve(static_cast<size_t>(MaxParticles > 0 ? MaxParticles : 0));
    _state = State::Playing;
    _emitting = true;
    _time = 0.0;
    _emitDebt = 0.0;
    // Room for every particle at once when play starts, not a little more with each burst while it runs.
    if (MaxParticles > 0) _particles.reserve(static_cast<size_t>(MaxParticles));
}

void ParticleSystem::Stop(bool clearParticles) {
    _controlled = true;
    _state = State::Stopped;
    _emitting = false;
    _emitDebt = 0.0;
    if (clearParticles) Clear();
}

void ParticleSystem::Pause() {
    _controlled = true;
    if (_state == State::Playing) _state = State::Paused;
}

void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::Restart() {
    Stop();
    Clear();
    Play();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(_particles.size()) >= MaxParticles) return;
    if (!_seeded) {
        _random.Seed(RandomSeed);
        _seeded = true;
    }
    const Transform* t = GetTransform();
    Vector3 origin = t ? t->Position() : Vector3::zero;
    Quaternion rotation = t ? t->Rotation() : Quaternion::identity;
    // A direction inside the cone around forward: tilt by up to ShapeAngle, turned about forward at random.
    float tilt = _random.Range(0.0f, std::max(0.0f, ShapeAngle));
    float spin = _random.Range(0.0f, 360.0f);
    Vector3 local = Quaternion::AngleAxis(spin, Vector3::forward) *
                    (Quaternion::AngleAxis(tilt, Vector3::right) * Vector3::forward);
    Particle p;
    p.Position = origin;
    p.Velocity = (rotation * local) * StartSpeed;
    p.Lifetime = StartLifetime;
    p.Size = StartSize;
    p.Tint = StartColor;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dtSeconds) {
    if (_state == State::Paused) return;
    // Whole microseconds, like the engine clock: float frame times would otherwise make exact rates (10 per
    // second at 20 ms frames) come out one short.
    const double frame = std::round(static_cast<double>(std::max(0.0f, dtSeconds)) * 1e6) / 1e6;
    const double dt = frame * std::max(0.0f, SimulationSpeed);
    if (dt <= 0.0) return;

    // Age and move what is out, then let new particles in, so a particle's first frame is not skipped.
    const Vector3 gravity{0.0f, -9.81f * GravityModifier, 0.0f};
    const float step = static_cast<float>(dt);
    for (Particle& p : _particles) {
        p.Age += step;
        p.Velocity += gravity * step;
        p.Position += p.Velocity * step;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });

    if (_state != State::Playing) return;
    if (_emitting) {
        double emitFor = dt;
        _time += dt;
        if (_time >= Duration) {
            if (Loop && Duration > 0.0f) {
                _time = std::fmod(_time, static_cast<double>(Duration));
            } else {
                // Only the part of the step before the end of the cycle emits.
                emitFor = std::max(0.0, dt - (_time - Duration));
                _time = Duration;
                _emitting = false;
            }
        }
        _emitDebt += static_cast<double>(std::max(0.0f, EmissionRate)) * emitFor;
        // A tiny allowance for the rounding of the sum.
        int n = static_cast<int>(std::floor(_emitDebt + 1e-6));
        _emitDebt = std::max(0.0, _emitDebt - n);
        Emit(std::min(n, MaxParticles));
    }
    if (!_emitting && _particles.empty()) _state = State::Stopped;
}

}  // namespace Engine
