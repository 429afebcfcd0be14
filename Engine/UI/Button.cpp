/*
 * Raises OnClick for a left click or a call from code, if active and interactable.
 */
#include "Engine/UI/Button.h"

#include "Engine/UI/PointerEventData.h"

namespace Engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    OnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.Button != PointerButton::Left) return;
    Press();
}

}  // namespace Engine
