/*
 * Bridges scene components and a Box2D world: PhysicsBody2D records tie each simulated
 * Rigidbody2D, or each collider without one, to its solver bodies. Shape changes are queued by
 * MarkDirty and built later by Flush, which handles bodies first, then colliders, then masses.
 * FixedStep flushes, takes in transforms moved by code, feeds forces and moves to the solver,
 * flushes again, steps, writes poses back and lets the tracker dispatch contacts last. Components,
 * records and fixtures point at each other with raw pointers, so the teardown paths clear both
 * sides, fixtures before the bodies that host them.
 */
#include "Engine/Physics2D/PhysicsSystem2D.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/ContactTracker2D.h"
#include "Engine/Physics2D/PhysicsBody2D.h"
#include "Engine/Physics2D/PolygonDecomposer2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Smallest circle radius the solver is given; smaller (or zero-scaled) shapes are left out.
constexpr float kMinRadius = 0.5f * b2_linearSlop;
// Smallest polygon area; the solver asserts on degenerate polygons.
constexpr float kMinArea = 1e-6f;

// Exact, without tolerance: even the smallest move counts as a change. A NaN component is unequal
// even to itself.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
// q and -q are the same turn but count as different here. That is harmless to callers that then
// use AngleOf, since it is built from products of two components and gives both the same angle.
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(const Vector3& v) {
    return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
bool Finite(const Quaternion& q) {
    return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w);
}

// Turn about the view axis, in radians: where the rotation takes the x axis.
float AngleOf(const Quaternion& q) {
    // (rx, ry) is the rotated x axis seen in the view plane, for a unit quaternion. A quarter turn
    // has z = w = 0.7071, so rx = 1 - 2 * 0.5 = 0 and ry = 2 * 0.5 = 1, and atan2 gives pi / 2.
    // The result lies within -pi to pi, so whole turns are lost.
    const float rx = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float ry = 2.0f * (q.x * q.y + q.w * q.z);
    return std::atan2(ry, rx);
}

// Drops the z position and scale, and keeps just the view-axis part of the rotation.
Affine2D LocalAffine(const Transform& t) {
    const Vector3 p = t.LocalPosition(), s = t.LocalScale();
    return Affine2D::Trs({p.x, p.y}, AngleOf(t.LocalRotation()), {s.x, s.y});
}

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        default:
            return b2_staticBody;
    }
}

// Convex hull of the points, refused when too small for the solver (it asserts on such shapes).
bool MakePolygon(const Vector2* pts, int count, b2PolygonShape& out) {
    // Points within the solver's slop of a kept one are dropped, so near duplicates cannot count
    // towards the three vertices needed below. One non-finite point refuses the whole polygon.
    std::vector<Vector2> kept;
    for (int i = 0; i < count; ++i) {
        const Vector2 p = pts[i];
        if (!Finite(p.x) || !Finite(p.y)) return false;
        bool near = false;
        for (Vector2 k : kept) near = near || (p - k).SqrMagnitude() <= b2_linearSlop * b2_linearSlop;
        if (!near) kept.push_back(p);
    }
    std::vector<Vector2> hull = PolygonDecomposer2D::ConvexHull(std::move(kept));
    // The upper limit also guards the fixed array v below, which holds b2_maxPolygonVertices
    // entries.
    if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    double area = 0.0;
    // Shoelace sum, with j one vertex behind i and starting at the last. It yields twice the
    // signed area: the unit square (0,0), (1,0), (1,1), (0,1) adds 0 + 0 + 1 + 1 = 2, hence the
    // half in the test. A clockwise hull would come out negative and be refused.
    for (size_t i = 0, j = hull.size() - 1; i < hull.size(); j = i++) {
        area += static_cast<double>(hull[j].x) * hull[i].y - static_cast<double>(hull[i].x) * hull[j].y;
    }
    if (area * 0.5 <= kMinArea) return false;
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < hull.size(); ++i) v[i].Set(hull[i].x, hull[i].y);
    out.Set(v, static_cast<int32>(hull.size()));
    return true;
}

// Mass properties of the solid shapes (in double: shapes far from the body origin lose nothing).
struct MassSum {
    // Filled in by Finish; zero until then, and still zero afterwards when no shape has mass. The
    // centre is relative to the body origin.
    double mass = 0.0, cx = 0.0, cy = 0.0, inertia = 0.0;  // inertia about each piece's centre, summed with shifts
    struct Piece {
        double m, x, y, i;
    };
    // Kept one by one because the shift in Finish needs the common centre, which is known only
    // once all shapes are in.
    std::vector<Piece> pieces;

    // Edges have no area and add nothing, like shapes without a positive density.
    void Add(const b2Shape& shape, double density) {
        if (density <= 0.0) return;
        if (shape.GetType() == b2Shape::e_circle) {
            const auto& c = static_cast<const b2CircleShape&>(shape);
            const double r = c.m_radius, m = density * b2_pi * r * r;
            pieces.push_back({m, c.m_p.x, c.m_p.y, 0.5 * m * r * r});
        } else if (shape.GetType() == b2Shape::e_polygon) {
            const auto& p = static_cast<const b2PolygonShape&>(shape);
            double area = 0.0, x = 0.0, y = 0.0;
            // Measuring from the first vertex keeps the products small when the shape lies far
            // from the body origin; the offset is added back when the piece is stored.
            const double ox = p.m_vertices[0].x, oy = p.m_vertices[0].y;
            for (int i = 1; i + 1 < p.m_count; ++i) {
                const double ax = p.m_vertices[i].x - ox, ay = p.m_vertices[i].y - oy;
                const double bx = p.m_vertices[i + 1].x - ox, by = p.m_vertices[i + 1].y - oy;
                // Fan of triangles around the first vertex, each weighting its centroid by its
                // area. A 2 x 1 box with its corner at (10, 0) gives two triangles of area 1; x
                // sums to 4/3 + 2/3 = 2 and y to 1/3 + 2/3 = 1. Divided by the area 2 that is (1,
                // 0.5), so the centre is (11, 0.5).
                const double a = 0.5 * (ax * by - ay * bx);
                area += a;
                x += a * (ax + bx) / 3.0;
                y += a * (ay + by) / 3.0;
            }
            if (area <= 0.0) return;
            x /= area;
            y /= area;
            // Second moment about the centre, by triangles from the centre.
            double pieceInertia = 0.0;
            for (int i = 0; i < p.m_count; ++i) {
                const int j = (i + 1) % p.m_count;
                const double ax = p.m_vertices[i].x - ox - x, ay = p.m_vertices[i].y - oy - y;
                const double bx = p.m_vertices[j].x - ox - x, by = p.m_vertices[j].y - oy - y;
                const double cross = ax * by - ay * bx;
                // Second moment of the triangle between the centre and one side, about the centre.
                // For a 2 x 1 box the long sides give 1.75 / 12 each and the short ones 3.25 / 12,
                // together 10 / 12, which matches area * (w * w + h * h) / 12.
                pieceInertia += cross * (ax * ax + ax * bx + bx * bx + ay * ay + ay * by + by * by) / 12.0;
            }
            pieces.push_back({density * area, ox + x, oy + y, density * pieceInertia});
        }
    }
    // Call once, after the last Add: a second call would add the pieces again. Without mass it
    // stops before dividing by zero.
    void Finish() {
        for (auto& p : pieces) {
            mass += p.m;
            cx += p.m * p.x;
            cy += p.m * p.y;
        }
        if (mass <= 0.0) return;
        cx /= mass;
        cy /= mass;
        // Parallel axis theorem: each piece's own inertia plus its mass times the squared distance
        // to the common centre.
        for (auto& p : pieces) inertia += p.i + p.m * ((p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy));
    }
};

}  // namespace

// ---------------------------------------------------------------- PhysicsBody2D

Transform* PhysicsBody2D::Node() const {
    // CreateBody is given either a body or an owner collider, so one of the two is set.
    return (Body ? Body->GetGameObject() : OwnerCollider->GetGameObject())->GetTransform();
}
// Asks the component, not the solver body, so it holds even while Main does not exist. A
// collider's own body has no component and counts as static.
bool PhysicsBody2D::IsDynamic() const {
    return Body && Body->BodyType() == RigidbodyType2D::Dynamic;
}
bool PhysicsBody2D::IsStaticSide() const {
    return !Body || Body->BodyType() == RigidbodyType2D::Static;
}

namespace {
// The collider's material wins over the body's. Null means neither has one, and BuildFixtures then
// takes the default values.
std::shared_ptr<const PhysicsMaterial2D> MaterialOf(const Collider2D& c, const PhysicsBody2D* body) {
    if (c.SharedMaterial()) return c.SharedMaterial();
    if (body && body->Body && body->Body->SharedMaterial()) return body->Body->SharedMaterial();
    return nullptr;
}
}  // namespace

// ---------------------------------------------------------------- installation

PhysicsSystem2D* PhysicsSystem2D::Current() {
    Runtime* rt = Runtime::Current();
    // Goes through AddSystem on every call; the result is null only when no runtime is current.
    return rt ? &rt->AddSystem<PhysicsSystem2D>(*rt) : nullptr;
}

PhysicsSystem2D::PhysicsSystem2D(Runtime& runtime)
    : _runtime(&runtime),
      _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      _tracker(std::make_unique<ContactTracker2D>(*this)) {
    // The solver stores these as plain pointers, so the tracker has to exist for as long as the
    // world steps or destroys contacts.
    _world->SetContactListener(_tracker.get());
    _world->SetContactFilter(_tracker.get());
    _world->SetAllowSleeping(true);
}

PhysicsSystem2D::~PhysicsSystem2D() {
    // Components still hold pointers to fixtures and body records, so they are cut loose before
    // the world frees its side.
    DetachAllQuietly();
    _world.reset();  // frees every body without calling back
}

// Clears links and lists but destroys no solver body, which stays in the world. That suits only a
// world about to be dropped. Velocities are not copied back to the components as BodyLeaving does.
void PhysicsSystem2D::DetachAllQuietly() {
    _tracker->ForgetAll();
    for (Collider2D* c : _colliders) {
        c->_fixtures.clear();
        c->_body = nullptr;
        c->_ownBody = nullptr;
        c->_world = nullptr;
        c->_dirty = false;
        c->_worldIndex = -1;
        c->_pairCount = 0;
    }
    for (Rigidbody2D* r : _rigidbodies) {
        r->_body = nullptr;
        r->_world = nullptr;
        r->_dirty = false;
        r->_worldIndex = -1;
    }
    _colliders.clear();
    _rigidbodies.clear();
    _dirtyColliders.clear();
    _dirtyBodies.clear();
    _massDirty.clear();
    _bodies.clear();
}

size_t PhysicsSystem2D::ContactPairCount() const {
    return _tracker->PairCount();
}

// ---------------------------------------------------------------- settings

Vector2 PhysicsSystem2D::Gravity() const {
    const b2Vec2 g = _world->GetGravity();
    return {g.x, g.y};
}

void PhysicsSystem2D::SetGravity(Vector2 gravity) {
    if (!Finite(gravity.x) || !Finite(gravity.y)) {
        Log::Error("2D gravity must be finite; it stays as it was");
        return;
    }
    _world->SetGravity({gravity.x, gravity.y});
    // Sleeping bodies would not notice the change.
    for (auto& b : _bodies) {
        // Twins have a gravity scale of zero, so waking Main is enough.
        if (b->IsDynamic() && b->Main) b->Main->SetAwake(true);
    }
}

void PhysicsSystem2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::Error("layer collision settings take layers 0 to 31, not " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    // One 32-bit row per layer, kept symmetric: ignoring layers 3 and 5 sets bit 5 in row 3 and
    // bit 3 in row 5. Because of the symmetry, comparing row a alone tells whether anything
    // changed.
    const uint32_t before = _ignoreLayers[static_cast<size_t>(a)];
    if (ignore) {
        _ignoreLayers[static_cast<size_t>(a)] |= 1u << b;
        _ignoreLayers[static_cast<size_t>(b)] |= 1u << a;
    } else {
        _ignoreLayers[static_cast<size_t>(a)] &= ~(1u << b);
        _ignoreLayers[static_cast<size_t>(b)] &= ~(1u << a);
    }
    if (before == _ignoreLayers[static_cast<size_t>(a)]) return;
    // Existing contacts are checked again at the next step; new pairs are looked for.
    for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

// ---------------------------------------------------------------- registration

void PhysicsSystem2D::Register(Collider2D& c) {
    c._world = this;
    // An index of -1 means not listed, so registering twice adds one entry. Registering builds no
    // shapes; that takes MarkDirty, which ignores components whose _world is not this one.
    if (c._worldIndex >= 0) return;
    c._worldIndex = static_cast<int32_t>(_colliders.size());
    _colliders.push_back(&c);
}

void PhysicsSystem2D::Unregister(Collider2D& c) {
    // Fixtures go first: Detach may destroy the solver body that holds them, which would leave
    // dangling pointers in _fixtures.
    DestroyFixtures(c);
    Detach(c);
    _tracker->ForgetCollider(c);
    if (c._worldIndex >= 0) {
        const size_t i = static_cast<size_t>(c._worldIndex);
        // The last entry fills the gap, so removal takes constant time but changes the order. If c
        // is itself the last one, the next line writes its index again, which is why the reset to
        // -1 must come afterwards.
        _colliders[i] = _colliders.back();
        _colliders[i]->_worldIndex = static_cast<int32_t>(i);
        _colliders.pop_back();
    }
    c._worldIndex = -1;
    c._dirty = false;
    c._world = nullptr;
}

void PhysicsSystem2D::Register(Rigidbody2D& r) {
    r._world = this;
    if (r._worldIndex >= 0) return;
    r._worldIndex = static_cast<int32_t>(_rigidbodies.size());
    _rigidbodies.push_back(&r);
}

void PhysicsSystem2D::Unregister(Rigidbody2D& r) {
    // Its colliders are queued here and look for another body at the next flush. By then _world is
    // null and ResolveBody passes this one over.
    BodyLeaving(r);
    if (r._worldIndex >= 0) {
        const size_t i = static_cast<size_t>(r._worldIndex);
        _rigidbodies[i] = _rigidbodies.back();
        _rigidbodies[i]->_worldIndex = static_cast<int32_t>(i);
        _rigidbodies.pop_back();
    }
    r._worldIndex = -1;
    r._dirty = false;
    r._world = nullptr;
}

void PhysicsSystem2D::MarkDirty(Collider2D& c) {
    // The flag keeps a component from being queued again while it waits. The queue holds handles,
    // and Flush skips entries that no longer resolve or have left this world.
    if (c._dirty || c._world != this) return;
    c._dirty = true;
    _dirtyColliders.emplace_back(&c);
}

void PhysicsSystem2D::MarkDirty(Rigidbody2D& r) {
    if (r._dirty || r._world != this) return;
    r._dirty = true;
    _dirtyBodies.emplace_back(&r);
}

// ---------------------------------------------------------------- bodies

PhysicsBody2D* PhysicsSystem2D::CreateBody(Rigidbody2D* body, Collider2D* owner) {
    // Creates the record only; the solver bodies come later from EnsureMain and EnsureTwin.
    // Records are held by unique_ptr, so the returned pointer stays valid while the list grows or
    // is reordered. A non-finite transform leaves the placement at the origin with angle 0.
    auto b = std::make_unique<PhysicsBody2D>();
    b->Body = body;
    b->OwnerCollider = owner;
    b->Index = _bodies.size();
    Transform* t = b->Node();
    const Vector3 p = t->Position();
    const Quaternion q = t->Rotation();
    b->SyncedPosition = p;
    b->SyncedRotation = q;
    b->SyncedScale = t->LossyScale();
    if (Finite(p) && Finite(q)) {
        b->PlacedPosition.Set(p.x, p.y);
        b->PlacedAngle = AngleOf(q);
    }
    _bodies.push_back(std::move(b));
    return _bodies.back().get();
}

void PhysicsSystem2D::DestroyBody(PhysicsBody2D* b) {
    // _massDirty holds plain pointers, so the record must leave it before it is freed. The solver
    // frees the fixtures along with its bodies: callers must have emptied the colliders' _fixtures
    // first.
    std::erase(_massDirty, b);
    if (b->Twin) _world->DestroyBody(b->Twin);
    if (b->Main) _world->DestroyBody(b->Main);
    const size_t i = b->Index;
    if (i < _bodies.size() && _bodies[i].get() == b) {
        // Swap with the last entry and correct its Index. After pop_back, b is gone.
        std::swap(_bodies[i], _bodies.back());
        _bodies[i]->Index = i;
        _bodies.pop_back();
    }
}

b2Body* PhysicsSystem2D::EnsureMain(PhysicsBody2D& b) {
    // Creates the main body on demand. A record without a Rigidbody2D keeps the definition's
    // default type, static.
    if (b.Main) return b.Main;
    b2BodyDef def;
    def.position = b.PlacedPosition;
    def.angle = b.PlacedAngle;
    if (Rigidbody2D* r = b.Body) {
        def.type = ToB2(r->_bodyType);
        if (r->_bodyType != RigidbodyType2D::Static) {
            def.linearVelocity.Set(r->_velocity.x, r->_velocity.y);
            // Components hold degrees per second and the solver radians: 90 becomes about 1.571.
            def.angularVelocity = r->_angularVelocity * Mathf::Deg2Rad;
        }
        def.linearDamping = r->_drag;
        def.angularDamping = r->_angularDrag;
        def.gravityScale = r->_gravityScale;
        def.fixedRotation = r->FreezeRotation();
        def.enabled = r->_simulated;
    }
    // Until now the twin alone held the pose and velocity, so its values replace those stored in
    // the record and the component.
    if (b.Twin) {
        def.position = b.Twin->GetPosition();
        def.angle = b.Twin->GetAngle();
        if (def.type != b2_staticBody) {
            def.linearVelocity = b.Twin->GetLinearVelocity();
            def.angularVelocity = b.Twin->GetAngularVelocity();
        }
    }
    b.Main = _world->CreateBody(&def);
    b.Main->GetUserData().pointer = reinterpret_cast<uintptr_t>(&b);
    if (b.IsDynamic()) ApplyMass(b);
    return b.Main;
}

b2Body* PhysicsSystem2D::EnsureTwin(PhysicsBody2D& b) {
    // Starts at Main's current state when there is one, otherwise from the record and the
    // component, so both bodies agree from the first step. The enabled flag is taken over too;
    // otherwise triggers of a body that is not simulated would still report.
    if (b.Twin) return b.Twin;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0.0f;
    def.position = b.PlacedPosition;
    def.angle = b.PlacedAngle;
    if (b.Main) {
        def.position = b.Main->GetPosition();
        def.angle = b.Main->GetAngle();
        def.linearVelocity = b.Main->GetLinearVelocity();
        def.angularVelocity = b.Main->GetAngularVelocity();
        def.enabled = b.Main->IsEnabled();
    } else if (Rigidbody2D* r = b.Body) {
        if (r->_bodyType != RigidbodyType2D::Static) {
            def.linearVelocity.Set(r->_velocity.x, r->_velocity.y);
            def.angularVelocity = r->_angularVelocity * Mathf::Deg2Rad;
        }
        def.enabled = r->_simulated;
    }
    b.Twin = _world->CreateBody(&def);
    b.Twin->GetUserData().pointer = reinterpret_cast<uintptr_t>(&b);
    return b.Twin;
}

void PhysicsSystem2D::TrimBodies(PhysicsBody2D& b) {
    // Drops solver bodies that host no shape and are not needed for the pose. EnsureMain must run
    // before the twin is destroyed, as it copies the twin's pose and velocity.
    if (b.Twin && !b.Twin->GetFixtureList()) {
        // A body keeps one solver body for its pose.
        if (b.Body && !b.Main) EnsureMain(b);
        _world->DestroyBody(b.Twin);
        b.Twin = nullptr;
    }
    // A kinematic or static body of triggers only lives on its twin alone.
    const bool mainNeeded = b.Body && (b.IsDynamic() || !b.Twin);
    // Example: a kinematic body gets an empty Main from RefreshBody. Once its first trigger is
    // built on the twin, Main has no fixtures and is no longer needed, so it goes and Pose()
    // returns the twin.
    if (b.Main && !b.Main->GetFixtureList() && !mainNeeded) {
        _world->DestroyBody(b.Main);
        b.Main = nullptr;
    }
}

void PhysicsSystem2D::RefreshBody(Rigidbody2D& r) {
    // Does nothing when the body already exists. EnsureMain gives even a body without colliders a
    // pose to simulate.
    if (r._body || !r.IsActiveAndEnabled()) return;
    PhysicsBody2D* b = CreateBody(&r, nullptr);
    r._body = b;
    EnsureMain(*b);
    // Colliders on the object and below may now belong to this body.
    for (Collider2D* c : r.GetComponentsInChildren<Collider2D>(false)) MarkDirty(*c);
}

void PhysicsSystem2D::BodyLeaving(Rigidbody2D& r) {
    PhysicsBody2D* b = r._body;
    if (!b) return;
    // The solver holds the current velocity; saving it in the component lets a body created again
    // later go on with it.
    if (b2Body* pose = b->Pose()) {
        const b2Vec2 v = pose->GetLinearVelocity();
        r._velocity = {v.x, v.y};
        r._angularVelocity = pose->GetAngularVelocity() * Mathf::Rad2Deg;
    }
    const std::vector<Collider2D*> colliders = b->Colliders;
    for (Collider2D* c : colliders) {
        // _body is cleared only after this call, which uses it to bring the mass up to date.
        DestroyFixtures(*c);
        c->_body = nullptr;
        MarkDirty(*c);
    }
    b->Colliders.clear();
    DestroyBody(b);
    r._body = nullptr;
}

void PhysicsSystem2D::BodyTypeChanged(Rigidbody2D& r) {
    PhysicsBody2D* b = r._body;
    if (!b) return;
    EnsureMain(*b);
    // SetType makes the solver recompute mass from its shapes, which carry no density, so
    // ApplyMass has to follow. Turning static also clears the velocity, so the twin copies it only
    // after this.
    b->Main->SetType(ToB2(r._bodyType));
    ApplyMass(*b);
    if (b->Twin) {
        b->Twin->SetLinearVelocity(b->Main->GetLinearVelocity());
        b->Twin->SetAngularVelocity(b->Main->GetAngularVelocity());
    }
    // Triggers move between the body and its twin.
    for (Collider2D* c : b->Colliders) MarkDirty(*c);
}

void PhysicsSystem2D::BodySimulatedChanged(Rigidbody2D& r) {
    PhysicsBody2D* b = r._body;
    if (!b) return;
    // Fixtures stay attached to a disabled body, so switching back on needs no rebuild.
    if (b->Main) b->Main->SetEnabled(r._simulated);
    if (b->Twin) b->Twin->SetEnabled(r._simulated);
    if (r._simulated) return;
    // Handles on a copied list: each collider is looked up just before use, so one that goes away
    // during the loop is skipped.
    std::vector<Handle<Collider2D>> colliders(b->Colliders.begin(), b->Colliders.end());
    for (auto& h : colliders) {
        if (Collider2D* c = h.Get()) _tracker->ColliderLeaving(*c);
    }
}

void PhysicsSystem2D::ConstraintsChanged(Rigidbody2D& r) {
    PhysicsBody2D* b = r._body;
    if (!b || !b->Main) return;
    // Only the rotation lock is a solver setting; position locks are applied in BeforeStep and
    // AfterStep. Changing it resets the solver's mass data, hence ApplyMass. Without Main there is
    // nothing to update, as EnsureMain reads the flag when it creates one.
    if (b->Main->IsFixedRotation() != r.FreezeRotation()) {
        b->Main->SetFixedRotation(r.FreezeRotation());
        ApplyMass(*b);
    }
}

void PhysicsSystem2D::MaterialChanged(Rigidbody2D& r) {
    if (!r._body) return;
    // Fixtures copy friction and bounciness when they are built, so a new material needs a
    // rebuild.
    for (Collider2D* c : r._body->Colliders) MarkDirty(*c);
}

void PhysicsSystem2D::MassChanged(Rigidbody2D& r) {
    if (r._body) ApplyMass(*r._body);
}

void PhysicsSystem2D::ApplyMass(PhysicsBody2D& b) {
    if (!b.Body || !b.Main || b.Main->GetType() != b2_dynamicBody) return;
    // Shapes carry no density in the solver (it would recompute, and assert on, mass itself at every shape change);
    // the mass comes from here.
    MassSum sum;
    // Triggers add no mass. Fixtures are read as they stand, so this must run after shapes were
    // added or removed.
    for (Collider2D* c : b.Colliders) {
        if (c->IsTrigger()) continue;
        for (b2Fixture* f : c->_fixtures) sum.Add(*f->GetShape(), c->Density());
    }
    sum.Finish();
    double mass = sum.mass, inertia = sum.inertia;
    // With a set mass the densities matter only as proportions: shapes summing to mass 4 and
    // inertia 2 under a set mass of 8 get inertia 4. Without solid shapes the inertia stays zero.
    // The floor of 1e-4 keeps the mass positive.
    if (!b.Body->UseAutoMass()) {
        const double target = std::max(static_cast<double>(b.Body->_mass), 1e-4);
        if (mass > 0.0) inertia *= target / mass;
        mass = target;
    } else if (mass <= 0.0) {
        // An automatic mass without solid shapes falls back to 1, since a dynamic body needs a
        // positive mass.
        mass = 1.0;
    }
    b2MassData md;
    md.mass = static_cast<float>(mass);
    md.center.Set(static_cast<float>(sum.cx), static_cast<float>(sum.cy));
    // The solver wants inertia about the body origin, not the centre of mass. Mass 2 centred at
    // (3, 0) with inertia 1 becomes 1 + 2 * 9 = 19.
    md.I = static_cast<float>(inertia + mass * (sum.cx * sum.cx + sum.cy * sum.cy));
    // The solver subtracts the shift again in float and asserts on what is left; refuse rotation rather than abort.
    if (!(md.I - md.mass * b2Dot(md.center, md.center) > 0.0f)) md.I = 0.0f;
    b.Main->SetMassData(&md);
}

// ---------------------------------------------------------------- colliders

Rigidbody2D* PhysicsSystem2D::ResolveBody(const Collider2D& c) const {
    // Starts at the collider's own object and climbs, so the nearest active body wins. An inactive
    // or unregistered one is passed over in favour of one further up.
    for (const Transform* t = c.GetTransform(); t; t = t->Parent()) {
        for (const auto& comp : t->GetGameObject()->Components()) {
            auto* r = dynamic_cast<Rigidbody2D*>(comp.get());
            if (r && r->_world == this && r->IsActiveAndEnabled()) return r;
        }
    }
    return nullptr;
}

// Maps collider space to body space. The body's own position and rotation are left out because the
// solver body carries them, but its scale is applied here since the solver has none: a child at
// local (1, 0) under a body scaled by 2 lands at (2, 0). Returns false, with out untouched, when
// the body is not on the collider's object or above it.
bool PhysicsSystem2D::ColliderToBody(const Collider2D& c, const PhysicsBody2D& b, Affine2D& out) const {
    const Transform* bodyNode = b.Node();
    const Transform* t = c.GetTransform();
    Affine2D m;
    while (t && t != bodyNode) {
        // The parent's transform goes on the left, so the collider's own is applied first.
        m = LocalAffine(*t) * m;
        t = t->Parent();
    }
    if (t != bodyNode) return false;
    const Vector3 s = bodyNode->LossyScale();
    out = Affine2D::Scale(s.x, s.y) * m;
    return true;
}

void PhysicsSystem2D::DestroyFixtures(Collider2D& c) {
    if (c._fixtures.empty()) return;
    // Each fixture is asked for its host, as it may sit on Main or on the twin.
    for (b2Fixture* f : c._fixtures) f->GetBody()->DestroyFixture(f);
    c._fixtures.clear();
    if (c._body && c._body->IsDynamic()) {
        // Inside a flush the mass is computed once at the end, however many colliders of the body
        // change; MassDirty keeps the body from being listed twice. Outside one it is brought up
        // to date at once.
        if (_flushing) {
            if (!c._body->MassDirty) {
                c._body->MassDirty = true;
                _massDirty.push_back(c._body);
            }
        } else {
            ApplyMass(*c._body);
        }
    }
}

void PhysicsSystem2D::Detach(Collider2D& c) {
    // Expects the fixtures to be gone already. The collider's own body is not trimmed because the
    // block below destroys it whole.
    if (PhysicsBody2D* old = c._body) {
        std::erase(old->Colliders, &c);
        c._body = nullptr;
        if (old != c._ownBody) TrimBodies(*old);
    }
    if (c._ownBody) {
        DestroyBody(c._ownBody);
        c._ownBody = nullptr;
    }
}

void PhysicsSystem2D::ColliderLeaving(Collider2D& c) {
    // Unlike Unregister this leaves the collider listed with its world, so a later MarkDirty can
    // bring its shapes back.
    DestroyFixtures(c);
    Detach(c);
    _tracker->ColliderLeaving(c);
}

void PhysicsSystem2D::RebuildCollider(Collider2D& c) {
    // Always starts from nothing: old fixtures go, the host is chosen again, then new ones are
    // built. An inactive collider ends up with neither fixtures nor a body.
    DestroyFixtures(c);
    if (!c.IsActiveAndEnabled()) {
        Detach(c);
        return;
    }
    Rigidbody2D* r = ResolveBody(c);
    // The body may be active but not yet created. RefreshBody then queues the colliders below it,
    // possibly this one too, and Flush reaches them later in the same pass.
    if (r && !r->_body) RefreshBody(*r);
    PhysicsBody2D* target = r ? r->_body : nullptr;
    if (!target) {
        // Without a Rigidbody2D above it, the collider gets a static body of its own.
        if (!c._ownBody) c._ownBody = CreateBody(nullptr, &c);
        target = c._ownBody;
    }
    // Moves the collider to its new host: off the old list, which may leave a solver body empty,
    // and its own static body is dropped if a Rigidbody2D has taken over.
    if (c._body != target) {
        if (PhysicsBody2D* old = c._body) {
            std::erase(old->Colliders, &c);
            if (old != c._ownBody) TrimBodies(*old);
        }
        if (c._ownBody && target != c._ownBody) {
            DestroyBody(c._ownBody);
            c._ownBody = nullptr;
        }
        c._body = target;
        target->Colliders.push_back(&c);
        _tracker->BodyChanged();
    }
    Affine2D toBody;
    if (!ColliderToBody(c, *target, toBody)) toBody = Affine2D();
    BuildFixtures(c, *target, toBody);
    // Runs after building because a changed trigger flag or body type can leave the twin or Main
    // without shapes.
    TrimBodies(*target);
}

void PhysicsSystem2D::BuildFixtures(Collider2D& c, PhysicsBody2D& b, const Affine2D& m) {
    std::vector<ColliderShape2D> local;
    c.AppendShapes(local);
    // Only a dynamic body can host its triggers itself; others need the dynamic twin for the
    // solver to pair them with static and kinematic shapes.
    const bool onTwin = c._isTrigger && !b.IsDynamic();
    std::shared_ptr<const PhysicsMaterial2D> material = MaterialOf(c, &b);
    b2FixtureDef def;
    def.friction = std::max(0.0f, material ? material->Friction() : PhysicsMaterial2D::kDefaultFriction);
    def.restitution = std::max(0.0f, material ? material->Bounciness() : PhysicsMaterial2D::kDefaultBounciness);
    def.density = 0.0f;
    def.isSensor = c._isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // The host body is created only once a shape has passed its checks, so a collider whose shapes
    // are all refused adds no solver body. CreateFixture clones the shape, which is why locals can
    // be passed.
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        b2Body* host = onTwin ? EnsureTwin(b) : EnsureMain(b);
        c._fixtures.push_back(host->CreateFixture(&def));
    };
    for (const ColliderShape2D& s : local) {
        switch (s.Type) {
            case ColliderShape2D::Kind::Polygon: {
                Vector2 pts[ColliderShape2D::kMaxPoints];
                // Points are moved to body space before the hull is taken, since a mirroring scale
                // reverses their winding.
                for (int i = 0; i < s.Count; ++i) pts[i] = m.Apply(s.Points[i]);
                b2PolygonShape poly;
                if (MakePolygon(pts, s.Count, poly)) add(poly);
                break;
            }
            case ColliderShape2D::Kind::Circle: {
                const Vector2 centre = m.Apply(s.Points[0]);
                // The solver knows only round circles, so an uneven scale is reduced to a single
                // factor.
                const float radius = s.Radius * m.MaxAxisScale();
                // Written as a negated comparison so that a NaN radius is refused too.
                if (!(radius >= kMinRadius) || !Finite(radius) || !Finite(centre.x) || !Finite(centre.y)) break;
                b2CircleShape circle;
                circle.m_p.Set(centre.x, centre.y);
                circle.m_radius = radius;
                add(circle);
                break;
            }
            case ColliderShape2D::Kind::Edge: {
                const Vector2 a = m.Apply(s.Points[0]), e = m.Apply(s.Points[1]);
                if (!Finite(a.x) || !Finite(a.y) || !Finite(e.x) || !Finite(e.y)) break;
                // An edge no longer than the slop is left out, as it has no usable direction.
                if ((e - a).SqrMagnitude() <= b2_linearSlop * b2_linearSlop) break;
                b2EdgeShape edge;
                edge.SetTwoSided({a.x, a.y}, {e.x, e.y});
                add(edge);
                break;
            }
        }
    }
    // What the shapes were built from. PollColliders compares against these at each fixed step to
    // find changes nobody reported.
    c._builtToBody = m;
    c._builtLayer = c.GetGameObject()->Layer();
    c._builtMaterialVersion = material ? material->Version() : 0;
    c._builtMaterial = std::move(material);
    c._builtParent = c.GetTransform()->Parent();
    // DestroyFixtures may have queued the body already; the flag avoids a second entry. Flush
    // empties this list after the last collider.
    if (b.IsDynamic() && !b.MassDirty) {
        b.MassDirty = true;
        _massDirty.push_back(&b);
    }
}

void PhysicsSystem2D::Flush() {
    // Not re-entrant, and blocked while the solver runs, when its world is locked and bodies
    // cannot be created or destroyed. Work queued meanwhile waits for the next flush.
    if (_flushing || _stepping) return;
    if (_dirtyBodies.empty() && _dirtyColliders.empty() && _massDirty.empty()) return;
    _flushing = true;
    // Bodies first: colliders resolve to them.
    for (size_t i = 0; i < _dirtyBodies.size(); ++i) {
        Rigidbody2D* r = _dirtyBodies[i].Get();
        if (!r || r->_world != this) continue;
        r->_dirty = false;
        RefreshBody(*r);
    }
    _dirtyBodies.clear();
    // Indexed because the list can grow while it is walked: RebuildCollider may create a body,
    // which queues its colliders.
    for (size_t i = 0; i < _dirtyColliders.size(); ++i) {
        Collider2D* c = _dirtyColliders[i].Get();
        if (!c || c->_world != this) continue;
        // Cleared before the rebuild so that a mark made during it queues the collider again.
        c->_dirty = false;
        RebuildCollider(*c);
    }
    _dirtyColliders.clear();
    for (size_t i = 0; i < _massDirty.size(); ++i) {
        _massDirty[i]->MassDirty = false;
        ApplyMass(*_massDirty[i]);
    }
    _massDirty.clear();
    _flushing = false;
}

bool PhysicsSystem2D::ColliderOverlapsPoint(const Collider2D& c, Vector2 point) {
    // Applies pending shape changes but does not read moved transforms; SyncTransforms does that.
    // Fixtures of a disabled body still exist, hence the check below, and edges contain no point.
    Flush();
    for (b2Fixture* f : c._fixtures) {
        if (f->GetBody()->IsEnabled() && f->TestPoint({point.x, point.y})) return true;
    }
    return false;
}

// ---------------------------------------------------------------- stepping

void PhysicsSystem2D::PlaceBodies(PhysicsBody2D& b, b2Vec2 position, float angle) {
    if (b.Main) {
        b.Main->SetTransform(position, angle);
        // An empty body that is not dynamic has nothing to report, so it is not woken.
        if (b.Main->GetFixtureList() || b.IsDynamic()) b.Main->SetAwake(true);
    }
    if (b.Twin) {
        b.Twin->SetTransform(position, angle);
        b.Twin->SetAwake(true);
    }
    // Recorded so that WriteBack does not take this placement for motion by the solver.
    b.PlacedPosition = position;
    b.PlacedAngle = angle;
}

bool PhysicsSystem2D::PlaceFromTransform(PhysicsBody2D& b) {
    Transform* t = b.Node();
    const Vector3 p = t->Position();
    const Quaternion q = t->Rotation();
    // Returns true only when the solver body was actually placed anew.
    if (Same(p, b.SyncedPosition) && Same(q, b.SyncedRotation)) return false;
    if (!Finite(p) || !Finite(q)) {
        b.SyncedPosition = p;
        b.SyncedRotation = q;
        Log::Error("'" + t->Name() + "' has a non-finite pose; its 2D body stays where it was");
        return false;
    }
    const b2Vec2 position(p.x, p.y);
    const bool turned = !Same(q, b.SyncedRotation);
    // An unchanged rotation keeps the stored angle, which may lie beyond one turn. Taking it from
    // the quaternion would make a body at 7 radians that is merely shifted jump to 7 - 2 * pi,
    // about 0.717.
    const float angle = turned ? AngleOf(q) : b.PlacedAngle;
    b.SyncedPosition = p;
    b.SyncedRotation = q;
    // Reached for instance when only z changed: the new pose is remembered but the solver body is
    // left alone.
    if (position == b.PlacedPosition && angle == b.PlacedAngle) return false;
    PlaceBodies(b, position, angle);
    return true;
}

void PhysicsSystem2D::Teleport(Rigidbody2D& r, Vector2 position, float radians) {
    // Makes sure a pending body exists first. BeforeStep calls TeleportNow directly, since a flush
    // there could change the body list while FixedStep walks it.
    Flush();
    TeleportNow(r, position, radians);
}

void PhysicsSystem2D::TeleportNow(Rigidbody2D& r, Vector2 position, float radians) {
    Transform* t = r.GetTransform();
    PhysicsBody2D* b = r._body;
    const bool turn = b ? radians != b->PlacedAngle : true;
    if (b) PlaceBodies(*b, {position.x, position.y}, radians);
    // The solver knows no depth, so z is kept.
    t->SetPosition({position.x, position.y, t->Position().z});
    if (turn) {
        const Quaternion q = t->Rotation();
        // An object without tilt takes the angle directly. A tilted one is turned by the
        // difference about the view axis, which keeps its tilt.
        t->SetRotation(q.x == 0.0f && q.y == 0.0f
                           ? Quaternion::AngleAxis(radians * Mathf::Rad2Deg, Vector3::forward)
                           : Quaternion::AngleAxis((radians - AngleOf(q)) * Mathf::Rad2Deg, Vector3::forward) * q);
    }
    if (b) {
        // Read back instead of reusing the arguments: a parent's transform can round the values,
        // and the exact comparison in PlaceFromTransform would then see a move that code never
        // made.
        b->SyncedPosition = t->Position();
        b->SyncedRotation = t->Rotation();
    }
}

void PhysicsSystem2D::PollColliders(PhysicsBody2D& b) {
    const Transform* node = b.Node();
    const Vector3 scale = node->LossyScale();
    const bool rescaled = !Same(scale, b.SyncedScale);
    b.SyncedScale = scale;
    const GameObject* bodyObject = node->GetGameObject();
    // MarkDirty only queues, so the list does not change during the loop. Colliders already queued
    // are skipped, as their rebuild reads everything anew.
    for (Collider2D* c : b.Colliders) {
        if (c->_dirty) continue;
        const GameObject* go = c->GetGameObject();
        if (go->GetTransform()->Parent() != c->_builtParent) {
            MarkDirty(*c);
            continue;
        }
        // On the body's own object the mapping is pure scale, so comparing scales is enough. On a
        // child, any object in between may have moved, so the whole mapping is worked out again;
        // it includes the body's scale.
        if (go == bodyObject) {
            if (rescaled) {
                MarkDirty(*c);
                continue;
            }
        } else {
            Affine2D m;
            if (!ColliderToBody(*c, b, m) || !(m == c->_builtToBody)) {
                MarkDirty(*c);
                continue;
            }
        }
        // Which material applies is reported when it is set; edits to it show in its version.
        if (c->_builtMaterial && c->_builtMaterial->Version() != c->_builtMaterialVersion) {
            MarkDirty(*c);
            continue;
        }
        const int layer = go->Layer();
        // A layer affects only which pairs may touch, so filtering again is enough and the
        // fixtures stay.
        if (layer != c->_builtLayer) {
            c->_builtLayer = layer;
            for (b2Fixture* f : c->_fixtures) f->Refilter();
        }
    }
}

void PhysicsSystem2D::BeforeStep(PhysicsBody2D& b, float dt) {
    Rigidbody2D& r = *b.Body;
    b2Body* m = b.Pose();
    // Taken and cleared before the enabled check, so forces given to a disabled body are dropped
    // rather than saved up.
    const Vector2 force = r._pendingForce;
    const float torque = r._pendingTorque;
    r._pendingForce = Vector2::zero;
    r._pendingTorque = 0.0f;
    if (!m || !m->IsEnabled()) {
        r._hasMovePosition = r._hasMoveRotation = false;
        return;
    }
    const bool dynamic = r._bodyType == RigidbodyType2D::Dynamic;
    if (dynamic) {
        if (force.x != 0.0f || force.y != 0.0f) m->ApplyForceToCenter({force.x, force.y}, true);
        if (torque != 0.0f) m->ApplyTorque(torque, true);
    }
    if (r._hasMovePosition) {
        r._hasMovePosition = false;
        const b2Vec2 target(r._movePosition.x, r._movePosition.y);
        const b2Vec2 delta = target - m->GetPosition();
        // The solver caps travel per step at b2_maxTranslation, by default 2 units, so a velocity
        // could not cover more. Above 0.9 of that, squared here as 0.81, the body is teleported:
        // 1.8 units with the default. Static bodies have no velocity and are always teleported.
        if (r._bodyType == RigidbodyType2D::Static || delta.LengthSquared() > 0.81f * b2_maxTranslationSquared) {
            TeleportNow(r, r._movePosition, m->GetAngle());
        } else {
            b.VelocityBeforeMove = m->GetLinearVelocity();
            b.RestoreVelocity = true;
            // The velocity that covers the distance in one step: 0.5 units with dt 0.02 gives 25
            // units per second. The solver sees real motion, so contacts can react; AfterStep puts
            // the old velocity back.
            const b2Vec2 v = (1.0f / dt) * delta;
            m->SetLinearVelocity(v);
            m->SetAwake(true);
            if (b.Twin && b.Twin != m) b.Twin->SetLinearVelocity(v);
        }
    }
    if (r._hasMoveRotation) {
        r._hasMoveRotation = false;
        const float target = r._moveRotation * Mathf::Deg2Rad;
        // The plain difference, not the shortest way round: from 10 to 350 degrees is 340. The
        // limit is 0.9 of b2_maxRotation, a quarter turn by default, so anything over 81 degrees
        // is teleported.
        const float delta = target - m->GetAngle();
        if (r._bodyType == RigidbodyType2D::Static || std::fabs(delta) > 0.9f * b2_maxRotation) {
            TeleportNow(r, Vector2{m->GetPosition().x, m->GetPosition().y}, target);
        } else {
            b.AngularVelocityBeforeMove = m->GetAngularVelocity();
            b.RestoreAngularVelocity = true;
            m->SetAngularVelocity(delta / dt);
            m->SetAwake(true);
            if (b.Twin && b.Twin != m) b.Twin->SetAngularVelocity(delta / dt);
        }
    }
    const bool freezeX = HasConstraint(r._constraints, RigidbodyConstraints2D::FreezePositionX);
    const bool freezeY = HasConstraint(r._constraints, RigidbodyConstraints2D::FreezePositionY);
    if (dynamic && (freezeX || freezeY)) {
        // Taken after the moves above, so a teleport sets a new frozen position, while a move made
        // through velocity loses its part along the frozen axis.
        b.FrozenFrom = m->GetPosition();
        b2Vec2 v = m->GetLinearVelocity();
        if (freezeX) v.x = 0.0f;
        if (freezeY) v.y = 0.0f;
        m->SetLinearVelocity(v);
    }
}

void PhysicsSystem2D::AfterStep(PhysicsBody2D& b) {
    Rigidbody2D& r = *b.Body;
    b2Body* m = b.Pose();
    if (!m || !m->IsEnabled()) return;
    // Restored before the position locks below, which then remove its part along a frozen axis.
    // Whatever the solver made of the temporary move velocity is discarded.
    if (b.RestoreVelocity) {
        b.RestoreVelocity = false;
        m->SetLinearVelocity(b.VelocityBeforeMove);
        if (b.Twin && b.Twin != m) b.Twin->SetLinearVelocity(b.VelocityBeforeMove);
    }
    if (b.RestoreAngularVelocity) {
        b.RestoreAngularVelocity = false;
        m->SetAngularVelocity(b.AngularVelocityBeforeMove);
        if (b.Twin && b.Twin != m) b.Twin->SetAngularVelocity(b.AngularVelocityBeforeMove);
    }
    const bool freezeX = HasConstraint(r._constraints, RigidbodyConstraints2D::FreezePositionX);
    const bool freezeY = HasConstraint(r._constraints, RigidbodyConstraints2D::FreezePositionY);
    if (r._bodyType == RigidbodyType2D::Dynamic && (freezeX || freezeY)) {
        // The solver has no per-axis lock: contacts may have pushed the body along a frozen axis; undo that.
        const b2Vec2 p = m->GetPosition();
        // With x frozen at 1, a body the solver left at (1.2, 4.9) goes back to (1, 4.9). This
        // happens before WriteBack, so the transform does not show the push.
        b2Vec2 fixed = p;
        if (freezeX) fixed.x = b.FrozenFrom.x;
        if (freezeY) fixed.y = b.FrozenFrom.y;
        if (fixed.x != p.x || fixed.y != p.y) m->SetTransform(fixed, m->GetAngle());
        b2Vec2 v = m->GetLinearVelocity();
        if (freezeX) v.x = 0.0f;
        if (freezeY) v.y = 0.0f;
        m->SetLinearVelocity(v);
    }
}

void PhysicsSystem2D::WriteBack(PhysicsBody2D& b) {
    b2Body* m = b.Pose();
    const b2Vec2 p = m->GetPosition();
    const float angle = m->GetAngle();
    // The two bodies are integrated separately, so any difference in rounding, or a correction
    // made to Main alone, is removed here.
    if (b.Twin && b.Twin != m) {
        const b2Vec2 tp = b.Twin->GetPosition();
        if (tp.x != p.x || tp.y != p.y || b.Twin->GetAngle() != angle) b.Twin->SetTransform(p, angle);
    }
    // A body that did not move leaves its transform untouched, so a pose set by code is not
    // overwritten with an equal one.
    const bool moved = p.x != b.PlacedPosition.x || p.y != b.PlacedPosition.y;
    const bool turned = angle != b.PlacedAngle;
    if (!moved && !turned) return;
    Transform* t = b.Node();
    if (moved) t->SetPosition({p.x, p.y, t->Position().z});
    if (turned) {
        const Quaternion q = t->Rotation();
        // Pure 2D objects take the angle as it is (no drift); tilted ones turn by the change only.
        t->SetRotation(q.x == 0.0f && q.y == 0.0f
                           ? Quaternion::AngleAxis(angle * Mathf::Rad2Deg, Vector3::forward)
                           : Quaternion::AngleAxis((angle - b.PlacedAngle) * Mathf::Rad2Deg, Vector3::forward) * q);
    }
    b.PlacedPosition = p;
    b.PlacedAngle = angle;
    // Stored as the transform reports them, so the next PlaceFromTransform does not mistake this
    // write for a move by code.
    b.SyncedPosition = t->Position();
    b.SyncedRotation = t->Rotation();
}

void PhysicsSystem2D::SyncTransforms() {
    // Places moved bodies only. Unreported changes of scale, parent, layer or child offset are
    // found by PollColliders in the next fixed step.
    Flush();
    for (size_t i = 0; i < _bodies.size(); ++i) PlaceFromTransform(*_bodies[i]);
}

void PhysicsSystem2D::FixedStep(double dtSeconds) {
    const float dt = static_cast<float>(dtSeconds);
    // The negated test also turns away NaN.
    if (!(dt > 0.0f)) return;
    // 1. Pending shape and body changes.
    Flush();
    // 2. Objects moved by code, scale/layer/material changes, forces and moves.
    for (size_t i = 0; i < _bodies.size(); ++i) {
        PhysicsBody2D& b = *_bodies[i];
        // The order matters: BeforeStep measures its moves from the solver pose, which must
        // already include what code did to the transform.
        PlaceFromTransform(b);
        PollColliders(b);
        if (b.Body) BeforeStep(b, dt);
    }
    // Builds what PollColliders has just queued, so this step already uses the new shapes.
    Flush();
    // 3. The solver; the world is locked and contact begin/end are only counted.
    _stepping = true;
    _world->Step(dt, kVelocityIterations, kPositionIterations);
    _stepping = false;
    // 4. Poses back to the transforms.
    for (size_t i = 0; i < _bodies.size(); ++i) {
        PhysicsBody2D& b = *_bodies[i];
        if (!b.Body) continue;  // static colliders without a body never move by themselves
        AfterStep(b);
        const b2Body* pose = b.Pose();
        // A static body is not moved by the solver, and a disabled one was not simulated, so
        // neither has a result to copy.
        if (pose && pose->IsEnabled() && b.Body->_bodyType != RigidbodyType2D::Static) WriteBack(b);
    }
    // 5. Contact callbacks.
    _tracker->Dispatch();
}

void PhysicsSystem2D::OnSceneUnloading(Scene& scene) {
    _tracker->ForgetScene(scene);
}

}  // namespace Engine
