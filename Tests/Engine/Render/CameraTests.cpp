/*
 * Checks how a camera converts between screen, viewport and world space, and how the main camera
 * is chosen. Most tests run over a table of orthographic and perspective cameras with full and
 * half-screen viewports, each built by one helper on a screen of known size. The conversions are
 * checked against each other, against the matrices and against values worked out by hand. A screen
 * point's z is its distance along the camera's forward axis, and the tolerances often grow with
 * it. The last tests change the screen, the enabled state, tags and depths, and expect the
 * camera's answers to follow.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
using namespace Engine;

// Compares each component on its own, so a failure shows which axis is off, and what names the
// case.
void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// The viewport is given in fractions of the screen: x, y, width, height.
struct CameraCase {
    const char* name;
    bool orthographic;
    Rect viewport;
};

// The right eye starts at x 0.5, which is pixel 640 of 1280. A conversion that forgets the
// viewport's origin passes the other rows and fails there.
const CameraCase kCases[] = {
    {"ortho full screen", true, {0, 0, 1, 1}},
    {"perspective full screen", false, {0, 0, 1, 1}},
    {"ortho left eye", true, {0, 0, 0.5f, 1}},
    {"perspective left eye", false, {0, 0, 0.5f, 1}},
    {"perspective right eye", false, {0.5f, 0, 0.5f, 1}},
};

class CameraTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Pixel rects are derived from the screen size, so the numbers in the tests below depend
        // on 1280 x 720.
        Screen::SetSize(1280, 720);
    }

    // Placed off the origin and turned, so no conversion can lean on an identity view.
    Camera* MakeCamera(const CameraCase& c, std::string tag = "Untagged") {
        GameObject* go = GameObject::Create(c.name);
        go->SetTag(std::move(tag));
        go->GetTransform()->SetPosition({1, 2, -10});
        go->GetTransform()->SetEulerAngles({10, 30, 0});
        auto* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(c.orthographic);
        cam->SetOrthographicSize(5);
        cam->SetFieldOfView(60);
        cam->SetViewportRect(c.viewport);
        return cam;
    }
};

TEST_F(CameraTest, ScreenToWorldAndBackRoundTripsInsideTheViewport) {
    for (const CameraCase& c : kCases) {
        Camera* cam = MakeCamera(c);
        const Rect px = cam->PixelRect();
        for (float fx : {0.0f, 0.25f, 0.5f, 0.9f}) {
            for (float fy : {0.0f, 0.6f, 1.0f}) {
                for (float z : {0.5f, 10.0f, 250.0f}) {
                    // The fractions are taken inside the camera's own pixel rect. For the right
                    // eye, fx 0.25 gives 640 + 0.25 * 640 = 800.
                    Vector3 screen{px.x + fx * px.width, px.y + fy * px.height, z};
                    Vector3 world = cam->ScreenToWorldPoint(screen);
                    // Float error grows with distance, so the tolerance does too: 0.002 up to z
                    // 10, and 0.002 * 25 = 0.05 at z 250.
                    ExpectNear(cam->WorldToScreenPoint(world), screen, 2e-3f * std::max(1.0f, z / 10.0f), c.name);
                }
            }
        }
    }
}

TEST_F(CameraTest, ViewportCentreLiesOnTheForwardAxis) {
    for (const CameraCase& c : kCases) {
        Camera* cam = MakeCamera(c);
        const Transform* t = cam->GetTransform();
        const Vector2 centre = cam->PixelRect().Center();
        for (float d : {1.0f, 7.0f, 40.0f}) {
            // The rect's centre is used, not the screen's, because the two differ for the
            // half-screen eyes.
            ExpectNear(cam->ScreenToWorldPoint({centre.x, centre.y, d}), t->Position() + t->Forward() * d, 1e-4f * d,
                       c.name);
            ExpectNear(cam->WorldToViewportPoint(t->Position() + t->Forward() * d), {0.5f, 0.5f, d}, 1e-5f, c.name);
        }
    }
}

TEST_F(CameraTest, EdgesOfTheEyeViewportsMapToTheEdgesOfTheirView) {
    // Each eye sees 640 x 720 pixels: aspect 8/9.
    const float aspect = 640.0f / 720.0f;
    for (bool ortho : {true, false}) {
        GameObject* left = GameObject::Create("Left");
        GameObject* right = GameObject::Create("Right");
        auto* l = left->AddComponent<Camera>();
        auto* r = right->AddComponent<Camera>();
        for (Camera* cam : {l, r}) {
            cam->SetOrthographic(ortho);
            cam->SetOrthographicSize(5);
            cam->SetFieldOfView(60);
        }
        l->SetViewportRect({0, 0, 0.5f, 1});
        r->SetViewportRect({0.5f, 0, 0.5f, 1});
        EXPECT_EQ(l->PixelRect(), (Rect{0, 0, 640, 720}));
        EXPECT_EQ(r->PixelRect(), (Rect{640, 0, 640, 720}));
        EXPECT_FLOAT_EQ(l->Aspect(), aspect);

        const float d = 10.0f;
        // Half the view's width at depth d. Orthographic: 5 * 8/9 = 4.44 at any depth.
        // Perspective: half of the 60 degree field is 30, so 10 * tan(30) * 8/9 = 5.13.
        const float halfWidth = ortho ? 5.0f * aspect : d * std::tan(30.0f * 3.14159265f / 180.0f) * aspect;
        const std::string what = ortho ? "orthographic" : "perspective";
        // Screen x 0 is the left eye's left edge; x 640 is the left eye's right edge and the right eye's left.
        ExpectNear(l->ScreenToWorldPoint({0, 360, d}), {-halfWidth, 0, d}, 1e-4f, what);
        ExpectNear(l->ScreenToWorldPoint({640, 360, d}), {halfWidth, 0, d}, 1e-4f, what);
        // The same screen point gives opposite edges for the two eyes, since each measures from
        // its own viewport.
        ExpectNear(r->ScreenToWorldPoint({640, 360, d}), {-halfWidth, 0, d}, 1e-4f, what);
        ExpectNear(l->WorldToScreenPoint({-halfWidth, 0, d}), {0, 360, d}, 1e-2f, what);
        ExpectNear(r->WorldToScreenPoint({halfWidth, 0, d}), {1280, 360, d}, 1e-2f, what);
        // Viewport coordinates are relative to the eye's rect: 320 / 640 = 0.5 and 180 / 720 =
        // 0.25, with z passed through.
        ExpectNear(l->ScreenToViewportPoint({320, 180, d}), {0.5f, 0.25f, d}, 1e-6f, what);
        // Both cameras go at once, so the perspective pass does not start with the orthographic
        // pair still present.
        DestroyImmediate(left);
        DestroyImmediate(right);
    }
}

TEST_F(CameraTest, MatricesAgreeWithThePointConversions) {
    for (const CameraCase& c : kCases) {
        Camera* cam = MakeCamera(c);
        const Matrix4x4 pv = cam->ProjectionMatrix() * cam->WorldToCameraMatrix();
        for (Vector3 world : {Vector3{1, 2, 0}, Vector3{-3, 4, 20}, Vector3{6, -1, 5}}) {
            Vector4 clip = pv * Vector4::FromVector3(world, 1.0f);
            Vector3 vp = cam->WorldToViewportPoint(world);
            // Dividing by w gives -1 to 1 across the view, and halving and adding 0.5 turns that
            // into the viewport's 0 to 1.
            EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, vp.x, 1e-4f) << c.name;
            EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, vp.y, 1e-4f) << c.name;
            // The camera space z is the distance along forward.
            EXPECT_NEAR(cam->WorldToCameraMatrix().MultiplyPoint3x4(world).z, vp.z, 1e-4f) << c.name;
        }
        // Near plane to clip z -1, far plane to +1 (the GL depth range).
        const Transform* t = cam->GetTransform();
        // A point on the forward axis at the clip distance lies on the clip plane, so its z after
        // projection is the end of the depth range.
        Vector3 nearPoint = pv.MultiplyPoint(t->Position() + t->Forward() * cam->NearClipPlane);
        Vector3 farPoint = pv.MultiplyPoint(t->Position() + t->Forward() * cam->FarClipPlane);
        EXPECT_NEAR(nearPoint.z, -1.0f, 1e-3f) << c.name;
        EXPECT_NEAR(farPoint.z, 1.0f, 1e-3f) << c.name;
    }
}

TEST_F(CameraTest, ScreenPointRaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
    for (const CameraCase& c : kCases) {
        Camera* cam = MakeCamera(c);
        const Transform* t = cam->GetTransform();
        const Rect px = cam->PixelRect();
        // An off-centre point, so that a perspective ray has to lean away from forward. The z of 0
        // does not move the ray's start, which is checked against the near plane.
        Vector3 screen{px.x + 0.2f * px.width, px.y + 0.7f * px.height, 0};
        Ray ray = cam->ScreenPointToRay(screen);
        ExpectNear(ray.origin, cam->ScreenToWorldPoint({screen.x, screen.y, cam->NearClipPlane}), 1e-4f, c.name);
        // A second point under the same pixel, further out at depth 30, gives the direction the
        // ray must have.
        Vector3 target = cam->ScreenToWorldPoint({screen.x, screen.y, 30});
        Vector3 toTarget = (target - ray.origin).Normalized();
        ExpectNear(ray.direction, toTarget, 1e-4f, c.name);
        // Orthographic rays are parallel, so even an off-centre one points along forward.
        if (c.orthographic) ExpectNear(ray.direction, t->Forward(), 1e-5f, c.name);
        ray = cam->ScreenPointToRay({px.Center().x, px.Center().y, 0});
        ExpectNear(ray.direction, t->Forward(), 1e-5f, c.name);
    }
}

TEST_F(CameraTest, PixelRectFollowsTheScreenAndClampsTheViewport) {
    GameObject* go = GameObject::Create("Cam");
    auto* cam = go->AddComponent<Camera>();
    // Reaches from -0.5 to 0.5 across and from 0.5 to 1.5 up. Clamped to the screen that leaves
    // the upper left quarter: 640 x 360 pixels from (0, 360).
    cam->SetViewportRect({-0.5f, 0.5f, 1.0f, 1.0f});
    EXPECT_EQ(cam->PixelRect(), (Rect{0, 360, 640, 360}));
    Screen::SetSize(720, 1280);
    EXPECT_EQ(cam->PixelRect(), (Rect{0, 640, 360, 640}));
    // A set aspect overrides the one from the pixel rect until ResetAspect, which returns to 360 /
    // 640 = 0.5625.
    cam->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->Aspect(), 360.0f / 640.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* ui = GameObject::Create("UICamera");
    auto* uiCam = ui->AddComponent<Camera>();
    // The highest depth here, yet without the tag this camera is never the main one.
    uiCam->SetDepth(5);
    EXPECT_EQ(Camera::Main(), nullptr);

    GameObject* a = GameObject::Create("Main A");
    a->SetTag("MainCamera");
    auto* camA = a->AddComponent<Camera>();
    camA->SetDepth(1);
    GameObject* b = GameObject::Create("Main B");
    b->SetTag("MainCamera");
    auto* camB = b->AddComponent<Camera>();
    camB->SetDepth(1);
    // Both tagged cameras have depth 1, so the tie goes to the one added first.
    EXPECT_EQ(Camera::Main(), camA);

    camA->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), camB);
    // An inactive object takes its camera out of the choice just as a disabled component does.
    b->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    camA->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), camA);

    b->SetActive(true);
    camB->SetDepth(-1);
    // The list is ordered by rising depth, -1, 1, 5, and includes the untagged camera.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{camB, camA, uiCam}));
    Destroy(b);
    // Destroy is followed by a step before the list is read again, unlike DestroyImmediate above.
    Step();
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{camA, uiCam}));
}

}  // namespace
