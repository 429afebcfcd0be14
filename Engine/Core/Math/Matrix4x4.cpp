/*
 * Builds, combines, inverts and applies 4x4 transforms. TRS starts from Rotate and writes scale
 * and position into it, and LookAt goes through TRS. Determinant and Inverse share one
 * double-precision cofactor pass and round to float only at the end. The factories start from the
 * identity or from zero and fill only the entries that differ, so that starting value is part of
 * each result. Row and column indices are not range-checked here; callers must keep them in 0..3.
 */
#include "Engine/Core/Math/Matrix4x4.h"

#include "Engine/Core/Format.h"

#include <cmath>
#include <ostream>

namespace Engine {

Vector4 Matrix4x4::GetColumn(int col) const {
    return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
}

Vector4 Matrix4x4::GetRow(int row) const {
    // Elements of one row lie 4 apart because storage runs down the columns.
    return {m[row], m[4 + row], m[8 + row], m[12 + row]};
}

void Matrix4x4::SetColumn(int col, Vector4 v) {
    m[col * 4] = v.x;
    m[col * 4 + 1] = v.y;
    m[col * 4 + 2] = v.z;
    m[col * 4 + 3] = v.w;
}

void Matrix4x4::SetRow(int row, Vector4 v) {
    m[row] = v.x;
    m[4 + row] = v.y;
    m[8 + row] = v.z;
    m[12 + row] = v.w;
}

Vector3 Matrix4x4::LossyScale() const {
    // Lengths carry no sign, so a mirrored axis with scale -2 reads as 2.
    return {GetColumn(0).ToVector3().Magnitude(), GetColumn(1).ToVector3().Magnitude(),
            GetColumn(2).ToVector3().Magnitude()};
}

Quaternion Matrix4x4::Rotation() const {
    // Normalizing removes the scale, since FromBasis expects unit, mutually perpendicular axes.
    // Shear or a mirrored axis breaks that condition.
    Vector3 r = GetColumn(0).ToVector3().Normalized();
    Vector3 u = GetColumn(1).ToVector3().Normalized();
    Vector3 f = GetColumn(2).ToVector3().Normalized();
    return Quaternion::FromBasis(r, u, f);
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    // Scaling the columns of the rotation equals Rotate * Scale without a full product. The bottom
    // row stays 0, 0, 0, 1 from the identity, which MultiplyPoint3x4 relies on.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    Matrix4x4 r;
    r(0, 3) = offset.x;
    r(1, 3) = offset.y;
    r(2, 3) = offset.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    // These formulas give a pure rotation only for a unit quaternion; q is not normalized here.
    // For 90 degrees about z, z and w are both about 0.7071, so r(0, 0) is 0 and r(1, 0) is 1,
    // turning +x into +y.
    r(0, 0) = 1.0f - 2.0f * (y * y + z * z);
    r(0, 1) = 2.0f * (x * y - w * z);
    r(0, 2) = 2.0f * (x * z + w * y);
    r(1, 0) = 2.0f * (x * y + w * z);
    r(1, 1) = 1.0f - 2.0f * (x * x + z * z);
    r(1, 2) = 2.0f * (y * z - w * x);
    r(2, 0) = 2.0f * (x * z - w * y);
    r(2, 1) = 2.0f * (y * z + w * x);
    r(2, 2) = 1.0f - 2.0f * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    Matrix4x4 r;
    r(0, 0) = scale.x;
    r(1, 1) = scale.y;
    r(2, 2) = scale.z;
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

namespace {

// Cofactors in double: inverting a camera or deep hierarchy matrix in float loses visible precision.
void Cofactors(const float* a, double* inv) {
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = a[i];
    // The results are stored already transposed (the adjugate) in the same column-major layout as
    // the input, so Inverse only has to divide by the determinant. Each entry is a signed 3x3
    // minor, and a sign or index changed here affects both Determinant and Inverse.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
              m[8] * m[2] * m[5];
}

double DeterminantFrom(const float* a, const double* inv) {
    // Expands along the first column of a, paired with the first row of inv, which sits at 0, 4, 8
    // and 12. inv must come from Cofactors on the same a.
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

}  // namespace

float Matrix4x4::Determinant() const {
    double inv[16];
    Cofactors(m, inv);
    return static_cast<float>(DeterminantFrom(m, inv));
}

Matrix4x4 Matrix4x4::Inverse() const {
    double inv[16];
    Cofactors(m, inv);
    double det = DeterminantFrom(m, inv);
    // Only an exact 0 or a non-finite determinant counts as singular. A tiny determinant is still
    // divided by, so a nearly singular matrix gives very large entries.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Matrix4x4& a = *this;
    float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
    float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
    float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
    float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    // For a Perspective matrix w equals p.z, so a point at z = 4 has its clip coordinates divided
    // by 4. There is no check for w = 0, so the caller must keep points off that plane.
    return {x / w, y / w, z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    // Leaving out the fourth column means translation has no effect. The result is not normalized,
    // so scale changes its length.
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    // Each axis is scaled to a width of 2 and then shifted to centre on 0. With zNear 1 and zFar
    // 11 the z scale is 0.2 and the offset -1.2, so z = 1 gives -1 and z = 11 gives 1. Opposite
    // bounds must differ, or the divisions are by zero.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // Cotangent of half the field of view: 90 degrees gives 1, and a narrower angle gives a larger
    // factor, which magnifies.
    double f = 1.0 / std::tan(fovYDegrees * (3.14159265358979323846 / 180.0) * 0.5);
    // Starting from zero matters: the identity's 1 at (3, 3) would add 1 to w and spoil the divide
    // by depth.
    Matrix4x4 r = zero;
    r(0, 0) = static_cast<float>(f / aspect);
    r(1, 1) = static_cast<float>(f);
    // With zNear 1 and zFar 3 these two entries are 2 and -3. At z = 1 that is (2 - 3) / 1 = -1,
    // and at z = 3 it is (6 - 3) / 3 = 1.
    r(2, 2) = static_cast<float>((static_cast<double>(zFar) + zNear) / (static_cast<double>(zFar) - zNear));
    r(2, 3) = static_cast<float>(-2.0 * zFar * zNear / (static_cast<double>(zFar) - zNear));
    // w_clip = +z: depth grows along our forward axis.
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    // When from and to coincide, LookRotation returns the identity, leaving a plain translation.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

// With column vectors, a * b applies b first and then a, so the order of the operands matters.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r = Matrix4x4::zero;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, col);
            r(row, col) = s;
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    Vector4 r;
    // Keeps the resulting w and does no perspective divide, unlike MultiplyPoint.
    for (int row = 0; row < 4; ++row) r[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
    return r;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    // Float comparison makes 0 equal to -0, while a matrix holding a NaN is unequal even to
    // itself.
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& a) {
    // Prints by row although storage is by column, so the text reads like written maths. No
    // newline follows the closing bracket.
    for (int row = 0; row < 4; ++row) {
        os << (row == 0 ? "[" : " ");
        for (int col = 0; col < 4; ++col) os << (col ? ", " : "") << Format::Shortest(a(row, col));
        os << (row == 3 ? "]" : "\n");
    }
    return os;
}

}  // namespace Engine
