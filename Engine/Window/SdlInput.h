#pragma once

#include "Engine/Core/Input.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>

namespace Engine {

// SDL events to the engine's input: the mouse drives the primary pointer, fingers are touches, keys map to
// KeyCode (Escape and the Android back key both read as Escape, the phone's back key), typed text goes to the
// event system while an input field is focused. Positions become drawable pixels with the origin at the bottom
// left: SDL's window coordinates are y-down and, on high-density screens, smaller than the drawable.
class SdlInput {
public:
    // The window's size in SDL coordinates and its drawable size in pixels.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // True when the event was input (and went into `input`).
    bool Handle(const SDL_Event& event, InputState& input);
    // Starts or stops SDL's text input to follow the focus of input fields (call once per frame).
    void FollowTextFocus();
    bool TextInputActive() const { return _textActive; }

    static KeyCode MapKey(SDL_Keycode key);
    // A window point (SDL coordinates, y down) in drawable pixels, y up.
    Vector2 WindowToPixels(float x, float y) const;
    // Finger ids in use map to small numbers, lowest free first, as a phone numbers its touches.
    int FingerIndex(SDL_FingerID finger, bool allocate);

private:
    int _windowW = 1;
    int _windowH = 1;
    int _drawableW = 1;
    int _drawableH = 1;
    bool _textActive = false;
    std::map<SDL_FingerID, int> _fingers;
};

}  // namespace Engine
