#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class Dropdown;
class GameObject;
}  // namespace Engine

class FatigueTestItem;
class FatigueTestMgr;

// The record screen: the year (from 2025) and month to look at, and one line per record the manager holds.
class FatigueTestRecord : public Engine::Component {
public:
    static constexpr int kFirstYear = 2025;

    FatigueTestMgr* _mgr = nullptr;
    Engine::Handle<Engine::Dropdown> DropdownYear, DropdownMonth;
    Engine::Handle<Engine::GameObject> Content;
    Engine::Handle<FatigueTestItem> TestItem;
    Engine::Handle<Engine::GameObject> NullImage;

    // The current year and month chosen, each kept inside its dropdown's options.
    void OpenRecord();
    // No list is requested: the records are the ones handed to the manager.
    void DropdownRecord() {}
    void PostMyopiaFatigueTestList(int, int) {}
    void CreateRecordItem();
};
