#pragma once

#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Math/Vector4.h"

#include <iosfwd>

namespace Engine {

// A 4x4 float matrix acting on column vectors (p' = M * p), stored column-major: m[col * 4 + row], which is the
// layout GL uniforms take without transposing. A default-constructed matrix is the identity.
//
// Projections (Ortho, Perspective) take our view space as it is - the camera's local space, left-handed with
// +x right, +y up and +z forward - straight to GL clip space. A camera looking along +z needs no z flip: its view
// matrix is the inverse of its (unscaled) world matrix, a point on the axis at +near lands on z_ndc = -1 and one
// at +far on z_ndc = +1, and GL's default depth test (less, clear to 1) orders them.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }

    Vector4 GetColumn(int col) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int col, Vector4 v);
    void SetRow(int row, Vector4 v);
    // The translation part (the fourth column's xyz).
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // The rotation of a TRS matrix with positive scale (scale divided out of the columns).
    Quaternion Rotation() const;
    // Column lengths: the scale of a TRS matrix without shear.
    Vector3 LossyScale() const;

    // Translate(pos) * Rotate(rot) * Scale(scale): scale first, then rotate, then move.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);

    // The zero matrix when the matrix is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

    // Full transform with perspective divide (w != 1 after the product is divided out).
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform: ignores the bottom row (faster, for TRS matrices).
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Rotation and scale only, for directions.
    Vector3 MultiplyVector(Vector3 vector) const;

    // View space box [left, right] x [bottom, top] x [near, far] (near and far along +z) to the clip cube.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Vertical field of view in degrees; near and far are positive distances along +z.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // The world matrix of an object at `from` facing `to` (rotation LookRotation(to - from, up), unit scale).
    // Its Inverse() is the view matrix of a camera placed that way.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::up);
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
// Exact, element by element.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace Engine
