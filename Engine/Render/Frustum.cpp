/*
 * Derives six clip planes from a combined matrix, then tests points and boxes against them by the
 * sign of each plane equation, stopping at the first plane that has the shape wholly outside.
 */
#include "Engine/Render/Frustum.h"

#include <cmath>

namespace Engine {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    Frustum f;
    const Vector4 r0 = m.GetRow(0);
    const Vector4 r1 = m.GetRow(1);
    const Vector4 r2 = m.GetRow(2);
    const Vector4 r3 = m.GetRow(3);
    // From -w <= x follows w + x >= 0, which is row 3 plus row 0 applied to the point.
    f._planes[kLeft] = r3 + r0;
    f._planes[kRight] = r3 - r0;
    f._planes[kBottom] = r3 + r1;
    f._planes[kTop] = r3 - r1;
    f._planes[kNear] = r3 + r2;
    f._planes[kFar] = r3 - r2;
    return f;
}

bool Frustum::Contains(Vector3 p) const {
    for (const Vector4& pl : _planes) {
        if (pl.x * p.x + pl.y * p.y + pl.z * p.z + pl.w < 0.0f) return false;
    }
    return true;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Vector4& pl : _planes) {
        // Distance of the corner furthest along the plane normal.
        float reach = std::fabs(pl.x) * b.extents.x + std::fabs(pl.y) * b.extents.y + std::fabs(pl.z) * b.extents.z;
        float d = pl.x * b.center.x + pl.y * b.center.y + pl.z * b.center.z + pl.w;
        if (d + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace Engine
