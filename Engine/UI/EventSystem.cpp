/*
 * Turns each frame's touches, mouse, scrolling and typed text into handler calls on UI objects.
 * UIEvents drives it: it updates the canvases, sends each active pointer through ProcessPointer,
 * lets go of pointers no longer seen, then updates the selected object. ProcessPointer raycasts
 * and then handles hover, press, drag and release in that order, with the state between frames
 * held in the PointerEventData for that pointer's id. Enabled event systems register in a list
 * shared per runtime, and only the first one alive handles input.
 */
#include "Engine/UI/EventSystem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Engine/UI/GraphicRaycaster.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>

namespace Engine {
namespace {
constexpr float kDoubleClickSeconds = 0.3f;

// What the event systems of one runtime share, owned by that runtime like any engine system, so nothing of one
// runtime's UI (the current event system, text typed for it) is seen by the next.
struct EventSystems : EngineSystem {
    std::vector<Handle<EventSystem>> enabled;  // in enable order; the first alive one is current
    std::string pendingText;
};

EventSystems* Shared(const Runtime* runtime) {
    return runtime ? runtime->System<EventSystems>() : nullptr;
}

// Nearest object that holds both, where an object counts as its own ancestor: for A/B/C and A/D it
// is A, for B and its child C it is B. Null if either is null or they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = a->GetTransform(); ta; ta = ta->Parent()) {
        for (Transform* tb = b->GetTransform(); tb; tb = tb->Parent()) {
            if (ta == tb) return ta->GetGameObject();
        }
    }
    return nullptr;
}

GameObject* ParentObject(GameObject* go) {
    Transform* p = go->GetTransform()->Parent();
    return p ? p->GetGameObject() : nullptr;
}
}  // namespace

EventSystem* EventSystem::Current() {
    if (EventSystems* shared = Shared(Runtime::Current())) {
        for (const auto& h : shared->enabled) {
            if (EventSystem* es = h.Get()) return es;
        }
    }
    return nullptr;
}

EventSystem* EventSystem::Install(Runtime& runtime) {
    if (EventSystem* es = Current()) return es;
    if (Runtime::Current() != &runtime) Log::Warning("EventSystem::Install: the runtime given is not the current one");
    GameObject* go = runtime.CreateGameObject("EventSystem", nullptr);
    runtime.DontDestroyOnLoad(go);
    return go->AddComponent<EventSystem>();
}

void EventSystem::InjectText(std::string utf8) {
    // Typed with no runtime running, the text has no field to go to.
    if (Runtime* runtime = Runtime::Current()) runtime->AddSystem<EventSystems>().pendingText += utf8;
}

void EventSystem::OnEnable() {
    // Remembered so that OnDisable unregisters from the same runtime, even if another one is
    // current by then.
    _runtime = Runtime::Current();
    if (!_runtime) return;
    _runtime->AddSystem<EventSystems>().enabled.emplace_back(this);
    _runtime->AddSystem(this);
}

void EventSystem::OnDisable() {
    if (EventSystems* shared = Shared(_runtime)) {
        std::erase(shared->enabled, Handle<EventSystem>(this));
        std::erase_if(shared->enabled, [](const Handle<EventSystem>& h) { return !h.Alive(); });
    }
    if (_runtime) _runtime->RemoveSystem(this);
    _runtime = nullptr;
    // Pointer state is dropped here without sending exit or release events.
    _pointers.clear();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    return GraphicRaycaster::RaycastAll(screenPoint);
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const auto& [id, data] : _pointers) {
        if (data.PointerEnter.Alive()) return true;
    }
    return false;
}

// The result points into the live pointer state, and a touch's entry is erased when its finger
// lifts, so look it up again instead of keeping it across frames.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

PointerEventData& EventSystem::SelectionEventData() {
    // Selection events carry pointer data although a selection need not come from a pointer. The
    // mouse, id -1, is preferred, then the first pointer there is.
    auto it = _pointers.find(-1);
    if (it != _pointers.end()) return it->second;
    if (!_pointers.empty()) return _pointers.begin()->second;
    // No pointer at all (a finger lifted after selecting): blank data of its own, not a pointer that the next
    // frame would find lost and release.
    _noPointer = PointerEventData{};
    return _noPointer;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (_selecting) {
        Log::Warning("SetSelectedGameObject called while a selection change is being sent; ignored");
        return;
    }
    if (go == _selected.Get()) return;
    // Stops a select or deselect handler from changing the selection again halfway through, which
    // would send the events out of order.
    _selecting = true;
    PointerEventData& data = SelectionEventData();
    GameObject* old = _selected.Get();
    // Stored before the handlers run, so OnDeselect already sees the new selection. It is read
    // back through the handle below because OnDeselect may have destroyed the new object.
    _selected = go;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    if (GameObject* now = _selected.Get()) {
        ExecuteEvents::Execute<ISelectHandler>(now, [&](ISelectHandler& h) { h.OnSelect(data); });
    }
    _selecting = false;
}

void EventSystem::UIEvents() {
    if (Current() != this) return;
    EventSystems* shared = Shared(_runtime);
    _textThisFrame = std::move(shared->pendingText);
    // A moved-from string has unspecified contents, so it is cleared explicitly, or old text could
    // be delivered twice.
    shared->pendingText.clear();

    // Layout first, so the raycast sees this frame's rects.
    Canvas::ForceUpdateCanvases();

    const InputState& input = Runtime::Current()->GetInput();
    std::vector<int>& seen = _seen;
    seen.clear();
    if (input.TouchCount() > 0) {
        // Touch takes over from the mouse. Pointer -1 is then missing from the seen ids and gets
        // released below, and it returns only when the mouse moves or its button is used.
        _mouseActive = false;
        for (const Touch& t : input.Touches()) {
            PointerInput in;
            in.id = t.fingerId;
            in.position = t.position;
            in.touch = true;
            in.down = t.phase == TouchPhase::Began;
            in.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            // A touch that began and ended between two frames reads as ended only: it was a tap.
            if (in.up && _pointers.count(t.fingerId) == 0) in.down = true;
            in.held = !in.up;
            ProcessPointer(in);
            seen.push_back(t.fingerId);
        }
    } else {
        const PointerState& p = input.Primary();
        const Vector2 mouse{input.MousePosition().x, input.MousePosition().y};
        if (p.down || p.held || p.up || mouse != _lastMouse) _mouseActive = true;
        _lastMouse = mouse;
        if (_mouseActive) {
            PointerInput in;
            in.id = -1;
            in.position = p.position;
            in.down = p.down;
            in.held = p.held;
            in.up = p.up;
            ProcessPointer(in);
            seen.push_back(-1);
            if (input.ScrollDelta().SqrMagnitude() > 0.0f) {
                PointerEventData& data = _pointers[-1];
                data.ScrollDelta = input.ScrollDelta();
                GameObject* hit = data.PointerCurrentRaycast.GameObject.Get();
                ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
                // Cleared so that later events using the same data don't report this scroll again.
                data.ScrollDelta = {};
            }
        }
    }
    ReleaseLostPointers(seen);

    if (GameObject* selected = _selected.Get(); selected && selected->ActiveInHierarchy()) {
        PointerEventData& data = SelectionEventData();
        ExecuteEvents::Execute<IUpdateSelectedHandler>(selected,
                                                       [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    }
}

void EventSystem::ReleaseLostPointers(const std::vector<int>& seen) {
    // Pointers that vanished without a release (input cleared, mouse given up for touch) let go here.
    std::vector<int> lost;
    // Ids are collected first, because erasing entries while looping over the map would invalidate
    // the loop.
    for (const auto& [id, data] : _pointers) {
        if (std::find(seen.begin(), seen.end(), id) == seen.end()) lost.push_back(id);
    }
    for (int id : lost) {
        PointerEventData& data = _pointers[id];
        // IsSet rather than Alive, so the release also runs when the pressed or dragged object has
        // been destroyed.
        if (data.PointerPress.IsSet() || data.PointerDrag.IsSet()) {
            // With no click allowed and no object under the pointer, the release sends neither a
            // click nor a drop, but the pressed object still hears the pointer up and a running
            // drag still ends.
            data.EligibleForClick = false;
            ProcessRelease(data, nullptr);
        }
        HandleEnterExit(data, nullptr);
        _pointers.erase(id);
    }
}

void EventSystem::ProcessPointer(const PointerInput& in) {
    // Must be asked before the next line, since indexing creates the entry.
    const bool fresh = _pointers.count(in.id) == 0;
    PointerEventData& data = _pointers[in.id];
    if (fresh) {
        // A touch loses its entry when the finger lifts, so the last press is brought back here;
        // without it a second tap could never count as a double tap.
        if (auto it = _tapMemory.find(in.id); it != _tapMemory.end()) {
            data.LastPress = it->second.lastPress;
            data.ClickTime = it->second.clickTime;
            data.ClickCount = it->second.clickCount;
        }
    }
    data.PointerId = in.id;
    data.Delta = fresh ? Vector2{} : in.position - data.Position;
    data.Position = in.position;

    GraphicRaycaster::RaycastAll(in.position, _hits);
    data.PointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front();
    GameObject* hit = data.PointerCurrentRaycast.GameObject.Get();

    // A finger only hovers while it touches.
    if (!in.touch || in.down || in.held || in.up) HandleEnterExit(data, hit);
    // A quick tap arrives with down and up both set. It then goes through enter, press, release
    // and exit within this one call, and the drag step is skipped.
    if (in.down) ProcessPress(data, hit);
    if (in.held && !in.up) ProcessDrag(data);
    if (in.up) {
        ProcessRelease(data, hit);
        if (in.touch) {
            HandleEnterExit(data, nullptr);
            // The finger is gone; its next touch starts fresh but keeps the double-tap memory.
            TapMemory& m = _tapMemory[in.id];
            m.lastPress = data.LastPress;
            m.clickTime = data.ClickTime;
            m.clickCount = data.ClickCount;
            // Comes last because data refers to this entry and is dangling afterwards.
            _pointers.erase(in.id);
        }
    }
}

// Sends exits from the old object upwards, then enters from the new one upwards, both stopping
// below their common root. Moving from Panel/A to Panel/B exits A and enters B, while Panel hears
// nothing.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    // If the old target is gone, its chain can't be walked, so everything recorded as hovered gets
    // an exit. The new target's whole chain is then entered, as there is no common root.
    if (!newEnter || !data.PointerEnter.Alive()) {
        // Taken out before any exit handler runs; inline room for the usual depth, so a pointer leaving its
        // targets for bare canvas allocates nothing.
        const boost::container::small_vector<Handle<GameObject>, 16> hovered(data.Hovered.begin(), data.Hovered.end());
        data.Hovered.clear();
        for (const auto& h : hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(),
                                                        [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        }
        if (!newEnter) {
            data.PointerEnter.Reset();
            return;
        }
    }
    GameObject* old = data.PointerEnter.Get();
    if (old == newEnter) return;
    GameObject* root = CommonRoot(old, newEnter);
    for (GameObject* t = old; t && t != root; t = ParentObject(t)) {
        std::erase(data.Hovered, Handle<GameObject>(t));
        ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    }
    data.PointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != root; t = ParentObject(t)) {
        data.Hovered.emplace_back(t);
        ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    }
}

// Compares the select handler above the hit, not the hit itself, so pressing a label inside the
// selected object keeps the selection. It only clears; selecting something new is left to the
// handlers.
void EventSystem::DeselectIfSelectionChanged(GameObject* hit, PointerEventData&) {
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    if (handler != _selected.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::ProcessPress(PointerEventData& data, GameObject* hit) {
    data.EligibleForClick = true;
    data.Delta = {};
    data.Dragging = false;
    data.UseDragThreshold = true;
    data.PressPosition = data.Position;
    data.PointerPressRaycast = data.PointerCurrentRaycast;
    // Has to come before the pointer-down event, or a selection made in OnPointerDown could be
    // cleared again.
    DeselectIfSelectionChanged(hit, data);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not pointer down still has to own the press, or the
    // release would have nothing to click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

    const float now = Time::UnscaledTime();
    // The gap runs from the previous press, not the first: presses on one object at 1.0, 1.2 and
    // 1.4 s count 1, 2 and 3, and one at 1.8 s starts again at 1.
    if (pressed && pressed == data.LastPress.Get() && now - data.ClickTime < kDoubleClickSeconds) {
        ++data.ClickCount;
    } else {
        data.ClickCount = 1;
    }
    data.ClickTime = now;
    data.PointerPress = pressed;
    data.RawPointerPress = hit;

    // Looked up apart from the press, so a button can hold the press while the scroll view around
    // it is ready to take the drag.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    data.PointerDrag = drag;
    if (drag) {
        // UseDragThreshold was set to true above, so a handler can turn it off here and have the
        // drag start at the first movement.
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    const float threshold = static_cast<float>(PixelDragThreshold);
    // Squared lengths avoid a square root: with a threshold of 10, a move of (6, 8) gives 100
    // against 100 and counts as past.
    const bool pastThreshold = (data.Position - data.PressPosition).SqrMagnitude() >= threshold * threshold;
    // Moving too far turns a press into a drag gesture even when nothing takes the drag: no click on release.
    if (pastThreshold) data.EligibleForClick = false;

    GameObject* drag = data.PointerDrag.Get();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.Dragging && (pastThreshold || !data.UseDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // The frame that begins the drag carries on to OnDrag below, so the handler gets both
        // calls.
        data.Dragging = true;
    }
    if (!data.Dragging) return;
    GameObject* pressed = data.PointerPress.Get();
    if (pressed && pressed != drag) {
        // The drag takes over: the pressed object lets go (a button inside a scroll view stops looking pressed).
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.EligibleForClick = false;
        data.PointerPress.Reset();
        data.RawPointerPress.Reset();
    }
    // Read from the handle again, since the handlers above may have destroyed the object.
    ExecuteEvents::Execute<IDragHandler>(data.PointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

// Sends pointer up, click, drop and end drag in that order, then leaves the pointer with no press
// or drag.
void EventSystem::ProcessRelease(PointerEventData& data, GameObject* hit) {
    GameObject* pressed = data.PointerPress.Get();
    if (pressed) ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    pressed = data.PointerPress.Get();
    // A click needs the release to resolve to the object that took the press. Pressing a button's
    // label and releasing on its icon still clicks, as both lead up to the same button.
    if (pressed && pressed == clickHandler && data.EligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    const bool wasDragging = data.Dragging && data.PointerDrag.Alive();
    if (wasDragging) ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(data); });
    // Remembered for counting repeated clicks. If a drag took the press away, the earlier value
    // stays.
    data.LastPress = data.PointerPress.IsSet() ? data.PointerPress : data.LastPress;
    data.EligibleForClick = false;
    data.PointerPress.Reset();
    data.RawPointerPress.Reset();
    // PointerDrag and Dragging are cleared only after this, so OnEndDrag still sees the drag it is
    // ending.
    if (wasDragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.PointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.PointerDrag.Reset();
    data.Dragging = false;
}

}  // namespace Engine
