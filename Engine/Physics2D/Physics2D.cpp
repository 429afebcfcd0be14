/*
 * Answers spatial questions about the current 2D world: which colliders a ray, a moving shape, a
 * point or an area meets. A query takes the flushed world from QueryWorld, Box2D's broad phase
 * narrows the fixtures, and Accept and an exact shape test decide between them. Tests run on
 * fixtures but answers name colliders, so Order and OrderColliders merge repeats and give a
 * repeatable order. A missing world or non-finite position gives an empty answer.
 */
#include "Engine/Physics2D/Physics2D.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/PhysicsSystem2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace Engine {

bool Physics2D::QueriesHitTriggers = true;
// Read by Ray and ShapeCast; point and overlap queries ignore it.
bool Physics2D::QueriesStartInColliders = true;

namespace {

// Repeats the initialisers above: a changed default must be changed in both places.
StaticResetEntry s_resetQueries([] {
    Physics2D::QueriesHitTriggers = true;
    Physics2D::QueriesStartInColliders = true;
});

// Queries take the world from here rather than from Current(), so that it is flushed before they
// read it. Null means no world, and callers then return an empty result.
PhysicsSystem2D* QueryWorld() {
    PhysicsSystem2D* w = PhysicsSystem2D::Current();
    if (w) w->Flush();
    return w;
}

Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

bool Accept(const b2Fixture* f, int layerMask) {
    const Collider2D* c = ColliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && !Physics2D::QueriesHitTriggers) return false;
    const int layer = c->GetGameObject()->Layer();
    // The range test comes first because shifting a 32-bit value by a negative amount or by 32 or
    // more is undefined. With mask 8, layer 3 passes (8 >> 3 is 1) and layer 2 does not (8 >> 2 is
    // 2, low bit clear).
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(layerMask) >> layer & 1u) != 0;
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Direction made unit and the length capped; false when there is nothing to cast.
bool CastSetup(Vector2 direction, float distance, Vector2& unit, float& length) {
    const float m = direction.Magnitude();
    // Negated comparisons make NaN fail too. A zero distance passes, so a cast can still report
    // what it starts in.
    if (!Finite(direction) || !(m > 0.0f) || !(distance >= 0.0f)) return false;
    unit = direction / m;
    length = std::min(distance, Physics2D::kMaxCastDistance);
    return true;
}

// Nearest hit per collider, then nearest first with ties by creation order.
void Order(std::vector<RaycastHit2D>& hits) {
    // Groups hits by collider, nearest first, because unique keeps the first of each run. Hits (id
    // 7, 2.0), (id 3, 5.0), (id 3, 2.0) sort to 3 at 2.0, 3 at 5.0, 7 at 2.0, and the one at 5.0
    // is dropped.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.Collider->InstanceId() != b.Collider->InstanceId())
            return a.Collider->InstanceId() < b.Collider->InstanceId();
        return a.Distance < b.Distance;
    });
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.Collider == b.Collider; }),
               hits.end());
    // Must be stable: in the example 3 and 7 tie at 2.0, and 3 stays ahead as the older.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.Distance < b.Distance; });
}

// A collider with several shapes can match once per fixture. Sorting by creation order brings the
// repeats together for unique and puts the oldest match in front.
void OrderColliders(std::vector<Collider2D*>& out) {
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->InstanceId() < b->InstanceId(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Gathers fixtures whose broad-phase boxes meet the query box. Those boxes are looser than the
// shapes, so a find is only a candidate and still needs an exact test.
class Collect final : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    int mask = Physics2D::AllLayers;
    bool ReportFixture(b2Fixture* f) override {
        if (Accept(f, mask)) found.push_back(f);
        return true;
    }
};

class RayCollect final : public b2RayCastCallback {
public:
    std::vector<RaycastHit2D> hits;
    int mask = Physics2D::AllLayers;
    float length = 0.0f;
    bool nearestOnly = false;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        // -1 tells Box2D to carry on as if the fixture were absent, so a refused one neither
        // blocks nor shortens the ray.
        if (!Accept(f, mask)) return -1.0f;
        RaycastHit2D h;
        h.Collider = ColliderOf(f);
        h.Point = {point.x, point.y};
        h.Normal = {normal.x, normal.y};
        h.Distance = fraction * length;
        h.Fraction = fraction;
        h.Centroid = h.Point;
        hits.push_back(h);
        // Clipping keeps hits at the same distance (the tests include the end), so ties still come in.
        return nearestOnly ? fraction : 1.0f;
    }
};

std::vector<b2Fixture*> Candidates(PhysicsSystem2D& w, const b2AABB& box, int mask) {
    Collect c;
    c.mask = mask;
    w.World().QueryAABB(&c, box);
    return std::move(c.found);
}

// Colliders holding the point (the start-inside hits of rays and casts included).
std::vector<Collider2D*> PointHits(PhysicsSystem2D& w, Vector2 point, int mask) {
    b2AABB box;
    // A point has no extent, so the box is padded by the solver's slop; TestPoint then decides
    // exactly.
    box.lowerBound.Set(point.x - b2_linearSlop, point.y - b2_linearSlop);
    box.upperBound.Set(point.x + b2_linearSlop, point.y + b2_linearSlop);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : Candidates(w, box, mask)) {
        if (f->TestPoint({point.x, point.y})) out.push_back(ColliderOf(f));
    }
    OrderColliders(out);
    return out;
}

std::vector<RaycastHit2D> Ray(Vector2 origin, Vector2 direction, float distance, int mask, bool nearestOnly) {
    PhysicsSystem2D* w = QueryWorld();
    Vector2 d;
    float length = 0.0f;
    if (!w || !Finite(origin) || !CastSetup(direction, distance, d, length)) return {};
    RayCollect cb;
    cb.mask = mask;
    cb.length = length;
    cb.nearestOnly = nearestOnly;
    // Box2D reports no hit on a shape the ray starts inside, so these are added by hand, at the
    // origin and facing back along the ray.
    if (Physics2D::QueriesStartInColliders) {
        for (Collider2D* c : PointHits(*w, origin, mask)) {
            RaycastHit2D h;
            h.Collider = c;
            h.Point = h.Centroid = origin;
            h.Normal = -d;
            cb.hits.push_back(h);
        }
    }
    const b2Vec2 p1(origin.x, origin.y), p2(origin.x + d.x * length, origin.y + d.y * length);
    // Box2D asserts on a ray of no length, so a zero distance ends with the start-inside hits
    // alone.
    if ((p2 - p1).LengthSquared() > 0.0f) w->World().RayCast(&cb, p1, p2);
    // Needed for a nearest-only ray as well: Box2D reports fixtures in no distance order, and
    // farther ones met before the ray was clipped are still in the list.
    Order(cb.hits);
    if (nearestOnly && cb.hits.size() > 1) cb.hits.resize(1);
    return std::move(cb.hits);
}

std::vector<Collider2D*> OverlapShape(const b2Shape& shape, const b2Transform& xf, int mask) {
    PhysicsSystem2D* w = QueryWorld();
    if (!w) return {};
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : Candidates(*w, box, mask)) {
        // Child index 0 is enough because polygons, circles and edges each have a single child.
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) out.push_back(ColliderOf(f));
    }
    OrderColliders(out);
    return out;
}

b2PolygonShape QueryBox(Vector2 size) {
    // A box of no size still tests as a (tiny) box rather than failing.
    const float hx = std::max(std::fabs(size.x) * 0.5f, 1e-4f), hy = std::max(std::fabs(size.y) * 0.5f, 1e-4f);
    b2PolygonShape box;
    // SetAsBox takes half extents: a size of 2 by 4 gives 1 and 2, and a negative size counts as
    // its absolute value.
    box.SetAsBox(hx, hy);
    return box;
}

std::vector<RaycastHit2D> ShapeCast(const b2Shape& shape, Vector2 origin, float angleDegrees, Vector2 direction,
                                    float distance, int mask, bool nearestOnly) {
    PhysicsSystem2D* w = QueryWorld();
    Vector2 d;
    float length = 0.0f;
    if (!w || !Finite(origin) || !std::isfinite(angleDegrees) || !CastSetup(direction, distance, d, length)) return {};
    const b2Transform start({origin.x, origin.y}, b2Rot(angleDegrees * Mathf::Deg2Rad));
    const b2Vec2 translation(d.x * length, d.y * length);
    b2AABB box, end;
    shape.ComputeAABB(&box, start, 0);
    shape.ComputeAABB(&end, b2Transform(start.p + translation, start.q), 0);
    // The shape moves without turning, so the union of its start and end boxes covers the whole
    // path: a half-width of 0.5 moved 10 to the right from x = 0 spans -0.5 to 10.5.
    box.Combine(end);
    std::vector<RaycastHit2D> hits;
    for (b2Fixture* f : Candidates(*w, box, mask)) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        RaycastHit2D h;
        h.Collider = ColliderOf(f);
        // Overlap at the start is settled before the sweep: the fixture gives a hit at the origin
        // or, with the flag off, is skipped and not swept at all.
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, start, xf)) {
            if (!Physics2D::QueriesStartInColliders) continue;
            h.Point = h.Centroid = origin;
            h.Normal = -d;
            hits.push_back(h);
            continue;
        }
        b2ShapeCastInput in;
        in.proxyA.Set(f->GetShape(), 0);
        in.proxyB.Set(&shape, 0);
        in.transformA = xf;
        in.transformB = start;
        // Only the query shape moves, so lambda is the fraction of its path: 0.25 over a length of
        // 8 is a distance of 2.
        in.translationB = translation;
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &in)) continue;
        h.Point = {out.point.x, out.point.y};
        h.Normal = {out.normal.x, out.normal.y};
        h.Fraction = out.lambda;
        h.Distance = out.lambda * length;
        h.Centroid = origin + d * h.Distance;
        hits.push_back(h);
    }
    Order(hits);
    if (nearestOnly && hits.size() > 1) hits.resize(1);
    return hits;
}

RaycastHit2D First(const std::vector<RaycastHit2D>& hits) {
    return hits.empty() ? RaycastHit2D() : hits.front();
}

}  // namespace

Vector2 Physics2D::Gravity() {
    PhysicsSystem2D* w = PhysicsSystem2D::Current();
    return w ? w->Gravity() : Vector2{0.0f, -9.81f};
}

void Physics2D::SetGravity(Vector2 gravity) {
    // Without a world the value is dropped, not kept for a later one.
    if (PhysicsSystem2D* w = PhysicsSystem2D::Current()) w->SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsSystem2D* w = PhysicsSystem2D::Current()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsSystem2D* w = PhysicsSystem2D::Current();
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

void Physics2D::SyncTransforms() {
    if (PhysicsSystem2D* w = PhysicsSystem2D::Current()) w->SyncTransforms();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return First(Ray(origin, direction, distance, layerMask, true));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return Ray(origin, direction, distance, layerMask, false);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    // CastSetup makes the difference a unit vector: (0, 0) to (3, 4) casts along (0.6, 0.8) for 5.
    // Equal ends leave no direction and so give no hit, even inside a collider.
    return First(Ray(start, end - start, Vector2::Distance(start, end), layerMask, true));
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, int layerMask) {
    return Ray(start, end - start, Vector2::Distance(start, end), layerMask, false);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    PhysicsSystem2D* w = QueryWorld();
    if (!w || !Finite(point)) return nullptr;
    // The first of OverlapPointAll's order, found without collecting: games ask this every frame a pointer is held.
    class First final : public b2QueryCallback {
    public:
        b2Vec2 at;
        int mask = AllLayers;
        Collider2D* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (!Accept(f, mask) || !f->TestPoint(at)) return true;
            Collider2D* c = ColliderOf(f);
            if (c && (!best || c->InstanceId() < best->InstanceId())) best = c;
            // Goes on after a match, because fixtures come in no creation order and an older
            // collider may still follow.
            return true;
        }
    } first;
    first.at.Set(point.x, point.y);
    first.mask = layerMask;
    b2AABB box;
    box.lowerBound.Set(point.x - b2_linearSlop, point.y - b2_linearSlop);
    box.upperBound.Set(point.x + b2_linearSlop, point.y + b2_linearSlop);
    w->World().QueryAABB(&first, box);
    return first.best;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    PhysicsSystem2D* w = QueryWorld();
    if (!w || !Finite(point)) return {};
    return PointHits(*w, point, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    auto all = OverlapCircleAll(point, radius, layerMask);
    // The oldest overlapping collider, not the nearest.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    if (!Finite(point) || !std::isfinite(radius)) return {};
    // A zero or negative radius becomes a point test here, whereas CircleCast uses its absolute
    // value.
    if (!(radius > 0.0f)) return OverlapPointAll(point, layerMask);
    b2CircleShape circle;
    circle.m_radius = radius;
    return OverlapShape(circle, b2Transform({point.x, point.y}, b2Rot(0.0f)), layerMask);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
    auto all = OverlapBoxAll(point, size, angle, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask) {
    if (!Finite(point) || !Finite(size) || !std::isfinite(angle)) return {};
    const b2PolygonShape box = QueryBox(size);
    return OverlapShape(box, b2Transform({point.x, point.y}, b2Rot(angle * Mathf::Deg2Rad)), layerMask);
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                int layerMask) {
    // The size is checked here because QueryBox consumes it; ShapeCast checks the origin, angle,
    // direction and distance.
    if (!Finite(size)) return {};
    const b2PolygonShape box = QueryBox(size);
    return First(ShapeCast(box, origin, angle, direction, distance, layerMask, true));
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance, int layerMask) {
    if (!Finite(size)) return {};
    const b2PolygonShape box = QueryBox(size);
    return ShapeCast(box, origin, angle, direction, distance, layerMask, false);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask) {
    if (!std::isfinite(radius)) return {};
    b2CircleShape circle;
    // The floor keeps a circle of radius 0 castable, as a very thin sweep.
    circle.m_radius = std::max(std::fabs(radius), 1e-4f);
    return First(ShapeCast(circle, origin, 0.0f, direction, distance, layerMask, true));
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   int layerMask) {
    if (!std::isfinite(radius)) return {};
    b2CircleShape circle;
    circle.m_radius = std::max(std::fabs(radius), 1e-4f);
    return ShapeCast(circle, origin, 0.0f, direction, distance, layerMask, false);
}

}  // namespace Engine
