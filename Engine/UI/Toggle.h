#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

class Graphic;
class ToggleGroup;

// An on/off switch; a tap flips it. OnValueChanged fires only when the value really changes (never for the
// without-notify setter). In a group the group's rules apply (see ToggleGroup). The checkmark graphic is shown
// while on (its renderer alpha 1, else 0).
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);
    Graphic* Checkmark() const;
    void SetCheckmark(Graphic* graphic);

    void OnPointerClick(PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnCloned(const CloneMap& map) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void PlayEffect();

    bool _isOn = false;
    Handle<ToggleGroup> _group;
    Handle<Graphic> _checkmark;
};

}  // namespace Engine
