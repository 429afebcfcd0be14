/*
 * Shows the stored self-test history as a list of rows and remembers the chosen year and month in
 * the preferences. Opening the panel restores both dropdowns and draws what the history manager
 * already holds. A reply passed to GetModuleDataSuccess goes into the manager first, and CreatList
 * then redraws from there.
 */
#include "HotUpdate/Enlightenment/AstigmatismSelfTest/AstigmatiTestRecord.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Enlightenment/AstigmatismSelfTest/AstigmatiTestManager.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Control/SetActiveRequest.h"

#include <chrono>

namespace {

// Local time is cut down to whole days before the calendar conversion; the result runs from 1 to
// 12.
int CurrentMonth() {
    const auto days = std::chrono::floor<std::chrono::days>(Engine::Device::Current().LocalNow());
    return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(days).month()));
}

// A row that lacks the named child, or whose child has no text component, is left as it is.
void SetText(Engine::Transform* item, const char* child, const std::string& text) {
    Engine::Transform* t = item->Find(child);
    if (Engine::Text* label = t ? t->GetGameObject()->GetComponent<Engine::Text>() : nullptr) label->SetText(text);
}

}  // namespace

void AstigmatiTestRecord::OpenRecordPanel() {
    // Without notifying: opening is not a choice, so nothing is stored by it.
    if (Engine::Dropdown* year = DropdownYear.Get()) {
        year->SetValueWithoutNotify(Engine::Prefs::GetInt(YearKey, year->Value()));
    }
    if (Engine::Dropdown* month = DropdownMonth.Get()) {
        // The dropdown counts from zero and the calendar from one, so May is stored and shown as
        // 4.
        month->SetValueWithoutNotify(Engine::Prefs::GetInt(MonthKey, CurrentMonth() - 1));
    }
    // While this is set, an arriving reply also opens the panel. A dropdown change clears it, and
    // a later reply then only redraws the list.
    isFirst = true;
    CreatList();
}

void AstigmatiTestRecord::DropdownYearOnValueChanged() {
    if (Engine::Dropdown* year = DropdownYear.Get()) Engine::Prefs::SetInt(YearKey, year->Value());
    isFirst = false;
}

void AstigmatiTestRecord::DropdownMonthOnValueChanged() {
    if (Engine::Dropdown* month = DropdownMonth.Get()) Engine::Prefs::SetInt(MonthKey, month->Value());
    isFirst = false;
}

void AstigmatiTestRecord::GetModuleDataSuccess(HttpFromConfig& config) {
    AstigmatiTestManager::GetInstance().InitAstiData(config.TextContent);
    CreatList();
    if (isFirst && SetActiveRequest::Instance.Alive()) SetActiveRequest::Instance->OpenObject(GetGameObject());
}

void AstigmatiTestRecord::CreatList() {
    const auto& entries = AstigmatiTestManager::GetInstance().UserResults();
    if (Engine::GameObject* empty = EmptyPanel.Get()) empty->SetActive(entries.empty());
    Engine::GameObject* content = ItemContent.Get();
    Engine::GameObject* templ = ViewItem.Get();
    if (!content || !templ) return;
    Engine::Transform* parent = content->GetTransform();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Rows from an earlier call are refilled before new ones are made: with 5 rows and 7
        // entries, five are reused and two are copied from the template.
        Engine::Transform* item = static_cast<int>(i) < parent->ChildCount()
                                      ? parent->GetChild(static_cast<int>(i))
                                      : Engine::Instantiate(*templ, parent, false)->GetTransform();
        item->GetGameObject()->SetActive(true);
        SetText(item, "TextTime", entries[i].createTime);
        SetText(item, "TextEyes", entries[i].eye);
        SetText(item, "TextLine", entries[i].result);
    }
    // Surplus rows are hidden, not destroyed, so a longer list can take them up again; the loop
    // above reactivates them.
    for (int i = static_cast<int>(entries.size()); i < parent->ChildCount(); ++i) {
        parent->GetChild(i)->GetGameObject()->SetActive(false);
    }
}
