#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace Engine {

class Collider;
class ContactTracker3D;
class PhysicsQueries3D;
class PhysicsSystem3D;

// Force and Acceleration act for the next fixed step only (then the world clears them); Impulse and
// VelocityChange change the velocity at once. Acceleration and VelocityChange ignore the mass.
enum class ForceMode : uint8_t { Force, Acceleration, Impulse, VelocityChange };

// World axes. Values match the ones game content stores.
enum class RigidbodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) != 0;
}

// Discrete tests poses once per step; the continuous modes sweep fast bodies so they do not tunnel through thin
// colliders.
enum class CollisionDetectionMode : uint8_t { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Stored for code that sets it; poses are written once per fixed step either way.
enum class RigidbodyInterpolation : uint8_t { None, Interpolate, Extrapolate };

// A 3D body. Colliders on its object and on children without a body of their own move with it; its center of mass
// is the object's origin. Dynamic bodies are moved by the solver and write their pose back to the transform after
// each fixed step; a dynamic body whose transform code sets is teleported there (velocity kept). Kinematic bodies
// follow their transform (teleport) or MovePosition/MoveRotation (a move with velocity, pushing dynamic bodies).
// Angular velocities are in radians per second. A disabled component takes the body out of the world; its colliders
// then fall back to a body further up, or become static.
class Rigidbody : public Component {
public:
    Rigidbody();
    // Copies the settings and the current velocities, never the simulated body.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    void OnEnable() override;
    void OnDisable() override;

    float Mass() const { return _mass; }
    // Values at or below zero are taken as a tiny mass.
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _isKinematic; }
    // Switching to kinematic stops the body; switching back starts it from rest.
    void SetIsKinematic(bool kinematic);
    // Off: the body's colliders take part in no contact (queries still see them).
    bool DetectCollisions() const { return _detectCollisions; }
    void SetDetectCollisions(bool detect);
    RigidbodyConstraints Constraints() const { return _constraints; }
    // Frozen axes keep their position and rotation from now on; their velocity is zeroed.
    void SetConstraints(RigidbodyConstraints constraints);
    Engine::CollisionDetectionMode CollisionDetectionMode() const { return _detectionMode; }
    void SetCollisionDetectionMode(Engine::CollisionDetectionMode mode);
    RigidbodyInterpolation Interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation interpolation) { _interpolation = interpolation; }

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    // Velocity of the body at a world point (linear plus the turn about the center of mass).
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A force off the center of mass also turns the body.
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);

    // Applied in the next fixed step. Kinematic bodies move there with the velocity that takes; dynamic ones are
    // placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // The simulated pose (the transform's when the body is not in the world).
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Teleports the body and its transform.
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);

    bool IsSleeping() const;
    void WakeUp();
    // Stops the body and lets it rest until something touches it or code wakes it.
    void Sleep();

    // Colliders that move with this body, in creation order (solid and trigger).
    std::vector<Collider*> AttachedColliders() const;

private:
    friend class PhysicsSystem3D;
    friend class PhysicsQueries3D;
    friend class ContactTracker3D;
    friend class Collider;

    bool InWorld() const { return _world != nullptr; }
    void ApplyMassProps();
    void ApplyDamping();
    void ApplyFactors();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _detectCollisions = true;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    Engine::CollisionDetectionMode _detectionMode = Engine::CollisionDetectionMode::Discrete;
    RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
    // Velocities of a body not (yet) in the world, handed to it when it enters.
    Vector3 _velocity;
    Vector3 _angularVelocity;

    // Simulation state, never copied.
    PhysicsSystem3D* _world = nullptr;
    std::unique_ptr<btRigidBody> _body;
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btCollisionShape> _empty;
    std::vector<Collider*> _solids;
    std::vector<Collider*> _triggers;
    uint32_t _layerBits = 0;
    int32_t _slot = -1;
    bool _queued = false;
    bool _needsShape = true;
    bool _bodyInWorld = false;
    // MovePosition/MoveRotation: applied at the next sync; a kinematic body writes the target back to its
    // transform after the step.
    bool _movePositionSet = false;
    bool _moveRotationSet = false;
    bool _writeBackMove = false;
    Vector3 _movePosition;
    Quaternion _moveRotation;
    Vector3 _syncedPos;
    Quaternion _syncedRot;
    Vector3 _preStepVelocity;
};

}  // namespace Engine
