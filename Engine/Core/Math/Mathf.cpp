/*
 * Computes the angle, smoothing, rounding, power-of-two and noise helpers that are not inline.
 * Nothing is remembered between calls: the noise reads a permutation table built at compile time,
 * and SmoothDamp keeps its progress in the caller's velocity, which has to be passed back on the
 * next step. Angle helpers reduce a difference to the shorter way round through Repeat, and
 * MoveTowardsAngle and SmoothDampAngle then reuse the plain scalar versions. The conversions to
 * int share one saturating cast.
 */
#include "Engine/Core/Math/Mathf.h"

#include <array>
#include <climits>
#include <cstdint>

namespace Engine {
namespace {

int SaturatingToInt(float f) {
    // NaN would fail both range tests below, and casting it to int is undefined, so it is caught
    // first.
    if (std::isnan(f)) return 0;
    // 2^31 is exact in float; anything at or above it does not fit.
    if (f >= 2147483648.0f) return INT_MAX;
    if (f <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}

// A fixed shuffle of 0..255, made once at compile time, so the noise is the same on every machine.
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 512> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    uint64_t state = 0x4C554D4F52414E31ull;
    // Fisher-Yates shuffle from the top: entry i swaps with some j in 0..i, so p remains a
    // permutation. The unsigned arithmetic wraps by design.
    for (int i = 255; i > 0; --i) {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        int j = static_cast<int>(z % static_cast<uint64_t>(i + 1));
        uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    // The second copy lets PerlinNoise add offsets without wrapping: its largest index is 255 +
    // 255 + 1 = 511.
    for (int i = 0; i < 256; ++i) p[256 + i] = p[i];
    return p;
}

constexpr std::array<uint8_t, 512> kPerm = MakePermutation();

float Fade(float t) {
    // The slope is 0 at t = 0 and t = 1, so neighbouring noise cells join without a crease.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Eight gradient directions; the diagonal ones have length sqrt 2, which keeps the raw noise within [-1, 1].
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing on target inside the last step prevents overshoot: from 9 to 10 with maxDelta 3
    // gives 10, not 12.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    // From 350 to 10 with maxDelta 5, delta is 20 and the result 355; the result is not wrapped
    // into 0..360.
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350, Repeat gives 340, which becomes -20; exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Written as a negation so that a NaN deltaTime also returns here.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Pade-style approximation of exp(-x), accurate enough for frame-sized steps.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. The working target then moves to match the shortened
    // distance, so the overshoot test needs the saved original.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Both sides agree when output has passed the real target; snapping to it also makes velocity
    // 0.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Moves target to within 180 degrees of current, so the spring takes the shorter way.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::PingPong(float t, float length) {
    // With length 2, t = 5 wraps to 1 and gives 1, while t = 3 is on the way back and also gives
    // 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::Repeat(float t, float length) {
    // floor makes negatives wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp absorbs
    // rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

bool Mathf::Approximately(float a, float b) {
    // The denormal term keeps the strict comparison true for 0 against 0, where the relative
    // tolerance is 0.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float f) {
    float floor = std::floor(f);
    float diff = f - floor;  // exact: both are floats of the same binade or f is integral
    if (diff > 0.5f) return floor + 1.0f;
    if (diff < 0.5f) return diff == 0.0f ? f : floor;
    // Exact halves go to the even neighbour: -2.5 has floor -3, which is odd, so the result is -2.
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

int Mathf::RoundToInt(float f) {
    return SaturatingToInt(Round(f));
}
int Mathf::FloorToInt(float f) {
    return SaturatingToInt(std::floor(f));
}
int Mathf::CeilToInt(float f) {
    return SaturatingToInt(std::ceil(f));
}

float Mathf::Log(float f, float base) {
    return std::log(f) / std::log(base);
}

float Mathf::Log2(float f) {
    if (f > 0.0f && std::isfinite(f)) {
        int exponent = 0;
        float mantissa = std::frexp(f, &exponent);
        // frexp yields a mantissa in [0.5, 1), so a power of two has exactly 0.5: 8 is 0.5 * 2^4,
        // giving 3.
        if (mantissa == 0.5f) return static_cast<float>(exponent - 1);
    }
    return std::log2(f);
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    if (value > (1 << 30)) return 1 << 30;
    // Subtracting 1 first keeps exact powers unchanged. For 5, v is 4 (100b), the shifts fill it
    // to 7 (111b), and adding 1 gives 8.
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    int next = NextPowerOfTwo(value);
    // next is below value only when NextPowerOfTwo saturated at 2^30.
    if (next == value || next < value) return next;
    int prev = next >> 1;
    return (value - prev) < (next - value) ? prev : next;
}

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    float fx = std::floor(x);
    float fy = std::floor(y);
    // fmod of an integral float is exact and keeps the cast in range for any finite input.
    int xi = static_cast<int>(std::fmod(fx, 256.0f)) & 255;
    // The mask turns negative remainders into table positions, -1 becoming 255, so the pattern
    // repeats every 256 units on both sides of zero.
    int yi = static_cast<int>(std::fmod(fy, 256.0f)) & 255;
    float xf = x - fx;
    float yf = y - fy;
    float u = Fade(xf);
    float v = Fade(yf);
    int aa = kPerm[kPerm[xi] + yi];
    int ab = kPerm[kPerm[xi] + yi + 1];
    int ba = kPerm[kPerm[xi + 1] + yi];
    int bb = kPerm[kPerm[xi + 1] + yi + 1];
    float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1.0f, yf), u);
    float x2 = LerpUnclamped(Grad(ab, xf, yf - 1.0f), Grad(bb, xf - 1.0f, yf - 1.0f), u);
    float n = LerpUnclamped(x1, x2, v);
    return Clamp01(0.5f + 0.5f * n);
}

}  // namespace Engine
