#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RaycastResult.h"
#include "Engine/UI/UIBehaviour.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {

// Turns input into UI events, once per frame in the runtime's UI-events phase: first the canvases and dirty
// layouts are brought up to date, then each pointer is raycast against every canvas and the pointer events are
// sent (enter/exit, down, potential drag, begin drag/drag with deltas, up, click, drop, end drag, scroll), then
// the selected object hears OnUpdateSelected (typed text and keys).
//
// Pointers: with touches on the screen each touch is a pointer (by finger id); otherwise the primary pointer of
// Input (the mouse) is, while the mouse is in use. A press and release in one frame is a tap.
//
// Install: EventSystem::Install(runtime) once at start-up (the app, the test driver) makes a persistent
// "EventSystem" object; a scene may instead carry the component on an object of its own. Only the first enabled
// event system of a runtime works; others wait. What they share (which one is current, text typed for the next
// frame) is held by their runtime and ends with it.
class EventSystem : public UIBehaviour, public EngineSystem {
public:
    static EventSystem* Current();
    // The current event system, made (on a persistent object of `runtime`, which must be the current runtime)
    // when there is none.
    static EventSystem* Install(Runtime& runtime);
    // Text typed on the keyboard or an on-screen keyboard, for the selected input field (backspace and return
    // come as keys through Input). Queued until the next UI events phase.
    static void InjectText(std::string utf8);

    int PixelDragThreshold = 10;

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* go);
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The mouse, or any finger, is over a UI graphic.
    bool IsPointerOverGameObject() const;
    // The state of a pointer (-1 the mouse, else a finger id); null when that pointer is not known.
    const PointerEventData* GetPointerData(int pointerId = -1) const;
    // Text injected for this frame.
    const std::string& TextInput() const { return _textThisFrame; }

    void UIEvents() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct PointerInput {
        int id = -1;
        Vector2 position;
        bool down = false;
        bool held = false;
        bool up = false;
        bool touch = false;
    };

    void ProcessPointer(const PointerInput& in);
    void ReleaseLostPointers(const std::vector<int>& seen);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void ProcessPress(PointerEventData& data, GameObject* hit);
    void ProcessDrag(PointerEventData& data);
    void ProcessRelease(PointerEventData& data, GameObject* hit);
    void DeselectIfSelectionChanged(GameObject* hit, PointerEventData& data);
    PointerEventData& SelectionEventData();

    struct TapMemory {
        Handle<GameObject> lastPress;
        float clickTime = 0.0f;
        int clickCount = 0;
    };

    std::map<int, PointerEventData> _pointers;
    std::map<int, TapMemory> _tapMemory;
    PointerEventData _noPointer;
    Handle<GameObject> _selected;
    bool _selecting = false;
    std::string _textThisFrame;
    bool _mouseActive = false;
    Vector2 _lastMouse;
    Runtime* _runtime = nullptr;
    // Reused every frame.
    std::vector<RaycastResult> _hits;
    std::vector<int> _seen;
};

}  // namespace Engine
