#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math/Bounds.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Physics2D/Affine2D.h"
#include "Engine/Physics2D/ColliderShape2D.h"
#include "Engine/Physics2D/PhysicsMaterial2D.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2Fixture;

namespace Engine {

class PhysicsBody2D;
class PhysicsSystem2D;
class Rigidbody2D;

// Base of the 2D shapes. A collider belongs to the nearest enabled Rigidbody2D on its object or above it; without
// one it is a static collider that follows its object when code moves it. Sizes are in the object's space and scale
// with its lossy scale; changing a size, the offset, the trigger flag or the material rebuilds the shapes.
// Contacts follow the contact rule of both worlds (Engine/Core/ContactRule.h): which pairs report, when, to which
// objects in what order. Disabled colliders and inactive objects take no part.
class Collider2D : public Component {
public:
    Collider2D() = default;
    // Copies the settings, never the simulated shapes.
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Colliders take no contact callbacks themselves (their object's other components do), which lets the world
    // skip them when it sends callbacks. Stays are left as they are, so that a collider does not count as hearing
    // them.
    void OnTriggerEnter2D(Collider2D&) final {}
    void OnTriggerExit2D(Collider2D&) final {}
    void OnCollisionEnter2D(const Collision2D&) final {}
    void OnCollisionExit2D(const Collision2D&) final {}

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    // Mass per unit area, used by bodies with UseAutoMass.
    float Density() const { return _density; }
    void SetDensity(float density);

    const std::shared_ptr<PhysicsMaterial2D>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    // The values in use: the collider's material, else its body's, else the defaults.
    float Friction() const;
    float Bounciness() const;

    // The body this collider moves with, or null for a static collider without one.
    Rigidbody2D* AttachedRigidbody() const;

    // World-space box around the shapes (z from the transform, no depth); empty while not in the world.
    Engine::Bounds Bounds() const;
    bool OverlapPoint(Vector2 point) const;
    // Touching now, by the contact rule (a pair that reports).
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(int layerMask = -1) const;
    // Number of simulated shapes (0 while disabled, or when the size is too small to simulate).
    int ShapeCount() const { return static_cast<int>(_fixtures.size()); }

protected:
    // The collider's convex pieces in its own space, offset applied.
    virtual void AppendShapes(std::vector<ColliderShape2D>& out) const = 0;
    // Size or form changed: rebuild the simulated shapes at the next flush.
    void ShapeChanged();

private:
    friend class PhysicsSystem2D;
    friend class ContactTracker2D;

    bool _isTrigger = false;
    Vector2 _offset;
    float _density = 1.0f;
    std::shared_ptr<PhysicsMaterial2D> _material;

    PhysicsSystem2D* _world = nullptr;
    PhysicsBody2D* _body = nullptr;     // the body it is attached to (its own static one when it has no Rigidbody2D)
    PhysicsBody2D* _ownBody = nullptr;  // its own static body, while it has no Rigidbody2D
    std::vector<b2Fixture*> _fixtures;
    // What the shapes were built from, checked each fixed step.
    Affine2D _builtToBody;
    int _builtLayer = 0;
    std::shared_ptr<const PhysicsMaterial2D> _builtMaterial;
    uint32_t _builtMaterialVersion = 0;
    const void* _builtParent = nullptr;
    int _pairCount = 0;  // contact pairs that name this collider
    bool _dirty = false;
    int32_t _worldIndex = -1;
};

}  // namespace Engine
