#include "Engine/Physics3D/PhysicsSystem3D.h"

#include "Engine/Core/ContactRule.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BulletMath.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/ContactTracker3D.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Physics3D/PhysicsQueries3D.h"
#include "Engine/Physics3D/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

namespace Engine {

using namespace BulletMath;

namespace {

// What the user fields of a collision object say it is.
constexpr int kKindCollider = 1;
constexpr int kKindBody = 2;
// A few float steps, relative to the distance from the origin.
constexpr float kPlaceRounding = 2e-6f;

std::vector<PhysicsSystem3D*>& LiveWorlds() {
    static std::vector<PhysicsSystem3D*> worlds;
    return worlds;
}

template <class T>
void InsertByCreation(std::vector<T*>& list, T* item) {
    auto at = std::lower_bound(list.begin(), list.end(), item,
                               [](const T* a, const T* b) { return a->InstanceId() < b->InstanceId(); });
    list.insert(at, item);
}

bool LayersCollide(uint32_t a, uint32_t b) {
    for (int layer = 0; layer < 32 && a; ++layer, a >>= 1) {
        if ((a & 1u) && (Physics::LayerCollisionMask(layer) & b)) return true;
    }
    return false;
}

}  // namespace

// The objects' filter facts, read by the broadphase when it finds a new pair.
struct PhysicsSystem3D::Side {
    const Rigidbody* body = nullptr;
    uint32_t layers = 0;
    bool trigger = false;
    bool off = false;
};

PhysicsSystem3D::Side PhysicsSystem3D::Describe(const btCollisionObject* object) {
    Side s;
    if (object->getUserIndex() == kKindBody) {
        auto* rb = static_cast<const Rigidbody*>(object->getUserPointer());
        s.body = rb;
        s.layers = rb->_layerBits;
        s.off = !rb->_detectCollisions || rb->_solids.empty();
    } else if (object->getUserIndex() == kKindCollider) {
        auto* c = static_cast<const Collider*>(object->getUserPointer());
        s.body = c->_body;
        s.layers = 1u << (static_cast<unsigned>(c->_syncedLayer) & 31u);
        s.trigger = c->_isTrigger;
        s.off = c->_body && !c->_body->_detectCollisions;
    } else {
        s.off = true;
    }
    return s;
}

// The contact rule (ContactRule.h), for a pair the broadphase found: a pair that does not report does not collide
// either. It replaces the solver's own group test, which would drop kinematic-static pairs and so kinematic triggers
// over static colliders.
bool PhysicsSystem3D::PairAllowed(const Side& a, const Side& b) {
    if (a.off || b.off) return false;
    if (a.body && a.body == b.body) return false;
    if (!LayersCollide(a.layers, b.layers)) return false;
    auto kind = [](const Rigidbody* body) {
        if (!body) return ContactRule::Body::None;
        return body->_isKinematic ? ContactRule::Body::Kinematic : ContactRule::Body::Dynamic;
    };
    return ContactRule::Reports(kind(a.body), a.trigger, kind(b.body), b.trigger);
}

struct PhysicsSystem3D::PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return PairAllowed(Describe(o0), Describe(o1));
    }
};

struct PhysicsSystem3D::Bullet {
    // First in, last out: the pair cache holds on to it until the end.
    PairFilter filter;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    Bullet() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Sleeping and static objects keep their boxes; whatever code moves is updated explicitly.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(ToBt(Physics::Gravity()));
    }
};

// ---------------------------------------------------------------- installation

PhysicsSystem3D& PhysicsSystem3D::Current() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) {
        // Components made outside any runtime still get a world, so they stay usable.
        static PhysicsSystem3D detached(nullptr);
        return detached;
    }
    return runtime->AddSystem<PhysicsSystem3D>(runtime);
}

std::vector<PhysicsSystem3D*> PhysicsSystem3D::All() {
    return LiveWorlds();
}

PhysicsSystem3D::PhysicsSystem3D(Runtime* runtime)
    : _contacts(std::make_unique<ContactTracker3D>(*this)),
      _queries(std::make_unique<PhysicsQueries3D>(*this)),
      _runtime(runtime) {
    LiveWorlds().push_back(this);
}

PhysicsSystem3D::~PhysicsSystem3D() {
    std::erase(LiveWorlds(), this);
    // Whatever is still registered leaves the simulation quietly; its components stay usable.
    for (Collider* c : _colliders) {
        if (!c) continue;
        if (c->_objectInWorld && _bt) _bt->world.removeCollisionObject(c->_object.get());
        c->_objectInWorld = false;
        c->_object.reset();
        c->_world = nullptr;
        c->_body = nullptr;
        c->_slot = -1;
        c->_queued = false;
    }
    for (Rigidbody* rb : _bodies) {
        if (!rb) continue;
        if (rb->_bodyInWorld && _bt) _bt->world.removeRigidBody(rb->_body.get());
        rb->_bodyInWorld = false;
        if (rb->_body) {
            rb->_velocity = FromBt(rb->_body->getLinearVelocity());
            rb->_angularVelocity = FromBt(rb->_body->getAngularVelocity());
        }
        rb->_body.reset();
        rb->_compound.reset();
        rb->_solids.clear();
        rb->_triggers.clear();
        rb->_world = nullptr;
        rb->_slot = -1;
        rb->_queued = false;
    }
    // Shapes go after the objects that used them.
    for (Collider* c : _colliders) {
        if (c) c->_shape.reset();
    }
}

btDiscreteDynamicsWorld& PhysicsSystem3D::BulletWorld() {
    EnsureWorld();
    return _bt->world;
}

btBroadphaseInterface* PhysicsSystem3D::Broadphase() const {
    return _bt ? &_bt->broadphase : nullptr;
}

btCollisionDispatcher* PhysicsSystem3D::Dispatcher() const {
    return _bt ? &_bt->dispatcher : nullptr;
}

void PhysicsSystem3D::EnsureWorld() {
    if (!_bt) {
        _bt = std::make_unique<Bullet>();
        gContactAddedCallback = &ContactTracker3D::OnContactAdded;
    }
}

void PhysicsSystem3D::ReleaseWorldIfEmpty() {
    // A fresh world for the next scene: the solver's internal ids and caches then start from the same state, which
    // keeps a replayed scene identical.
    if (_colliderCount == 0 && _bodyCount == 0 && !_locked) {
        _contacts->Clear();
        _bt.reset();
        _colliders.clear();
        _freeColliderSlots.clear();
        _bodies.clear();
        _freeBodySlots.clear();
        _queuedColliders.clear();
        _queuedBodies.clear();
    }
}

// ---------------------------------------------------------------- frame

void PhysicsSystem3D::FixedStep(double dtSeconds) {
    Simulate(static_cast<float>(dtSeconds));
}

void PhysicsSystem3D::OnSceneUnloading(Scene& scene) {
    _contacts->SetUnloadingScene(&scene);
}

void PhysicsSystem3D::OnSceneLoaded(Scene&) {
    _contacts->SetUnloadingScene(nullptr);
}

void PhysicsSystem3D::Simulate(float dtSeconds) {
    _contacts->SetUnloadingScene(nullptr);
    if (!_bt) return;
    SyncTransforms();
    _locked = true;
    // One substep of exactly the step: no accumulator, no interpolation.
    _bt->world.stepSimulation(dtSeconds, 0, dtSeconds);
    _locked = false;
    ++_steps;
    WriteBack();
    _contacts->Scan(_bt->dispatcher);
    _contacts->Dispatch();
}

void PhysicsSystem3D::SyncTransforms() {
    if (_locked) return;
    if (!_bt) {
        if (_colliderCount == 0 && _bodyCount == 0) return;
        EnsureWorld();
    }
    // Changes code made behind the components' backs: scale, parent, layer, mesh.
    for (Collider* c : _colliders) {
        if (c) NoticeChanges(c);
    }
    Flush();
    SyncPoses();
}

bool PhysicsSystem3D::NoticeChanges(Collider* c) {
    if (c->_needsAttach) return true;
    Transform* t = c->GetTransform();
    if (t->Parent() != c->_syncedParent || c->GetGameObject()->Layer() != c->_syncedLayer) {
        c->_needsAttach = true;
        Queue(c);
        return true;
    }
    if (!Same(t->LossyScale(), c->_syncedScale) || c->SourceChanged()) {
        c->_needsShape = true;
        Queue(c);
        return true;
    }
    if (c->_body && !c->_isTrigger && c->GetGameObject() != c->_body->GetGameObject()) {
        // A part on a child object: its place in the body may have changed.
        Transform* bt = c->_body->GetTransform();
        Quaternion inv = Quaternion::Inverse(bt->Rotation());
        Vector3 relPos = inv * (t->Position() - bt->Position());
        Quaternion relRot = (inv * t->Rotation()).Normalized();
        // Worked out from two world poses, the place carries their rounding, which changes as the body moves (a
        // part 2.5 from a body gliding along z reads a little off every step): only a move past it is one.
        const float rounding = kPlaceRounding * (1.0f + std::max(Largest(t->Position()), Largest(bt->Position())));
        if (!Near(relPos, c->_syncedPos, rounding) || !Near(relRot, c->_syncedRot, kPlaceRounding)) {
            Queue(c->_body);
            return true;
        }
    }
    return false;
}

void PhysicsSystem3D::Refresh(Collider& c) {
    if (_locked || c._world != this) return;
    EnsureWorld();
    NoticeChanges(&c);
    Flush();
}

void PhysicsSystem3D::Teleport(Rigidbody& rb) {
    if (rb._world != this || !rb._body) return;
    Transform* t = rb.GetTransform();
    rb._syncedPos = t->Position();
    rb._syncedRot = t->Rotation();
    btTransform x = ToBt(rb._syncedPos, rb._syncedRot);
    rb._body->setWorldTransform(x);
    rb._body->setInterpolationWorldTransform(x);
    if (!rb._isKinematic) rb._body->activate(true);
    if (rb._bodyInWorld) _bt->world.updateSingleAabb(rb._body.get());
}

void PhysicsSystem3D::Flush() {
    if (_reAddAll) ReAddAll();
    // Index loops: attaching may queue more.
    for (size_t i = 0; i < _queuedColliders.size(); ++i) {
        Collider* c = _queuedColliders[i];
        if (!c) continue;
        c->_queued = false;
        if (c->_world != this) continue;
        if (c->_needsAttach) Attach(c);
        if (c->_needsShape) BuildColliderShape(c);
        if ((!c->_body || c->_isTrigger) && !c->_objectInWorld) PlaceOwnObject(c);
    }
    _queuedColliders.clear();
    for (size_t i = 0; i < _queuedBodies.size(); ++i) {
        Rigidbody* rb = _queuedBodies[i];
        if (!rb) continue;
        rb->_queued = false;
        if (rb->_world == this) RebuildBody(rb);
    }
    _queuedBodies.clear();
}

void PhysicsSystem3D::SyncPoses() {
    btCollisionWorld& world = _bt->world;
    for (Rigidbody* rb : _bodies) {
        if (!rb || !rb->_bodyInWorld) continue;
        btRigidBody* body = rb->_body.get();
        Transform* t = rb->GetTransform();
        Vector3 p = t->Position();
        Quaternion q = t->Rotation();
        bool moved = false;
        if (!Same(p, rb->_syncedPos) || !Same(q, rb->_syncedRot)) {
            // Moved by code: a teleport for both kinds (velocity kept for dynamic bodies).
            btTransform x = ToBt(p, q);
            body->setWorldTransform(x);
            body->setInterpolationWorldTransform(x);
            if (!rb->_isKinematic) body->activate(true);
            rb->_syncedPos = p;
            rb->_syncedRot = q;
            moved = true;
        }
        if (rb->_movePositionSet || rb->_moveRotationSet) {
            const btTransform& now = body->getWorldTransform();
            btVector3 origin = rb->_movePositionSet ? ToBt(rb->_movePosition) : now.getOrigin();
            btQuaternion rotation = rb->_moveRotationSet ? ToBt(rb->_moveRotation.Normalized()) : now.getRotation();
            btTransform x(rotation, origin);
            body->setWorldTransform(x);
            if (rb->_isKinematic) {
                // The solver takes the velocity of this move from the last pose it saved.
                rb->_writeBackMove = true;
            } else {
                body->setInterpolationWorldTransform(x);
                body->activate(true);
            }
            rb->_movePositionSet = rb->_moveRotationSet = false;
            moved = true;
        }
        if (moved) world.updateSingleAabb(body);
        rb->_preStepVelocity = FromBt(body->getLinearVelocity());
    }
    for (Collider* c : _colliders) {
        if (!c || !c->_objectInWorld) continue;
        Transform* t = c->GetTransform();
        Vector3 p = t->Position();
        Quaternion q = t->Rotation();
        if (Same(p, c->_syncedPos) && Same(q, c->_syncedRot)) continue;
        Vector3 center = Vector3::Scale(c->ShapeCenter(), t->LossyScale());
        btTransform x = ToBt(p + q * center, q);
        c->_object->setWorldTransform(x);
        c->_object->setInterpolationWorldTransform(x);
        c->_syncedPos = p;
        c->_syncedRot = q;
        world.updateSingleAabb(c->_object.get());
    }
}

void PhysicsSystem3D::WriteBack() {
    for (Rigidbody* rb : _bodies) {
        if (!rb || !rb->_bodyInWorld) continue;
        btRigidBody* body = rb->_body.get();
        if (rb->_isKinematic) {
            if (!rb->_writeBackMove) continue;
            rb->_writeBackMove = false;
        } else if (!body->isActive()) {
            continue;
        }
        const btTransform& x = body->getWorldTransform();
        Transform* t = rb->GetTransform();
        t->SetPositionAndRotation(FromBt(x.getOrigin()), FromBt(x.getRotation()));
        // Read back: the transform may round what it stores (parent space, normalisation).
        rb->_syncedPos = t->Position();
        rb->_syncedRot = t->Rotation();
    }
}

// ---------------------------------------------------------------- registration

void PhysicsSystem3D::AddCollider(Collider* c) {
    if (c->_world) return;
    EnsureWorld();
    int32_t slot;
    if (!_freeColliderSlots.empty()) {
        slot = _freeColliderSlots.back();
        _freeColliderSlots.pop_back();
        _colliders[static_cast<size_t>(slot)] = c;
    } else {
        slot = static_cast<int32_t>(_colliders.size());
        _colliders.push_back(c);
    }
    c->_world = this;
    c->_slot = slot;
    c->_body = nullptr;
    c->_needsAttach = true;
    c->_needsShape = true;
    ++_colliderCount;
    Queue(c);
}

void PhysicsSystem3D::RemoveCollider(Collider* c, bool quiet) {
    if (c->_world != this) return;
    // Pairs it was part of end now, while the collider still exists for the other side to see.
    _contacts->OnColliderLeaving(*c, quiet);
    if (c->_world != this) return;  // a callback already took it out
    DetachFromBody(c);
    RemoveOwnObject(c);
    c->_object.reset();
    c->_shape.reset();
    if (c->_queued) std::replace(_queuedColliders.begin(), _queuedColliders.end(), c, static_cast<Collider*>(nullptr));
    c->_queued = false;
    _colliders[static_cast<size_t>(c->_slot)] = nullptr;
    _freeColliderSlots.push_back(c->_slot);
    c->_slot = -1;
    c->_world = nullptr;
    c->_syncedScale = {-1.0f, -1.0f, -1.0f};
    c->_syncedLayer = -1;
    --_colliderCount;
    ReleaseWorldIfEmpty();
}

void PhysicsSystem3D::Queue(Collider* c) {
    if (c->_queued || c->_world != this) return;
    c->_queued = true;
    _queuedColliders.push_back(c);
}

void PhysicsSystem3D::AddBody(Rigidbody* rb) {
    if (rb->_world) return;
    EnsureWorld();
    int32_t slot;
    if (!_freeBodySlots.empty()) {
        slot = _freeBodySlots.back();
        _freeBodySlots.pop_back();
        _bodies[static_cast<size_t>(slot)] = rb;
    } else {
        slot = static_cast<int32_t>(_bodies.size());
        _bodies.push_back(rb);
    }
    rb->_world = this;
    rb->_slot = slot;
    ++_bodyCount;

    rb->_empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, rb->_empty.get());
    rb->_body = std::make_unique<btRigidBody>(info);
    btRigidBody* body = rb->_body.get();
    body->setUserPointer(rb);
    body->setUserIndex(kKindBody);
    Transform* t = rb->GetTransform();
    rb->_syncedPos = t->Position();
    rb->_syncedRot = t->Rotation();
    btTransform x = ToBt(rb->_syncedPos, rb->_syncedRot);
    body->setWorldTransform(x);
    body->setInterpolationWorldTransform(x);
    // A body sleeps once it has moved slower than this for the solver's deactivation time (2 s); the solver's own
    // thresholds are so high that sliding bodies would stop dead.
    body->setSleepingThresholds(0.1f, 0.1f);
    rb->ApplyMassProps();
    rb->ApplyDamping();
    rb->ApplyFactors();
    if (!rb->_isKinematic) {
        body->setLinearVelocity(ToBt(rb->_velocity) * body->getLinearFactor());
        body->setAngularVelocity(ToBt(rb->_angularVelocity) * body->getAngularFactor());
    }
    rb->_needsShape = true;
    Queue(rb);
    // Colliders below it that have no nearer body now move with it.
    for (Collider* c : rb->GetComponentsInChildren<Collider>(true)) {
        if (c->_world == this) {
            c->_needsAttach = true;
            Queue(c);
        }
    }
}

void PhysicsSystem3D::RemoveBody(Rigidbody* rb) {
    if (rb->_world != this) return;
    btRigidBody* body = rb->_body.get();
    rb->_velocity = FromBt(body->getLinearVelocity());
    rb->_angularVelocity = FromBt(body->getAngularVelocity());
    RemoveBodyFromWorld(rb);
    // Its colliders fall back to a body further up, or become static, at the next sync.
    std::vector<Collider*> attached = rb->_solids;
    attached.insert(attached.end(), rb->_triggers.begin(), rb->_triggers.end());
    for (Collider* c : attached) {
        RemoveOwnObject(c);
        c->_body = nullptr;
        c->_needsAttach = true;
        c->_needsShape = true;
        Queue(c);
    }
    rb->_solids.clear();
    rb->_triggers.clear();
    if (rb->_queued) std::replace(_queuedBodies.begin(), _queuedBodies.end(), rb, static_cast<Rigidbody*>(nullptr));
    rb->_queued = false;
    rb->_body.reset();
    rb->_compound.reset();
    rb->_empty.reset();
    _bodies[static_cast<size_t>(rb->_slot)] = nullptr;
    _freeBodySlots.push_back(rb->_slot);
    rb->_slot = -1;
    rb->_world = nullptr;
    rb->_movePositionSet = rb->_moveRotationSet = rb->_writeBackMove = false;
    --_bodyCount;
    ReleaseWorldIfEmpty();
}

void PhysicsSystem3D::Queue(Rigidbody* rb) {
    if (rb->_queued || rb->_world != this) return;
    rb->_queued = true;
    _queuedBodies.push_back(rb);
}

void PhysicsSystem3D::BodyTypeChanged(Rigidbody* rb) {
    if (rb->_world != this) return;
    RemoveBodyFromWorld(rb);
    rb->ApplyMassProps();
    Queue(rb);
    // Triggers carry the body type in their own objects' flags; mesh parts may change form (convex or not).
    for (Collider* c : rb->_triggers) {
        RemoveOwnObject(c);
        Queue(c);
    }
    for (Collider* c : rb->_solids) {
        c->_needsShape = true;
        Queue(c);
    }
}

void PhysicsSystem3D::ApplyGravity(Rigidbody* rb) {
    if (!rb->_body) return;
    btRigidBody* body = rb->_body.get();
    if (rb->_useGravity) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(ToBt(Physics::Gravity()));
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsSystem3D::GravityChanged() {
    if (_bt) _bt->world.setGravity(ToBt(Physics::Gravity()));
    for (Rigidbody* rb : _bodies) {
        if (rb) ApplyGravity(rb);
    }
}

void PhysicsSystem3D::LayerMatrixChanged() {
    _reAddAll = true;
}

Collider* PhysicsSystem3D::ColliderInSlot(int32_t slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= _colliders.size()) return nullptr;
    return _colliders[static_cast<size_t>(slot)];
}

btTransform PhysicsSystem3D::ShapeWorldTransform(const Collider& c) const {
    // From the transform as it is now: after a sync that is where the world has the shape too.
    Transform* t = c.GetTransform();
    return ToBt(t->Position() + t->Rotation() * Vector3::Scale(c.ShapeCenter(), t->LossyScale()), t->Rotation());
}

bool PhysicsSystem3D::IsReportable(const Collider& a, const Collider& b) const {
    if (a._world != this || b._world != this) return false;
    Side sa, sb;
    sa.body = a._body;
    sa.layers = 1u << (static_cast<unsigned>(a._syncedLayer) & 31u);
    sa.trigger = a._isTrigger;
    sa.off = a._body && !a._body->_detectCollisions;
    sb.body = b._body;
    sb.layers = 1u << (static_cast<unsigned>(b._syncedLayer) & 31u);
    sb.trigger = b._isTrigger;
    sb.off = b._body && !b._body->_detectCollisions;
    return PairAllowed(sa, sb);
}

// ---------------------------------------------------------------- building

Rigidbody* PhysicsSystem3D::FindBodyFor(const Collider* c) const {
    for (Transform* t = c->GetTransform(); t; t = t->Parent()) {
        for (Rigidbody* rb : t->GetGameObject()->GetComponents<Rigidbody>()) {
            if (rb->_world == this) return rb;
        }
    }
    return nullptr;
}

void PhysicsSystem3D::Attach(Collider* c) {
    c->_needsAttach = false;
    Rigidbody* body = FindBodyFor(c);
    DetachFromBody(c);
    RemoveOwnObject(c);
    c->_body = body;
    if (body) {
        InsertByCreation(c->_isTrigger ? body->_triggers : body->_solids, c);
        if (!c->_isTrigger) {
            RemoveBodyFromWorld(body);
            Queue(body);
        }
    }
    c->_syncedParent = c->GetTransform()->Parent();
    c->_syncedLayer = c->GetGameObject()->Layer();
    c->_needsShape = true;
}

void PhysicsSystem3D::DetachFromBody(Collider* c) {
    Rigidbody* body = c->_body;
    if (!body) return;
    if (c->_isTrigger || std::find(body->_triggers.begin(), body->_triggers.end(), c) != body->_triggers.end()) {
        std::erase(body->_triggers, c);
    }
    if (std::find(body->_solids.begin(), body->_solids.end(), c) != body->_solids.end()) {
        std::erase(body->_solids, c);
        // The body's shape holds this collider's shape: out of the world until rebuilt.
        RemoveBodyFromWorld(body);
        Queue(body);
    }
    c->_body = nullptr;
}

void PhysicsSystem3D::BuildColliderShape(Collider* c) {
    c->_needsShape = false;
    const bool part = c->_body && !c->_isTrigger;
    const Vector3 scale = c->GetTransform()->LossyScale();
    c->_syncedScale = scale;
    c->_syncedLayer = c->GetGameObject()->Layer();
    // A shape only resized is reused where the collider can: scaling by code every frame allocates nothing, and the
    // body it is part of keeps its place in the world.
    const bool resized = c->_shape && c->Reshape(*c->_shape, Abs(scale));
    if (resized && part && ResizePart(c)) return;
    if (part) {
        RemoveBodyFromWorld(c->_body);
        Queue(c->_body);
    }
    RemoveOwnObject(c);
    if (!resized) c->_shape = c->BuildShape(Abs(scale));
    if (c->_shape) c->_shape->setUserPointer(c);
}

bool PhysicsSystem3D::ResizePart(Collider* c) {
    Rigidbody* rb = c->_body;
    if (!rb->_bodyInWorld || rb->_queued) return false;
    btRigidBody* body = rb->_body.get();
    Transform* t = c->GetTransform();
    Transform* bt = rb->GetTransform();
    Vector3 relPos;
    Quaternion relRot;
    if (t != bt) {
        const Quaternion inv = Quaternion::Inverse(bt->Rotation());
        relPos = inv * (t->Position() - bt->Position());
        relRot = (inv * t->Rotation()).Normalized();
    }
    const Vector3 partPos = relPos + relRot * Vector3::Scale(c->ShapeCenter(), t->LossyScale());
    btCollisionShape* shape = body->getCollisionShape();
    if (shape == c->_shape.get()) {
        // The body's shape is this part's only while the part sits at the body's origin.
        if (!Same(partPos, Vector3::zero) || !Same(relRot, Quaternion::identity)) return false;
    } else if (rb->_compound && shape == rb->_compound.get()) {
        btCompoundShape& compound = *rb->_compound;
        int index = compound.getNumChildShapes() - 1;
        while (index >= 0 && compound.getChildShape(index) != c->_shape.get()) --index;
        if (index < 0) return false;
        // Also refreshes the child's bounds in the compound's tree.
        compound.updateChildTransform(index, ToBt(partPos, relRot), true);
    } else {
        return false;
    }
    c->_syncedPos = relPos;
    c->_syncedRot = relRot;
    c->_partPos = partPos;
    c->_partRot = relRot;
    rb->ApplyMassProps();
    ApplyContinuousDetection(rb);
    _bt->world.updateSingleAabb(body);
    // Contact points found against the old size are found afresh at the next step.
    _bt->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(body->getBroadphaseHandle(),
                                                                               _bt->world.getDispatcher());
    return true;
}

void PhysicsSystem3D::ApplyContinuousDetection(Rigidbody* rb) {
    btRigidBody* body = rb->_body.get();
    btCollisionShape* shape = body->getCollisionShape();
    // Continuous detection: sweep a sphere inside the body when it moves more than half its smallest size.
    if (rb->_detectionMode != CollisionDetectionMode::Discrete && shape != rb->_empty.get()) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 size = hi - lo;
        float smallest = std::min({size.x(), size.y(), size.z()});
        body->setCcdMotionThreshold(smallest * 0.5f);
        body->setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        body->setCcdMotionThreshold(0.0f);
    }
}

void PhysicsSystem3D::PlaceOwnObject(Collider* c) {
    if (!c->_shape || c->_objectInWorld) return;
    if (!c->_object) c->_object = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c->_object.get();
    o->setCollisionShape(c->_shape.get());
    o->setUserPointer(c);
    o->setUserIndex(kKindCollider);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= c->_body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c->_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    // A body's trigger keeps testing while its body rests; static objects only ever wait to be touched.
    o->forceActivationState(c->_body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    Transform* t = c->GetTransform();
    c->_syncedPos = t->Position();
    c->_syncedRot = t->Rotation();
    btTransform x =
        ToBt(c->_syncedPos + c->_syncedRot * Vector3::Scale(c->ShapeCenter(), t->LossyScale()), c->_syncedRot);
    o->setWorldTransform(x);
    o->setInterpolationWorldTransform(x);
    _bt->world.addCollisionObject(o);
    c->_objectInWorld = true;
}

void PhysicsSystem3D::RemoveOwnObject(Collider* c) {
    if (!c->_objectInWorld) return;
    _bt->world.removeCollisionObject(c->_object.get());
    c->_objectInWorld = false;
}

void PhysicsSystem3D::RemoveBodyFromWorld(Rigidbody* rb) {
    if (rb->_bodyInWorld) {
        _bt->world.removeRigidBody(rb->_body.get());
        rb->_bodyInWorld = false;
    }
    // Nothing may reach a part shape through the body until it is rebuilt.
    if (rb->_body) rb->_body->setCollisionShape(rb->_empty.get());
    rb->_compound.reset();
}

void PhysicsSystem3D::RebuildBody(Rigidbody* rb) {
    RemoveBodyFromWorld(rb);
    rb->_needsShape = false;
    btRigidBody* body = rb->_body.get();
    Transform* bt = rb->GetTransform();
    Quaternion inv = Quaternion::Inverse(bt->Rotation());
    std::vector<Collider*> parts;
    parts.reserve(rb->_solids.size());
    rb->_layerBits = 0;
    for (Collider* c : rb->_solids) {
        if (c->_needsShape) BuildColliderShape(c);
        if (!c->_shape) continue;
        Transform* t = c->GetTransform();
        Vector3 relPos;
        Quaternion relRot;
        if (t != bt) {
            relPos = inv * (t->Position() - bt->Position());
            relRot = (inv * t->Rotation()).Normalized();
        }
        c->_syncedPos = relPos;
        c->_syncedRot = relRot;
        c->_partPos = relPos + relRot * Vector3::Scale(c->ShapeCenter(), t->LossyScale());
        c->_partRot = relRot;
        rb->_layerBits |= 1u << (static_cast<unsigned>(c->_syncedLayer) & 31u);
        parts.push_back(c);
    }
    btCollisionShape* shape = rb->_empty.get();
    if (parts.size() == 1 && Same(parts[0]->_partPos, Vector3::zero) &&
        Same(parts[0]->_partRot, Quaternion::identity)) {
        // The common case: one collider at the body's origin is the body's shape itself.
        shape = parts[0]->_shape.get();
    } else if (!parts.empty()) {
        rb->_compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (Collider* c : parts) rb->_compound->addChildShape(ToBt(c->_partPos, c->_partRot), c->_shape.get());
        shape = rb->_compound.get();
    }
    body->setCollisionShape(shape);
    rb->ApplyMassProps();
    int flags = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rb->_isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body->setCollisionFlags(flags);
    if (rb->_isKinematic) {
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body->getActivationState() == DISABLE_DEACTIVATION) {
        body->forceActivationState(ACTIVE_TAG);
    }
    ApplyContinuousDetection(rb);
    _bt->world.addRigidBody(body);
    rb->_bodyInWorld = true;
    ApplyGravity(rb);
    _bt->world.updateSingleAabb(body);
}

void PhysicsSystem3D::ReAddAll() {
    // New filter rules only reach pairs the broadphase finds again: take everything out and put it back.
    _reAddAll = false;
    for (Collider* c : _colliders) {
        if (c && c->_objectInWorld) {
            RemoveOwnObject(c);
            Queue(c);
        }
    }
    for (Rigidbody* rb : _bodies) {
        if (rb && rb->_bodyInWorld) {
            RemoveBodyFromWorld(rb);
            Queue(rb);
        }
    }
}

}  // namespace Engine
