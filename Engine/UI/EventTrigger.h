#pragma once

#include "Engine/Core/Event.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/UIBehaviour.h"

#include <deque>
#include <functional>

namespace Engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag
};

// Routes the event system's events to listeners set up by a scene, one entry per event type and callback.
// Like any handler it takes every event of these kinds that reaches its object (events do not bubble past it).
class EventTrigger : public UIBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IUpdateSelectedHandler {
public:
    struct Entry {
        EventTriggerType EventId = EventTriggerType::PointerClick;
        Event<PointerEventData&> Callback;
    };

    // A deque: a listener may add entries while its own entry is being invoked.
    std::deque<Entry> Triggers;

    // Appends an entry for `type` with one listener.
    Entry& AddEntry(EventTriggerType type, std::function<void(PointerEventData&)> listener);

    void OnPointerEnter(PointerEventData& data) override { Dispatch(EventTriggerType::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Dispatch(EventTriggerType::PointerExit, data); }
    void OnPointerDown(PointerEventData& data) override { Dispatch(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Dispatch(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Dispatch(EventTriggerType::PointerClick, data); }
    void OnInitializePotentialDrag(PointerEventData& data) override {
        Dispatch(EventTriggerType::InitializePotentialDrag, data);
    }
    void OnBeginDrag(PointerEventData& data) override { Dispatch(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Dispatch(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Dispatch(EventTriggerType::EndDrag, data); }
    void OnDrop(PointerEventData& data) override { Dispatch(EventTriggerType::Drop, data); }
    void OnScroll(PointerEventData& data) override { Dispatch(EventTriggerType::Scroll, data); }
    void OnSelect(PointerEventData& data) override { Dispatch(EventTriggerType::Select, data); }
    void OnDeselect(PointerEventData& data) override { Dispatch(EventTriggerType::Deselect, data); }
    void OnUpdateSelected(PointerEventData& data) override { Dispatch(EventTriggerType::UpdateSelected, data); }

private:
    void Dispatch(EventTriggerType type, PointerEventData& data);
};

}  // namespace Engine
