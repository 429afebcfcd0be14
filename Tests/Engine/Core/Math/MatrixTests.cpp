/*
 * Checks the 4x4 matrix from storage order up to a full camera chain. Points are column vectors,
 * so in a product the rightmost matrix acts first. TRS matrices are compared with the same steps
 * done by vector and quaternion, and inverses by undoing the original. The last tests join LookAt,
 * Inverse and Perspective: world space goes to view space and then to clip coordinates with depth
 * from -1 to 1 along +z.
 */
#include "Engine/Core/Math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Checks each component on its own, so a failure shows which one is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MatrixTests, ColumnMajorStorage) {
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // An element sits at column * 4 + row, so the translation fills 12, 13 and 14, and t(2, 3)
    // reads index 3 * 4 + 2 = 14.
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t(2, 3), 3.0f);
    EXPECT_EQ(t.Transpose()(3, 2), 3.0f);
    EXPECT_EQ(Matrix4x4{}, Matrix4x4::identity);
}

TEST(MatrixTests, TrsScalesThenRotatesThenMoves) {
    Vector3 pos{1, 2, 3};
    Quaternion rot = Quaternion::Euler(0, 90, 0);
    Vector3 scale{2, 3, 4};
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    Vector3 p{1, 1, 1};
    // Scaling gives (2, 3, 4), the quarter turn about y gives (4, 3, -2), and the move ends at (5,
    // 5, 1).
    ExpectNear(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p));
    ExpectNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p));
    // Directions ignore the translation but keep the scale: forward grows by 4 and turns to right.
    ExpectNear(m.MultiplyVector(Vector3::forward), Vector3::right * 4.0f);
    EXPECT_EQ(m, Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale));
    ExpectNear(m.GetPosition(), pos);
    ExpectNear(m.LossyScale(), scale);
    EXPECT_EQ(m.Rotation(), rot);
}

TEST(MatrixTests, InverseUndoesTrs) {
    Matrix4x4 m = Matrix4x4::TRS({5, -2, 7}, Quaternion::Euler(20, 30, 40), {1, 2, 0.5f});
    Matrix4x4 inv = m.Inverse();
    Matrix4x4 product = m * inv;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    Vector3 p{3, 1, -4};
    ExpectNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    // A rotation has determinant 1, so only the scale counts: 1 * 2 * 0.5 = 1.
    EXPECT_NEAR(m.Determinant(), 1.0f, 1e-5f);
    // A scale of 0 flattens an axis and cannot be undone; the zero matrix marks that case.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::zero);
}

TEST(MatrixTests, PerspectiveMapsNearAndFarAlongPlusZ) {
    Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 100.0f);
    ExpectNear(p.MultiplyPoint({0, 0, 1}), {0, 0, -1});
    ExpectNear(p.MultiplyPoint({0, 0, 100}), {0, 0, 1});
    // 90 degrees vertical: at distance 1 the top edge is y = 1; aspect 2 puts the right edge at x = 2.
    ExpectNear(p.MultiplyPoint({2, 1, 1}), {1, 1, -1});
    // At distance 10 the half width is 2 * 10 = 20, so x = -20 is the left edge. Depth depends on
    // z alone, so the point on the axis supplies the expected value.
    ExpectNear(p.MultiplyPoint({-20, 0, 10}), {-1, 0, p.MultiplyPoint({0, 0, 10}).z});

    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 10.5f);
    ExpectNear(o.MultiplyPoint({4, -3, 0.5f}), {1, -1, -1});
    ExpectNear(o.MultiplyPoint({-4, 3, 10.5f}), {-1, 1, 1});
}

TEST(MatrixTests, LookAtCameraViewSeesTargetAhead) {
    Vector3 eye{0, 5, -10};
    Matrix4x4 world = Matrix4x4::LookAt(eye, Vector3::zero);
    // LookAt places the camera in the world; the view matrix is the inverse of that.
    Matrix4x4 view = world.Inverse();
    Vector3 inView = view.MultiplyPoint3x4(Vector3::zero);
    // The target must lie straight ahead on +z at its true distance, sqrt(25 + 100) = 11.18.
    ExpectNear(inView, {0, 0, Vector3::Distance(eye, Vector3::zero)});
    Matrix4x4 clip = Matrix4x4::Perspective(60.0f, 1.0f, 0.1f, 100.0f) * view;
    Vector3 ndc = clip.MultiplyPoint(Vector3::zero);
    EXPECT_NEAR(ndc.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ndc.y, 0.0f, 1e-5f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
    // World right of the target appears on the right of the screen (no mirroring).
    EXPECT_GT(clip.MultiplyPoint({1, 0, 0}).x, 0.0f);
    EXPECT_GT(clip.MultiplyPoint({0, 1, 0}).y, 0.0f);
}

}  // namespace
}  // namespace Engine
