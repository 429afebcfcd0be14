/*
 * Produces reproducible random numbers from four 64-bit state words that NextU64 advances. Integer
 * ranges go through Below, floats use the top 24 bits of a draw, and the vector and rotation draws
 * build on those floats. The ranged draws look at the scripted queue first, while NextU64 ignores
 * it. Because the state is shared, adding, removing or reordering draws changes the values that
 * follow for a given seed.
 */
#include "Engine/Core/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Engine {
namespace {

// Advances x through the reference, so repeated calls yield a series of different words from one
// seed.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    // k must be 1 to 63, since shifting a 64-bit value by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

constexpr double kTwoPi = 6.283185307179586476925;

int ClampToInt(double v, long long lo, long long hi) {
    // NaN is handled first because it would fail both range tests below and reach the cast. The
    // bounds are tested before casting since converting an out-of-range double to int is
    // undefined. With bounds 0 and 5, 2.9 gives 2 and 9.0 gives 5.
    if (std::isnan(v)) return static_cast<int>(lo);
    v = std::trunc(v);
    if (v <= static_cast<double>(lo)) return static_cast<int>(lo);
    if (v >= static_cast<double>(hi)) return static_cast<int>(hi);
    return static_cast<int>(v);
}

float ClampToFloat(double v, float lo, float hi) {
    if (std::isnan(v)) return lo;
    // Clamping as double first keeps a huge value from being out of float range when it is
    // narrowed.
    return std::clamp(static_cast<float>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi))), lo, hi);
}

}  // namespace

RandomSource::RandomSource(uint64_t seed) {
    Seed(seed);
}

void RandomSource::Seed(uint64_t seed) {
    uint64_t x = seed;
    // Each pass continues from the x the last one left, so the four words differ. They cannot all
    // be zero, a state from which NextU64 would return zero forever.
    for (uint64_t& s : _state) s = SplitMix64(x);
}

uint64_t RandomSource::NextU64() {
    // The result and t are both taken from the old _state[1], so they must be computed before the
    // XOR steps overwrite it.
    uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

uint64_t RandomSource::Below(uint64_t bound) {
    // Lemire's multiply-and-reject: unbiased, and the rejection step almost never runs.
    unsigned __int128 m = static_cast<unsigned __int128>(NextU64()) * bound;
    // The high half of the product is the answer in 0..bound-1, and the low half decides whether
    // to accept it. The threshold is 2^64 mod bound, which is less than bound, so the costly
    // modulo is skipped when low is at least bound. For bound 6 the threshold is 4, and draws with
    // a low half under 4 are repeated. bound must not be zero.
    auto low = static_cast<uint64_t>(m);
    if (low < bound) {
        uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(NextU64()) * bound;
            low = static_cast<uint64_t>(m);
        }
    }
    return static_cast<uint64_t>(m >> 64);
}

double RandomSource::TakeScripted() {
    // Callers check that the queue is not empty first; front() on an empty deque is undefined.
    double v = _scripted.front();
    _scripted.pop_front();
    return v;
}

int RandomSource::RangeExclusive(int minInclusive, int maxExclusive) {
    if (!_scripted.empty()) {
        // Taken before the range check so that an empty range still uses up its scripted value.
        double v = TakeScripted();
        if (maxExclusive <= minInclusive) return minInclusive;
        return ClampToInt(v, minInclusive, static_cast<long long>(maxExclusive) - 1);
    }
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening to long long first keeps the subtraction from overflowing when the range spans most
    // of int.
    auto span = static_cast<uint64_t>(static_cast<long long>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<long long>(Below(span)));
}

int RandomSource::RangeInclusive(int a, int b) {
    int lo = std::min(a, b), hi = std::max(a, b);
    if (!_scripted.empty()) return ClampToInt(TakeScripted(), lo, hi);
    // The full int range gives a span of 2^32, which needs the 64-bit type. Equal ends give 1, and
    // Below(1) returns 0 but still advances the generator.
    auto span = static_cast<uint64_t>(static_cast<long long>(hi) - lo + 1);
    return static_cast<int>(lo + static_cast<long long>(Below(span)));
}

float RandomSource::Value01() {
    if (!_scripted.empty()) return ClampToFloat(TakeScripted(), 0.0f, 1.0f);
    // 24 random bits over 2^24 - 1 steps: exact multiples that include both 0 and 1.
    uint64_t bits = NextU64() >> 40;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float RandomSource::Range(float a, float b) {
    float lo = std::min(a, b), hi = std::max(a, b);
    if (!_scripted.empty()) return ClampToFloat(TakeScripted(), lo, hi);
    double t = static_cast<double>(NextU64() >> 40) / 16777215.0;
    double v = static_cast<double>(lo) + (static_cast<double>(hi) - lo) * t;
    // Rounding to float may step just outside.
    return std::clamp(static_cast<float>(v), lo, hi);
}

float RandomSource::ScriptedComponent() {
    // Lets a vector draw go on when the queue runs out partway: with one value queued, x is
    // scripted and y comes from the generator.
    return _scripted.empty() ? Range(-1.0f, 1.0f) : ClampToFloat(TakeScripted(), -1.0f, 1.0f);
}

Vector2 RandomSource::InsideUnitCircle() {
    if (!_scripted.empty()) {
        float x = ScriptedComponent();
        float y = ScriptedComponent();
        return Vector2::ClampMagnitude({x, y}, 1.0f);
    }
    for (;;) {
        // Points in the square but outside the circle are redrawn, so about 79% of tries succeed
        // and the number of draws varies. Braces evaluate left to right, which fixes x before y.
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 RandomSource::InsideUnitSphere() {
    if (!_scripted.empty()) {
        float x = ScriptedComponent();
        float y = ScriptedComponent();
        float z = ScriptedComponent();
        return Vector3::ClampMagnitude({x, y, z}, 1.0f);
    }
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 RandomSource::OnUnitSphere() {
    if (!_scripted.empty()) {
        float x = ScriptedComponent();
        float y = ScriptedComponent();
        float z = ScriptedComponent();
        Vector3 v = Vector3{x, y, z}.Normalized();
        return v == Vector3::zero ? Vector3::forward : v;
    }
    for (;;) {
        // Rejection keeps the direction uniform; tiny vectors are dropped so normalizing stays accurate.
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        float sqr = v.SqrMagnitude();
        // The length is known to be nonzero here, so the division is well defined.
        if (sqr <= 1.0f && sqr > 1e-6f) return v / std::sqrt(sqr);
    }
}

Quaternion RandomSource::Rotation() {
    if (!_scripted.empty()) {
        float x = ClampToFloat(TakeScripted(), 0.0f, 360.0f);
        float y = _scripted.empty() ? Range(0.0f, 360.0f) : ClampToFloat(TakeScripted(), 0.0f, 360.0f);
        float z = _scripted.empty() ? Range(0.0f, 360.0f) : ClampToFloat(TakeScripted(), 0.0f, 360.0f);
        return Quaternion::Euler(x, y, z);
    }
    // Shoemake's method: three uniforms to a uniformly distributed unit quaternion.
    double u1 = Value01(), u2 = Value01(), u3 = Value01();
    // The squares of r1 and r2 add up to 1, which gives the quaternion unit length: u1 = 0.25
    // gives about 0.866 and 0.5. The final Normalized removes float rounding error.
    double r1 = std::sqrt(1.0 - u1), r2 = std::sqrt(u1);
    Quaternion q{static_cast<float>(r1 * std::sin(kTwoPi * u2)), static_cast<float>(r1 * std::cos(kTwoPi * u2)),
                 static_cast<float>(r2 * std::sin(kTwoPi * u3)), static_cast<float>(r2 * std::cos(kTwoPi * u3))};
    return q.Normalized();
}

void RandomSource::PushScripted(double value) {
    _scripted.push_back(value);
}

void RandomSource::PushScripted(std::initializer_list<double> values) {
    // Appends behind values already queued, so they come out in the order they were pushed.
    _scripted.insert(_scripted.end(), values.begin(), values.end());
}

void RandomSource::ClearScripted() {
    _scripted.clear();
}

RandomSource& Random::Global() {
    // Built on first use, so code running during start-up can draw from it.
    static RandomSource source(1);
    return source;
}

void Random::SeedFromClock() {
    auto now = std::chrono::system_clock::now().time_since_epoch().count();
    // Only the generator is reseeded; values still in the global scripted queue are used first.
    Global().Seed(static_cast<uint64_t>(now));
}

}  // namespace Engine
