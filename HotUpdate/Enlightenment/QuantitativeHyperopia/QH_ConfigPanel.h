#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/Dropdown.h"
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_DrillPanel.h"

// The drill's configuration: chart version, screen distance, a range of acuity lines (the end dropdown lists them in
// reverse), eye and viewing distance.
class QH_ConfigPanel : public Engine::Component {
public:
    static constexpr double kTipSeconds = 1.0;

    Engine::Handle<Engine::Dropdown> VersionDropdown;
    Engine::Handle<Engine::Dropdown> DistanceDropdown;
    Engine::Handle<Engine::Dropdown> StartPlanDropdown;
    Engine::Handle<Engine::Dropdown> EndPlanDropdown;
    Engine::Handle<Engine::Dropdown> EyeDropdown;
    Engine::Handle<Engine::Dropdown> EyeDistanceDropdown;
    Engine::Handle<Engine::GameObject> Text_Tip;
    Engine::Handle<QH_DrillPanel> DrillPanel;

    void Start() override;
    // A range that ends before it starts shows the warning for a second; otherwise the drill starts.
    void But_Affirm();
    void ButtonQuitTrain();

private:
    Engine::Routine HideTip();
};
