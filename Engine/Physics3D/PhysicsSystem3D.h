#pragma once

#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Runtime.h"

#include <cstdint>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDiscreteDynamicsWorld;
class btTransform;

namespace Engine {

class Collider;
class ContactTracker3D;
class PhysicsQueries3D;
class Rigidbody;
class Scene;

// The 3D world of one runtime: a single-threaded, deterministic rigid-body world stepped once per fixed step with one
// substep of exactly the fixed step.
//
// Installing: the runtime owns its world, added like every engine system (Runtime::AddSystem<PhysicsSystem3D>, which
// Install says in short) up front, or by the first collider or body enabled in it. The world lives until Uninstall or
// the runtime's end, after the runtime's objects; it starts afresh whenever its last collider and body have left, so
// a scene reloaded in a new runtime simulates exactly as before.
//
// Each fixed step (after the FixedUpdate hooks): shapes and attachments that changed are rebuilt; transforms moved by
// code are synced into the world (kinematic bodies and static colliders follow them, dynamic bodies are teleported);
// the world steps while locked; dynamic poses go back to the transforms; then the contacts found are compared with
// the step before and their callbacks dispatched in a stable order (see ContactTracker3D).
class PhysicsSystem3D final : public EngineSystem {
public:
    // Adds the runtime's world to it (again is harmless) and returns it.
    static PhysicsSystem3D& Install(Runtime& runtime) { return runtime.AddSystem<PhysicsSystem3D>(&runtime); }
    // Takes the runtime's world out of it and ends it; its colliders and bodies leave the simulation.
    static void Uninstall(Runtime& runtime) { runtime.RemoveSystem<PhysicsSystem3D>(); }
    static PhysicsSystem3D* Find(const Runtime* runtime) {
        return runtime ? runtime->System<PhysicsSystem3D>() : nullptr;
    }
    // The current runtime's world, installed on first use.
    static PhysicsSystem3D& Current();
    // Every live world, in the order they were made (the settings of Physics reach them all).
    static std::vector<PhysicsSystem3D*> All();

    // `runtime`: the one that owns and steps it; null for the world of components made outside any runtime.
    explicit PhysicsSystem3D(Runtime* runtime);
    ~PhysicsSystem3D() override;
    PhysicsSystem3D(const PhysicsSystem3D&) = delete;
    PhysicsSystem3D& operator=(const PhysicsSystem3D&) = delete;

    void FixedStep(double dtSeconds) override;
    void OnSceneUnloading(Scene& scene) override;
    void OnSceneLoaded(Scene& scene) override;

    // One step of `dtSeconds`: what FixedStep does.
    void Simulate(float dtSeconds);
    // Brings the world up to date with the scene: rebuilds what changed and syncs transforms moved by code.
    // Steps and queries do this first.
    void SyncTransforms();
    // The cheap form for questions about one collider: pending rebuilds, and this collider's own scale, parent,
    // layer and source.
    void Refresh(Collider& collider);
    // Puts the body where its transform is now.
    void Teleport(Rigidbody& body);

    // True while the world steps: structural changes then wait for the next sync.
    bool IsLocked() const { return _locked; }
    int64_t StepCount() const { return _steps; }
    int ColliderCount() const { return _colliderCount; }
    int BodyCount() const { return _bodyCount; }
    ContactTracker3D& Contacts() { return *_contacts; }
    PhysicsQueries3D& Queries() { return *_queries; }
    // The underlying world (made when missing), for queries and measurements against the bare solver.
    btDiscreteDynamicsWorld& BulletWorld();
    bool HasWorld() const { return _bt != nullptr; }
    // Null while there is no world.
    btBroadphaseInterface* Broadphase() const;
    btCollisionDispatcher* Dispatcher() const;

    // Internal (components, Physics).
    void AddCollider(Collider* collider);
    // quiet: the collider is going away mid-destruction, so its pairs end without callbacks.
    void RemoveCollider(Collider* collider, bool quiet = false);
    void Queue(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void Queue(Rigidbody* body);
    // The body's type, gravity use or contact flag changed.
    void BodyTypeChanged(Rigidbody* body);
    void ApplyGravity(Rigidbody* body);
    void GravityChanged();
    void LayerMatrixChanged();
    void RemoveOwnObject(Collider* collider);
    void DetachFromBody(Collider* collider);
    Collider* ColliderInSlot(int32_t slot) const;
    btTransform ShapeWorldTransform(const Collider& collider) const;
    bool IsReportable(const Collider& a, const Collider& b) const;

private:
    struct Bullet;
    struct Side;
    struct PairFilter;
    static Side Describe(const btCollisionObject* object);
    static bool PairAllowed(const Side& a, const Side& b);
    friend class ContactTracker3D;
    friend class PhysicsQueries3D;

    void EnsureWorld();
    void Flush();
    bool NoticeChanges(Collider* collider);
    void SyncPoses();
    void WriteBack();
    void Attach(Collider* collider);
    void BuildColliderShape(Collider* collider);
    void PlaceOwnObject(Collider* collider);
    void RebuildBody(Rigidbody* body);
    // Brings a body in the world up to date with its part `collider`, resized in place; false when it must be rebuilt.
    bool ResizePart(Collider* collider);
    void ApplyContinuousDetection(Rigidbody* body);
    void RemoveBodyFromWorld(Rigidbody* body);
    void ReAddAll();
    Rigidbody* FindBodyFor(const Collider* collider) const;
    void ReleaseWorldIfEmpty();

    std::unique_ptr<Bullet> _bt;
    std::unique_ptr<ContactTracker3D> _contacts;
    std::unique_ptr<PhysicsQueries3D> _queries;
    Runtime* _runtime = nullptr;
    std::vector<Collider*> _colliders;  // by slot; null = free
    std::vector<int32_t> _freeColliderSlots;
    std::vector<Rigidbody*> _bodies;  // by slot; null = free
    std::vector<int32_t> _freeBodySlots;
    std::vector<Collider*> _queuedColliders;
    std::vector<Rigidbody*> _queuedBodies;
    int _colliderCount = 0;
    int _bodyCount = 0;
    int64_t _steps = 0;
    bool _locked = false;
    bool _reAddAll = false;
    bool _freshWorld = true;
};

}  // namespace Engine
