/*
 * Reads Bullet's contact manifolds into collider pairs, compares them with the last scan and calls
 * the trigger and collision callbacks. OnContactAdded stamps points with collider slots; Scan
 * resolves the stamps, sorts the points' runs by pair key and merges them with _current into
 * _events; Dispatch sends those through Deliver and DeliverTo. Events hold indices into _found,
 * whose entries index _points, so Dispatch must run before the next Scan refills them. _current is
 * shared state: Scan replaces it, Dispatch marks in it who heard an enter, and OnColliderLeaving
 * takes pairs out between scans.
 */
#include "Engine/Physics3D/ContactTracker3D.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BulletMath.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/Collision.h"
#include "Engine/Physics3D/PhysicMaterial.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"
#include "Engine/Physics3D/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Engine {

using namespace BulletMath;

namespace {

// Marks a point's part id when its index holds a collider slot.
constexpr int kStamp = -0x5a5a;

// Orders by lo, then hi: (3, 9) comes before (4, 5), and (3, 5) before (3, 9). The sort and merge
// in Scan and the search in FindCurrent must share this order.
bool KeyLess(uint64_t alo, uint64_t ahi, uint64_t blo, uint64_t bhi) {
    return alo < blo || (alo == blo && ahi < bhi);
}

// A pending destroy on an ancestor counts too, so a child of a doomed object is already treated as
// going.
bool Going(const GameObject* go) {
    for (const Transform* t = go->GetTransform(); t; t = t->Parent()) {
        if (t->GetGameObject()->IsDestroyPending()) return true;
    }
    return false;
}

}  // namespace

ContactTracker3D::ContactTracker3D(PhysicsSystem3D& world) : _world(world) {}

const Collider* ContactTracker3D::ColliderOfWrapper(const btCollisionObjectWrapper* wrap) {
    // Triangles of a mesh and children of a compound carry their owner's shape as a parent wrapper.
    for (const btCollisionObjectWrapper* w = wrap; w; w = w->m_parent) {
        if (void* user = w->getCollisionShape()->getUserPointer()) return static_cast<const Collider*>(user);
    }
    return nullptr;
}

// Checks a stamped collider against the object the manifold names. A static collider or a trigger
// matches only its own _object; a solid collider with a body matches only the body's object, since
// it is a part of that shape.
bool ContactTracker3D::Owns(const btCollisionObject* object, const Collider* c) {
    if (!c) return false;
    if (c->_object.get() == object && (!c->_body || c->_isTrigger)) return true;
    return c->_body && !c->_isTrigger && c->_body->_body.get() == object;
}

// Stands in when a stamp gives no collider the object owns. User index 1 marks a Collider and 2 a
// Rigidbody, whose first solid collider then speaks for the whole body. Null makes Scan drop the
// point.
Collider* ContactTracker3D::Fallback(const btCollisionObject* object) {
    if (object->getUserIndex() == 1) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() == 2) {
        auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
        return rb->_solids.empty() ? nullptr : rb->_solids.front();
    }
    return nullptr;
}

Vector3 ContactTracker3D::PreStepVelocity(const Collider& c) {
    return c._body ? c._body->_preStepVelocity : Vector3::zero;
}

bool ContactTracker3D::OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                                      const btCollisionObjectWrapper* wrap1, int, int) {
    const Collider* c0 = ColliderOfWrapper(wrap0);
    const Collider* c1 = ColliderOfWrapper(wrap1);
    // A side without a collider takes part with the default material and slot -1.
    const PhysicMaterial& m0 = c0 ? c0->MaterialInUse() : PhysicMaterial::Default();
    const PhysicMaterial& m1 = c1 ? c1->MaterialInUse() : PhysicMaterial::Default();
    point.m_combinedFriction =
        PhysicMaterial::Combine(m0.DynamicFriction, m0.FrictionCombine, m1.DynamicFriction, m1.FrictionCombine);
    point.m_combinedRestitution =
        PhysicMaterial::Combine(m0.Bounciness, m0.BounceCombine, m1.Bounciness, m1.BounceCombine);
    // Overwrites Bullet's part and index values. The marker lets Scan tell a slot from an ordinary
    // triangle index.
    point.m_partId0 = kStamp;
    point.m_index0 = c0 ? c0->_slot : -1;
    point.m_partId1 = kStamp;
    point.m_index1 = c1 ? c1->_slot : -1;
    return true;
}

// Forgets the pairs without sending exits; a pair still touching at the next scan enters again.
void ContactTracker3D::Clear() {
    // The buffers may be in use by a dispatch in progress; the next scan resets them.
    _current.clear();
}

void ContactTracker3D::Scan(btCollisionDispatcher& dispatcher) {
    _found.clear();
    _points.clear();
    _pointImpulses.clear();
    _events.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        // Bullet keeps a manifold while the bounding boxes overlap, so one without points is no
        // contact.
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            Collider* c0 = p.m_partId0 == kStamp ? _world.ColliderInSlot(p.m_index0) : nullptr;
            Collider* c1 = p.m_partId1 == kStamp ? _world.ColliderInSlot(p.m_index1) : nullptr;
            // The stamps can be in the opposite order to the manifold's bodies. They are swapped
            // only when both fit crosswise; otherwise each side that does not fit uses its
            // fallback.
            if (!Owns(o0, c0) && Owns(o0, c1) && Owns(o1, c0)) std::swap(c0, c1);
            if (!Owns(o0, c0)) c0 = Fallback(o0);
            if (!Owns(o1, c1)) c1 = Fallback(o1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->_isTrigger || c1->_isTrigger;
            const float distance = p.getDistance();
            // Bullet also keeps points with a gap between the surfaces. At a distance of 0.005 a
            // solid pair counts as touching, while a pair with a trigger does not; at exactly 0
            // both do.
            if (distance > (trigger ? 0.0f : kContactOffset)) continue;
            // Bullet's body order can differ between steps. Putting the lower id first gives a
            // pair the same key each time, and the normal is flipped with it so that it still
            // points from b to a.
            const bool swap = c1->InstanceId() < c0->InstanceId();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            // The solver's normal points from body 1 towards body 0.
            Vector3 normal = FromBt(p.m_normalWorldOnB);
            if (swap) normal = -normal;
            Vector3 at = FromBt((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f);
            // A body's manifold can mix points of several colliders, so a run ends when the pair
            // changes. Points of pairs X, Y, X make three runs, and the sort below brings the two
            // of X together.
            if (_found.empty() || _found.back().a != a || _found.back().b != b ||
                _found.back().firstPoint + _found.back().pointCount != _points.size()) {
                _found.push_back({a->InstanceId(), b->InstanceId(), a, b, trigger,
                                  static_cast<uint32_t>(_points.size()), 0, static_cast<uint32_t>(_found.size())});
            }
            _points.push_back({at, normal, distance, a, b});
            // Kept parallel to _points: both share one index.
            _pointImpulses.push_back(p.getAppliedImpulse());
            ++_found.back().pointCount;
        }
    }
    std::sort(_found.begin(), _found.end(), [](const Found& x, const Found& y) {
        if (x.lo != y.lo || x.hi != y.hi) return KeyLess(x.lo, x.hi, y.lo, y.hi);
        return x.order < y.order;
    });

    // Collapse to pairs and compare with the last step.
    _next.clear();
    // Both lists are sorted by key, so one pass compares them. With old keys (1, 2), (1, 5) and
    // found keys (1, 5), (2, 3), the first exits, (1, 5) stays and (2, 3) enters.
    size_t i = 0;
    size_t k = 0;
    auto exitOld = [&](const Pair& old) {
        _events.push_back({Kind::Exit, old.trigger, old.a, old.b, 0, 0, old.heardA, old.heardB});
    };
    while (i < _found.size()) {
        size_t end = i + 1;
        bool trigger = _found[i].trigger;
        while (end < _found.size() && _found[end].lo == _found[i].lo && _found[end].hi == _found[i].hi) ++end;
        const Found& f = _found[i];
        // k does not advance here, so a pair that touched before and is no longer reportable is
        // later passed as an old one and exits.
        if (!_world.IsReportable(*f.a, *f.b)) {
            i = end;
            continue;
        }
        while (k < _current.size() && KeyLess(_current[k].lo, _current[k].hi, f.lo, f.hi)) exitOld(_current[k++]);
        Pair pair{f.lo, f.hi, Handle<Collider>(f.a), Handle<Collider>(f.b), trigger};
        const auto first = static_cast<uint32_t>(i);
        const auto count = static_cast<uint32_t>(end - i);
        if (k < _current.size() && _current[k].lo == f.lo && _current[k].hi == f.hi) {
            // A changed trigger flag ends the pair in its old kind and begins it in the new one,
            // so each exit matches the kind of its enter. The heard flags start again at false.
            if (_current[k].trigger != trigger) {
                exitOld(_current[k]);
                _events.push_back({Kind::Enter, trigger, pair.a, pair.b, first, count});
            } else {
                // Carried over, or a later exit would be withheld from a side that heard the
                // enter.
                pair.heardA = _current[k].heardA;
                pair.heardB = _current[k].heardB;
                // Sleeping pairs stay too: one stay per step while touching, as in the 2D world.
                _events.push_back({Kind::Stay, trigger, pair.a, pair.b, first, count, pair.heardA, pair.heardB});
            }
            ++k;
        } else {
            _events.push_back({Kind::Enter, trigger, pair.a, pair.b, first, count});
        }
        _next.push_back(pair);
        i = end;
    }
    while (k < _current.size()) exitOld(_current[k++]);
    // Swapping keeps the storage of both buffers for the next scan.
    _current.swap(_next);
}

// Binary search, so _current must stay sorted. The pointer holds only until _current is next
// changed.
ContactTracker3D::Pair* ContactTracker3D::FindCurrent(uint64_t lo, uint64_t hi) {
    auto it = std::lower_bound(_current.begin(), _current.end(), lo,
                               [hi](const Pair& p, uint64_t l) { return KeyLess(p.lo, p.hi, l, hi); });
    return it != _current.end() && it->lo == lo && it->hi == hi ? &*it : nullptr;
}

void ContactTracker3D::Dispatch() {
    // Index loop over a buffer only Scan refills; callbacks may end pairs, disable or destroy anything.
    for (size_t e = 0; e < _events.size(); ++e) {
        const Event event = _events[e];
        for (int side = 0; side < 2; ++side) {
            Collider* a = event.a.Get();
            Collider* b = event.b.Get();
            if (!a || !b) break;
            if (event.kind == Kind::Exit) {
                if (side == 0 ? !event.heardA : !event.heardB) continue;
            } else {
                // An earlier callback may have taken either collider out of the world; its pairs
                // have then ended, and the rest of this event is dropped.
                if (a->_world != &_world || b->_world != &_world) break;
                if (Going(a->GetGameObject()) || Going(b->GetGameObject())) break;
                // Marked before the callback runs: if that callback disables a collider,
                // OnColliderLeaving already sees that this side is owed an exit. A pair ended
                // meanwhile is not found and stays unmarked.
                if (!(side == 0 ? event.heardA : event.heardB)) {
                    if (Pair* pair = FindCurrent(a->InstanceId(), b->InstanceId())) {
                        (side == 0 ? pair->heardA : pair->heardB) = true;
                    }
                }
            }
            if (side == 0) {
                Deliver(event, *a, *b, true);
            } else {
                Deliver(event, *b, *a, false);
            }
        }
    }
}

// Ends the collider's pairs outside a scan; with `quiet` they go without callbacks. They all leave
// _current before the first exit is sent, so a nested call cannot send the same exit again.
void ContactTracker3D::OnColliderLeaving(Collider& collider, bool quiet) {
    // The kept buffer, taken for the call: an exit handler that takes another collider out calls this again, and
    // that nested call (rare) starts a buffer of its own.
    std::vector<Pair> ended = std::move(_leaving);
    ended.clear();
    Handle<Collider> self(&collider);
    for (size_t i = 0; i < _current.size();) {
        if (_current[i].a == self || _current[i].b == self) {
            ended.push_back(_current[i]);
            // Erasing in place keeps the order that FindCurrent and the merge need.
            _current.erase(_current.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (!quiet) {
        for (const Pair& pair : ended) {
            Event event{Kind::Exit, pair.trigger, pair.a, pair.b, 0, 0, pair.heardA, pair.heardB};
            Collider* a = pair.a.Get();
            Collider* b = pair.b.Get();
            if (a && b && pair.heardA) Deliver(event, *a, *b, true);
            // Looked up again because the first delivery may have destroyed either collider.
            a = pair.a.Get();
            b = pair.b.Get();
            if (a && b && pair.heardB) Deliver(event, *b, *a, false);
        }
    }
    // A nested call may have left its own buffer here; the larger one is kept.
    if (ended.capacity() > _leaving.capacity()) _leaving = std::move(ended);
}

// Takes the colliders in either order by rebuilding the key from the smaller and larger id.
bool ContactTracker3D::IsTouching(const Collider& a, const Collider& b) const {
    uint64_t lo = std::min(a.InstanceId(), b.InstanceId());
    uint64_t hi = std::max(a.InstanceId(), b.InstanceId());
    return const_cast<ContactTracker3D*>(this)->FindCurrent(lo, hi) != nullptr;
}

// While a scene unloads, its objects are silenced for every kind of event, not just exits.
bool ContactTracker3D::Silenced(const GameObject* target) const {
    if (!target->ActiveInHierarchy() || Going(target)) return true;
    return _unloadingScene && target->GetScene() == _unloadingScene;
}

// The collider's own object hears first, then the body's object if it is another one. The body's
// handle is taken beforehand because the first callbacks may free the collider.
void ContactTracker3D::Deliver(const Event& event, Collider& self, Collider& other, bool sideA) {
    Handle<Collider> selfHandle(&self);
    Handle<Collider> otherHandle(&other);
    GameObject* own = self.GetGameObject();
    GameObject* bodyObject = self._body ? self._body->GetGameObject() : nullptr;
    Handle<GameObject> bodyHandle(bodyObject);
    DeliverTo(Handle<GameObject>(own), event, selfHandle, otherHandle, sideA);
    if (bodyObject && bodyObject != own) DeliverTo(bodyHandle, event, selfHandle, otherHandle, sideA);
}

void ContactTracker3D::DeliverTo(Handle<GameObject> targetHandle, const Event& event, Handle<Collider> selfHandle,
                                 Handle<Collider> otherHandle, bool sideA) {
    // A callback before this one may have destroyed (even freed) or disabled any of them.
    GameObject* target = targetHandle.Get();
    Collider* selfPtr = selfHandle.Get();
    Collider* otherPtr = otherHandle.Get();
    if (!target || !selfPtr || !otherPtr || Silenced(target)) return;
    // Exits pass, since one can be delivered after a collider has left the world.
    if (event.kind != Kind::Exit && (selfPtr->_world != &_world || otherPtr->_world != &_world)) return;
    Collider& self = *selfPtr;
    Collider& other = *otherPtr;

    Collision collision;
    if (!event.trigger) {
        collision.Collider = &other;
        collision.Rigidbody = other._body;
        collision.GameObject = other.GetGameObject();
        collision.Transform = other._body ? other._body->GetTransform() : other.GetTransform();
        collision.ThisCollider = &self;
        // Exits leave _sideBuffer untouched, so an exit sent from inside a callback does not spoil
        // the contacts that callback is reading.
        if (event.kind != Kind::Exit) {
            collision.RelativeVelocity = PreStepVelocity(other) - PreStepVelocity(self);
            _sideBuffer.clear();
            Vector3 impulse;
            for (uint32_t f = event.firstFound; f < event.firstFound + event.foundCount; ++f) {
                const Found& found = _found[f];
                for (uint32_t p = found.firstPoint; p < found.firstPoint + found.pointCount; ++p) {
                    // Stored in side A's view.
                    ContactPoint point = _points[p];
                    // Taken before the normal is flipped. With normal (0, 1, 0) and impulse 2,
                    // side A adds (0, 2, 0) and side B (0, -2, 0).
                    Vector3 impulseA = point.Normal * _pointImpulses[p];
                    if (!sideA) {
                        point.Normal = -point.Normal;
                        std::swap(point.ThisCollider, point.OtherCollider);
                    }
                    impulse += sideA ? impulseA : -impulseA;
                    _sideBuffer.push_back(point);
                }
            }
            collision.Impulse = impulse;
            collision.Contacts = std::span<const ContactPoint>(_sideBuffer.data(), _sideBuffer.size());
        }
    }

    // Components added by a callback hear from the next event on.
    const size_t count = target->Components().size();
    for (size_t i = 0; i < count; ++i) {
        // The checks above hold for the first call; after that any callback may have changed things.
        if (i > 0) {
            // The target's handle is tested first because Silenced reads through the raw pointer.
            if (!targetHandle.Alive() || !selfHandle.Alive() || !otherHandle.Alive() || Silenced(target)) return;
            if (event.kind != Kind::Exit && (self._world != &_world || other._world != &_world)) return;
        }
        // Fetched anew each time, as a callback may add or remove components and move the array.
        const auto& components = target->Components();
        if (i >= components.size()) return;
        Component* c = components[i].get();
        if (event.trigger) {
            switch (event.kind) {
                case Kind::Enter:
                    c->OnTriggerEnter(other);
                    break;
                case Kind::Stay:
                    c->OnTriggerStay(other);
                    break;
                case Kind::Exit:
                    c->OnTriggerExit(other);
                    break;
            }
        } else {
            switch (event.kind) {
                case Kind::Enter:
                    c->OnCollisionEnter(collision);
                    break;
                case Kind::Stay:
                    c->OnCollisionStay(collision);
                    break;
                case Kind::Exit:
                    c->OnCollisionExit(collision);
                    break;
            }
        }
    }
}

}  // namespace Engine
