/*
 * Collects input events as they are injected and turns them into a stable per-frame view of keys,
 * mouse, touches and one primary pointer. The Inject methods only queue; nothing a getter returns
 * changes until Latch replays the queue in order. Latch first ends the previous frame's edges,
 * then applies the events, and finally derives the primary pointer from the result. The static
 * facade at the end forwards each call to the current runtime's state.
 */
#include "Engine/Core/Input.h"

#include "Engine/Core/Runtime.h"

#include <algorithm>

namespace Engine {

KeyCode InputState::MouseKey(int b) {
    switch (b) {
        case 0:
            return KeyCode::Mouse0;
        case 1:
            return KeyCode::Mouse1;
        case 2:
            return KeyCode::Mouse2;
        // Other buttons map to None. Latch drops events for that key, so its slot is never set and
        // the getters answer false.
        default:
            return KeyCode::None;
    }
}

void InputState::InjectKey(KeyCode key, bool pressed) {
    _pending.push_back({Pending::Key, key, pressed, 0, TouchPhase::Began, {}});
}

void InputState::InjectMouseButton(int button, bool pressed, Vector2 position) {
    _pending.push_back({Pending::MouseButton, MouseKey(button), pressed, 0, TouchPhase::Began, position});
}

void InputState::InjectMouseMove(Vector2 position) {
    _pending.push_back({Pending::MouseMove, KeyCode::None, false, 0, TouchPhase::Moved, position});
}

void InputState::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    _pending.push_back({Pending::TouchEvent, KeyCode::None, false, fingerId, phase, position});
}

void InputState::InjectScroll(Vector2 delta) {
    _pending.push_back({Pending::Scroll, KeyCode::None, false, 0, TouchPhase::Moved, delta});
}

// Drops queued events and held keys without producing any released edges.
void InputState::ClearAll() {
    _pending.clear();
    std::fill(std::begin(_held), std::end(_held), false);
    std::fill(std::begin(_down), std::end(_down), false);
    std::fill(std::begin(_up), std::end(_up), false);
    _touches.clear();
    _primary = {};
    _scrollFrame = {};
}

void InputState::Latch() {
    // Down and up are edges that last one frame, so they are cleared before new events are
    // applied; _held carries over.
    std::fill(std::begin(_down), std::end(_down), false);
    std::fill(std::begin(_up), std::end(_up), false);
    // An ended touch stays listed through the frame in which it ended, so that game code can see
    // the end, and is removed here one latch later.
    std::erase_if(_touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : _touches) {
        // Touches that get no event this frame read as stationary with no movement.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    _scrollFrame = {};

    for (const Pending& p : _pending) {
        switch (p.kind) {
            case Pending::Key:
            case Pending::MouseButton: {
                if (p.key == KeyCode::None) break;
                size_t i = Index(p.key);
                if (p.kind == Pending::MouseButton) _mouse = p.position;
                // Only a change of state makes an edge, so repeated presses of a held key do
                // nothing. A press and release in one batch set both _down and _up and leave _held
                // false.
                if (p.pressed && !_held[i]) {
                    _held[i] = true;
                    _down[i] = true;
                } else if (!p.pressed && _held[i]) {
                    _held[i] = false;
                    _up[i] = true;
                }
                break;
            }
            case Pending::MouseMove:
                _mouse = p.position;
                break;
            case Pending::Scroll:
                // The event carries its scroll delta in `position`; several in one frame add up.
                _scrollFrame = _scrollFrame + p.position;
                break;
            case Pending::TouchEvent: {
                auto it = std::find_if(_touches.begin(), _touches.end(),
                                       [&](const Touch& t) { return t.fingerId == p.finger; });
                if (p.phase == TouchPhase::Began) {
                    // A Began for a finger still in the list is ignored, which keeps one entry per
                    // finger.
                    if (it == _touches.end()) {
                        _touches.push_back(Touch{p.finger, p.position, {}, TouchPhase::Began});
                    }
                } else if (it != _touches.end()) {
                    // Deltas add up over the frame: moves from x 10 to 14 and then to 20 give 4 +
                    // 6 = 10. The old position is needed here, so it is overwritten only
                    // afterwards.
                    it->deltaPosition = it->deltaPosition + (p.position - it->position);
                    it->position = p.position;
                    // A touch that began this frame keeps reading as began until the next frame.
                    if (it->phase != TouchPhase::Began || p.phase == TouchPhase::Ended ||
                        p.phase == TouchPhase::Canceled) {
                        it->phase = p.phase;
                    }
                }
                break;
            }
        }
    }
    _pending.clear();

    const size_t m0 = Index(KeyCode::Mouse0);
    PointerState next;
    // While a touch exists, the oldest one in the list gives the pointer its position; otherwise
    // the mouse does.
    if (!_touches.empty()) {
        const Touch& t = _touches.front();
        next.position = t.position;
        next.down = t.phase == TouchPhase::Began;
        next.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        next.held = !next.up;
    } else {
        next.position = _mouse;
    }
    // Mouse button 0 is merged in even while a touch sets the position.
    next.down = next.down || _down[m0];
    next.up = next.up || _up[m0];
    next.held = next.held || _held[m0];
    // Measured from the position latched last frame, so it must come before _primaryLast is
    // overwritten: from x 100 to 130 gives 30.
    next.delta = next.position - _primaryLast;
    _primaryLast = next.position;
    _primary = next;
}

// Mouse buttons share the key array, so a held button counts as well.
bool InputState::AnyKey() const {
    return std::any_of(std::begin(_held), std::end(_held), [](bool b) { return b; });
}

bool InputState::AnyKeyDown() const {
    return std::any_of(std::begin(_down), std::end(_down), [](bool b) { return b; });
}

float InputState::GetAxisRaw(std::string_view axis) const {
    // Opposite keys cancel to 0, and two keys for the same direction still give 1. An unknown axis
    // name gives 0.
    float v = 0.0f;
    if (axis == "Horizontal") {
        if (GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D)) v += 1.0f;
        if (GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A)) v -= 1.0f;
    } else if (axis == "Vertical") {
        if (GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W)) v += 1.0f;
        if (GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S)) v -= 1.0f;
    }
    return v;
}

namespace {
// Needs a current runtime, as the pointer is dereferenced directly; this holds for every Input
// call below.
InputState& Current() {
    return Runtime::Current()->GetInput();
}
}  // namespace

bool Input::GetKey(KeyCode k) {
    return Current().GetKey(k);
}
bool Input::GetKeyDown(KeyCode k) {
    return Current().GetKeyDown(k);
}
bool Input::GetKeyUp(KeyCode k) {
    return Current().GetKeyUp(k);
}
bool Input::AnyKey() {
    return Current().AnyKey();
}
bool Input::AnyKeyDown() {
    return Current().AnyKeyDown();
}
bool Input::GetMouseButton(int b) {
    return Current().GetMouseButton(b);
}
bool Input::GetMouseButtonDown(int b) {
    return Current().GetMouseButtonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
    return Current().GetMouseButtonUp(b);
}
Vector3 Input::MousePosition() {
    return Current().MousePosition();
}
int Input::TouchCount() {
    return Current().TouchCount();
}
// Valid indices run from 0 to TouchCount() - 1; others throw std::out_of_range from at(). The
// touch is returned as a copy, so it keeps its values after the next Latch.
Touch Input::GetTouch(int i) {
    return Current().GetTouch(i);
}
// Refers to the live state, so its values change with the next Latch; copy it to compare frames.
const PointerState& Input::Primary() {
    return Current().Primary();
}
float Input::GetAxisRaw(std::string_view axis) {
    return Current().GetAxisRaw(axis);
}
// Keyboard axes without smoothing: the games move at full speed while a key is held.
float Input::GetAxis(std::string_view axis) {
    return Current().GetAxisRaw(axis);
}

}  // namespace Engine
