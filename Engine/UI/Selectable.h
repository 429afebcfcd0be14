#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/UI/ColorBlock.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/UIBehaviour.h"

namespace Engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class SelectableTransition { None, ColorTint };

// Base of the interactive widgets: interactable flag, pointer/selection state and the state tint on a target
// graphic (the graphic on the same object unless set). Not interactable (itself or through a canvas group) means
// the widget ignores input and shows its disabled colour.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    SelectableTransition Transition() const { return _transition; }
    void SetTransition(SelectableTransition transition);
    SelectionState CurrentSelectionState() const;
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(PointerEventData& data) override;
    void OnDeselect(PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;
    void OnTransformParentChanged() override;
    void OnCloned(const CloneMap& map) override;

protected:
    // Re-applies the tint for the current state.
    void UpdateState();

private:
    bool _interactable = true;
    Handle<Graphic> _targetGraphic;
    ColorBlock _colors;
    SelectableTransition _transition = SelectableTransition::ColorTint;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
};

}  // namespace Engine
