#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Dropdown.h"
#include "HotUpdate/Enlightenment/VisualTest/VisualTestRecordItem.h"

class VisualTestMgr;

// The acuity history panel: the year (from 2025) and month to look at, and the rows of the history manager.
class VisualTestRecord : public Engine::Component {
public:
    static constexpr int kFirstYear = 2025;

    Engine::Handle<Engine::Dropdown> DropdownYear;
    Engine::Handle<Engine::Dropdown> DropdownMonth;
    Engine::Handle<Engine::GameObject> Content;
    Engine::Handle<VisualTestRecordItem> RecordItem;
    Engine::Handle<Engine::GameObject> NullImage;

    // The current year and month chosen; a year past the dropdown's last shows its last.
    void OpenRecord();
    void CreateRecordItem();

private:
    VisualTestMgr* _mgr = nullptr;
};
