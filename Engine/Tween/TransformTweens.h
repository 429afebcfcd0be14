#pragma once

#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Tween/TweenHandle.h"

namespace Engine {

class Object;
class Transform;

// Transform shortcuts. Each tween targets its transform (it dies silently with the object, and DOKill(t) finds
// it) and reads its start value when it starts. A null transform gives an inactive handle.

TweenHandle DOMove(Transform* t, const Vector3& to, float duration, bool snapping = false);
TweenHandle DOMoveX(Transform* t, float to, float duration, bool snapping = false);
TweenHandle DOMoveY(Transform* t, float to, float duration, bool snapping = false);
TweenHandle DOMoveZ(Transform* t, float to, float duration, bool snapping = false);
TweenHandle DOLocalMove(Transform* t, const Vector3& to, float duration, bool snapping = false);
TweenHandle DOLocalMoveX(Transform* t, float to, float duration, bool snapping = false);
TweenHandle DOLocalMoveY(Transform* t, float to, float duration, bool snapping = false);
TweenHandle DOLocalMoveZ(Transform* t, float to, float duration, bool snapping = false);

// Local scale.
TweenHandle DOScale(Transform* t, const Vector3& to, float duration);
TweenHandle DOScale(Transform* t, float to, float duration);
TweenHandle DOScaleX(Transform* t, float to, float duration);
TweenHandle DOScaleY(Transform* t, float to, float duration);

enum class RotateMode {
    Fast,           // the shortest way to the end rotation (slerp)
    FastBeyond360,  // the Euler angles themselves, so (0, 0, 360) is a full turn
};
// Euler angles in degrees.
TweenHandle DORotate(Transform* t, const Vector3& toEuler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform* t, const Vector3& toEuler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DORotateQuaternion(Transform* t, const Quaternion& to, float duration);
TweenHandle DOLocalRotateQuaternion(Transform* t, const Quaternion& to, float duration);

// Swings the local scale by up to `punch` and back, `vibrato` half-swings, the backward ones scaled by
// `elasticity` (0..1); ends exactly where it started.
TweenHandle DOPunchScale(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Jolts the position by up to `strength` per axis, `vibrato` times per second, dying out when fadeOut; ends
// exactly where it started. Deterministic (its own random sequence), so game random draws are untouched.
TweenHandle DOShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                            bool fadeOut = true);
TweenHandle DOShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10, bool fadeOut = true);

}  // namespace Engine
