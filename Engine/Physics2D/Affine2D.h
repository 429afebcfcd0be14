#pragma once

#include "Engine/Core/Math/Vector2.h"

#include <cmath>

namespace Engine {

// A 2D affine map (x, y) -> (A x + B y + Tx, C x + D y + Ty): where a collider's own space lies in its body's space.
struct Affine2D {
    float A = 1.0f, B = 0.0f, C = 0.0f, D = 1.0f;
    float Tx = 0.0f, Ty = 0.0f;

    static Affine2D Scale(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }
    // Translation, then rotation (radians, counter-clockwise), then scale: T * R * S.
    static Affine2D Trs(Vector2 t, float radians, Vector2 s) {
        const float c = std::cos(radians), n = std::sin(radians);
        return {c * s.x, -n * s.y, n * s.x, c * s.y, t.x, t.y};
    }

    Vector2 Apply(Vector2 p) const { return {A * p.x + B * p.y + Tx, C * p.x + D * p.y + Ty}; }
    // Length of the longest mapped unit axis (how circles scale).
    float MaxAxisScale() const {
        const float sx = std::sqrt(A * A + C * C), sy = std::sqrt(B * B + D * D);
        return sx > sy ? sx : sy;
    }
    // No rotation or shear: boxes stay axis-aligned.
    bool IsAxisAligned() const { return B == 0.0f && C == 0.0f; }

    friend Affine2D operator*(const Affine2D& m, const Affine2D& n) {
        return {m.A * n.A + m.B * n.C, m.A * n.B + m.B * n.D,          m.C * n.A + m.D * n.C,
                m.C * n.B + m.D * n.D, m.A * n.Tx + m.B * n.Ty + m.Tx, m.C * n.Tx + m.D * n.Ty + m.Ty};
    }
    // Exact: a rebuild is due only when the inputs really changed.
    friend bool operator==(const Affine2D& m, const Affine2D& n) {
        return m.A == n.A && m.B == n.B && m.C == n.C && m.D == n.D && m.Tx == n.Tx && m.Ty == n.Ty;
    }
};

}  // namespace Engine
