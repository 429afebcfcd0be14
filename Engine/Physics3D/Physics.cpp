/*
 * Keeps the process-wide 3D physics settings in one lazily made struct and forwards the static
 * scene queries to the current world. Changes to gravity and the layer matrix are stored first and
 * then announced to every world, while the trigger setting is simply read again by each query that
 * asks for the global behaviour. Queries go through World(), which syncs transforms before handing
 * out the world, so a new query should start there too. The overloads without a hit or with a Ray
 * end in the same few calls on PhysicsQueries3D.
 */
#include "Engine/Physics3D/Physics.h"

#include "Engine/Core/StaticReset.h"
#include "Engine/Physics3D/PhysicsQueries3D.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"

namespace Engine {

namespace {

struct Settings {
    Vector3 gravity = Physics::kDefaultGravity;
    bool queriesHitTriggers = true;
    // One row per layer, bit n of row m meaning that m and n collide. The matrix is kept
    // symmetric: bit n of row m equals bit m of row n.
    uint32_t layerMasks[32];

    Settings() {
        for (uint32_t& m : layerMasks) m = 0xffffffffu;
    }
};

// A function-local static is built on first use, so code running during the start-up of other
// statics still finds the settings initialised.
Settings& S() {
    static Settings settings;
    return settings;
}

StaticResetEntry s_resetSettings([] { Physics::ResetSettings(); });

// Resolves UseGlobal to a plain bool here, so the query code below needs no access to the global
// setting.
PhysicsQueries3D::Filter MakeFilter(int layerMask, QueryTriggerInteraction triggers) {
    return {layerMask, Physics::HitsTriggers(triggers)};
}

// The current world, synced with the transforms as they are now.
PhysicsSystem3D& World() {
    PhysicsSystem3D& world = PhysicsSystem3D::Current();
    world.SyncTransforms();
    return world;
}

}  // namespace

Vector3 Physics::Gravity() {
    return S().gravity;
}

void Physics::SetGravity(Vector3 gravity) {
    // Stored before the worlds are told, so one that reads Gravity() while being notified gets the
    // new value.
    S().gravity = gravity;
    for (PhysicsSystem3D* world : PhysicsSystem3D::All()) world->GravityChanged();
}

bool Physics::QueriesHitTriggers() {
    return S().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    S().queriesHitTriggers = hit;
}

bool Physics::HitsTriggers(QueryTriggerInteraction triggers) {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
        // A value outside the enum is treated like UseGlobal.
        default:
            return S().queriesHitTriggers;
    }
}

// Writes both rows to keep the matrix symmetric; layers outside 0..31 are ignored, as shifting by
// them would be undefined. Ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    uint32_t* masks = S().layerMasks;
    const uint32_t before = masks[layerA];
    if (ignore) {
        masks[layerA] &= ~(1u << layerB);
        masks[layerB] &= ~(1u << layerA);
    } else {
        masks[layerA] |= 1u << layerB;
        masks[layerB] |= 1u << layerA;
    }
    // Row A alone tells whether anything changed, because by symmetry row B changes exactly when
    // row A does. Repeating a call with the same arguments therefore doesn't disturb the worlds.
    if (masks[layerA] == before) return;
    for (PhysicsSystem3D* world : PhysicsSystem3D::All()) world->LayerMatrixChanged();
}

// One row is enough to read, thanks to the symmetry. Layers out of range are reported as not
// ignored.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (S().layerMasks[layerA] & (1u << layerB)) == 0;
}

// Wraps the layer instead of rejecting it, so the index stays within the 32 rows: 32 reads row 0
// and -1 reads row 31.
uint32_t Physics::LayerCollisionMask(int layer) {
    return S().layerMasks[layer & 31];
}

void Physics::ResetSettings() {
    Settings& s = S();
    s.queriesHitTriggers = true;
    bool matrixChanged = false;
    for (uint32_t& m : s.layerMasks) {
        // Compared before the row is overwritten; after the next line the old value is gone.
        matrixChanged = matrixChanged || m != 0xffffffffu;
        m = 0xffffffffu;
    }
    // Goes through the setter so that existing worlds are told as well, even if gravity already
    // had its default value. The matrix notice below is sent only when some row really differed.
    SetGravity(kDefaultGravity);
    if (matrixChanged) {
        for (PhysicsSystem3D* world : PhysicsSystem3D::All()) world->LayerMatrixChanged();
    }
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Still finds the nearest hit and then drops it, so this costs as much as the overload that
    // returns the hit.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// On a miss the function returns false and leaves `hit` as the caller passed it.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return World().Queries().Ray(origin, direction, maxDistance, MakeFilter(layerMask, triggers), &hit, nullptr);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    World().Queries().Ray(origin, direction, maxDistance, MakeFilter(layerMask, triggers), nullptr, &hits);
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    return World().Queries().SphereCast(origin, radius, direction, maxDistance, MakeFilter(layerMask, triggers), &hit,
                                        nullptr);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    World().Queries().SphereCast(origin, radius, direction, maxDistance, MakeFilter(layerMask, triggers), nullptr,
                                 &hits);
    return hits;
}

bool Physics::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit, Quaternion orientation,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // The query takes orientation before direction, unlike this signature.
    return World().Queries().BoxCast(center, halfExtents, orientation, direction, maxDistance,
                                     MakeFilter(layerMask, triggers), &hit, nullptr);
}

bool Physics::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, Quaternion orientation, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                            Quaternion orientation, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    World().Queries().BoxCast(center, halfExtents, orientation, direction, maxDistance, MakeFilter(layerMask, triggers),
                              nullptr, &hits);
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    World().Queries().OverlapSphere(center, radius, MakeFilter(layerMask, triggers), &out);
    return out;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    World().Queries().OverlapBox(center, halfExtents, orientation, MakeFilter(layerMask, triggers), &out);
    return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    // clear() keeps the capacity, which is what lets a reused list stop allocating.
    results.clear();
    World().Queries().OverlapSphere(center, radius, MakeFilter(layerMask, triggers), &results);
    return static_cast<int>(results.size());
}

int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& results,
                                Quaternion orientation, int layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    World().Queries().OverlapBox(center, halfExtents, orientation, MakeFilter(layerMask, triggers), &results);
    return static_cast<int>(results.size());
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // With no output list the query stops at the first collider it finds touching, so this does
    // less work than OverlapSphere when only yes or no matters.
    return World().Queries().OverlapSphere(center, radius, MakeFilter(layerMask, triggers), nullptr);
}

bool Physics::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                       QueryTriggerInteraction triggers) {
    return World().Queries().OverlapBox(center, halfExtents, orientation, MakeFilter(layerMask, triggers), nullptr);
}

void Physics::SyncTransforms() {
    PhysicsSystem3D::Current().SyncTransforms();
}

}  // namespace Engine
