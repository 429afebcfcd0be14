#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Matrix4x4.h"
#include "Engine/Core/Math/Ray.h"
#include "Engine/Core/Math/Rect.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Render/Frustum.h"

#include <vector>

namespace Engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view into the world: the object's transform places it (it looks along its +z, +y up), the viewport rect
// places its picture on the screen (normalised, {0, 0, 0.5, 1} is the left eye of the split screen), the
// culling mask chooses the object layers it draws. Screen points are in pixels of the whole screen (Screen.h),
// origin bottom-left; the z of a screen or viewport point is the distance in front of the camera along its
// forward axis.
class Camera : public Component {
public:
    // The first enabled camera on an active object tagged "MainCamera", in AllCameras order; else nullptr.
    static Camera* Main();
    // Enabled cameras on active objects, by Depth, ties in creation order.
    static std::vector<Camera*> AllCameras();
    static int AllCamerasCount();
    // Cameras between OnEnable and OnDisable, in no particular order, without building a list (entries can be
    // gone; check Alive()).
    static const std::vector<Handle<Camera>>& Registered();

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the viewport's height in world units (orthographic).
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // Vertical, in degrees (perspective).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    const Rect& ViewportRect() const { return _viewport; }
    void SetViewportRect(const Rect& viewport) { _viewport = viewport; }
    // Bit n draws objects of layer n; 0 draws nothing, -1 (the default) everything.
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    bool SeesLayer(int layer) const;
    // Cameras draw from low depth to high.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    CameraClearFlags ClearFlags = CameraClearFlags::Skybox;
    Color BackgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    int TargetDisplay = 0;

    // The viewport in screen pixels (the viewport rect clamped to the screen).
    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    // Width over height of the pixel rect, unless set.
    float Aspect() const;
    void SetAspect(float aspect) { _aspectOverride = aspect; }
    void ResetAspect() { _aspectOverride = 0.0f; }

    Matrix4x4 ProjectionMatrix() const;
    // World to the camera's own space (left-handed, +z forward); scale of the object does not apply.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    Frustum ViewFrustum() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point, pointing away from the camera.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Camera space point from viewport x, y (0..1) and distance, and back.
    Vector3 ViewportToCamera(Vector3 viewport) const;
    Vector3 CameraToViewport(Vector3 camera) const;

    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    Rect _viewport{0.0f, 0.0f, 1.0f, 1.0f};
    int _cullingMask = -1;
    float _depth = 0.0f;
    float _aspectOverride = 0.0f;
};

}  // namespace Engine
