#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Physics3D/ContactPoint.h"

#include <cstdint>
#include <vector>

class btCollisionDispatcher;
class btCollisionObject;
class btManifoldPoint;
struct btCollisionObjectWrapper;

namespace Engine {

class Collider;
class GameObject;
class PhysicsSystem3D;
class Scene;

// Turns the touching pairs after each step into enter/stay/exit callbacks.
//
// After a step the world's contact manifolds are read into pairs of colliders (ordered by creation: the older
// collider is side A), sorted, and compared with the pairs of the step before: a new pair enters, a pair in both
// stays (once per step, sleeping or not), a pair gone exits. Everything is buffered first
// and dispatched afterwards, pair by pair, side A's objects then side B's, each object's components in order. A
// collider that leaves the world (disabled, deactivated, destroyed) ends its pairs at once, while it still exists
// for the other side to see.
//
// Delivery skips inactive objects and objects being destroyed (an object destroyed in a callback hears nothing
// more, and its enters and stays stop), and enters and stays of colliders that left the world meanwhile. A side
// hears an exit only for a pair whose enter it heard.
class ContactTracker3D {
public:
    explicit ContactTracker3D(PhysicsSystem3D& world);

    void Scan(btCollisionDispatcher& dispatcher);
    void Dispatch();
    void OnColliderLeaving(Collider& collider, bool quiet);
    // Objects of a scene being unloaded hear no more exits.
    void SetUnloadingScene(Scene* scene) { _unloadingScene = scene; }
    void Clear();

    // Pairs that touched after the last step (by the contact rule).
    int TouchingPairCount() const { return static_cast<int>(_current.size()); }
    bool IsTouching(const Collider& a, const Collider& b) const;

    // Stamps each new contact point with its two colliders and their combined material.
    static bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int partId0, int index0,
                               const btCollisionObjectWrapper* wrap1, int partId1, int index1);

    // Solid contacts closer than this count as touching; triggers need overlap.
    static constexpr float kContactOffset = 0.01f;

private:
    enum class Kind : uint8_t { Enter, Stay, Exit };

    struct Pair {
        uint64_t lo = 0;
        uint64_t hi = 0;
        Handle<Collider> a;
        Handle<Collider> b;
        bool trigger = false;
        // Whether each side has heard the enter: a side only ever hears the exit of a pair it heard begin.
        bool heardA = false;
        bool heardB = false;
    };
    // The points of one pair found in one manifold.
    struct Found {
        uint64_t lo;
        uint64_t hi;
        Collider* a;
        Collider* b;
        bool trigger;
        uint32_t firstPoint;
        uint32_t pointCount;
        uint32_t order;  // keeps manifold order among equal keys without a stable sort's buffer
    };
    struct Event {
        Kind kind;
        bool trigger;
        Handle<Collider> a;
        Handle<Collider> b;
        uint32_t firstFound = 0;
        uint32_t foundCount = 0;
        bool heardA = false;
        bool heardB = false;
    };

    static const Collider* ColliderOfWrapper(const btCollisionObjectWrapper* wrap);
    static bool Owns(const btCollisionObject* object, const Collider* collider);
    static Collider* Fallback(const btCollisionObject* object);
    static Vector3 PreStepVelocity(const Collider& collider);

    Pair* FindCurrent(uint64_t lo, uint64_t hi);
    void Deliver(const Event& event, Collider& self, Collider& other, bool sideA);
    void DeliverTo(Handle<GameObject> target, const Event& event, Handle<Collider> self, Handle<Collider> other,
                   bool sideA);
    bool Silenced(const GameObject* target) const;

    PhysicsSystem3D& _world;
    std::vector<Pair> _current;
    std::vector<Pair> _next;
    std::vector<Found> _found;
    std::vector<ContactPoint> _points;  // side A's view: normals point from B to A
    std::vector<float> _pointImpulses;
    std::vector<Event> _events;
    std::vector<ContactPoint> _sideBuffer;
    std::vector<Pair> _leaving;  // the pairs a collider leaving the world ends, kept for the next one
    Scene* _unloadingScene = nullptr;
};

}  // namespace Engine
