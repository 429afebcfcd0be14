/*
 * Members are held as handles in registration order, and the rules run on a fresh list of those
 * alive and active, so a callback may register or unregister toggles during a walk. Forced
 * switch-offs go through Toggle::Set with _allowSwitchOff raised for the call and then put back.
 */
#include "Engine/UI/ToggleGroup.h"

#include "Engine/UI/Toggle.h"

#include <algorithm>

namespace Engine {

void ToggleGroup::SetAllowSwitchOff(bool allow) {
    _allowSwitchOff = allow;
    // An inactive group only stores the setting; OnEnable or Start applies it later.
    if (IsActive()) EnsureValidState();
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : _toggles) {
        if (Toggle* t = h.Get(); t && t->IsActive()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Handles of destroyed toggles are swept here, so the list does not keep growing.
    std::erase_if(_toggles, [](const Handle<Toggle>& h) { return !h.Alive(); });
    const Handle<Toggle> h(toggle);
    // Registering twice keeps the first position, which decides who counts as first.
    if (std::find(_toggles.begin(), _toggles.end(), h) == _toggles.end()) _toggles.push_back(h);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase(_toggles, Handle<Toggle>(toggle));
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* t : Toggles()) {
        if (t == toggle || !t->IsOn()) continue;
        // Straight to the field path: the group rule must not bounce this one back on.
        const bool allow = _allowSwitchOff;
        _allowSwitchOff = true;
        t->Set(false, sendCallback);
        _allowSwitchOff = allow;
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    const auto toggles = Toggles();
    return std::any_of(toggles.begin(), toggles.end(), [](Toggle* t) { return t->IsOn(); });
}

bool ToggleGroup::AnyOtherTogglesOn(const Toggle* except) const {
    const auto toggles = Toggles();
    return std::any_of(toggles.begin(), toggles.end(), [&](Toggle* t) { return t != except && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) out.push_back(t);
    }
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    const auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allow = _allowSwitchOff;
    _allowSwitchOff = true;
    for (Toggle* t : Toggles()) t->Set(false, sendCallback);
    _allowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
    const auto toggles = Toggles();
    // With three active toggles all off, the first registered one goes on, with its event.
    if (!_allowSwitchOff && !AnyTogglesOn() && !toggles.empty()) toggles.front()->SetIsOn(true);
    const auto on = ActiveToggles();
    if (on.size() > 1) {
        // If the second and third are on, the second stays and the third goes off.
        Toggle* first = on.front();
        NotifyToggleOn(first);
    }
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    // Before Start has run, the check is left to Start.
    if (IsStarted()) EnsureValidState();
}

}  // namespace Engine
