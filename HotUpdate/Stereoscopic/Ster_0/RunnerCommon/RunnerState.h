#pragma once

#include "Engine/Core/Event.h"

namespace Felmoor {

// A state with a process-wide change event: setting a different value stores it and then raises Changed with it;
// an equal value does nothing. Changed starts with one handler that does nothing, and its listeners outlive scenes:
// a listener adds its handler when its object becomes active and removes it when the object becomes inactive.
// `Owner` gives each owning class its own event.
template <class Owner, class State>
class RunnerState {
public:
    static inline Engine::Event<State> Changed = [] {
        Engine::Event<State> event;
        event.Add([](State) {});
        return event;
    }();

    explicit RunnerState(State initial) : _value(initial) {}

    State Get() const { return _value; }
    void Set(State value) {
        if (value == _value) return;
        _value = value;
        Changed.Invoke(value);
    }
    // Bypasses the event (the snake's state while a hit is handled).
    void SetQuietly(State value) { _value = value; }

private:
    State _value;
};

}  // namespace Felmoor
