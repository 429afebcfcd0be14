#pragma once

#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Physics3D/RaycastHit.h"

#include <vector>

class btCollisionObject;
class btCollisionShape;
class btConvexShape;
class btTransform;
class btVector3;

namespace Engine {

class Collider;
class PhysicsSystem3D;

// Ray, sweep and overlap queries of one world. The broadphase picks the candidates; each candidate collider is then
// tested on its own (so a body's parts report separately), with rays and sweeps clipped to the collider's box for
// precision far from the origin. Results are ordered by distance, ties (and overlaps) by collider creation.
// Callers sync the world first.
class PhysicsQueries3D {
public:
    struct Filter {
        int layerMask = -1;
        bool hitTriggers = true;
    };

    explicit PhysicsQueries3D(PhysicsSystem3D& world);

    // `nearest` and `all` may each be null; returns whether anything was hit.
    bool Ray(Vector3 origin, Vector3 direction, float maxDistance, const Filter& filter, RaycastHit* nearest,
             std::vector<RaycastHit>* all);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, const Filter& filter,
                    RaycastHit* nearest, std::vector<RaycastHit>* all);
    bool BoxCast(Vector3 center, Vector3 halfExtents, Quaternion orientation, Vector3 direction, float maxDistance,
                 const Filter& filter, RaycastHit* nearest, std::vector<RaycastHit>* all);
    // `out` null: stop at the first collider found.
    bool OverlapSphere(Vector3 center, float radius, const Filter& filter, std::vector<Collider*>* out);
    bool OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, const Filter& filter,
                    std::vector<Collider*>* out);

    bool RayCollider(const Collider& collider, Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit);
    Vector3 ClosestPoint(const Collider& collider, Vector3 position);

private:
    void MakeRoomForWorld();
    void GatherBox(const btVector3& lo, const btVector3& hi, const Filter& filter);
    void GatherRay(const btVector3& from, const btVector3& to, const Filter& filter);
    void Expand(const Filter& filter);
    bool Passes(const Collider& collider, const Filter& filter) const;
    float FarDistance(Vector3 origin) const;
    bool RayOne(const Collider& collider, Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const;
    bool CastOne(const btConvexShape& shape, const btTransform& pose, float reach, const Collider& collider,
                 Vector3 direction, float maxDistance, RaycastHit& hit) const;
    bool Cast(const btConvexShape& shape, const btTransform& pose, float reach, Vector3 direction, float maxDistance,
              const Filter& filter, RaycastHit* nearest, std::vector<RaycastHit>* all);
    bool OverlapOne(const btCollisionShape& shape, const btTransform& pose, const Collider& collider) const;
    bool Overlap(const btCollisionShape& shape, const btTransform& pose, const Filter& filter,
                 std::vector<Collider*>* out);
    static bool Finish(std::vector<RaycastHit>& hits, RaycastHit* nearest, std::vector<RaycastHit>* all);
    RaycastHit MakeHit(const Collider& collider, Vector3 point, Vector3 normal, float distance) const;
    btCollisionObject* Owner(const Collider& collider) const;

    PhysicsSystem3D& _world;
    std::vector<const btCollisionObject*> _objects;
    std::vector<Collider*> _candidates;
    std::vector<RaycastHit> _hits;
};

}  // namespace Engine
