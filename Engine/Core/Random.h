#pragma once

#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>

namespace Engine {

// A seedable random source: xoshiro256** seeded through splitmix64, with our own unbiased range reductions, so
// a seed yields the same sequence on every machine and standard library.
//
// Scripted values (for tests) take precedence over the generator: while any are queued, every int or float draw
// consumes exactly one - also a draw whose range is empty - and returns it truncated toward zero and clamped
// into the range (int draws) or clamped into the range (float draws). A vector draw takes one value per
// component (each clamped to -1..1) and then pulls the vector into its shape: scaled down onto the unit circle or
// sphere when longer than 1, normalized for OnUnitSphere (a zero vector becomes forward). Rotation takes three
// values as Euler angles in degrees (clamped to 0..360). Seeding does not touch the scripted queue.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed);

    void Seed(uint64_t seed);
    uint64_t NextU64();

    // [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive (the generator does not move).
    int RangeExclusive(int minInclusive, int maxExclusive);
    // Between a and b inclusive, in either order.
    int RangeInclusive(int a, int b);
    // In [min(a, b), max(a, b)], both ends inclusive.
    float Range(float a, float b);
    // In [0, 1]; both ends can come up (24-bit resolution).
    float Value01();

    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    // Uniformly distributed over all rotations.
    Quaternion Rotation();

    void PushScripted(double value);
    void PushScripted(std::initializer_list<double> values);
    void ClearScripted();
    size_t ScriptedLeft() const { return _scripted.size(); }

private:
    uint64_t Below(uint64_t bound);
    double TakeScripted();
    float ScriptedComponent();

    uint64_t _state[4];
    std::deque<double> _scripted;
};

// The process-wide random source behind game code (main thread only). Seeded with 1 at start so runs repeat
// unless the app calls SeedFromClock().
class Random {
public:
    static RandomSource& Global();

    static void Seed(uint64_t seed) { Global().Seed(seed); }
    static void SeedFromClock();
    static uint64_t NextU64() { return Global().NextU64(); }

    static int RangeExclusive(int minInclusive, int maxExclusive) {
        return Global().RangeExclusive(minInclusive, maxExclusive);
    }
    static int RangeInclusive(int a, int b) { return Global().RangeInclusive(a, b); }
    static float Range(float a, float b) { return Global().Range(a, b); }
    static float Value01() { return Global().Value01(); }
    static Vector2 InsideUnitCircle() { return Global().InsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Global().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Global().OnUnitSphere(); }
    static Quaternion Rotation() { return Global().Rotation(); }

    static void PushScripted(double value) { Global().PushScripted(value); }
    static void PushScripted(std::initializer_list<double> values) { Global().PushScripted(values); }
    static void ClearScripted() { Global().ClearScripted(); }
    static size_t ScriptedLeft() { return Global().ScriptedLeft(); }
};

}  // namespace Engine
