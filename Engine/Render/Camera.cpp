/*
 * Keeps the list of enabled cameras and converts points between world, camera, viewport and screen
 * space. OnEnable and OnDisable maintain the list, and Main and AllCameras filter it again when
 * asked. Conversions go through the viewport, where the visible area runs from 0 to 1 and z
 * carries the depth in camera space unchanged, so a point can be taken back to the world. The
 * aspect ratio and the screen steps both rest on PixelRect, so they follow the current screen
 * size.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
// Cameras between their OnEnable and OnDisable.
std::vector<Handle<Camera>>& List() {
    // Built on first use, so it is ready even when another file's static initialisation asks for
    // it.
    static std::vector<Handle<Camera>> cameras;
    return cameras;
}

StaticResetEntry s_reset([] { List().clear(); });

// Keeps perspective divides finite for points in the camera's own plane.
float NonZero(float z) {
    // The sign is kept, so a point just behind the camera stays behind it; exact zero counts as in
    // front.
    constexpr float kTiny = 1e-7f;
    if (std::fabs(z) >= kTiny) return z;
    return z < 0.0f ? -kTiny : kTiny;
}
}  // namespace

// The first tagged camera in AllCameras' order, found without building the list: scenes ask every frame.
Camera* Camera::Main() {
    Camera* best = nullptr;
    for (const Handle<Camera>& h : Registered()) {
        Camera* c = h.Get();
        if (!c || !c->IsActiveAndEnabled() || !c->CompareTag("MainCamera")) continue;
        // Must order cameras as the sort in AllCameras does: lowest depth first, then lowest
        // instance id. At equal depth, id 4 wins over id 7.
        if (!best || c->_depth < best->_depth || (c->_depth == best->_depth && c->InstanceId() < best->InstanceId())) {
            best = c;
        }
    }
    return best;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (const Handle<Camera>& h : Registered()) {
        Camera* c = h.Get();
        if (c && c->IsActiveAndEnabled()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->_depth != b->_depth) return a->_depth < b->_depth;
        return a->InstanceId() < b->InstanceId();
    });
    return out;
}

int Camera::AllCamerasCount() {
    return static_cast<int>(AllCameras().size());
}

void Camera::OnEnable() {
    auto& list = List();
    // Looks for the handle first, so enabling twice does not list a camera twice.
    if (std::find(list.begin(), list.end(), Handle<Camera>(this)) == list.end()) list.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase(List(), Handle<Camera>(this));
}

const std::vector<Handle<Camera>>& Camera::Registered() {
    return List();
}

bool Camera::SeesLayer(int layer) const {
    // Shifting a 32-bit value by a negative amount or by 32 and more is undefined, so such layers
    // are simply not seen.
    if (layer < 0 || layer > 31) return false;
    // A mask of 5 has bits 0 and 2 set, so layers 0 and 2 are seen. The unsigned cast keeps the
    // sign bit usable as layer 31.
    return (static_cast<unsigned>(_cullingMask) >> layer) & 1u;
}

// Clips the viewport to the screen: x from 0.5 to 1.5 on an 800 pixel screen gives 400 to 800. The
// std::max calls turn an inverted viewport into an empty rectangle, never a negative one.
Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    float x0 = std::clamp(_viewport.XMin(), 0.0f, 1.0f);
    float x1 = std::clamp(_viewport.XMax(), 0.0f, 1.0f);
    float y0 = std::clamp(_viewport.YMin(), 0.0f, 1.0f);
    float y1 = std::clamp(_viewport.YMax(), 0.0f, 1.0f);
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

// A positive override wins; otherwise the ratio comes from the pixel rectangle, with 1 for an
// empty one to avoid dividing by zero.
float Camera::Aspect() const {
    if (_aspectOverride > 0.0f) return _aspectOverride;
    Rect r = PixelRect();
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (_orthographic) {
        // The size is half the visible height: 5 with an aspect of 2 spans -10 to 10 across and -5
        // to 5 up.
        const float h = _orthographicSize;
        return Matrix4x4::Ortho(-h * aspect, h * aspect, -h, h, NearClipPlane, FarClipPlane);
    }
    return Matrix4x4::Perspective(_fieldOfView, aspect, NearClipPlane, FarClipPlane);
}

// Moves the camera to the origin, then undoes its rotation. The transform's scale is left out here
// and in CameraToWorldMatrix, which keeps the two inverse to each other.
Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    if (!t) return Matrix4x4::identity;
    return Matrix4x4::Rotate(Quaternion::Inverse(t->Rotation())) * Matrix4x4::Translate(-t->Position());
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    const Transform* t = GetTransform();
    if (!t) return Matrix4x4::identity;
    return Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::one);
}

Frustum Camera::ViewFrustum() const {
    return Frustum::FromMatrix(ProjectionMatrix() * WorldToCameraMatrix());
}

// Takes vp.z as the depth in front of the camera. With a 90 degree field of view and aspect 1, the
// half-height equals the depth, so viewport (1, 0.5, 10) becomes (10, 0, 10).
Vector3 Camera::ViewportToCamera(Vector3 vp) const {
    const float nx = vp.x * 2.0f - 1.0f;
    const float ny = vp.y * 2.0f - 1.0f;
    const float aspect = Aspect();
    if (_orthographic) return {nx * _orthographicSize * aspect, ny * _orthographicSize, vp.z};
    const float t = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    return {nx * vp.z * t * aspect, ny * vp.z * t, vp.z};
}

// Undoes ViewportToCamera: (10, 0, 10) comes back as (1, 0.5, 10) in the same setup. The result
// keeps the original z, not the nudged one, so a negative z still marks a point behind the camera.
Vector3 Camera::CameraToViewport(Vector3 c) const {
    const float aspect = Aspect();
    float nx, ny;
    if (_orthographic) {
        nx = c.x / (_orthographicSize * aspect);
        ny = c.y / _orthographicSize;
    } else {
        const float t = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
        const float z = NonZero(c.z);
        nx = c.x / (z * t * aspect);
        ny = c.y / (z * t);
    }
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, c.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return CameraToViewport(WorldToCameraMatrix().MultiplyPoint3x4(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return CameraToWorldMatrix().MultiplyPoint3x4(ViewportToCamera(viewport));
}

// Subtracts the rectangle's corner before scaling: with x 400 and width 400, pixel 600 becomes
// 0.5. An empty rectangle gives 0 in place of a division by zero.
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = PixelRect();
    float x = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f;
    float y = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f;
    return {x, y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Starts on the near plane and points at the same viewport position further out, which serves both
// projections: the rays spread in perspective and run parallel in orthographic.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 from = ViewportToWorldPoint({viewport.x, viewport.y, NearClipPlane});
    // Keeps the second point beyond the first when the far plane is not: near 1 and far 1 would
    // give no direction, so depth 2 is used.
    Vector3 to = ViewportToWorldPoint({viewport.x, viewport.y, std::max(FarClipPlane, NearClipPlane + 1.0f)});
    return Ray(from, to - from);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace Engine
