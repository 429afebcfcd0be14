#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/UI/RaycastResult.h"

#include <vector>

namespace Engine {

class Camera;
class GameObject;

enum class PointerButton { Left, Right, Middle };

// The state of one pointer (the mouse, or one finger) as the event system hands it to handlers. Positions are
// screen pixels, origin bottom-left. Selection and key events carry the primary pointer's data.
class PointerEventData {
public:
    // -1: the mouse; otherwise the finger id of a touch.
    int PointerId = -1;
    Vector2 Position;
    // Movement since the previous frame.
    Vector2 Delta;
    Vector2 PressPosition;
    Vector2 ScrollDelta;
    PointerButton Button = PointerButton::Left;
    // Presses on the same object within 0.3 s count up (double tap).
    int ClickCount = 0;
    float ClickTime = 0.0f;

    // The object under the pointer that took the enter event; the one that took the press (pointer-down or,
    // failing that, click handler); the object actually hit by the press; the drag handler found at the press.
    Handle<Engine::GameObject> PointerEnter;
    Handle<Engine::GameObject> PointerPress;
    Handle<Engine::GameObject> RawPointerPress;
    Handle<Engine::GameObject> LastPress;
    Handle<Engine::GameObject> PointerDrag;
    // Every object the pointer is inside, innermost first.
    std::vector<Handle<Engine::GameObject>> Hovered;

    RaycastResult PointerCurrentRaycast;
    RaycastResult PointerPressRaycast;

    bool Dragging = false;
    // Cleared when the pointer moves past the drag threshold, when a drag begins, or on release.
    bool EligibleForClick = false;
    // A drag handler may clear this in OnInitializePotentialDrag to start dragging at once (sliders).
    bool UseDragThreshold = true;
    bool Used = false;

    void Use() { Used = true; }
    bool IsPointerMoving() const { return Delta.SqrMagnitude() > 0.0f; }
    // The cameras of the canvases under the press and under the pointer now (null for overlay canvases), for
    // turning Position into a rect's local space.
    const Camera* PressEventCamera() const;
    const Camera* EnterEventCamera() const;
};

}  // namespace Engine
