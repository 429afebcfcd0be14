/*
 * Keeps an on/off state in step with its checkmark and its group. Clicks go through SetIsOn, while
 * Set applies the group's rule, stores the state, tells the group, updates the checkmark and then
 * raises the event. Group membership follows OnEnable and OnDisable.
 */
#include "Engine/UI/Toggle.h"

#include "Engine/UI/Graphic.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/ToggleGroup.h"

namespace Engine {

ToggleGroup* Toggle::Group() const {
    return _group.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    ToggleGroup* old = _group.Get();
    if (old == group) return;
    if (old) old->UnregisterToggle(this);
    _group = group;
    // An inactive toggle only stores the group here; OnEnable registers it later.
    if (group && IsActive()) {
        group->RegisterToggle(this);
        if (_isOn) group->NotifyToggleOn(this);
    }
}

Graphic* Toggle::Checkmark() const {
    return _checkmark.Get();
}

void Toggle::SetCheckmark(Graphic* graphic) {
    _checkmark = graphic;
    PlayEffect();
}

void Toggle::Set(bool value, bool notify) {
    const bool old = _isOn;
    ToggleGroup* group = _group.Get();
    const bool grouped = group && group->IsActive() && IsActive();
    // Without switch-off a group may not end up with none on.
    if (grouped && !value && !group->AllowSwitchOff() && !group->AnyOtherTogglesOn(this)) value = true;
    // Stored before the group is told, so group code that reads this toggle sees it on.
    _isOn = value;
    if (grouped && value) group->NotifyToggleOn(this, notify);
    PlayEffect();
    // Compared with the old state, so a refused switch-off, where value was forced back to true,
    // raises nothing.
    if (notify && _isOn != old) OnValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect() {
    if (Graphic* g = _checkmark.Get()) g->SetRendererAlpha(_isOn ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.Button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.Get()) g->RegisterToggle(this);
    PlayEffect();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Start() {
    // Lets a toggle that begins switched on claim its group without raising events.
    if (ToggleGroup* g = _group.Get(); g && _isOn && g->IsActive()) g->NotifyToggleOn(this, false);
    PlayEffect();
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    _group = map.Remap(_group);
    _checkmark = map.Remap(_checkmark);
}

}  // namespace Engine
