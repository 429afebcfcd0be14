/*
 * Builds, converts, blends and applies rotations held as quaternions. Most operations widen their
 * input to double, compute there, and leave through ToF, which normalizes and rounds to float
 * once. Basis vectors and look directions pass through FromColumns on the way. Products apply the
 * right-hand factor first, and Euler and EulerAngles depend on the same z, x, y order. A
 * quaternion and its negation are the same rotation, so the blending, angle and equality code
 * treats the two alike.
 */
#include "Engine/Core/Math/Quaternion.h"

#include "Engine/Core/Format.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace Engine {
namespace {

// Rotations are composed in double and rounded once, so round trips through Euler angles stay tight.
struct QuatD {
    double x = 0.0, y = 0.0, z = 0.0, w = 1.0;
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg2Rad = kPi / 180.0;
constexpr double kRad2Deg = 180.0 / kPi;

// Hamilton product: the result rotates by b first and then by a. Swapping the operands generally
// gives another rotation.
QuatD Mul(const QuatD& a, const QuatD& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

QuatD ToD(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

Quaternion ToF(const QuatD& q) {
    double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A length this close to zero has no usable direction, so the identity stands in and the
    // division below is avoided.
    if (n < 1e-12) return Quaternion::identity;
    return {static_cast<float>(q.x / n), static_cast<float>(q.y / n), static_cast<float>(q.z / n),
            static_cast<float>(q.w / n)};
}

struct Vec3D {
    double x = 0.0, y = 0.0, z = 0.0;
};

Vec3D ToD(Vector3 v) {
    return {v.x, v.y, v.z};
}
double Dot3(const Vec3D& a, const Vec3D& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3D Cross3(const Vec3D& a, const Vec3D& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vec3D& v) {
    return std::sqrt(Dot3(v, v));
}
Vec3D Scaled(const Vec3D& v, double s) {
    return {v.x * s, v.y * s, v.z * s};
}

// Rotation matrix columns r, u, f (orthonormal) to a quaternion, choosing the largest pivot for stability.
QuatD FromColumns(const Vec3D& r, const Vec3D& u, const Vec3D& f) {
    double m00 = r.x, m10 = r.y, m20 = r.z;
    double m01 = u.x, m11 = u.y, m21 = u.z;
    double m02 = f.x, m12 = f.y, m22 = f.z;
    double trace = m00 + m11 + m22;
    // For a rotation matrix the trace is 4w^2 - 1, so s is 4w, and the differences of mirrored
    // entries divided by s give x, y and z. The identity has trace 3, s = 4 and w = 1.
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    }
    // With w small, dividing by it would magnify rounding errors, so the largest diagonal entry
    // picks the component to solve for. Half a turn about x has diagonal 1, -1, -1, giving s = 4
    // and x = 1.
    if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        return {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        return {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    return {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
}

float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) d += 360.0;
    float f = static_cast<float>(d);
    // Rounding to float can land on 360 (or -0); both mean 0 here.
    if (f >= 360.0f || f == 0.0f) f = 0.0f;
    return f;
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // A quaternion stores the sine and cosine of half the angle.
    double hx = xDegrees * kDeg2Rad * 0.5, hy = yDegrees * kDeg2Rad * 0.5, hz = zDegrees * kDeg2Rad * 0.5;
    QuatD qx{std::sin(hx), 0.0, 0.0, std::cos(hx)};
    QuatD qy{0.0, std::sin(hy), 0.0, std::cos(hy)};
    QuatD qz{0.0, 0.0, std::sin(hz), std::cos(hz)};
    // Applied to a vector, this turns about z first, then x, then y. EulerAngles reads its matrix
    // entries on that assumption, so the two must change together.
    return ToF(Mul(Mul(qy, qx), qz));
}

Vector3 Quaternion::EulerAngles() const {
    QuatD q = ToD(Normalized());
    // Matrix entries of R = Ry * Rx * Rz that the angles can be read from.
    double m02 = 2.0 * (q.x * q.z + q.w * q.y);
    double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
    double m10 = 2.0 * (q.x * q.y + q.w * q.z);
    double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    double m12 = 2.0 * (q.y * q.z - q.w * q.x);  // -sin(x)
    double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    double m20 = 2.0 * (q.x * q.z - q.w * q.y);
    // The root is never negative, which keeps the x angle within -90..90 before wrapping. Other
    // inputs may come back as different angles for the same rotation.
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    double ax = std::atan2(-m12, cosX);
    double ay, az;
    // Both atan2 calls below need entries scaled by cos(x); near 90 degrees those shrink to
    // rounding noise. Euler(90, 50, 20) therefore comes back as about (90, 30, 0).
    if (cosX > 1e-6) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: y and z turn about the same axis; put all of it into y.
        ay = std::atan2(-m20, m00);
        az = 0.0;
    }
    return {WrapDegrees(ax * kRad2Deg), WrapDegrees(ay * kRad2Deg), WrapDegrees(az * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    Vec3D a = ToD(axis);
    double len = Length(a);
    if (len < 1e-9) return identity;
    double half = angleDegrees * kDeg2Rad * 0.5;
    // Dividing by len here lets the caller pass an axis of any length.
    Vec3D s = Scaled(a, std::sin(half) / len);
    return ToF({s.x, s.y, s.z, std::cos(half)});
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    QuatD q = ToD(Normalized());
    double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // s is not negative, so the angle falls in 0..360, and a negative w gives more than 180
    // degrees.
    angleDegrees = static_cast<float>(2.0 * std::atan2(s, q.w) * kRad2Deg);
    // Without rotation there is no axis to recover, so a fixed one is returned instead of dividing
    // by zero.
    if (s < 1e-9) {
        axis = Vector3::right;
    } else {
        axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
    }
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vec3D f = ToD(forward);
    double fl = Length(f);
    if (fl < 1e-9) return identity;
    f = Scaled(f, 1.0 / fl);
    // up x forward gives right in this axis convention: (0, 1, 0) x (0, 0, 1) is (1, 0, 0).
    // Reversing the operands would mirror the basis.
    Vec3D r = Cross3(ToD(up), f);
    double rl = Length(r);
    // up is zero or parallel to forward, so it cannot fix the roll; the shortest turn from the
    // forward axis is used.
    if (rl < 1e-9) return FromToRotation(Vector3::forward, forward);
    r = Scaled(r, 1.0 / rl);
    // Already unit length, because f and r are perpendicular unit vectors. This replaces the
    // caller's up, which need not be perpendicular to forward.
    Vec3D u = Cross3(f, r);
    return ToF(FromColumns(r, u, f));
}

Quaternion Quaternion::FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // The axes must be orthonormal and not mirrored; this is not checked.
    return ToF(FromColumns(ToD(right), ToD(up), ToD(forward)));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vec3D a = ToD(from), b = ToD(to);
    double la = Length(a), lb = Length(b);
    if (la < 1e-9 || lb < 1e-9) return identity;
    a = Scaled(a, 1.0 / la);
    b = Scaled(b, 1.0 / lb);
    double d = Dot3(a, b);
    // Here both the cross product and 1 + d vanish, leaving the general formula nothing to
    // normalize.
    if (d < -1.0 + 1e-12) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        Vec3D axis = Cross3(a, std::fabs(a.x) < 0.9 ? Vec3D{1.0, 0.0, 0.0} : Vec3D{0.0, 1.0, 0.0});
        axis = Scaled(axis, 1.0 / Length(axis));
        return ToF({axis.x, axis.y, axis.z, 0.0});
    }
    // The quaternion for twice the half-way angle: (a x b, 1 + a.b), normalized.
    Vec3D c = Cross3(a, b);
    // From +x to +y this is (0, 0, 1, 1), which ToF scales to 90 degrees about z.
    return ToF({c.x, c.y, c.z, 1.0 + d});
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n <= 0.0f) return identity;
    // Dividing by the squared length gives the true inverse for non-unit input too; for a unit
    // quaternion it is just the conjugate.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The relative rotation's angle from atan2 stays accurate for small angles, unlike acos of the dot.
    QuatD r = Mul(ToD(Inverse(a)), ToD(b));
    double s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // The absolute value of w selects the shorter rotation, so the result lies in 0..180.
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(r.w)) * kRad2Deg);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    QuatD qa = ToD(a), qb = ToD(b);
    double d = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    // Negating qb keeps its rotation but puts it on the nearer side, so the blend takes the
    // shorter arc.
    if (d < 0.0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        d = -d;
    }
    double wa, wb;
    // sinTheta approaches 0 for nearly equal rotations, so linear weights replace the division;
    // ToF restores unit length.
    if (d > 0.9999995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(std::min(d, 1.0));
        double sinTheta = std::sin(theta);
        // For rotations 90 degrees apart theta is 45 degrees, and t = 0.5 gives both weights about
        // 0.541.
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return ToF({qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb, qa.w * wa + qb.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    QuatD qa = ToD(a), qb = ToD(b);
    // The sign picks the shorter arc as in SlerpUnclamped. Weights here are linear, so the turning
    // speed varies along the way even though the result is normalized.
    double sign = (qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w) < 0.0 ? -1.0 : 1.0;
    double wa = 1.0 - t, wb = t * sign;
    return ToF({qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb, qa.w * wa + qb.w * wb});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The cap at 1 stops at to. With 90 degrees left and a limit of 30, t is 1/3; a negative limit
    // makes t negative and turns away.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalized() const {
    return ToF(ToD(*this));
}

Vector3 operator*(Quaternion q, Vector3 v) {
    // v' = v + w t + u x t with t = 2 (u x v), u the vector part.
    Vector3 u{q.x, q.y, q.z};
    // This shortcut avoids building a matrix but needs a unit q, which is not checked.
    Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

bool operator==(Quaternion a, Quaternion b) {
    // The dot of unit quaternions is the cosine of half the angle between them, so rotations
    // within roughly 0.16 degrees compare equal, as do q and -q.
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}

std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << '(' << Format::Shortest(q.x) << ", " << Format::Shortest(q.y) << ", " << Format::Shortest(q.z) << ", "
              << Format::Shortest(q.w) << ')';
}

}  // namespace Engine
