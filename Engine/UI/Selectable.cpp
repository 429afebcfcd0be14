/*
 * Tracks pointer, press and selection flags for a UI control and shows the resulting state as a
 * tint on its target graphic. Event handlers and setters change a flag or setting and then call
 * UpdateState, which derives the state afresh and applies the matching colour. Nothing stores the
 * state itself, so any new input to it needs its own call to UpdateState.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/PointerEventData.h"

namespace Engine {

void Selectable::SetInteractable(bool interactable) {
    if (interactable == _interactable) return;
    _interactable = interactable;
    // Tests the effective value, since a canvas group can still block a control whose own flag is
    // on. A control that cannot be used must not stay pressed or keep the event system's
    // selection.
    if (!IsInteractable()) {
        _pointerDown = false;
        if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == GetGameObject()) {
            es->SetSelectedGameObject(nullptr);
        }
    }
    UpdateState();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::EffectiveInteractable(GetGameObject());
}

// Falls back to a graphic on the same object, so a control works without an explicit target.
Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = _targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The old target would otherwise keep the tint of its last state. With null, the control's own
    // graphic becomes the target and UpdateState tints it again.
    if (Graphic* old = TargetGraphic(); old && old != graphic) old->SetTint(Color::white);
    _targetGraphic = graphic;
    UpdateState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    UpdateState();
}

void Selectable::SetTransition(SelectableTransition transition) {
    _transition = transition;
    if (transition == SelectableTransition::None) {
        // UpdateState does nothing for this transition, so the tint has to be cleared here.
        if (Graphic* g = TargetGraphic()) g->SetTint(Color::white);
    }
    UpdateState();
}

// The order of the tests is the precedence when several flags are set. A left press both selects
// and presses, and shows Pressed until release, then Selected; a selected control under the
// pointer shows Selected, not Highlighted.
SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateState() {
    if (_transition != SelectableTransition::ColorTint) return;
    Graphic* g = TargetGraphic();
    if (!g) return;
    Color c = _colors.NormalColor;
    switch (CurrentSelectionState()) {
        case SelectionState::Normal:
            c = _colors.NormalColor;
            break;
        case SelectionState::Highlighted:
            c = _colors.HighlightedColor;
            break;
        case SelectionState::Pressed:
            c = _colors.PressedColor;
            break;
        case SelectionState::Selected:
            c = _colors.SelectedColor;
            break;
        case SelectionState::Disabled:
            c = _colors.DisabledColor;
            break;
    }
    g->SetTint(c * _colors.ColorMultiplier);
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.Button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when the control is not interactable; CurrentSelectionState tests Disabled
    // first, so no press is shown.
    _pointerDown = true;
    UpdateState();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.Button != PointerButton::Left) return;
    _pointerDown = false;
    UpdateState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    UpdateState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    UpdateState();
}

void Selectable::OnSelect(PointerEventData&) {
    _hasSelection = true;
    UpdateState();
}

void Selectable::OnDeselect(PointerEventData&) {
    _hasSelection = false;
    UpdateState();
}

void Selectable::OnEnable() {
    UpdateState();
}

void Selectable::OnDisable() {
    // Cleared here so that a control enabled again does not start out highlighted, pressed or
    // selected from before.
    _pointerInside = false;
    _pointerDown = false;
    _hasSelection = false;
    UpdateState();
}

void Selectable::OnCanvasGroupChanged() {
    // Effective interactability depends on canvas groups, so the tint can change without any flag
    // here changing.
    UpdateState();
}
void Selectable::OnTransformParentChanged() {
    // A new parent can bring the control under different canvas groups.
    UpdateState();
}

void Selectable::OnCloned(const CloneMap& map) {
    _targetGraphic = map.Remap(_targetGraphic);
}

}  // namespace Engine
