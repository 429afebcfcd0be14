/*
 * Answers rays, sweeps, overlaps and closest-point questions against one PhysicsSystem3D's Bullet
 * world. A scene query works in two stages: the broadphase gathers Bullet objects near the query
 * into _objects, which Expand turns into a filtered, sorted list of colliders in _candidates, and
 * then each candidate gets an exact test of its own. Rays and sweeps collect their results in
 * _hits, which Finish sorts and hands out. These three lists are reused from query to query, so
 * one query must not start while another is still walking them. Nothing here calls SyncTransforms,
 * so the caller has to do that first.
 */
#include "Engine/Physics3D/PhysicsQueries3D.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BulletMath.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"
#include "Engine/Physics3D/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace Engine {

using namespace BulletMath;

namespace {

// Smallest half size of a query box, so that a flat or zero-sized one still has some volume to
// test with.
constexpr float kMinBoxHalf = 1e-3f;

// Serves both the box and the ray test of the broadphase, as Bullet's ray callback derives from
// its box callback. Returning true keeps the search going.
struct ObjectGather final : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Keeps the nearest hit on one shape. Returning the hit fraction shortens the remaining ray, so
// later reports can only be nearer and may overwrite the earlier one. `pose` is a reference and
// must outlive the callback.
struct NearestRay final : btCollisionWorld::RayResultCallback {
    explicit NearestRay(const btTransform& shapePose) : pose(shapePose) {}
    const btTransform& pose;
    btVector3 normal{0, 0, 0};
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // Only the rotation applies to a normal; the pose's translation would spoil it.
        normal = normalInWorldSpace ? r.m_hitNormalLocal : pose.getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct NearestCast final : btCollisionWorld::ConvexResultCallback {
    explicit NearestCast(const btTransform& shapePose) : pose(shapePose) {}
    const btTransform& pose;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    bool hit = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : pose.getBasis() * r.m_hitNormalLocal;
        // Taken as it is: Bullet reports cast hit points in world space in spite of the field's
        // name.
        point = r.m_hitPointLocal;
        hit = true;
        return r.m_hitFraction;
    }
};

// Collects the deepest point of a closest-points test instead of filling a manifold.
struct DeepestPoint final : btManifoldResult {
    DeepestPoint(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) : btManifoldResult(a, b) {
        m_closestPointDistanceThreshold = 0;
    }
    bool found = false;
    btScalar depth = BT_LARGE_FLOAT;
    btVector3 pointOnB{0, 0, 0};
    btVector3 normalOnB{0, 0, 0};
    // `d` is a signed separation, negative when the shapes overlap, so the smallest one is the
    // deepest overlap or, for separate shapes, the nearest pair. The base version would write to a
    // manifold, and the tests here run without one.
    void addContactPoint(const btVector3& normal, const btVector3& point, btScalar d) override {
        if (!found || d < depth) {
            found = true;
            depth = d;
            pointOnB = point;
            normalOnB = normal;
        }
    }
};

// Distances along origin + t * direction where the ray is inside the box; false when it misses.
bool Slab(Vector3 origin, Vector3 direction, const btVector3& lo, const btVector3& hi, float& t0, float& t1) {
    t0 = -BT_LARGE_FLOAT;
    t1 = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        float o = origin[i], d = direction[i];
        // Parallel to this pair of planes: the ray is between them along its whole length or not
        // at all, and dividing by almost zero is avoided.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[i] || o > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - o) / d, b = (hi[i] - o) / d;
        // A ray going in the negative direction meets the upper plane first. From x = -5 towards
        // +x, a box from -1 to 1 gives t0 = 4 and t1 = 6; starting inside gives a negative t0.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// Ray against primitives in their own frame; `d` is unit length. A ray starting inside misses.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, float& t, btVector3& normal) {
    float enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float a = (-h[i] - o[i]) / d[i], b = (h[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        // The ray is inside the box once it has passed the last of its entry planes, so the axis
        // with the largest entry distance is also the face that was hit.
        if (a > enter) {
            enter = a;
            axis = i;
        }
        exit = std::min(exit, b);
        if (enter > exit) return false;
    }
    // A negative entry means that the ray starts inside the box or that the box lies behind it. No
    // axis at all means the direction was practically zero.
    if (axis < 0 || enter < 0.0f) return false;
    t = enter;
    normal.setValue(0, 0, 0);
    normal[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    return true;
}

// Solves t² + 2bt + c = 0 for a unit direction and takes the smaller root, the entry point. With
// the centre 5 ahead and r = 1: b = -5, c = 24, disc = 1, so t = 4. Starting inside or on the
// surface (c <= 0) or heading away (b > 0) is a miss.
bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& center, float r, float& t, btVector3& normal) {
    btVector3 m = o - center;
    float b = m.dot(d);
    float c = m.length2() - r * r;
    if (c <= 0.0f) return false;
    if (b > 0.0f) return false;
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    normal = (m + d * t).normalized();
    return t >= 0.0f;
}

// A capsule around the segment p..q.
bool RayCapsule(const btVector3& o, const btVector3& d, const btVector3& p, const btVector3& q, float r, float& t,
                btVector3& normal) {
    btVector3 axis = q - p;
    const float length2 = axis.length2();
    // Inside: nearest point of the segment within the radius.
    float s = length2 > 0 ? std::clamp((o - p).dot(axis) / length2, 0.0f, 1.0f) : 0.0f;
    // Ruling out an inside start here covers the whole capsule, including the part where the side
    // and the end spheres overlap.
    if ((o - (p + axis * s)).length2() <= r * r) return false;
    bool found = false;
    float best = BT_LARGE_FLOAT;
    // A capsule of no length has no side; the two end spheres below, then at the same spot, do all
    // the work.
    if (length2 > 0) {
        btVector3 u = axis / std::sqrt(length2);
        btVector3 m = o - p;
        // Removing the part along the axis turns the side test into a ray against a circle of
        // radius r. `a` is nearly zero when the ray runs along the axis, and then only an end can
        // be hit.
        btVector3 dp = d - u * d.dot(u);
        btVector3 mp = m - u * m.dot(u);
        float a = dp.length2(), b = mp.dot(dp), c = mp.length2() - r * r;
        if (a > 1e-12f) {
            float disc = b * b - a * c;
            if (disc >= 0.0f) {
                float hitT = (-b - std::sqrt(disc)) / a;
                float along = (m + d * hitT).dot(u);
                // The hit counts only between the two ends. Comparing squares avoids a root, but
                // squaring loses the sign, hence the separate check for along >= 0.
                if (hitT >= 0.0f && along >= 0.0f && along * along <= length2) {
                    best = hitT;
                    found = true;
                    btVector3 at = m + d * hitT;
                    normal = (at - u * at.dot(u)).normalized();
                }
            }
        }
    }
    for (const btVector3& end : {p, q}) {
        float capT;
        btVector3 capNormal;
        // The half of an end sphere that lies within the capsule is reached only after its outer
        // surface, so taking the smallest distance also discards those inner hits.
        if (RaySphere(o, d, end, r, capT, capNormal) && capT < best) {
            best = capT;
            normal = capNormal;
            found = true;
        }
    }
    t = best;
    return found;
}

// Distances are compared exactly: a tolerance would break the strict weak ordering std::sort
// needs. The id settles ties, so equal distances come out in the same order each time.
bool HitLess(const RaycastHit& a, const RaycastHit& b) {
    if (a.Distance != b.Distance) return a.Distance < b.Distance;
    return a.Collider->InstanceId() < b.Collider->InstanceId();
}

}  // namespace

PhysicsQueries3D::PhysicsQueries3D(PhysicsSystem3D& world) : _world(world) {}

// The Bullet object that represents a collider: its own for triggers and colliders without a body,
// the rigid body's for solid colliders on one. The pointer is borrowed and stays owned by the
// collider or the body.
btCollisionObject* PhysicsQueries3D::Owner(const Collider& c) const {
    if (c._object && (!c._body || c._isTrigger)) return c._object.get();
    if (c._body && c._body->_body) return c._body->_body.get();
    return c._object.get();
}

// Also guarantees that a candidate belongs to this world and has a shape, which is why the
// per-collider tests use _shape without checking it.
bool PhysicsQueries3D::Passes(const Collider& c, const Filter& filter) const {
    if (c._world != &_world || !c._shape) return false;
    if (c._isTrigger && !filter.hitTriggers) return false;
    const int layer = c.GetGameObject()->Layer() & 31;
    // Shifted as unsigned, so a mask of -1 is simply all bits set. The mask ~(1 << 2) gives 0 for
    // layer 2 and 1 for the others.
    return ((static_cast<unsigned>(filter.layerMask) >> layer) & 1u) != 0;
}

// The user index tells what the user pointer is, 1 for a Collider and 2 for a Rigidbody, and must
// agree with what was stored on the object, since the casts aren't checked. A body stands for all
// its solid colliders, even those far from the query, so the later tests have to weed those out.
void PhysicsQueries3D::Expand(const Filter& filter) {
    _candidates.clear();
    for (const btCollisionObject* o : _objects) {
        if (o->getUserIndex() == 1) {
            auto* c = static_cast<Collider*>(o->getUserPointer());
            if (Passes(*c, filter)) _candidates.push_back(c);
        } else if (o->getUserIndex() == 2) {
            auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
            for (Collider* c : rb->_solids) {
                if (Passes(*c, filter)) _candidates.push_back(c);
            }
        }
    }
    // Sorting puts duplicates side by side, the only ones std::unique removes, and also sets the
    // order in which overlaps are returned.
    std::sort(_candidates.begin(), _candidates.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    _candidates.erase(std::unique(_candidates.begin(), _candidates.end()), _candidates.end());
}

void PhysicsQueries3D::MakeRoomForWorld() {
    // No query finds more than the world holds: room for all of it keeps a query from growing the lists in a frame
    // in which nothing joined the world, whatever part of it the query happens to cover.
    if (!_world.HasWorld()) return;
    // Objects and colliders are counted separately because one body object can expand to several
    // colliders.
    const auto objects = static_cast<size_t>(_world.BulletWorld().getNumCollisionObjects());
    if (_objects.capacity() < objects) _objects.reserve(objects);
    const auto colliders = static_cast<size_t>(_world.ColliderCount());
    if (_candidates.capacity() < colliders) _candidates.reserve(colliders);
    if (_hits.capacity() < colliders) _hits.reserve(colliders);  // each hit is one candidate
}

// Leaves the result in _candidates, replacing that of the previous query. The world must exist;
// the callers check HasWorld first.
void PhysicsQueries3D::GatherBox(const btVector3& lo, const btVector3& hi, const Filter& filter) {
    MakeRoomForWorld();
    _objects.clear();
    ObjectGather gather;
    gather.out = &_objects;
    _world.Broadphase()->aabbTest(lo, hi, gather);
    Expand(filter);
}

void PhysicsQueries3D::GatherRay(const btVector3& from, const btVector3& to, const Filter& filter) {
    MakeRoomForWorld();
    _objects.clear();
    ObjectGather gather;
    gather.out = &_objects;
    btVector3 dir = (to - from);
    const btScalar length = dir.length();
    // `from` and `to` coincide when the maximum distance is 0, and dividing by that length would
    // give NaN.
    if (length > 0) dir /= length;
    for (int i = 0; i < 3; ++i) {
        // Bullet's tree test reads the inverse direction, the signs and the maximum distance from
        // the callback, so they must be set before rayTest. A large number in place of infinity
        // keeps 0 times the inverse from becoming NaN.
        gather.m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
        gather.m_signs[i] = gather.m_rayDirectionInverse[i] < 0;
    }
    gather.m_lambda_max = length;
    _world.Broadphase()->rayTest(from, to, gather);
    Expand(filter);
}

// Turns an unlimited distance into a finite one, so that end points can be computed. With bounds
// from -10 to 10 on each axis and the origin 100 from their centre, it gives 100 + 17.32 + 1 =
// 118.32.
float PhysicsQueries3D::FarDistance(Vector3 origin) const {
    // Past every object there is: the broadphase's bounds seen from the origin.
    btVector3 lo, hi;
    _world.Broadphase()->getBroadphaseAabb(lo, hi);
    btVector3 center = (lo + hi) * 0.5f;
    return (ToBt(origin) - center).length() + (hi - lo).length() * 0.5f + 1.0f;
}

RaycastHit PhysicsQueries3D::MakeHit(const Collider& c, Vector3 point, Vector3 normal, float distance) const {
    RaycastHit hit;
    hit.Collider = const_cast<Collider*>(&c);
    hit.Point = point;
    hit.Normal = normal.Normalized();
    hit.Distance = distance;
    hit.Rigidbody = c._body;
    // On a body the hit names the body's transform, not that of the child object the collider may
    // sit on.
    hit.Transform = c._body ? c._body->GetTransform() : c.GetTransform();
    return hit;
}

// `nearest` is left untouched when there are no hits. The list is copied out, not moved, so _hits
// keeps its room for the next query.
bool PhysicsQueries3D::Finish(std::vector<RaycastHit>& hits, RaycastHit* nearest, std::vector<RaycastHit>* all) {
    std::sort(hits.begin(), hits.end(), HitLess);
    if (nearest && !hits.empty()) *nearest = hits.front();
    if (all) *all = hits;
    return !hits.empty();
}

// ---------------------------------------------------------------- rays

bool PhysicsQueries3D::RayOne(const Collider& c, Vector3 origin, Vector3 direction, float maxDistance,
                              RaycastHit& hit) const {
    btTransform pose = _world.ShapeWorldTransform(c);
    const btCollisionShape* shape = c._shape.get();
    float distance = 0.0f;
    btVector3 normal(0, 0, 0);
    // Primitives have exact answers; the solver's iterative casts drift by a few millimetres near a face.
    const btTransform inv = pose.inverse();
    const btVector3 o = inv * ToBt(origin);
    // The direction is rotated only. As the pose is rigid, distances measured in the shape's frame
    // hold in the world too.
    const btVector3 d = inv.getBasis() * ToBt(direction);
    btVector3 localNormal(0, 0, 0);
    bool found = false;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            found =
                RayBox(o, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), distance, localNormal);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            found = RaySphere(o, d, btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(), distance,
                              localNormal);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* capsule = static_cast<const btCapsuleShape*>(shape);
            btVector3 axis(0, 0, 0);
            // The half height covers the straight part without the round ends, so -axis and axis
            // are the centres of the end spheres.
            axis[capsule->getUpAxis()] = capsule->getHalfHeight();
            found = RayCapsule(o, d, -axis, axis, capsule->getRadius(), distance, localNormal);
            break;
        }
        default: {
            // Hulls and triangle meshes: the solver's ray test over a segment reaching well past the shape.
            btVector3 lo, hi;
            shape->getAabb(pose, lo, hi);
            float t0, t1;
            if (!Slab(origin, direction, lo, hi, t0, t1) || t1 < 0.0f) return false;
            // A short segment round the shape keeps the hit fraction precise on long rays. For a
            // shape entered at 50 and left at 52 with a box diagonal of 3.46, reach is 4.46 and
            // the segment runs from 45.54 to 56.46, if maxDistance allows.
            const float reach = (hi - lo).length() + 1.0f;
            const float start = std::max(0.0f, t0 - reach);
            const float end = std::min(maxDistance, t1 + reach);
            if (start > end) return false;
            btTransform from(btQuaternion::getIdentity(), ToBt(origin + direction * start));
            btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * end));
            NearestRay result(pose);
            // Picks Bullet's GJK cast for convex shapes in place of its default sub-simplex one.
            result.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            btCollisionWorld::rayTestSingle(from, to, Owner(c), shape, pose, result);
            if (!result.hasHit()) return false;
            // The fraction is relative to the shortened segment: 0.408 of 45.54..56.46 is a
            // distance of about 50.
            distance = start + result.m_closestHitFraction * (end - start);
            // A ray starting inside a hull does not see it.
            if (start == 0.0f && result.m_closestHitFraction <= 0.0f && shape->isConvex()) return false;
            normal = result.normal;
            found = true;
            break;
        }
    }
    // The primitive tests know nothing of maxDistance, so hits beyond it are dropped here.
    if (!found || distance > maxDistance) return false;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE || shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE ||
        shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        // Only the primitives leave their normal in the shape's frame; the callback above has
        // already turned its own to world space.
        normal = pose.getBasis() * localNormal;
    }
    hit = MakeHit(c, origin + direction * distance, FromBt(normal), distance);
    return true;
}

bool PhysicsQueries3D::Ray(Vector3 origin, Vector3 direction, float maxDistance, const Filter& filter,
                           RaycastHit* nearest, std::vector<RaycastHit>* all) {
    // Cleared before any early return, so a rejected query doesn't leave old results in the
    // caller's list.
    if (all) all->clear();
    direction = direction.Normalized();
    // Written as !(x >= 0) so that NaN is refused along with negative distances.
    if (direction.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f) || !_world.HasWorld()) return false;
    maxDistance = std::min(maxDistance, FarDistance(origin));
    GatherRay(ToBt(origin), ToBt(origin + direction * maxDistance), filter);
    _hits.clear();
    for (Collider* c : _candidates) {
        RaycastHit hit;
        if (RayOne(*c, origin, direction, maxDistance, hit)) _hits.push_back(hit);
    }
    return Finish(_hits, nearest, all);
}

// Tests the one collider directly, with no gathering and no filter, so triggers and all layers can
// be hit. The shared lists stay untouched.
bool PhysicsQueries3D::RayCollider(const Collider& c, Vector3 origin, Vector3 direction, float maxDistance,
                                   RaycastHit& hit) {
    direction = direction.Normalized();
    if (c._world != &_world || !c._shape || direction.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return false;
    maxDistance = std::min(maxDistance, FarDistance(origin));
    return RayOne(c, origin, direction, maxDistance, hit);
}

// ---------------------------------------------------------------- sweeps

bool PhysicsQueries3D::CastOne(const btConvexShape& shape, const btTransform& start, float reach, const Collider& c,
                               Vector3 direction, float maxDistance, RaycastHit& hit) const {
    btTransform pose = _world.ShapeWorldTransform(c);
    btVector3 lo, hi;
    c._shape->getAabb(pose, lo, hi);
    btVector3 pad(reach, reach, reach);
    Vector3 origin = FromBt(start.getOrigin());
    float t0, t1;
    // The candidates come from one box round the whole sweep, which is mostly empty space on a
    // slanted path. Growing the collider's box by `reach` lets the path of the shape's centre
    // stand for the whole shape, and cheaply rules out what it can't touch.
    if (!Slab(origin, direction, lo - pad, hi + pad, t0, t1) || t1 < 0.0f || t0 > maxDistance) return false;
    // The solver's casts lose the contact over short segments that start right at a surface: sweep from well
    // before the candidate's box to well past it.
    const float margin = (hi - lo).length() + reach + 1.0f;
    // Clamped to the sweep itself, so `from` is 0 when the collider is close to the start; the
    // check for initial contact below relies on that.
    const float from = std::max(0.0f, t0 - margin);
    const float to = std::min(maxDistance, t1 + margin);
    if (from > to) return false;
    btTransform a(start.getRotation(), ToBt(origin + direction * from));
    btTransform b(start.getRotation(), ToBt(origin + direction * to));
    NearestCast result(pose);
    btCollisionWorld::objectQuerySingle(&shape, a, b, Owner(c), c._shape.get(), pose, result, 0.0f);
    if (!result.hit) return false;
    // A sweep starting in contact with the collider does not report it.
    if (from == 0.0f && result.m_closestHitFraction <= 0.0f) return false;
    float distance = from + result.m_closestHitFraction * (to - from);
    if (distance > maxDistance) return false;
    Vector3 normal = FromBt(result.normal).Normalized();
    // The surface normal faces back along the sweep.
    if (Vector3::Dot(normal, direction) > 0.0f) normal = -normal;
    hit = MakeHit(c, FromBt(result.point), normal, distance);
    return true;
}

bool PhysicsQueries3D::Cast(const btConvexShape& shape, const btTransform& pose, float reach, Vector3 direction,
                            float maxDistance, const Filter& filter, RaycastHit* nearest,
                            std::vector<RaycastHit>* all) {
    if (all) all->clear();
    direction = direction.Normalized();
    if (direction.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f) || !_world.HasWorld()) return false;
    Vector3 origin = FromBt(pose.getOrigin());
    maxDistance = std::min(maxDistance, FarDistance(origin));
    Vector3 end = origin + direction * maxDistance;
    btVector3 r(reach, reach, reach);
    // Bounds everything the shape passes over: from (0, 0, 0) to (10, 0, 0) with reach 0.5, x runs
    // from -0.5 to 10.5 and y and z from -0.5 to 0.5.
    GatherBox(ToBt(Vector3::Min(origin, end)) - r, ToBt(Vector3::Max(origin, end)) + r, filter);
    _hits.clear();
    for (Collider* c : _candidates) {
        RaycastHit hit;
        if (CastOne(shape, pose, reach, *c, direction, maxDistance, hit)) _hits.push_back(hit);
    }
    return Finish(_hits, nearest, all);
}

bool PhysicsQueries3D::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                  const Filter& filter, RaycastHit* nearest, std::vector<RaycastHit>* all) {
    // A zero or negative radius becomes a tiny sphere.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btTransform pose(btQuaternion::getIdentity(), ToBt(origin));
    return Cast(sphere, pose, sphere.getRadius(), direction, maxDistance, filter, nearest, all);
}

bool PhysicsQueries3D::BoxCast(Vector3 center, Vector3 halfExtents, Quaternion orientation, Vector3 direction,
                               float maxDistance, const Filter& filter, RaycastHit* nearest,
                               std::vector<RaycastHit>* all) {
    Vector3 half = Vector3::Max(Abs(halfExtents), {kMinBoxHalf, kMinBoxHalf, kMinBoxHalf});
    btBoxShape box(ToBt(half));
    // Bullet rounds a box by its margin, 0.04 by default, which must stay below the half sizes. A
    // thinnest half size of 0.01 gets 0.005, while 0.5 keeps 0.04.
    box.setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    btTransform pose(ToBt(orientation.Normalized()), ToBt(center));
    // The half diagonal reaches the corners, so it bounds the box however it is turned.
    return Cast(box, pose, half.Magnitude(), direction, maxDistance, filter, nearest, all);
}

// ---------------------------------------------------------------- overlaps

bool PhysicsQueries3D::OverlapOne(const btCollisionShape& shape, const btTransform& pose, const Collider& c) const {
    // Bullet's algorithms need a collision object behind each shape. This one lives only for the
    // test and isn't added to the world.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(pose);
    btTransform colliderPose = _world.ShapeWorldTransform(c);
    btCollisionObjectWrapper a(nullptr, &shape, &probe, pose, -1, -1);
    btCollisionObjectWrapper b(nullptr, c._shape.get(), Owner(c), colliderPose, -1, -1);
    btCollisionDispatcher& dispatcher = *_world.Dispatcher();
    btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (!algorithm) return false;
    DeepestPoint result(&a, &b);
    algorithm->processCollision(&a, &b, _world.BulletWorld().getDispatchInfo(), &result);
    // The algorithm sits in memory from the dispatcher, so it is destroyed by hand and then given
    // back, in that order; `delete` would be wrong here.
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    // The small tolerance counts surfaces that just touch as overlapping despite rounding: a gap
    // of 0.000005 passes, one of 0.001 doesn't.
    return result.found && result.depth <= 1e-5f;
}

bool PhysicsQueries3D::Overlap(const btCollisionShape& shape, const btTransform& pose, const Filter& filter,
                               std::vector<Collider*>* out) {
    if (out) out->clear();
    if (!_world.HasWorld()) return false;
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    GatherBox(lo, hi, filter);
    bool any = false;
    for (Collider* c : _candidates) {
        btVector3 clo, chi;
        c->_shape->getAabb(_world.ShapeWorldTransform(*c), clo, chi);
        // A body brings in all its solid colliders, so each one's own box is checked before the
        // costly exact test.
        if (!TestAabbAgainstAabb2(lo, hi, clo, chi)) continue;
        if (!OverlapOne(shape, pose, *c)) continue;
        any = true;
        // Without a list the caller only wants yes or no, and the first overlap settles it.
        if (!out) return true;
        out->push_back(c);
    }
    return any;
}

bool PhysicsQueries3D::OverlapSphere(Vector3 center, float radius, const Filter& filter, std::vector<Collider*>* out) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), filter, out);
}

bool PhysicsQueries3D::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, const Filter& filter,
                                  std::vector<Collider*>* out) {
    Vector3 half = Vector3::Max(Abs(halfExtents), {kMinBoxHalf, kMinBoxHalf, kMinBoxHalf});
    btBoxShape box(ToBt(half));
    box.setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return Overlap(box, btTransform(ToBt(orientation.Normalized()), ToBt(center)), filter, out);
}

// Gives back `position` itself when the collider isn't in this world, when no answer is found, and
// when the point is inside or on the collider.
Vector3 PhysicsQueries3D::ClosestPoint(const Collider& c, Vector3 position) {
    if (c._world != &_world || !c._shape || !_world.HasWorld()) return position;
    // A sphere of radius 0 acts as a point, so the separation found is the distance from
    // `position` to the collider.
    btSphereShape point(0.0f);
    btTransform pose(btQuaternion::getIdentity(), ToBt(position));
    btCollisionObject probe;
    probe.setCollisionShape(&point);
    probe.setWorldTransform(pose);
    btTransform colliderPose = _world.ShapeWorldTransform(c);
    btCollisionObjectWrapper a(nullptr, &point, &probe, pose, -1, -1);
    btCollisionObjectWrapper b(nullptr, c._shape.get(), Owner(c), colliderPose, -1, -1);
    btCollisionDispatcher& dispatcher = *_world.Dispatcher();
    btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (!algorithm) return position;
    DeepestPoint result(&a, &b);
    // Closest points are reported up to this distance.
    result.m_closestPointDistanceThreshold = BT_LARGE_FLOAT;
    algorithm->processCollision(&a, &b, _world.BulletWorld().getDispatchInfo(), &result);
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    if (!result.found || result.depth <= 0.0f) return position;
    // One end of the reported segment is the query point itself; the other lies on the collider.
    Vector3 p0 = FromBt(result.pointOnB);
    Vector3 p1 = FromBt(result.pointOnB + result.normalOnB * result.depth);
    // Taking the end farther from `position` works whichever shape Bullet treated as B. For a
    // query at the origin with pointOnB (2, 0, 0), normal (-1, 0, 0) and depth 2, p1 is the origin
    // and p0 is returned.
    return (p0 - position).SqrMagnitude() > (p1 - position).SqrMagnitude() ? p0 : p1;
}

}  // namespace Engine
