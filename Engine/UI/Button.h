#pragma once

#include "Engine/Core/Event.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

// A tap target. OnClick fires when a press is released over the same button, provided the pointer did not move
// past the event system's drag threshold in between and the button is active and interactable.
// Handlers that need an argument capture it: `button->OnClick.Add([=] { view->ButSetPassword(true); });`.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    // A click from code, with the same checks as a tap.
    void Press();

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace Engine
