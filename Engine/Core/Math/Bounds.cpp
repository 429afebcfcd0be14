/*
 * Box growth, overlap, distance and ray queries, all worked out from the corners that Min and Max
 * derive from center and extents. Growth by a point or box goes back through SetMinMax, so the
 * center moves; Expand touches only the extents and keeps it.
 */
#include "Engine/Core/Math/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

namespace Engine {

void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

void Bounds::Expand(float amount) {
    // Extents are half the size: an amount of 2 moves each face out by 1.
    extents += Vector3{amount, amount, amount} * 0.5f;
}

void Bounds::Expand(Vector3 amount) {
    extents += amount * 0.5f;
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 aLo = Min(), aHi = Max(), bLo = o.Min(), bHi = o.Max();
    return aLo.x <= bHi.x && aHi.x >= bLo.x && aLo.y <= bHi.y && aHi.y >= bLo.y && aLo.z <= bHi.z && aHi.z >= bLo.z;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
    Vector3 lo = Min(), hi = Max();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(Vector3 p) const {
    return (ClosestPoint(p) - p).SqrMagnitude();
}

bool Bounds::IntersectRay(Vector3 origin, Vector3 direction, float& distance) const {
    // Unit length makes t a distance, whatever the length of the direction passed in.
    Vector3 dir = direction.Normalized();
    if (dir == Vector3::zero) return false;
    Vector3 lo = Min(), hi = Max();
    // Slab test: the ray is inside the box for t in [tEnter, tExit].
    float tEnter = 0.0f;
    float tExit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        float o = origin[axis], d = dir[axis];
        // Parallel to this pair of faces: dividing could give infinity or NaN, so only the
        // origin's position decides.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o) / d;
        float t2 = (hi[axis] - o) / d;
        // A negative direction component meets the high face first.
        if (t1 > t2) std::swap(t1, t2);
        // Origin x -3 heading +x into a box from -1 to 1 gives t1 = 2, t2 = 4, so distance 2.
        // Starting tEnter at 0 rejects boxes behind the origin, whose t2 is negative.
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    distance = tEnter;
    return true;
}

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "Center: " << b.center << ", Extents: " << b.extents;
}

}  // namespace Engine
