#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Rect.h"
#include "Engine/UI/UIBehaviour.h"

namespace Engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. In the screen-space modes a root canvas drives its own rect: it covers the screen
// (its camera's part of it in camera space) divided by the scale factor, so one canvas unit is ScaleFactor pixels.
// Overlay canvases map one world unit to one screen pixel (origin bottom-left); a camera canvas sits PlaneDistance
// in front of WorldCamera, filling its view (without a camera it behaves as an overlay). A world-space canvas keeps the
// rect it is given. Graphics draw by canvas sorting order, then in hierarchy order; a nested canvas with
// OverrideSorting draws its subtree at its own sorting order.
class Canvas : public UIBehaviour {
public:
    Canvas() { AddRole(kCanvas); }

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    float ScaleFactor() const { return _scaleFactor; }
    // Values at or below 0 are ignored.
    void SetScaleFactor(float scale);

    int SortingOrder = 0;
    bool OverrideSorting = false;
    // The camera of ScreenSpaceCamera, and the event camera of WorldSpace (the main camera when unset).
    Handle<Camera> WorldCamera;
    float PlaneDistance = 100.0f;
    // Sprite pixels per canvas unit at native size (set by a canvas scaler).
    float ReferencePixelsPerUnit = 100.0f;

    // No enabled canvas above this one.
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // Own order for a root or overriding canvas, else the parent canvas's.
    int EffectiveSortingOrder() const;
    // The screen pixels the root canvas covers: its camera's part of the screen in camera space (one eye's half of a
    // split screen), the whole screen otherwise.
    Rect PixelRect() const;
    // The camera that maps screen points onto this canvas; null for overlay (screen pixels are world units).
    const Camera* EventCamera() const;

    // Canvas rects and scalers brought up to date, then every layout marked dirty rebuilt. The event system
    // runs this at the start of the UI events phase; call it after changing the screen size in a test.
    static void ForceUpdateCanvases();
    // The root rect of a screen-space canvas recomputed from the screen size, scale factor and camera.
    void UpdateRootRect();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    float _scaleFactor = 1.0f;
};

}  // namespace Engine
