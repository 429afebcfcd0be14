#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Physics2D/PhysicsMaterial2D.h"

#include <cstdint>
#include <memory>

namespace Engine {

class PhysicsBody2D;
class PhysicsSystem2D;

enum class RigidbodyType2D : uint8_t { Dynamic, Kinematic, Static };

// Force: acts for the next fixed step only (force times the step, over the mass, is the change in velocity).
// Impulse: changes the velocity at once by impulse over mass.
enum class ForceMode2D : uint8_t { Force, Impulse };

// Stored for game code that sets it; poses are written once per fixed step either way.
enum class RigidbodyInterpolation2D : uint8_t { None, Interpolate, Extrapolate };

enum class RigidbodyConstraints2D : uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) != 0;
}

// A 2D body. Colliders on its object and on children without a body of their own move with it.
// Angles are in degrees, angular velocity in degrees per second, positions in world units.
// Dynamic bodies are moved by the solver and write their pose back to the transform after each fixed step (z kept);
// kinematic bodies move by their velocity, by MovePosition/MoveRotation or by code moving the transform;
// static bodies move only when code moves them. A disabled component (or an inactive object) has no body in the
// world: its colliders fall back to a body further up, or to static bodies of their own.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    // Copies the settings and the current velocities, never the simulated body.
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Bodies take no contact callbacks themselves (their object's other components do), which lets the world
    // skip them when it sends callbacks. Stays are left as they are, so that a body does not count as hearing them.
    void OnTriggerEnter2D(Collider2D&) final {}
    void OnTriggerExit2D(Collider2D&) final {}
    void OnCollisionEnter2D(const Collision2D&) final {}
    void OnCollisionExit2D(const Collision2D&) final {}

    RigidbodyType2D BodyType() const { return _bodyType; }
    // Static stops the body (velocities read zero); switching back does not bring the old velocity back.
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);

    // Mass of a dynamic body: the set value, or with UseAutoMass the colliders' area times their density.
    float Mass() const;
    void SetMass(float mass);
    bool UseAutoMass() const { return _useAutoMass; }
    void SetUseAutoMass(bool autoMass);

    RigidbodyConstraints2D Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    bool FreezeRotation() const { return HasConstraint(_constraints, RigidbodyConstraints2D::FreezeRotation); }
    void SetFreezeRotation(bool freeze);

    // Dynamic bodies only (kinematic and static ones ignore forces).
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Moves the body to the target during the next fixed step, sweeping (and pushing) what lies in the way; the
    // velocity is back to its old value afterwards. A target beyond what one step can sweep is jumped to.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    // The body's pose (the transform's before the body first steps). Setting it places the body and its
    // transform at once.
    Vector2 Position() const;
    void SetPosition(Vector2 position);
    float Rotation() const;
    void SetRotation(float degrees);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    // Puts the body to sleep, which also stops it.
    void Sleep();

    // Not simulated: no contacts, no queries, no movement; contacts it had end with exit callbacks.
    bool Simulated() const { return _simulated; }
    void SetSimulated(bool simulated);

    RigidbodyInterpolation2D Interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation2D interpolation) { _interpolation = interpolation; }

    // Used by the attached colliders that have no material of their own.
    const std::shared_ptr<PhysicsMaterial2D>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

private:
    friend class PhysicsSystem2D;

    // Builds pending changes, so that an active body has its simulated side before it is read or pushed.
    void RequestBody();

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    Vector2 _velocity;  // while there is no simulated body
    float _angularVelocity = 0.0f;
    float _gravityScale = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    float _mass = 1.0f;
    bool _useAutoMass = false;
    bool _simulated = true;
    RigidbodyConstraints2D _constraints = RigidbodyConstraints2D::None;
    RigidbodyInterpolation2D _interpolation = RigidbodyInterpolation2D::None;
    std::shared_ptr<PhysicsMaterial2D> _material;

    // Applied by the next fixed step.
    Vector2 _pendingForce;
    float _pendingTorque = 0.0f;
    bool _hasMovePosition = false;
    bool _hasMoveRotation = false;
    Vector2 _movePosition;
    float _moveRotation = 0.0f;

    PhysicsSystem2D* _world = nullptr;
    PhysicsBody2D* _body = nullptr;
    bool _dirty = false;
    int32_t _worldIndex = -1;
};

}  // namespace Engine
