#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/UI/UIBehaviour.h"

#include <vector>

namespace Engine {

class Toggle;

// At most one of its toggles is on: turning one on turns the others off. Without AllowSwitchOff the group also
// keeps one on (the last one on cannot be turned off, and the first toggle is turned on when none is).
class ToggleGroup : public UIBehaviour {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow);

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // `toggle` went on: every other toggle goes off (with or without their value-changed events).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    // Registered toggles other than `except` that are on.
    bool AnyOtherTogglesOn(const Toggle* except) const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Applies the rules to the current toggles (run on start and enable).
    void EnsureValidState();

    void Start() override;
    void OnEnable() override;

private:
    std::vector<Toggle*> Toggles() const;

    bool _allowSwitchOff = false;
    std::vector<Handle<Toggle>> _toggles;
};

}  // namespace Engine
