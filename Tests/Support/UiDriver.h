#pragma once

#include "Engine/Core/Input.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Runtime.h"

#include <string>
#include <string_view>

namespace Engine {
class EventSystem;
class GameObject;
}  // namespace Engine

namespace Lumora::Testing {

// Drives UI the way a finger does, whatever the screen size: it finds objects by path ("Canvas/Panel/Button"),
// works out where they are on the screen, injects touches there and steps the runtime, so every tap goes through
// the event system's raycast and event dispatch. Constructing it installs the event system.
class UiDriver {
public:
    explicit UiDriver(Engine::Runtime& runtime);

    Engine::EventSystem& Events() const { return *_events; }
    // The object at `path` (see GameObject::Find), active or not.
    static Engine::GameObject* Find(std::string_view path);

    // Press and release at the centre of the object's rect (two frames, then one more so handlers that react on
    // the next frame have run). False when the object is missing, inactive, or something else is on top there.
    bool Click(std::string_view path);
    // Press at the centre, move by `deltaPixels` in `steps` equal moves (a frame each), release.
    bool Drag(std::string_view path, Engine::Vector2 deltaPixels, int steps = 5);
    // Taps the field to focus it, then types `text` (one frame).
    bool Type(std::string_view path, std::string_view text);
    // Empties the input field, types `text` into it and ends the edit with Return. False when there is no field
    // at `path` or the tap did not reach it.
    bool Enter(std::string_view path, std::string_view text);
    // A key press and release (e.g. Return to end an edit).
    void PressKey(Engine::KeyCode key);
    void Tap(Engine::Vector2 screenPoint);

    // The centre of the object's rect in screen pixels ({-1, -1} when not found).
    Engine::Vector2 ScreenCenterOf(std::string_view path) const;
    // The input field's text, else the text of the object's Text, else of the first Text below it.
    std::string TextOf(std::string_view path) const;
    // Active, not faded out by canvas groups or its own colour, inside the screen and not clipped away.
    bool IsVisible(std::string_view path) const;
    // There and active in the hierarchy (whether on screen or not).
    static bool Shown(std::string_view path);
    // The top-most object under the point, or null.
    Engine::GameObject* TopObjectAt(Engine::Vector2 screenPoint) const;

    void Step(int frames = 1);

    static constexpr int kFinger = 0;

private:
    bool HitsTarget(Engine::GameObject* target, Engine::Vector2 point) const;

    Engine::Runtime& _runtime;
    Engine::EventSystem* _events;
};

}  // namespace Lumora::Testing
