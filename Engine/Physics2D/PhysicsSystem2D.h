#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics2D/Affine2D.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2World;
struct b2Vec2;

namespace Engine {

class Collider2D;
class ContactTracker2D;
class PhysicsBody2D;
class Rigidbody2D;

// The 2D world of one runtime, stepped in each fixed step after the FixedUpdate hooks. Single-threaded and
// deterministic: the same calls in the same order give the same poses bit for bit.
//
// Installing: the runtime owns its world, added like every engine system (Runtime::AddSystem<PhysicsSystem2D>, which
// Install says in short) at start-up, or by the first body, collider or Physics2D call that needs one. It lives until
// Uninstall or the runtime's end, after the runtime's objects; uninstalling before a runtime tears down spares its
// last objects their exit callbacks.
//
// One fixed step:
//  1 pending shape and body changes are built;
//  2 objects moved by code since the last step are placed (kinematic bodies follow their transforms, and so do static
//    colliders without a body); scale, layer and material changes rebuild shapes; forces and moves are applied;
//  3 the solver steps (the world is locked: contact begin/end are only counted);
//  4 moved bodies write their pose back to their transforms (z kept);
//  5 contact callbacks are sent, in a stable order (see ContactTracker2D).
// Gravity is per world and survives scene loads (the scene switcher does not reset it).
class PhysicsSystem2D final : public EngineSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr int kLayerCount = 32;

    static PhysicsSystem2D& Install(Runtime& runtime) { return runtime.AddSystem<PhysicsSystem2D>(runtime); }
    // Bodies and colliders leave the world without callbacks; the runtime no longer steps it.
    static void Uninstall(Runtime& runtime) { runtime.RemoveSystem<PhysicsSystem2D>(); }
    static PhysicsSystem2D* Find(const Runtime* runtime) {
        return runtime ? runtime->System<PhysicsSystem2D>() : nullptr;
    }
    // The current runtime's world, installed when missing; null without a runtime.
    static PhysicsSystem2D* Current();

    explicit PhysicsSystem2D(Runtime& runtime);
    ~PhysicsSystem2D() override;
    PhysicsSystem2D(const PhysicsSystem2D&) = delete;
    PhysicsSystem2D& operator=(const PhysicsSystem2D&) = delete;

    void FixedStep(double dtSeconds) override;
    void OnSceneUnloading(Scene& scene) override;

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const { return LayersIgnore(layerA, layerB); }

    // Builds pending changes and places objects moved by code, so queries see them before the next step.
    void SyncTransforms();
    // Builds pending changes only (queries do this themselves).
    void Flush();

    // The solver's world, for this module's queries (shape user data holds the Collider2D).
    b2World& World() { return *_world; }
    int BodyCount() const { return static_cast<int>(_bodies.size()); }
    size_t ContactPairCount() const;

private:
    friend class Collider2D;
    friend class ContactTracker2D;
    friend class Rigidbody2D;

    bool LayersIgnore(int layerA, int layerB) const {
        return layerA >= 0 && layerA < kLayerCount && layerB >= 0 && layerB < kLayerCount &&
               (_ignoreLayers[static_cast<size_t>(layerA)] >> layerB & 1u) != 0;
    }
    ContactTracker2D& Tracker() { return *_tracker; }

    // What components report.
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void MarkDirty(Collider2D& collider);
    void MarkDirty(Rigidbody2D& body);
    // The collider left the world (disabled, inactive, destroyed): shapes go, touching pairs exit now.
    void ColliderLeaving(Collider2D& collider);
    // The body left the world: its colliders fall back to other bodies at the next flush.
    void BodyLeaving(Rigidbody2D& body);
    void BodyTypeChanged(Rigidbody2D& body);
    void BodySimulatedChanged(Rigidbody2D& body);
    void ConstraintsChanged(Rigidbody2D& body);
    void MassChanged(Rigidbody2D& body);
    void MaterialChanged(Rigidbody2D& body);
    // Places the body (and its transform) at once.
    void Teleport(Rigidbody2D& body, Vector2 position, float radians);
    bool ColliderOverlapsPoint(const Collider2D& collider, Vector2 point);

    PhysicsBody2D* CreateBody(Rigidbody2D* body, Collider2D* owner);
    void DestroyBody(PhysicsBody2D* body);
    b2Body* EnsureMain(PhysicsBody2D& body);
    b2Body* EnsureTwin(PhysicsBody2D& body);
    void TrimBodies(PhysicsBody2D& body);
    void RefreshBody(Rigidbody2D& body);
    void RebuildCollider(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    void Detach(Collider2D& collider);
    void BuildFixtures(Collider2D& collider, PhysicsBody2D& body, const Affine2D& toBody);
    void ApplyMass(PhysicsBody2D& body);
    Rigidbody2D* ResolveBody(const Collider2D& collider) const;
    // Where the collider's space lies in its body's; false when the body is no longer above the collider.
    bool ColliderToBody(const Collider2D& collider, const PhysicsBody2D& body, Affine2D& out) const;
    bool PlaceFromTransform(PhysicsBody2D& body);
    void PlaceBodies(PhysicsBody2D& body, b2Vec2 position, float angle);
    void TeleportNow(Rigidbody2D& body, Vector2 position, float radians);
    void PollColliders(PhysicsBody2D& body);
    void BeforeStep(PhysicsBody2D& body, float dt);
    void AfterStep(PhysicsBody2D& body);
    void WriteBack(PhysicsBody2D& body);
    void DetachAllQuietly();

    Runtime* _runtime;
    std::unique_ptr<b2World> _world;
    std::unique_ptr<ContactTracker2D> _tracker;
    std::vector<std::unique_ptr<PhysicsBody2D>> _bodies;  // in creation order, kept by swap-removal
    std::vector<Collider2D*> _colliders;                  // registered (enabled once), by swap-removal
    std::vector<Rigidbody2D*> _rigidbodies;
    std::vector<Handle<Collider2D>> _dirtyColliders;
    std::vector<Handle<Rigidbody2D>> _dirtyBodies;
    std::vector<PhysicsBody2D*> _massDirty;
    std::array<uint32_t, kLayerCount> _ignoreLayers{};
    bool _flushing = false;
    bool _stepping = false;
};

}  // namespace Engine
