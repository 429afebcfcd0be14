/*
 * Holds the settings of a rigid body and pushes them, along with forces, velocities and poses,
 * into a Bullet body that the physics world manages. Settings are kept in fields, so they can be
 * changed with no body present; once one exists, setters apply the change to it directly or ask
 * the world to. Velocities and poses are read from the Bullet body when there is one, otherwise
 * from the stored fields or the transform. Forces need a dynamic body and are dropped without one,
 * while move targets are only recorded here for the world to use.
 */
#include "Engine/Physics3D/Rigidbody.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BulletMath.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace Engine {

using namespace BulletMath;

namespace {

// Bullet treats a mass of zero as immovable, so a dynamic body must stay above it.
constexpr float kMinMass = 1e-7f;

// Our drag divides the velocity by (1 + drag * dt) each step; the solver multiplies it by (1 - d)^dt.
float SolverDamping(float drag) {
    if (drag <= 0.0f) return 0.0f;
    const float dt = static_cast<float>(Clock::kFixedStepUs) * 1e-6f;
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 5 and a step of 0.02 s, d = 1 -
    // 1.1^-50, about 0.9915, and the solver's 0.0085^0.02 gives 0.909, which is 1 / 1.1.
    float d = 1.0f - std::pow(1.0f + dt * drag, -1.0f / dt);
    return std::clamp(d, 0.0f, 1.0f);
}

btVector3 Factor(bool frozenX, bool frozenY, bool frozenZ) {
    return {frozenX ? 0.0f : 1.0f, frozenY ? 0.0f : 1.0f, frozenZ ? 0.0f : 1.0f};
}

}  // namespace

Rigidbody::Rigidbody() = default;

// Velocities go through the getters, so copying a simulated body takes the solver's current values
// rather than the stored fields. Simulation members keep their defaults, so the copy has no world
// until it is enabled itself.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      _mass(other._mass),
      _drag(other._drag),
      _angularDrag(other._angularDrag),
      _useGravity(other._useGravity),
      _isKinematic(other._isKinematic),
      _detectCollisions(other._detectCollisions),
      _constraints(other._constraints),
      _detectionMode(other._detectionMode),
      _interpolation(other._interpolation),
      _velocity(other.Velocity()),
      _angularVelocity(other.AngularVelocity()) {}

// The world lists its bodies by raw pointer, so one still registered must leave before its memory
// goes.
Rigidbody::~Rigidbody() {
    if (_world) _world->RemoveBody(this);
}

void Rigidbody::OnEnable() {
    PhysicsSystem3D::Current().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->RemoveBody(this);
}

void Rigidbody::SetMass(float mass) {
    _mass = std::max(mass, kMinMass);
    if (_world) ApplyMassProps();
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
    if (_body) ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
    if (_body) ApplyDamping();
}

void Rigidbody::SetUseGravity(bool use) {
    if (_useGravity == use) return;
    _useGravity = use;
    if (_world) {
        _world->ApplyGravity(this);
        // A sleeping body is not integrated, so without this the change would not show until
        // something else woke it.
        WakeUp();
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    if (_body) {
        _body->setLinearVelocity(btVector3(0, 0, 0));
        _body->setAngularVelocity(btVector3(0, 0, 0));
        // Forces gathered as the old type must not act in the next step.
        _body->clearForces();
        // The transform may lag a kinematic move target; the body starts from where it is.
        _movePositionSet = _moveRotationSet = _writeBackMove = false;
    }
    // Cleared even without a body, since these are the velocities handed over when one enters the
    // world.
    _velocity = _angularVelocity = Vector3::zero;
    if (_world) _world->BodyTypeChanged(this);
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (_detectCollisions == detect) return;
    _detectCollisions = detect;
    if (_world) _world->BodyTypeChanged(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    if (_body) ApplyFactors();
}

void Rigidbody::SetCollisionDetectionMode(Engine::CollisionDetectionMode mode) {
    if (_detectionMode == mode) return;
    _detectionMode = mode;
    if (_world) _world->Queue(this);
}

void Rigidbody::ApplyMassProps() {
    if (!_body) return;
    if (_isKinematic) {
        // Zero mass gives zero inverse mass and inertia, so contacts cannot push a kinematic body.
        _body->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        btCollisionShape* shape = _body->getCollisionShape();
        if (shape && shape != _empty.get()) {
            shape->calculateLocalInertia(_mass, inertia);
        } else {
            // No collider: the inertia of a unit cube of that mass.
            inertia.setValue(_mass / 6.0f, _mass / 6.0f, _mass / 6.0f);
        }
        _body->setMassProps(_mass, inertia);
    }
    // The solver uses the world-space inverse inertia, which has to be derived again from the new
    // local values and the current rotation.
    _body->updateInertiaTensor();
    ApplyFactors();
}

// Needs a body; callers check first.
void Rigidbody::ApplyDamping() {
    _body->setDamping(SolverDamping(_drag), SolverDamping(_angularDrag));
}

void Rigidbody::ApplyFactors() {
    using C = RigidbodyConstraints;
    btVector3 linear =
        Factor(HasConstraint(_constraints, C::FreezePositionX), HasConstraint(_constraints, C::FreezePositionY),
               HasConstraint(_constraints, C::FreezePositionZ));
    btVector3 angular =
        Factor(HasConstraint(_constraints, C::FreezeRotationX), HasConstraint(_constraints, C::FreezeRotationY),
               HasConstraint(_constraints, C::FreezeRotationZ));
    _body->setLinearFactor(linear);
    _body->setAngularFactor(angular);
    // The factors only scale later changes, so speed already present on a frozen axis would carry
    // on. With Y frozen, (3, -2, 1) becomes (3, 0, 1). Unfreezing does not bring the lost speed
    // back.
    _body->setLinearVelocity(_body->getLinearVelocity() * linear);
    _body->setAngularVelocity(_body->getAngularVelocity() * angular);
}

Vector3 Rigidbody::Velocity() const {
    return _body ? FromBt(_body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!_body) {
        _velocity = velocity;
        return;
    }
    if (_isKinematic) return;
    _body->setLinearVelocity(ToBt(velocity) * _body->getLinearFactor());
    // Setting zero leaves a sleeping body asleep.
    if (velocity.SqrMagnitude() > 0.0f) _body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    return _body ? FromBt(_body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (!_body) {
        _angularVelocity = velocity;
        return;
    }
    if (_isKinematic) return;
    _body->setAngularVelocity(ToBt(velocity) * _body->getAngularFactor());
    if (velocity.SqrMagnitude() > 0.0f) _body->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    if (!_body) return _velocity;
    // Bullet takes the point as a world-axis offset from the center of mass and returns v + w x r:
    // turning at (0, 2, 0), the offset (1, 0, 0) adds (0, 0, -2).
    return FromBt(_body->getVelocityInLocalPoint(ToBt(worldPoint) - _body->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!_body || _isKinematic) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            _body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // The solver divides by the mass again: an acceleration of 10 on mass 2 is a force of
            // 20, which yields 10.
            _body->applyCentralForce(f * _mass);
            break;
        case ForceMode::Impulse:
            _body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            _body->applyCentralImpulse(f * _mass);
            break;
    }
    // Sleeping bodies ignore forces, so each call wakes the body.
    _body->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(Rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!_body || _isKinematic) return;
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Mass-free modes: scale by the world inertia so the angular change does not depend on the body.
        btMatrix3x3 basis = _body->getWorldTransform().getBasis();
        btVector3 inv = _body->getInvInertiaDiagLocal();
        btVector3 local = t * basis;  // into the body's frame
        // Torque is inertia times angular acceleration: with an inverse inertia of 0.5, a wanted 3
        // needs torque 6. An inverse of zero means the axis cannot turn, so it gets no torque
        // instead of a division by zero.
        for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0.0f ? local[i] / inv[i] : 0.0f;
        t = basis * local;
    }
    // The mass-free modes share these calls because the torque is already scaled above.
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            _body->applyTorque(t);
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange:
            _body->applyTorqueImpulse(t);
            break;
    }
    _body->activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(Rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    if (!_body || _isKinematic) return;
    btVector3 f = ToBt(force);
    btVector3 rel = ToBt(worldPoint) - _body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            _body->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels it, but the turn still depends on the offset and on
            // how the shape spreads that mass.
            _body->applyForce(f * _mass, rel);
            break;
        case ForceMode::Impulse:
            _body->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            _body->applyImpulse(f * _mass, rel);
            break;
    }
    _body->activate(true);
}

// Outside a world the transform moves at once. Inside one only the target is kept, so a later call
// before the next sync replaces it and Position() does not change yet.
void Rigidbody::MovePosition(Vector3 position) {
    if (!_world) {
        GetTransform()->SetPosition(position);
        return;
    }
    _movePosition = position;
    _movePositionSet = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (!_world) {
        GetTransform()->SetRotation(rotation);
        return;
    }
    _moveRotation = rotation;
    _moveRotationSet = true;
}

Vector3 Rigidbody::Position() const {
    // The body's origin can stand for the object's position because the center of mass sits there.
    return _body ? FromBt(_body->getWorldTransform().getOrigin()) : GetTransform()->Position();
}

Quaternion Rigidbody::Rotation() const {
    return _body ? FromBt(_body->getWorldTransform().getRotation()) : GetTransform()->Rotation();
}

void Rigidbody::SetPosition(Vector3 position) {
    // Through the transform: the next sync sees it moved and teleports the body.
    GetTransform()->SetPosition(position);
    // Must follow the transform change, as Teleport reads the pose from there.
    if (_world) _world->Teleport(*this);
}

void Rigidbody::SetRotation(Quaternion rotation) {
    GetTransform()->SetRotation(rotation);
    if (_world) _world->Teleport(*this);
}

bool Rigidbody::IsSleeping() const {
    return _body && _body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (_body && !_isKinematic) _body->activate(true);
}

void Rigidbody::Sleep() {
    if (!_body || _isKinematic) return;
    // Stopped before sleeping, so that a later wake-up starts from rest.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->setActivationState(ISLAND_SLEEPING);
}

std::vector<Collider*> Rigidbody::AttachedColliders() const {
    if (_world) {
        // Refreshing can change which colliders belong to this body, so it has to come before the
        // lists are copied.
        for (Collider* c : GetComponentsInChildren<Collider>()) _world->Refresh(*c);
    }
    std::vector<Collider*> out = _solids;
    out.insert(out.end(), _triggers.begin(), _triggers.end());
    // Solids and triggers are kept apart; sorting by instance id merges them into one stable
    // order.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    return out;
}

}  // namespace Engine
