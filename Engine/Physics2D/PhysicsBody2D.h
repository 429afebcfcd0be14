#pragma once

#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Math/Vector3.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace Engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// Internal to the 2D world: the simulated side of one Rigidbody2D, or of one collider without a body.
//
// The solver pairs shapes only when one of the two bodies is dynamic, yet a trigger must also report against
// kinematic and static shapes. So the triggers of a kinematic or static body sit on a twin: a dynamic body of
// trigger shapes only, without gravity, that the world keeps on the main body's pose and velocity. Trigger shapes
// never push, so the twin moves exactly like the body it shadows; the contact filter keeps two static sides
// silent and a body from touching its own twin.
class PhysicsBody2D {
public:
    Rigidbody2D* Body = nullptr;  // null: the static body of OwnerCollider
    Collider2D* OwnerCollider = nullptr;
    b2Body* Main = nullptr;              // the body's own type; solid shapes, and triggers when dynamic
    b2Body* Twin = nullptr;              // triggers of a kinematic or static body
    std::vector<Collider2D*> Colliders;  // attached, in attach order

    // The transform's world pose as last read or written by the world, compared exactly each fixed step to
    // notice code moving the object.
    Vector3 SyncedPosition;
    Quaternion SyncedRotation;
    Vector3 SyncedScale;  // lossy scale: shapes on the body's own object are rebuilt when it changes
    // The simulated pose last placed or written back.
    b2Vec2 PlacedPosition{0.0f, 0.0f};
    float PlacedAngle = 0.0f;

    // MovePosition/MoveRotation and the position constraints, between the halves of one step.
    b2Vec2 FrozenFrom{0.0f, 0.0f};
    b2Vec2 VelocityBeforeMove{0.0f, 0.0f};
    float AngularVelocityBeforeMove = 0.0f;
    bool RestoreVelocity = false;
    bool RestoreAngularVelocity = false;

    bool MassDirty = false;
    size_t Index = 0;  // in the world's list

    // Holds the pose and velocity: the main body, or the twin alone for a kinematic or static body of triggers only
    // (which then needs no main body in the solver).
    b2Body* Pose() const { return Main ? Main : Twin; }
    Transform* Node() const;
    bool IsDynamic() const;
    // A static collider without a body, or a static Rigidbody2D.
    bool IsStaticSide() const;
};

}  // namespace Engine
