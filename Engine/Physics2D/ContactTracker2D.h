#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Physics2D/ContactPoint2D.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <memory_resource>
#include <unordered_map>
#include <vector>

namespace Engine {

class Collider2D;
class GameObject;
class PhysicsSystem2D;
class Scene;

// Internal to the 2D world: filters shape pairs, counts the solver's begin/end calls per collider pair while the
// world is locked, and after the step turns the counts into enter/stay/exit callbacks.
//
// A pair is keyed by both colliders' creation order (lower first) and by whether it is a trigger pair. It is touching
// while at least one of its shape contacts is; it entered when it was touching at the end of a step but not at the
// end of the one before. Comparing step ends (rather than passing begin/end on) is what lets a collider rebuild its
// shapes between steps without a spurious exit and enter.
class ContactTracker2D final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactTracker2D(PhysicsSystem2D& world) : _world(world) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // After a step: enters, stays and exits of every pair, in key order, then the callbacks.
    void Dispatch();
    // A collider left the world (its shapes are already gone): its touching pairs end now with exit callbacks,
    // to each side that can still receive them.
    void ColliderLeaving(Collider2D& collider);
    // Drops the collider's pairs without callbacks (it is going away for good).
    void ForgetCollider(const Collider2D& collider);
    // Ends the pairs that name a collider of the scene (it is being unloaded): exits only to sides outside it.
    void ForgetScene(const Scene& scene);
    void ForgetAll();

    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    bool IsTouchingLayers(const Collider2D& c, int layerMask) const;
    size_t PairCount() const { return _index.size(); }

    // Objects being destroyed (or inside one that is) neither send nor receive further callbacks.
    static bool BeingDestroyed(const GameObject* go);
    // Whether a component of the collider's object, or of its body's, overrides a stay callback.
    static bool HearsStays(const Collider2D& c);
    // A collider moved to another body (whose object may hear stays).
    void BodyChanged() { ++_bodyChanges; }

private:
    enum class Kind : uint8_t { Enter, Stay, Exit };
    struct Key {
        uint64_t a;
        uint64_t b;
        bool trigger;
        friend bool operator<(const Key& x, const Key& y) {
            if (x.a != y.a) return x.a < y.a;
            if (x.b != y.b) return x.b < y.b;
            return x.trigger < y.trigger;
        }
        friend bool operator==(const Key& x, const Key& y) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept {
            return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ (k.b << 1) ^ static_cast<uint64_t>(k.trigger));
        }
    };
    // A pair names its colliders by handle; the plain pointers beside them stay valid because a collider always
    // ends or forgets its pairs before it goes (ColliderLeaving, ForgetCollider).
    struct Pair {
        Key key{};
        Handle<Collider2D> a, b;
        Collider2D* rawA = nullptr;
        Collider2D* rawB = nullptr;
        GameObject* goA = nullptr;  // a component never changes object
        GameObject* goB = nullptr;
        int touching = 0;  // shape contacts touching now
        // Which sides heard the enter: stays follow it, and an exit goes only to a side that heard it.
        bool heardA = false;
        bool heardB = false;
        bool live = false;
        bool hearsStays = false;
        uint64_t staysCheckedAt = 0;  // AttachCount() plus _bodyChanges when hearsStays was found
        uint32_t serial = 0;
        std::vector<b2Contact*> contacts;  // solid pairs only
        b2Vec2 enterVelocityA{0.0f, 0.0f}, enterVelocityB{0.0f, 0.0f};
    };
    struct Event {
        Kind kind;
        bool trigger;
        bool heardA, heardB;  // exits: who gets one
        uint32_t slot, serial;
        Handle<Collider2D> a, b;
        Collider2D* rawA;
        Collider2D* rawB;
        GameObject* goA;
        GameObject* goB;
        Vector2 relativeVelocity;  // of b relative to a
        size_t contactsBegin, contactsCount;
    };

    uint32_t SlotOf(b2Contact* contact, Collider2D*& ca, Collider2D*& cb, Key& key) const;
    void Erase(uint32_t slot);
    // Puts pairs made since the last dispatch into key order.
    void Order();
    void ReleaseSlots();
    void PushExit(const Pair& p, uint32_t slot);
    void SnapshotContacts(const Pair& pair, const Collider2D& a, Event& ev);
    void Deliver(size_t from);
    // To the components of `go` (the collider's object, or its body's); false when none took a callback (nothing can
    // have changed).
    bool DeliverSide(const Event& ev, Collider2D& self, Collider2D& other, bool sideA, GameObject& go);
    template <class F>
    void ForEachLive(F&& f);

    static constexpr uint32_t kNone = 0xffffffffu;

    PhysicsSystem2D& _world;
    std::vector<Pair> _pool;
    // The index's nodes come back to this pool when a pair ends, so pairs that begin and end as things move past
    // each other reuse them instead of the heap.
    std::pmr::unsynchronized_pool_resource _indexNodes;
    std::pmr::unordered_map<Key, uint32_t, KeyHash> _index{&_indexNodes};
    std::vector<uint32_t> _order;     // pair slots in key order (dead ones dropped at each dispatch)
    std::vector<uint32_t> _fresh;     // made since the last dispatch
    std::vector<uint32_t> _merge;     // scratch
    std::vector<uint32_t> _released;  // freed, reusable once out of _order and _fresh
    std::vector<uint32_t> _free;
    uint32_t _nextSerial = 1;
    uint64_t _removals = 0;
    uint64_t _bodyChanges = 0;   // colliders that left or were forgotten: delivery then re-checks by handle
    std::vector<Event> _events;  // reused by each step's dispatch
    std::vector<ContactPoint2D> _contactPoints;  // side A's view, then side B's, per event
    int _dispatchDepth = 0;
};

}  // namespace Engine
