/*
 * Keeps a 2D body's settings and mirrors them onto the Box2D bodies, Main and Twin, of its
 * simulated side in _body. Settings are stored first, so they hold while no simulated body exists,
 * and are then passed to the live body or reported to the world. Velocity and pose are read from
 * the live body when there is one, else from the stored values or the transform. Continuous forces
 * and move targets wait in pending fields, while impulses and teleports go out at once.
 */
#include "Engine/Physics2D/Rigidbody2D.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/PhysicsBody2D.h"
#include "Engine/Physics2D/PhysicsSystem2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Turns the x axis by the rotation and measures its angle in the XY plane, so the result lies
// within -180 to 180. For a quarter turn about z, z and w are about 0.707, which gives rx 0, ry 1
// and 90 degrees.
float TransformAngleDegrees(const Transform& t) {
    const Quaternion q = t.Rotation();
    const float rx = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float ry = 2.0f * (q.x * q.y + q.w * q.z);
    return std::atan2(ry, rx) * Mathf::Rad2Deg;
}

}  // namespace

// Velocities go through the getters, so a moving original hands over its live speed and not the
// last one set. The pending forces, move targets and world links are left at their defaults, and
// the material is shared.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      _bodyType(other._bodyType),
      _velocity(other.Velocity()),
      _angularVelocity(other.AngularVelocity()),
      _gravityScale(other._gravityScale),
      _drag(other._drag),
      _angularDrag(other._angularDrag),
      _mass(other._mass),
      _useAutoMass(other._useAutoMass),
      _simulated(other._simulated),
      _constraints(other._constraints),
      _interpolation(other._interpolation),
      _material(other._material) {}

Rigidbody2D::~Rigidbody2D() {
    if (_world) _world->Unregister(*this);
}

void Rigidbody2D::OnEnable() {
    if (!_world) {
        PhysicsSystem2D* world = PhysicsSystem2D::Current();
        if (!world) return;
        // Register has to set _world, because MarkDirty is called through it right after.
        world->Register(*this);
    }
    _world->MarkDirty(*this);
}

void Rigidbody2D::OnDisable() {
    if (_world) _world->BodyLeaving(*this);
}

void Rigidbody2D::OnDestroy() {
    if (_world) _world->Unregister(*this);
}

// Callers must still test _body afterwards, since a flush need not give this component a body.
void Rigidbody2D::RequestBody() {
    if (_world && !_body) _world->Flush();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == _bodyType) return;
    _bodyType = type;
    // Without clearing the stored values, the old speed would come back when the type changes
    // again.
    if (type == RigidbodyType2D::Static) {
        _velocity = Vector2::zero;
        _angularVelocity = 0.0f;
    }
    if (_world) _world->BodyTypeChanged(*this);
}

// The stored velocity is only the last one set; the solver may have changed the speed since, so
// the live body wins.
Vector2 Rigidbody2D::Velocity() const {
    if (b2Body* pose = _body ? _body->Pose() : nullptr) {
        const b2Vec2 v = pose->GetLinearVelocity();
        return {v.x, v.y};
    }
    return _bodyType == RigidbodyType2D::Static ? Vector2::zero : _velocity;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!Finite(velocity)) {
        Log::Error("a non-finite velocity was ignored on '" + Name() + "'");
        return;
    }
    if (_bodyType == RigidbodyType2D::Static) return;
    // Stored before the body is requested, so that the value is kept even if no body comes of it.
    _velocity = velocity;
    RequestBody();
    if (_body) {
        if (_body->Main) _body->Main->SetLinearVelocity({velocity.x, velocity.y});
        if (_body->Twin) _body->Twin->SetLinearVelocity({velocity.x, velocity.y});
    }
}

float Rigidbody2D::AngularVelocity() const {
    if (b2Body* pose = _body ? _body->Pose() : nullptr) return pose->GetAngularVelocity() * Mathf::Rad2Deg;
    return _bodyType == RigidbodyType2D::Static ? 0.0f : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        Log::Error("a non-finite angular velocity was ignored on '" + Name() + "'");
        return;
    }
    if (_bodyType == RigidbodyType2D::Static) return;
    _angularVelocity = degreesPerSecond;
    RequestBody();
    if (_body) {
        // Box2D works in radians: 180 degrees per second becomes about 3.14.
        const float w = degreesPerSecond * Mathf::Deg2Rad;
        // A body that may not turn keeps still.
        if (_body->Main) {
            _body->Main->SetAngularVelocity(FreezeRotation() && _bodyType == RigidbodyType2D::Dynamic ? 0.0f : w);
        }
        if (_body->Twin) _body->Twin->SetAngularVelocity(w);
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) return;
    _gravityScale = scale;
    if (_body && _body->Main) {
        _body->Main->SetGravityScale(scale);
        // Box2D applies no gravity to a sleeping body, so without waking it would hang where it
        // rests.
        if (scale != 0.0f) _body->Main->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float drag) {
    // Bad values become 0 here instead of being ignored: -2 and infinity both give no drag. The
    // finite test is needed for infinity, which max would let through.
    _drag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
    if (_body && _body->Main) _body->Main->SetLinearDamping(_drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
    if (_body && _body->Main) _body->Main->SetAngularDamping(_angularDrag);
}

// With auto mass the stored value is not the one in use, so a dynamic body is asked directly.
// Box2D reports 0 for kinematic and static bodies, hence the stored mass for those.
float Rigidbody2D::Mass() const {
    if (_body && _body->Main && _bodyType == RigidbodyType2D::Dynamic) return _body->Main->GetMass();
    return _mass;
}

void Rigidbody2D::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Error("a 2D body's mass must be positive; '" + Name() + "' keeps " + std::to_string(Mass()));
        return;
    }
    _mass = mass;
    // An explicit mass ends auto mass; both fields must be set before the world is told.
    _useAutoMass = false;
    if (_world) _world->MassChanged(*this);
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    // _mass is left alone, so there is a set value to return to when auto mass is switched off.
    _useAutoMass = autoMass;
    if (_world) _world->MassChanged(*this);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    _constraints = constraints;
    if (_world) _world->ConstraintsChanged(*this);
}

// Only the rotation bit changes and position freezes stay: clearing it from FreezeAll (7) leaves
// 3, which is FreezePosition.
void Rigidbody2D::SetFreezeRotation(bool freeze) {
    SetConstraints(
        freeze ? _constraints | RigidbodyConstraints2D::FreezeRotation
               : static_cast<RigidbodyConstraints2D>(static_cast<uint8_t>(_constraints) &
                                                     ~static_cast<uint8_t>(RigidbodyConstraints2D::FreezeRotation)));
}

// Forces add up until the next fixed step, so (1, 0) and then (2, 0) leave (3, 0) pending, and no
// body is needed yet. An impulse needs a live body and is dropped without one.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Finite(force) || _bodyType != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force) {
        _pendingForce += force;
        return;
    }
    RequestBody();
    if (_body && _body->Main) _body->Main->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode) {
    if (!Finite(force) || !Finite(worldPosition) || _bodyType != RigidbodyType2D::Dynamic) return;
    // Unlike AddForce, even Force mode needs the body here, because the lever arm is measured from
    // its centre of mass at the time of the call.
    RequestBody();
    if (!_body || !_body->Main) return;
    // The turning part, about the centre of mass.
    const b2Vec2 c = _body->Main->GetWorldCenter();
    // The 2D cross product, positive for counter-clockwise: a force (0, 3) acting 2 units right of
    // the centre gives 2 * 3 - 0 * 0 = 6.
    const float torque = (worldPosition.x - c.x) * force.y - (worldPosition.y - c.y) * force.x;
    if (mode == ForceMode2D::Force) {
        _pendingForce += force;
        _pendingTorque += torque;
    } else {
        // Box2D works out the turning part of an impulse from the point itself, so the torque
        // above is not added.
        _body->Main->ApplyLinearImpulse({force.x, force.y}, {worldPosition.x, worldPosition.y}, true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque) || _bodyType != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force) {
        _pendingTorque += torque;
        return;
    }
    RequestBody();
    if (_body && _body->Main) _body->Main->ApplyAngularImpulse(torque, true);
}

// Only records the target, so a later call before the step replaces it. The flag is separate
// because every finite position, zero included, is a valid target.
void Rigidbody2D::MovePosition(Vector2 position) {
    if (!Finite(position)) return;
    _movePosition = position;
    _hasMovePosition = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    _moveRotation = degrees;
    _hasMoveRotation = true;
}

Vector2 Rigidbody2D::Position() const {
    if (b2Body* pose = _body ? _body->Pose() : nullptr) {
        const b2Vec2 p = pose->GetPosition();
        return {p.x, p.y};
    }
    const Vector3 p = GetTransform()->Position();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 position) {
    if (!Finite(position)) return;
    // Pending changes are built first so that the angle comes from the live body. Teleport takes a
    // whole pose, and passing the current angle keeps the rotation.
    RequestBody();
    const float angle = Rotation() * Mathf::Deg2Rad;
    if (_world) {
        _world->Teleport(*this, position, angle);
    } else {
        Transform* t = GetTransform();
        t->SetPosition({position.x, position.y, t->Position().z});
    }
}

// Box2D does not wrap its angle, so a live body may read 450 after one and a quarter turns, while
// the transform path stays within -180 to 180.
float Rigidbody2D::Rotation() const {
    if (b2Body* pose = _body ? _body->Pose() : nullptr) return pose->GetAngle() * Mathf::Rad2Deg;
    return TransformAngleDegrees(*GetTransform());
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    RequestBody();
    if (_world) {
        _world->Teleport(*this, Position(), degrees * Mathf::Deg2Rad);
    } else {
        // This replaces the whole rotation, so a tilt about x or y is lost.
        GetTransform()->SetRotation(Quaternion::AngleAxis(degrees, Vector3::forward));
    }
}

// A component without a simulated body counts as awake.
bool Rigidbody2D::IsSleeping() const {
    const b2Body* pose = _body ? _body->Pose() : nullptr;
    return pose && !pose->IsAwake();
}

void Rigidbody2D::WakeUp() {
    RequestBody();
    if (!_body) return;
    if (_body->Main) _body->Main->SetAwake(true);
    if (_body->Twin) _body->Twin->SetAwake(true);
}

// Box2D also zeroes a body's velocities and forces when it is put to sleep.
void Rigidbody2D::Sleep() {
    RequestBody();
    if (!_body) return;
    if (_body->Main) _body->Main->SetAwake(false);
    if (_body->Twin) _body->Twin->SetAwake(false);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == _simulated) return;
    _simulated = simulated;
    if (_world) _world->BodySimulatedChanged(*this);
}

void Rigidbody2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    _material = std::move(material);
    if (_world) _world->MaterialChanged(*this);
}

}  // namespace Engine
