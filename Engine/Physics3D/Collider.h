#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math/Bounds.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Math/Ray.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Physics3D/PhysicMaterial.h"
#include "Engine/Physics3D/RaycastHit.h"

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class PhysicsSystem3D;
class PhysicsQueries3D;
class ContactTracker3D;
class Rigidbody;
class Transform;

// Base of the 3D shapes. A collider moves with the nearest enabled Rigidbody on its object or above it; without
// one it is a static collider that follows its transform when code moves it. Sizes are in the object's space and
// scale with its lossy scale; changing a size, the center, the mesh, the trigger flag or the scale rebuilds the
// shape before the next step or query.
//
// Contacts follow the contact rule of both worlds (Engine/Core/ContactRule.h): which pairs report, when, to which
// objects in what order.
class Collider : public Component {
public:
    Collider();
    // Copies the settings, never the simulated shape.
    Collider(const Collider& other);
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);

    // Null means the default material.
    const std::shared_ptr<PhysicMaterial>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
    // This collider's own material: the first call copies the shared one (or the default) so edits touch no
    // other collider; later calls return the same copy.
    std::shared_ptr<PhysicMaterial> Material();
    void SetMaterial(std::shared_ptr<PhysicMaterial> material);
    // The values contacts use.
    const PhysicMaterial& MaterialInUse() const;

    // The body this collider moves with, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // World axis-aligned box around the shape; zero-sized at the origin while the collider is not in the world.
    Engine::Bounds Bounds() const;
    // This collider alone; the hit's distance is along the ray from its origin. A ray starting inside misses.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // The point of the collider nearest to `position` (the position itself when inside); the position itself
    // when the collider is not in the world.
    Vector3 ClosestPoint(Vector3 position) const;
    // Enabled, active, and with a shape to simulate.
    bool InWorld() const;

protected:
    // The shape in the collider's own frame for this (absolute) lossy scale, center not applied. Null when there
    // is nothing to simulate (a mesh collider without a mesh).
    virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) = 0;
    // Brings `shape`, built by BuildShape before, to what BuildShape would build for `scale`, in place; false when
    // it must be built anew. A shape that code scales every frame then costs no allocation.
    virtual bool Reshape(btCollisionShape& /*shape*/, Vector3 /*scale*/) { return false; }
    // Offset of the shape in the object's space, before scaling.
    virtual Vector3 ShapeCenter() const { return Vector3::zero; }
    // Checked before each step and query: the shape's source changed behind the collider's back.
    virtual bool SourceChanged() const { return false; }
    // Size, form or source changed: rebuild before the next step or query.
    void ShapeChanged();
    // The body as attached by the last sync (BuildShape runs inside a sync, so it must not ask for another).
    Rigidbody* CurrentBody() const { return _body; }

private:
    friend class PhysicsSystem3D;
    friend class PhysicsQueries3D;
    friend class ContactTracker3D;
    friend class Rigidbody;

    bool _isTrigger = false;
    bool _ownMaterial = false;
    std::shared_ptr<PhysicMaterial> _material;

    // Simulation state, never copied. A solid collider with a body is a part of the body's shape; every other
    // collider (static, or a trigger) is a collision object of its own.
    PhysicsSystem3D* _world = nullptr;
    Rigidbody* _body = nullptr;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;
    int32_t _slot = -1;
    bool _queued = false;
    bool _needsAttach = true;
    bool _needsShape = true;
    bool _objectInWorld = false;
    // What the shape was last built and placed from, to notice code moving or scaling the object.
    Vector3 _syncedPos;
    Quaternion _syncedRot;
    Vector3 _syncedScale{-1.0f, -1.0f, -1.0f};
    int _syncedLayer = -1;
    Transform* _syncedParent = nullptr;
    // Body part: the shape's pose in the body's frame.
    Vector3 _partPos;
    Quaternion _partRot;
};

}  // namespace Engine
