#include "Engine/UI/EventTrigger.h"

namespace Engine {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type, std::function<void(PointerEventData&)> listener) {
    Entry& e = Triggers.emplace_back();
    e.EventId = type;
    if (listener) e.Callback.Add(std::move(listener));
    return e;
}

void EventTrigger::Dispatch(EventTriggerType type, PointerEventData& data) {
    // Entries added by a listener first hear the next event.
    const size_t n = Triggers.size();
    for (size_t i = 0; i < n && i < Triggers.size(); ++i) {
        if (Triggers[i].EventId == type) Triggers[i].Callback.Invoke(data);
    }
}

}  // namespace Engine
