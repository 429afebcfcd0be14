#include "Engine/Physics2D/ContactTracker2D.h"

#include "Engine/Core/ContactRule.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Collision2D.h"
#include "Engine/Physics2D/PhysicsBody2D.h"
#include "Engine/Physics2D/PhysicsSystem2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"

#include <algorithm>

namespace Engine {
namespace {

Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// A side can take callbacks while its object is active and not on its way out.
bool CanReceive(const GameObject* go) {
    return go->ActiveInHierarchy() && !ContactTracker2D::BeingDestroyed(go);
}

b2Vec2 VelocityOf(const PhysicsBody2D* body) {
    const b2Body* pose = body ? body->Pose() : nullptr;
    return pose ? pose->GetLinearVelocity() : b2Vec2(0.0f, 0.0f);
}

}  // namespace

bool ContactTracker2D::BeingDestroyed(const GameObject* go) {
    for (const Transform* t = go->GetTransform(); t; t = t->Parent()) {
        if (t->GetGameObject()->IsDestroyPending()) return true;
    }
    return false;
}

bool ContactTracker2D::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (!a || !b) return false;
    const PhysicsBody2D* ba = a->_body;
    const PhysicsBody2D* bb = b->_body;
    // A body never touches itself (its twin included).
    if (!ba || !bb || ba == bb) return false;
    auto kind = [](const PhysicsBody2D* body) {
        if (body->IsStaticSide()) return ContactRule::Body::None;
        return body->IsDynamic() ? ContactRule::Body::Dynamic : ContactRule::Body::Kinematic;
    };
    if (!ContactRule::Reports(kind(ba), a->_isTrigger, kind(bb), b->_isTrigger)) return false;
    return !_world.LayersIgnore(a->GetGameObject()->Layer(), b->GetGameObject()->Layer());
}

bool ContactTracker2D::HearsStays(const Collider2D& c) {
    auto any = [](const GameObject* go) {
        for (const auto& component : go->Components()) {
            if (component->HearsContactStays()) return true;
        }
        return false;
    };
    const GameObject* go = c.GetGameObject();
    if (any(go)) return true;
    const Rigidbody2D* body = c._body ? c._body->Body : nullptr;
    return body && body->GetGameObject() != go && any(body->GetGameObject());
}

template <class F>
void ContactTracker2D::ForEachLive(F&& f) {
    for (uint32_t slot : _order) {
        if (_pool[slot].live) f(slot);
    }
    for (uint32_t slot : _fresh) {
        if (_pool[slot].live) f(slot);
    }
}

uint32_t ContactTracker2D::SlotOf(b2Contact* contact, Collider2D*& ca, Collider2D*& cb, Key& key) const {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ca = ColliderOf(fa);
    cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) {
        ca = cb = nullptr;
        return kNone;
    }
    if (ca->InstanceId() > cb->InstanceId()) std::swap(ca, cb);
    key = Key{ca->InstanceId(), cb->InstanceId(), fa->IsSensor() || fb->IsSensor()};
    auto it = _index.find(key);
    return it == _index.end() ? kNone : it->second;
}

void ContactTracker2D::BeginContact(b2Contact* contact) {
    Collider2D *ca = nullptr, *cb = nullptr;
    Key key{};
    uint32_t slot = SlotOf(contact, ca, cb, key);
    if (!ca) return;
    if (slot == kNone) {
        if (!_free.empty()) {
            slot = _free.back();
            _free.pop_back();
        } else {
            slot = static_cast<uint32_t>(_pool.size());
            _pool.emplace_back();
            // Every slot may come free in one step: room for all of them now, not when they end in play.
            if (_free.capacity() < _pool.capacity()) {
                _free.reserve(_pool.capacity());
                _released.reserve(_pool.capacity());
            }
        }
        Pair& p = _pool[slot];
        p.key = key;
        p.a = Handle<Collider2D>(ca);
        p.b = Handle<Collider2D>(cb);
        p.rawA = ca;
        p.rawB = cb;
        p.goA = ca->GetGameObject();
        p.goB = cb->GetGameObject();
        p.touching = 0;
        p.heardA = p.heardB = false;
        p.live = true;
        p.staysCheckedAt = 0;
        p.serial = _nextSerial++;
        p.contacts.clear();
        _index.emplace(key, slot);
        _fresh.push_back(slot);
        ++ca->_pairCount;
        ++cb->_pairCount;
    }
    Pair& p = _pool[slot];
    if (p.touching++ == 0) {
        // Before the solver acts on it: what an enter reports as the impact.
        p.enterVelocityA = VelocityOf(ca->_body);
        p.enterVelocityB = VelocityOf(cb->_body);
    }
    if (!key.trigger) p.contacts.push_back(contact);
}

void ContactTracker2D::EndContact(b2Contact* contact) {
    Collider2D *ca = nullptr, *cb = nullptr;
    Key key{};
    const uint32_t slot = SlotOf(contact, ca, cb, key);
    if (slot == kNone) return;
    Pair& p = _pool[slot];
    if (p.touching > 0) --p.touching;
    std::erase(p.contacts, contact);
}

void ContactTracker2D::Erase(uint32_t slot) {
    Pair& p = _pool[slot];
    if (!p.live) return;
    p.live = false;
    _index.erase(p.key);
    if (p.rawA) --p.rawA->_pairCount;
    if (p.rawB) --p.rawB->_pairCount;
    p.contacts.clear();
    // Still listed in _order or _fresh: reusable only after the next dispatch has dropped it from there.
    _released.push_back(slot);
}

void ContactTracker2D::Order() {
    if (_fresh.empty()) return;
    std::erase_if(_fresh, [this](uint32_t s) { return !_pool[s].live; });
    auto less = [this](uint32_t x, uint32_t y) { return _pool[x].key < _pool[y].key; };
    std::sort(_fresh.begin(), _fresh.end(), less);
    _merge.clear();
    std::merge(_order.begin(), _order.end(), _fresh.begin(), _fresh.end(), std::back_inserter(_merge), less);
    _order.swap(_merge);
    _fresh.clear();
}

void ContactTracker2D::ReleaseSlots() {
    _free.insert(_free.end(), _released.begin(), _released.end());
    _released.clear();
}

void ContactTracker2D::PushExit(const Pair& p, uint32_t slot) {
    const b2Vec2 va = VelocityOf(p.rawA->_body), vb = VelocityOf(p.rawB->_body);
    Event ev{};
    ev.kind = Kind::Exit;
    ev.trigger = p.key.trigger;
    ev.heardA = p.heardA;
    ev.heardB = p.heardB;
    ev.slot = slot;
    ev.serial = p.serial;
    ev.a = p.a;
    ev.b = p.b;
    ev.rawA = p.rawA;
    ev.rawB = p.rawB;
    ev.goA = p.goA;
    ev.goB = p.goB;
    ev.relativeVelocity = {vb.x - va.x, vb.y - va.y};
    _events.push_back(ev);
}

void ContactTracker2D::SnapshotContacts(const Pair& pair, const Collider2D& a, Event& ev) {
    ev.contactsBegin = _contactPoints.size();
    for (b2Contact* c : pair.contacts) {
        const b2Manifold* m = c->GetManifold();
        if (m->pointCount == 0) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // The solver's normal runs from its fixture A to B; side A wants it pointing from the other side to itself.
        const float toA = ColliderOf(c->GetFixtureA()) == &a ? -1.0f : 1.0f;
        for (int i = 0; i < m->pointCount; ++i) {
            ContactPoint2D cp;
            cp.Point = {wm.points[i].x, wm.points[i].y};
            cp.Normal = {wm.normal.x * toA, wm.normal.y * toA};
            cp.Separation = wm.separations[i];
            cp.NormalImpulse = m->points[i].normalImpulse;
            cp.TangentImpulse = m->points[i].tangentImpulse;
            _contactPoints.push_back(cp);
        }
    }
    ev.contactsCount = _contactPoints.size() - ev.contactsBegin;
    // Side B's view follows: the same points, the normals reversed.
    for (size_t i = 0; i < ev.contactsCount; ++i) {
        ContactPoint2D cp = _contactPoints[ev.contactsBegin + i];
        cp.Normal = -cp.Normal;
        _contactPoints.push_back(cp);
    }
}

void ContactTracker2D::Dispatch() {
    const size_t from = _events.size();
    if (_dispatchDepth == 0) _contactPoints.clear();
    Order();
    size_t kept = 0;
    for (size_t r = 0; r < _order.size(); ++r) {
        const uint32_t slot = _order[r];
        Pair& p = _pool[slot];
        if (!p.live) continue;
        if (p.touching == 0) {
            if (p.heardA || p.heardB) PushExit(p, slot);
            Erase(slot);
            continue;
        }
        _order[kept++] = slot;
        const bool entered = p.heardA || p.heardB;
        // A stay nobody overrides would only cost a no-op call per component and a copy of the contact points.
        if (entered) {
            const uint64_t version = GameObject::AttachCount() + _bodyChanges;
            if (p.staysCheckedAt != version) {
                p.hearsStays = HearsStays(*p.rawA) || HearsStays(*p.rawB);
                p.staysCheckedAt = version;
            }
            if (!p.hearsStays) continue;
        }
        Event ev{};
        ev.kind = entered ? Kind::Stay : Kind::Enter;
        ev.trigger = p.key.trigger;
        ev.slot = slot;
        ev.serial = p.serial;
        ev.a = p.a;
        ev.b = p.b;
        ev.rawA = p.rawA;
        ev.rawB = p.rawB;
        ev.goA = p.goA;
        ev.goB = p.goB;
        // Triggers carry no velocities or points.
        if (!p.key.trigger) {
            const b2Vec2 va = entered ? VelocityOf(p.rawA->_body) : p.enterVelocityA;
            const b2Vec2 vb = entered ? VelocityOf(p.rawB->_body) : p.enterVelocityB;
            ev.relativeVelocity = {vb.x - va.x, vb.y - va.y};
            SnapshotContacts(p, *p.rawA, ev);
        }
        _events.push_back(ev);
    }
    _order.resize(kept);
    ReleaseSlots();
    Deliver(from);
    _events.resize(from);
}

void ContactTracker2D::ColliderLeaving(Collider2D& c) {
    ++_removals;
    if (c._pairCount <= 0) return;
    const size_t from = _events.size();
    const uint64_t id = c.InstanceId();
    ForEachLive([&](uint32_t slot) {
        const Pair& p = _pool[slot];
        if (p.key.a != id && p.key.b != id) return;
        if (p.heardA || p.heardB) PushExit(p, slot);
        Erase(slot);
    });
    Deliver(from);
    _events.resize(from);
}

void ContactTracker2D::Deliver(size_t from) {
    ++_dispatchDepth;
    // Callbacks may leave colliders (their exits are appended past `end` and delivered at once), destroy objects or
    // rebuild shapes: each event is checked again before each object hears it. While no collider has left, the plain
    // pointers of the events are still good.
    const size_t end = _events.size();
    const uint64_t removals = _removals;
    for (size_t i = from; i < end; ++i) {
        const Event ev = _events[i];  // a copy: the vector may grow under the callbacks
        bool ran = true;              // whether user code may have changed anything since the last check
        // Side A's collider object, then its body's object (for a collider on a child), then side B's.
        for (int step = 0; step < 4; ++step) {
            const int side = step / 2;
            const bool viaBody = (step & 1) != 0;
            Collider2D* a = ev.rawA;
            Collider2D* b = ev.rawB;
            const GameObject* ga = ev.goA;
            const GameObject* gb = ev.goB;
            if (_removals != removals) {
                a = ev.a.Get();
                b = ev.b.Get();
                if (!a || !b) break;
                ga = a->GetGameObject();
                gb = b->GetGameObject();
            }
            Collider2D& self = side == 0 ? *a : *b;
            Collider2D& other = side == 0 ? *b : *a;
            GameObject* target = self.GetGameObject();
            if (viaBody) {
                const Rigidbody2D* body = self._body ? self._body->Body : nullptr;
                if (!body || body->GetGameObject() == target) continue;
                target = body->GetGameObject();
            }
            if (ev.kind == Kind::Exit) {
                if (!(side == 0 ? ev.heardA : ev.heardB) || !CanReceive(target)) continue;
            } else if (ran && (!_pool[ev.slot].live || _pool[ev.slot].serial != ev.serial || !CanReceive(ga) ||
                               !CanReceive(gb))) {
                // Objects on their way out stay quiet until they leave; their exits go out then.
                break;
            } else if (viaBody && !CanReceive(target)) {
                continue;
            }
            // An enter counts for the side that hears it: a side that never did (a collider left earlier in this
            // dispatch, an object is on its way out) gets no exit either.
            if (ev.kind == Kind::Enter && !viaBody) (side == 0 ? _pool[ev.slot].heardA : _pool[ev.slot].heardB) = true;
            ran = DeliverSide(ev, self, other, side == 0, *target);
        }
    }
    --_dispatchDepth;
}

bool ContactTracker2D::DeliverSide(const Event& ev, Collider2D& self, Collider2D& other, bool sideA, GameObject& go) {
    // The transform, the collider itself and its body take no contact callbacks: skipped unseen (the body is looked
    // up only when another component comes first).
    const Component* transform = go.GetTransform();
    Rigidbody2D* body = nullptr;
    bool bodyKnown = false;
    bool ran = false;
    const auto& components = go.Components();
    // Components added by a callback hear from the next event on. Index loop: a callback may also remove
    // components, or deactivate or destroy the object.
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c == transform || c == &self) continue;
        if (!bodyKnown) {
            body = self._body ? self._body->Body : nullptr;
            bodyKnown = true;
        }
        if (c == body) continue;
        if (ran && (!go.ActiveInHierarchy() || go.IsDestroyPending())) return true;
        ran = true;
        if (ev.trigger) {
            switch (ev.kind) {
                case Kind::Enter:
                    c->OnTriggerEnter2D(other);
                    break;
                case Kind::Stay:
                    c->OnTriggerStay2D(other);
                    break;
                case Kind::Exit:
                    c->OnTriggerExit2D(other);
                    break;
            }
            continue;
        }
        Collision2D collision;
        collision.Collider = &other;
        collision.Rigidbody = other._body ? other._body->Body : nullptr;
        collision.OtherCollider = &self;
        collision.OtherRigidbody = body;
        collision.RelativeVelocity = sideA ? ev.relativeVelocity : -ev.relativeVelocity;
        if (ev.contactsCount > 0) {
            collision.Contacts = std::span<const ContactPoint2D>(
                _contactPoints.data() + ev.contactsBegin + (sideA ? 0 : ev.contactsCount), ev.contactsCount);
        }
        switch (ev.kind) {
            case Kind::Enter:
                c->OnCollisionEnter2D(collision);
                break;
            case Kind::Stay:
                c->OnCollisionStay2D(collision);
                break;
            case Kind::Exit:
                c->OnCollisionExit2D(collision);
                break;
        }
    }
    return ran;
}

void ContactTracker2D::ForgetCollider(const Collider2D& c) {
    ++_removals;
    if (c._pairCount <= 0) return;
    const uint64_t id = c.InstanceId();
    ForEachLive([&](uint32_t slot) {
        if (_pool[slot].key.a == id || _pool[slot].key.b == id) Erase(slot);
    });
}

void ContactTracker2D::ForgetScene(const Scene& scene) {
    ++_removals;
    const size_t from = _events.size();
    ForEachLive([&](uint32_t slot) {
        Pair& p = _pool[slot];
        const bool inA = p.goA->GetScene() == &scene;
        const bool inB = p.goB->GetScene() == &scene;
        if (!inA && !inB) return;
        // The scene's own objects hear nothing; a side that outlives the unload hears its exit.
        p.heardA = p.heardA && !inA;
        p.heardB = p.heardB && !inB;
        if (p.heardA || p.heardB) PushExit(p, slot);
        Erase(slot);
    });
    Deliver(from);
    _events.resize(from);
}

void ContactTracker2D::ForgetAll() {
    ++_removals;
    ForEachLive([&](uint32_t slot) { Erase(slot); });
    _order.clear();
    _fresh.clear();
    ReleaseSlots();
}

bool ContactTracker2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    uint64_t x = a.InstanceId(), y = b.InstanceId();
    if (x > y) std::swap(x, y);
    for (bool trigger : {false, true}) {
        auto it = _index.find(Key{x, y, trigger});
        if (it != _index.end() && _pool[it->second].touching > 0) return true;
    }
    return false;
}

bool ContactTracker2D::IsTouchingLayers(const Collider2D& c, int layerMask) const {
    if (c._pairCount <= 0) return false;
    const uint64_t id = c.InstanceId();
    auto check = [&](uint32_t slot) {
        const Pair& p = _pool[slot];
        if (!p.live || (p.key.a != id && p.key.b != id) || p.touching <= 0) return false;
        const Collider2D* other = p.key.a == id ? p.rawB : p.rawA;
        return (static_cast<uint32_t>(layerMask) >> other->GetGameObject()->Layer() & 1u) != 0;
    };
    return std::any_of(_order.begin(), _order.end(), check) || std::any_of(_fresh.begin(), _fresh.end(), check);
}

}  // namespace Engine
