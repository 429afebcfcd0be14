/*
 * Builds tweens that read and write a transform's position, scale or rotation through small getter
 * and setter lambdas. Whole-value functions call Make directly, single-axis ones go through Axis,
 * and Make registers the tween with Tween::To and sets the transform as its target. The lambdas
 * hold the raw pointer, so they depend on that target: TweenCore checks it before it applies a
 * value. Punch and shake take the finished tween and replace its evaluator, so their motion is
 * computed around the start value and needs no end value.
 */
#include "Engine/Tween/TransformTweens.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tween.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Engine {

namespace {

template <class T>
TweenHandle Make(Transform* t, const char* what, std::function<T()> get, std::function<void(const T&)> set, const T& to,
                 float duration, bool snapping = false) {
    // The lambdas dereference the transform unchecked, so null has to stop here. The empty handle
    // lets a caller's chained setters run as no-ops.
    if (!t) {
        Log::Warning(std::string(what) + ": no transform");
        return {};
    }
    TweenHandle h = Tween::To<T>(std::move(get), std::move(set), to, duration);
    // Without a target the tween would keep calling the lambdas after the transform is gone. When
    // there is no host the handle is empty and this does nothing.
    h.SetTarget(t);
    if (snapping) h.SetSnapping(true);
    return h;
}

// One axis of a vector property: reads the axis, writes it back into the current vector.
TweenHandle Axis(Transform* t, const char* what, Vector3 (Transform::*get)() const,
                 void (Transform::*set)(const Vector3&), int axis, float to, float duration, bool snapping) {
    return Make<float>(
        t, what, [t, get, axis] { return (t->*get)()[axis]; },
        [t, get, set, axis](const float& v) {
            // Reads the whole vector again on every write, so the other two axes keep what other
            // code or tweens gave them. DOMoveX and DOMoveY can therefore run together on one
            // transform.
            Vector3 p = (t->*get)();
            p[axis] = v;
            (t->*set)(p);
        },
        to, duration, snapping);
}

}  // namespace

// Writes all three components each time, so an axis tween running on the same transform competes
// with it and the later write of the frame wins.
TweenHandle DOMove(Transform* t, const Vector3& to, float duration, bool snapping) {
    return Make<Vector3>(
        t, "DOMove", [t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); }, to, duration,
        snapping);
}

TweenHandle DOMoveX(Transform* t, float to, float duration, bool snapping) {
    return Axis(t, "DOMoveX", &Transform::Position, &Transform::SetPosition, 0, to, duration, snapping);
}
TweenHandle DOMoveY(Transform* t, float to, float duration, bool snapping) {
    return Axis(t, "DOMoveY", &Transform::Position, &Transform::SetPosition, 1, to, duration, snapping);
}
TweenHandle DOMoveZ(Transform* t, float to, float duration, bool snapping) {
    return Axis(t, "DOMoveZ", &Transform::Position, &Transform::SetPosition, 2, to, duration, snapping);
}

TweenHandle DOLocalMove(Transform* t, const Vector3& to, float duration, bool snapping) {
    return Make<Vector3>(
        t, "DOLocalMove", [t] { return t->LocalPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, to,
        duration, snapping);
}

TweenHandle DOLocalMoveX(Transform* t, float to, float duration, bool snapping) {
    return Axis(t, "DOLocalMoveX", &Transform::LocalPosition, &Transform::SetLocalPosition, 0, to, duration, snapping);
}
TweenHandle DOLocalMoveY(Transform* t, float to, float duration, bool snapping) {
    return Axis(t, "DOLocalMoveY", &Transform::LocalPosition, &Transform::SetLocalPosition, 1, to, duration, snapping);
}
TweenHandle DOLocalMoveZ(Transform* t, float to, float duration, bool snapping) {
    return Axis(t, "DOLocalMoveZ", &Transform::LocalPosition, &Transform::SetLocalPosition, 2, to, duration, snapping);
}

TweenHandle DOScale(Transform* t, const Vector3& to, float duration) {
    return Make<Vector3>(
        t, "DOScale", [t] { return t->LocalScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, to, duration);
}

TweenHandle DOScale(Transform* t, float to, float duration) {
    // The proportions of the start scale are not kept: (1, 2, 1) with `to` 2 ends at (2, 2, 2).
    return DOScale(t, Vector3{to, to, to}, duration);
}

TweenHandle DOScaleX(Transform* t, float to, float duration) {
    return Axis(t, "DOScaleX", &Transform::LocalScale, &Transform::SetLocalScale, 0, to, duration, false);
}
TweenHandle DOScaleY(Transform* t, float to, float duration) {
    return Axis(t, "DOScaleY", &Transform::LocalScale, &Transform::SetLocalScale, 1, to, duration, false);
}

TweenHandle DORotate(Transform* t, const Vector3& toEuler, float duration, RotateMode mode) {
    // Interpolates the three angles as plain numbers, so the path depends on how the start angles
    // are expressed: from 350 to 10 the angle runs back through 340 degrees, while the quaternion
    // path turns 20.
    if (mode == RotateMode::FastBeyond360) {
        return Make<Vector3>(
            t, "DORotate", [t] { return t->EulerAngles(); }, [t](const Vector3& e) { t->SetEulerAngles(e); }, toEuler,
            duration);
    }
    return DORotateQuaternion(t, Quaternion::Euler(toEuler), duration);
}

TweenHandle DOLocalRotate(Transform* t, const Vector3& toEuler, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360) {
        return Make<Vector3>(
            t, "DOLocalRotate", [t] { return t->LocalEulerAngles(); },
            [t](const Vector3& e) { t->SetLocalEulerAngles(e); }, toEuler, duration);
    }
    // No null check is needed before this call, because the quaternion version passes through
    // Make.
    return DOLocalRotateQuaternion(t, Quaternion::Euler(toEuler), duration);
}

TweenHandle DORotateQuaternion(Transform* t, const Quaternion& to, float duration) {
    return Make<Quaternion>(
        t, "DORotate", [t] { return t->Rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); }, to, duration);
}

TweenHandle DOLocalRotateQuaternion(Transform* t, const Quaternion& to, float duration) {
    return Make<Quaternion>(
        t, "DOLocalRotate", [t] { return t->LocalRotation(); }, [t](const Quaternion& q) { t->SetLocalRotation(q); },
        to, duration);
}

// The start scale is read when the tween starts. A punch that starts while another is still
// swinging takes the mid-swing scale as its start and settles there.
TweenHandle DOPunchScale(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    TweenHandle h = Make<Vector3>(
        t, "DOPunchScale", [t] { return t->LocalScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); },
        Vector3::zero, duration);
    // Null when Make gave an empty handle. Otherwise the host owns the tween, so the raw pointer
    // outlives the temporary that Core() returns.
    auto* v = dynamic_cast<ValueTween<Vector3>*>(h.Core().get());
    if (!v) return h;
    const double swings = std::max(1, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // The end value is ignored: the scale swings around the start and decays to it.
    v->evaluator = [punch, swings, elasticity](const Vector3& start, const Vector3&, float p) {
        // Each half-swing is one half wave of the sine. With 10 swings, punch 1 and elasticity
        // 0.5, progress 0.05 gives +0.95 and 0.15 gives -0.425. At progress 1 the factor 1 - p is
        // exactly zero, which cancels any rounding left in the sine.
        double s = std::sin(p * swings * std::numbers::pi);
        if (s < 0.0) s *= elasticity;
        return start + punch * static_cast<float>(s * (1.0 - p));
    };
    // Replaces the default easing set at registration, which would bunch the swings unevenly over
    // time.
    h.SetEase(Ease::Linear);
    return h;
}

TweenHandle DOShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato, bool fadeOut) {
    TweenHandle h = Make<Vector3>(
        t, "DOShakePosition", [t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); },
        Vector3::zero, duration);
    auto* v = dynamic_cast<ValueTween<Vector3>*>(h.Core().get());
    if (!v) return h;
    // Offsets at evenly spaced points, zero at both ends, blended linearly in between.
    static uint64_t s_shakeSeed = 0x5eed;
    // Stepping the seed gives each shake its own sequence, repeatable when shakes are created in
    // the same order.
    RandomSource rng(++s_shakeSeed);
    // Number of segments, at least one: vibrato 10 over 0.5 seconds gives 5 segments and 6
    // offsets. With a single segment both offsets are zero and the position stays still.
    const int points = std::max(1, static_cast<int>(std::lround(std::max(1, vibrato) * duration)));
    std::vector<Vector3> offsets(static_cast<size_t>(points) + 1, Vector3::zero);
    for (int i = 1; i < points; ++i) {
        // With 5 segments the inner offsets are scaled by 0.8, 0.6, 0.4 and 0.2.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / points : 1.0f;
        offsets[static_cast<size_t>(i)] =
            Vector3{rng.Range(-1, 1) * strength.x, rng.Range(-1, 1) * strength.y, rng.Range(-1, 1) * strength.z} * fade;
    }
    v->evaluator = [offsets = std::move(offsets), points](const Vector3& start, const Vector3&, float p) {
        // An easing set later may overshoot 0..1, which would index outside the offsets.
        const float x = std::clamp(p, 0.0f, 1.0f) * points;
        // At progress 1 with 5 segments x is 5. Capping the index at 4 keeps i + 1 in range, and
        // the blend weight of 1 lands on the final zero offset.
        const int i = std::min(static_cast<int>(x), points - 1);
        return start + Vector3::LerpUnclamped(offsets[static_cast<size_t>(i)], offsets[static_cast<size_t>(i) + 1],
                                              x - static_cast<float>(i));
    };
    h.SetEase(Ease::Linear);
    return h;
}

TweenHandle DOShakePosition(Transform* t, float duration, float strength, int vibrato, bool fadeOut) {
    return DOShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, fadeOut);
}

}  // namespace Engine
