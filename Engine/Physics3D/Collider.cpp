/*
 * Ties a collider component to the physics world and manages its material. Shape and trigger
 * changes are only flagged and queued, so queries call Refresh before they read the shape or body.
 * Without a world, queries fall back to plain answers such as empty bounds or no hit.
 */
#include "Engine/Physics3D/Collider.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BulletMath.h"
#include "Engine/Physics3D/PhysicsQueries3D.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"
#include "Engine/Physics3D/Rigidbody.h"

#include <btBulletCollisionCommon.h>

namespace Engine {

using namespace BulletMath;

Collider::Collider() = default;

Collider::Collider(const Collider& other)
    : Component(other), _isTrigger(other._isTrigger), _ownMaterial(other._ownMaterial), _material(other._material) {
    // An own material is cloned so that editing one collider's does not change the other's; a
    // shared one stays shared.
    if (_ownMaterial && _material) _material = std::make_shared<PhysicMaterial>(*_material);
}

Collider::~Collider() {
    if (_world) _world->RemoveCollider(this, true);
}

void Collider::OnEnable() {
    PhysicsSystem3D::Current().AddCollider(this);
}

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    // Re-attach under the old flag first: the body still lists this collider where the old flag put it.
    if (_world) {
        _world->DetachFromBody(this);
        _world->RemoveOwnObject(this);
    }
    _isTrigger = trigger;
    if (_world) {
        _needsAttach = true;
        _world->Queue(this);
    }
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    _material = std::move(material);
    // Marked as not owned, so a later Material() call clones it instead of handing out the shared
    // object for editing.
    _ownMaterial = false;
}

std::shared_ptr<PhysicMaterial> Collider::Material() {
    if (!_ownMaterial) {
        _material = std::make_shared<PhysicMaterial>(_material ? *_material : PhysicMaterial::Default());
        // The test keeps the suffix from piling up when the source is itself an instance.
        if (_material->Name.find(" (Instance)") == std::string::npos) _material->Name += " (Instance)";
        _ownMaterial = true;
    }
    return _material;
}

void Collider::SetMaterial(std::shared_ptr<PhysicMaterial> material) {
    _material = std::move(material);
    // The given material is taken as its own without a copy. Null must not count as owned, or
    // Material() would return null instead of cloning the default.
    _ownMaterial = _material != nullptr;
}

const PhysicMaterial& Collider::MaterialInUse() const {
    return _material ? *_material : PhysicMaterial::Default();
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (_world) {
        // Refresh needs a non-const collider, hence the cast in this and the other const queries.
        _world->Refresh(const_cast<Collider&>(*this));
        return _body;
    }
    return GetComponentInParent<Rigidbody>();
}

Engine::Bounds Collider::Bounds() const {
    if (!_world) return {};
    _world->Refresh(const_cast<Collider&>(*this));
    if (!_shape) return {};
    btVector3 lo, hi;
    _shape->getAabb(_world->ShapeWorldTransform(*this), lo, hi);
    Engine::Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!_world) return false;
    _world->Refresh(const_cast<Collider&>(*this));
    return _world->Queries().RayCollider(*this, ray.origin, ray.direction, maxDistance, hit);
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    // Outside a world the point itself is the answer.
    if (!_world) return position;
    _world->Refresh(const_cast<Collider&>(*this));
    return _world->Queries().ClosestPoint(*this, position);
}

// Being registered is not enough: the collider must also have a shape after pending changes are
// applied.
bool Collider::InWorld() const {
    if (!_world) return false;
    _world->Refresh(const_cast<Collider&>(*this));
    return _shape != nullptr;
}

void Collider::ShapeChanged() {
    // With no world there is nothing to queue; the setters have already stored their values.
    if (!_world) return;
    _needsShape = true;
    _world->Queue(this);
}

}  // namespace Engine
