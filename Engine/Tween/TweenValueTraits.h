/*
 * Supplies the blend, arithmetic and rounding that ValueTween needs for each type, chosen at
 * compile time. Its BlendAt calls Lerp, unless an evaluator replaces it, and then Snap if snapping
 * is on; OnStartup uses Add to turn a relative end into an absolute one. Where kArithmetic is
 * true, incremental loops shift both ends by Scale(Sub(end, start), loop): from 2 to 5 in loop 2
 * the step is 6, so the blend runs from 8 to 11. A type without a specialization does not compile,
 * because the primary template is only declared.
 */
#pragma once

#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"

#include <cmath>

namespace Engine {

// How each tweenable type blends. Lerp is unclamped because overshooting easings (Back, Elastic) leave 0..1.
// Add/Sub/Scale serve relative and incremental tweens; a type without them (Quaternion) composes rotations
// for relative tweens and restarts for incremental loops.
template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr bool kArithmetic = true;
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
    static float Sub(float a, float b) { return a - b; }
    static float Scale(float a, float k) { return a * k; }
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    static float Snap(float a) { return std::round(a); }
};

template <>
struct TweenValueTraits<int> {
    static constexpr bool kArithmetic = true;
    static int Lerp(int a, int b, float t) {
        // Blends in double, because float cannot hold every int above 2^24, and rounds rather than
        // truncates: 0 to 10 at 0.26 gives 2.6 and so 3, not 2.
        return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(t)));
    }
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static int Scale(int a, float k) { return static_cast<int>(std::lround(a * static_cast<double>(k))); }
    static int Snap(int a) { return a; }
};

template <>
struct TweenValueTraits<Vector2> {
    static constexpr bool kArithmetic = true;
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
    static Vector2 Scale(Vector2 a, float k) { return a * k; }
    static Vector2 Snap(Vector2 a) { return {std::round(a.x), std::round(a.y)}; }
};

template <>
struct TweenValueTraits<Vector3> {
    static constexpr bool kArithmetic = true;
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
    static Vector3 Scale(Vector3 a, float k) { return a * k; }
    static Vector3 Snap(Vector3 a) { return {std::round(a.x), std::round(a.y), std::round(a.z)}; }
};

template <>
struct TweenValueTraits<Color> {
    static constexpr bool kArithmetic = true;
    static Color Lerp(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
    static Color Add(Color a, Color b) { return a + b; }
    static Color Sub(Color a, Color b) { return a - b; }
    static Color Scale(Color a, float k) { return a * k; }
    // Snapping leaves colours alone; rounding would turn a channel of 0.4 into 0.
    static Color Snap(Color a) { return a; }
};

template <>
struct TweenValueTraits<Quaternion> {
    // False makes ValueTween leave out its incremental shift, the only place it uses Sub and
    // Scale. Those two just return their first argument to complete the interface.
    static constexpr bool kArithmetic = false;
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return Quaternion::SlerpUnclamped(a, b, t); }
    static Quaternion Add(Quaternion a, Quaternion b) { return b * a; }  // relative: turn by b after a
    static Quaternion Sub(Quaternion a, Quaternion) { return a; }
    static Quaternion Scale(Quaternion a, float) { return a; }
    static Quaternion Snap(Quaternion a) { return a; }
};

}  // namespace Engine
