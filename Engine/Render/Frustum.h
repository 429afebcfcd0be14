#pragma once

#include "Engine/Core/Math/Bounds.h"
#include "Engine/Core/Math/Matrix4x4.h"
#include "Engine/Core/Math/Vector4.h"

namespace Engine {

// The six planes of a view volume, taken from a projection * view matrix in our clip convention (x, y and z
// all within -w..w). Each plane is (a, b, c, d) with a*x + b*y + c*z + d >= 0 on the inside.
class Frustum {
public:
    enum PlaneIndex { kLeft, kRight, kBottom, kTop, kNear, kFar };

    static Frustum FromMatrix(const Matrix4x4& projectionView);

    const Vector4& Plane(int index) const { return _planes[index]; }
    bool Contains(Vector3 point) const;
    // Conservative box test: true when the box reaches inside every plane (a box near a corner of the volume
    // may pass while lying just outside it, which only costs a draw).
    bool Intersects(const Bounds& bounds) const;

private:
    Vector4 _planes[6];
};

}  // namespace Engine
