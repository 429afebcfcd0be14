#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Dropdown.h"

#include <string>

class HttpFromConfig;

// The dial self-test's history panel: a year and a month to look at, remembered across runs, and the entries of the
// history manager.
class AstigmatiTestRecord : public Engine::Component {
public:
    static inline const std::string YearKey = "AstiSelfTestYear";
    static inline const std::string MonthKey = "AstiSelfTestMonth";

    Engine::Handle<Engine::Dropdown> DropdownYear;
    Engine::Handle<Engine::Dropdown> DropdownMonth;
    bool isFirst = false;
    Engine::Handle<Engine::GameObject> ItemContent;
    // With child texts "TextTime", "TextEyes", "TextLine".
    Engine::Handle<Engine::GameObject> ViewItem;
    Engine::Handle<Engine::GameObject> EmptyPanel;

    // The stored year and month (else the year dropdown as it is and the current month), then the list.
    void OpenRecordPanel();
    void DropdownYearOnValueChanged();
    void DropdownMonthOnValueChanged();
    void GetModuleDataSuccess(HttpFromConfig& config);
    void CreatList();
};
