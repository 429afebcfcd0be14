#pragma once

#include "Engine/Core/Math/Vector2.h"

#include <vector>

namespace Engine {
class GameObject;
}

// The tap filter: a press on the pause or settings button must not also move or fire the player. Games read
// their own input and ask this first:
//
//   if (Engine::Input::Primary().held && !ArcadeInput::IsButton()) MovePlayer();
//   if (ArcadeInput::TapBegan() && !ArcadeInput::IsOverAny({settingsButton})) FlipDirection();
//
// The UI is cast at the primary pointer's position (the mouse, or the first touch), against every UI element under
// it, not only the top-most one; the event system brings the canvases up to date earlier in the same frame.
class ArcadeInput {
public:
    ArcadeInput() = delete;

    // True when any UI element under the pointer sits on an object that carries a button.
    static bool IsButton();
    static bool IsButtonAt(Engine::Vector2 screenPoint);
    // True when any UI element under the pointer is one of `elements` (the games' ignore lists).
    static bool IsOverAny(const std::vector<const Engine::GameObject*>& elements);
    // The primary mouse button went down this frame, or the first touch began this frame.
    static bool TapBegan();
};
