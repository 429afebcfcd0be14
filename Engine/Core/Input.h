#pragma once

#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

enum class KeyCode : int {
    None = 0,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Mouse button 0 and the first touch drive the same primary pointer.
struct PointerState {
    bool down = false;  // pressed this frame
    bool held = false;
    bool up = false;   // released this frame
    Vector2 position;  // pixels, origin at the bottom left
    Vector2 delta;
};

// Input as seen by one frame. Events injected (by the window or by tests) between frames are applied when the
// next frame latches, in order; a press and release within one frame reads as down and up in that frame.
class InputState {
public:
    // Injection.
    void InjectKey(KeyCode key, bool pressed);
    void InjectMouseButton(int button, bool pressed, Vector2 position);
    void InjectMouseMove(Vector2 position);
    void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    void InjectScroll(Vector2 delta);
    void ClearAll();

    // Frame phase 1.
    void Latch();

    bool GetKey(KeyCode k) const { return _held[Index(k)]; }
    bool GetKeyDown(KeyCode k) const { return _down[Index(k)]; }
    bool GetKeyUp(KeyCode k) const { return _up[Index(k)]; }
    bool AnyKey() const;
    bool AnyKeyDown() const;
    bool GetMouseButton(int b) const { return GetKey(MouseKey(b)); }
    bool GetMouseButtonDown(int b) const { return GetKeyDown(MouseKey(b)); }
    bool GetMouseButtonUp(int b) const { return GetKeyUp(MouseKey(b)); }
    Vector3 MousePosition() const { return Vector3{_mouse.x, _mouse.y, 0.0f}; }
    Vector2 ScrollDelta() const { return _scrollFrame; }
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    const Touch& GetTouch(int i) const { return _touches.at(static_cast<size_t>(i)); }
    const std::vector<Touch>& Touches() const { return _touches; }
    const PointerState& Primary() const { return _primary; }
    // "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up arrows): -1, 0 or 1.
    float GetAxisRaw(std::string_view axis) const;

private:
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    static KeyCode MouseKey(int b);

    struct Pending {
        enum Kind { Key, MouseButton, MouseMove, TouchEvent, Scroll } kind;
        KeyCode key;
        bool pressed;
        int finger;
        TouchPhase phase;
        Vector2 position;
    };
    std::vector<Pending> _pending;

    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    bool _held[kKeys] = {};
    bool _down[kKeys] = {};
    bool _up[kKeys] = {};
    Vector2 _mouse;
    Vector2 _scroll;
    Vector2 _scrollFrame;
    std::vector<Touch> _touches;
    PointerState _primary;
    Vector2 _primaryLast;
};

// Game code reads input through this facade (the current runtime's InputState).
class Input {
public:
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool AnyKey();
    static bool AnyKeyDown();
    static bool GetMouseButton(int b);
    static bool GetMouseButtonDown(int b);
    static bool GetMouseButtonUp(int b);
    static Vector3 MousePosition();
    static int TouchCount();
    static Touch GetTouch(int i);
    static const PointerState& Primary();
    static float GetAxisRaw(std::string_view axis);
    static float GetAxis(std::string_view axis);
};

}  // namespace Engine
