/*
 * Connects a collider component to the physics world. Enabling registers it and marks it dirty;
 * setters store a value and mark it dirty again, and the world rebuilds the shapes at a later
 * flush. Queries that depend on the body or the shapes flush first, so they see pending changes.
 * Without a world the setters still store their values, and the overlap and touch queries answer
 * false.
 */
#include "Engine/Physics2D/Collider2D.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/ContactTracker2D.h"
#include "Engine/Physics2D/PhysicsBody2D.h"
#include "Engine/Physics2D/PhysicsSystem2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace Engine {

// The world, body and fixture pointers keep their null or empty defaults, so the copy does not
// refer to the original's shapes; it joins a world through its own OnEnable.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      _isTrigger(other._isTrigger),
      _offset(other._offset),
      _density(other._density),
      _material(other._material) {}

Collider2D::~Collider2D() {
    if (_world) _world->Unregister(*this);
}

void Collider2D::OnEnable() {
    // A collider that still has its world skips registration and is only marked dirty. Register
    // has to set _world, since the line after this block uses it unchecked.
    if (!_world) {
        PhysicsSystem2D* world = PhysicsSystem2D::Current();
        if (!world) return;
        world->Register(*this);
    }
    _world->MarkDirty(*this);
}

void Collider2D::OnDisable() {
    if (_world) _world->ColliderLeaving(*this);
}

void Collider2D::OnDestroy() {
    if (_world) _world->Unregister(*this);
}

void Collider2D::ShapeChanged() {
    if (_world) _world->MarkDirty(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset.x == _offset.x && offset.y == _offset.y) return;
    _offset = offset;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    // Negative densities are stored as 0. Unlike the setters above, this one marks the collider
    // dirty even when the value is unchanged.
    _density = std::max(0.0f, density);
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    _material = std::move(material);
    ShapeChanged();
}

float Collider2D::Friction() const {
    if (_material) return _material->Friction();
    // AttachedRigidbody may flush the world, so reading friction can trigger a pending rebuild
    // when the collider has no material of its own.
    if (Rigidbody2D* r = AttachedRigidbody(); r && r->SharedMaterial()) return r->SharedMaterial()->Friction();
    return PhysicsMaterial2D::kDefaultFriction;
}

float Collider2D::Bounciness() const {
    if (_material) return _material->Bounciness();
    if (Rigidbody2D* r = AttachedRigidbody(); r && r->SharedMaterial()) return r->SharedMaterial()->Bounciness();
    return PhysicsMaterial2D::kDefaultBounciness;
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (_world) {
        // Pending changes can move the collider to another body, so _body is read only after the
        // flush.
        _world->Flush();
        if (_body) return _body->Body;
    }
    // Not in the world: the body it would join.
    for (const Transform* t = GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->GetGameObject()->Components()) {
            // The walk starts at the collider's own object and goes up, so the nearest active and
            // enabled body wins and disabled ones are passed over.
            auto* r = dynamic_cast<Rigidbody2D*>(c.get());
            if (r && r->IsActiveAndEnabled()) return r;
        }
    }
    return nullptr;
}

Engine::Bounds Collider2D::Bounds() const {
    if (_world) _world->Flush();
    if (_fixtures.empty()) return Engine::Bounds();
    b2AABB box;
    bool first = true;
    for (const b2Fixture* f : _fixtures) {
        b2AABB a;
        // The last argument is the child index; 0 is the only child of the single-piece shapes.
        f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), 0);
        // Polygons and edges carry the solver's skin; the bounds are of the shape as given.
        if (f->GetShape()->GetType() != b2Shape::e_circle) {
            // The box was grown by the skin on each side, so it is shrunk by the same amount: with
            // a skin of 0.01, a span of -0.01 to 1.01 becomes 0 to 1. A circle is left out because
            // its m_radius is its real size.
            const b2Vec2 skin(f->GetShape()->m_radius, f->GetShape()->m_radius);
            a.lowerBound += skin;
            a.upperBound -= skin;
        }
        if (first) {
            box = a;
            first = false;
        } else {
            box.Combine(a);
        }
    }
    const float z = GetTransform()->Position().z;
    Engine::Bounds out;
    out.SetMinMax({box.lowerBound.x, box.lowerBound.y, z}, {box.upperBound.x, box.upperBound.y, z});
    return out;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    return _world && _world->ColliderOverlapsPoint(*this, point);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return _world && _world->Tracker().IsTouching(*this, other);
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
    return _world && _world->Tracker().IsTouchingLayers(*this, layerMask);
}

}  // namespace Engine
