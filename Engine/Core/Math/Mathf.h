#pragma once

#include <cmath>
#include <concepts>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace Engine {

namespace MathfDetail {
template <typename T>
concept Arithmetic = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
}  // namespace MathfDetail

// Scalar helpers in the game-engine style. Angles are degrees except for the trigonometric wrappers, which take
// and return radians. Rounding: Round and RoundToInt round half to even; the *ToInt functions saturate at the int
// range instead of overflowing.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), as game code expects: `x < Epsilon` means "x is not positive".
    // Use Approximately for tolerant comparisons.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // Mixed argument types resolve to their common type, so Clamp(0.5f, 0, 1) is a float clamp and
    // Clamp(3, 0, 10) an int clamp.
    template <MathfDetail::Arithmetic T, MathfDetail::Arithmetic L, MathfDetail::Arithmetic H>
    static constexpr std::common_type_t<T, L, H> Clamp(T value, L min, H max) {
        using C = std::common_type_t<T, L, H>;
        C v = static_cast<C>(value);
        if (v < static_cast<C>(min)) return static_cast<C>(min);
        if (v > static_cast<C>(max)) return static_cast<C>(max);
        return v;
    }
    static constexpr float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Lerps along the shorter way round; the result is not wrapped into 0..360.
    static float LerpAngle(float a, float b, float t);

    // A negative maxDelta moves away from target.
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Shortest signed difference target - current, in (-180, 180].
    static float DeltaAngle(float current, float target);

    // Critically damped spring approximation. It never passes the target, and maxSpeed caps the speed.
    // deltaTime <= 0 leaves current and velocity as they are.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
        return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
    }
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                 float deltaTime);

    // Hermite interpolation between from and to, t clamped to 0..1.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Goes 0 -> length -> 0 as t runs over 0 .. 2 * length.
    static float PingPong(float t, float length);
    // t wrapped into [0, length]; negative t wraps too.
    static float Repeat(float t, float length);

    // True when a and b differ by less than a relative millionth (or by a few denormals near zero).
    static bool Approximately(float a, float b);

    // 1 for zero and positives, -1 for negatives.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    template <MathfDetail::Arithmetic T>
    static constexpr T Abs(T v) {
        return v < T(0) ? -v : v;
    }

    template <MathfDetail::Arithmetic A, MathfDetail::Arithmetic B>
    static constexpr std::common_type_t<A, B> Min(A a, B b) {
        using C = std::common_type_t<A, B>;
        return static_cast<C>(a) < static_cast<C>(b) ? static_cast<C>(a) : static_cast<C>(b);
    }
    template <MathfDetail::Arithmetic A, MathfDetail::Arithmetic B, MathfDetail::Arithmetic... Rest>
    static constexpr std::common_type_t<A, B, Rest...> Min(A a, B b, Rest... rest) requires(sizeof...(Rest) > 0) {
        return Min(Min(a, b), rest...);
    }
    // 0 for an empty list.
    template <MathfDetail::Arithmetic T>
    static constexpr T Min(std::initializer_list<T> values) {
        if (values.size() == 0) return T(0);
        T m = *values.begin();
        for (T v : values) m = v < m ? v : m;
        return m;
    }
    template <MathfDetail::Arithmetic A, MathfDetail::Arithmetic B>
    static constexpr std::common_type_t<A, B> Max(A a, B b) {
        using C = std::common_type_t<A, B>;
        return static_cast<C>(a) > static_cast<C>(b) ? static_cast<C>(a) : static_cast<C>(b);
    }
    template <MathfDetail::Arithmetic A, MathfDetail::Arithmetic B, MathfDetail::Arithmetic... Rest>
    static constexpr std::common_type_t<A, B, Rest...> Max(A a, B b, Rest... rest) requires(sizeof...(Rest) > 0) {
        return Max(Max(a, b), rest...);
    }
    template <MathfDetail::Arithmetic T>
    static constexpr T Max(std::initializer_list<T> values) {
        if (values.size() == 0) return T(0);
        T m = *values.begin();
        for (T v : values) m = v > m ? v : m;
        return m;
    }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Half to even: Round(2.5) == 2, Round(3.5) == 4, Round(-2.5) == -2.
    static float Round(float f);
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base);
    // Exact for powers of two: Log2(8) == 3.
    static float Log2(float f);
    static float Log10(float f) { return std::log10(f); }

    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // Smallest power of two >= value; 0 for value <= 0, saturates at 2^30.
    static int NextPowerOfTwo(int value);
    // Nearest power of two; a tie (3, 6, 12, ...) goes to the larger one; 0 for value <= 0.
    static int ClosestPowerOfTwo(int value);

    // Deterministic 2D gradient noise in 0..1 (0.5 on integer lattice points).
    static float PerlinNoise(float x, float y);
};

}  // namespace Engine
