/*
 * Fills the record screen from the list the manager holds. OpenRecord presets the year and month
 * dropdowns from the device's local date. CreateRecordItem rebuilds the lines from scratch and
 * works without OpenRecord, since it fetches the manager itself when needed.
 */
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestRecord.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Device.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestItem.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestMgr.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

void Choose(const Engine::Handle<Engine::Dropdown>& dropdown, int index) {
    Engine::Dropdown* d = dropdown.Get();
    // An empty dropdown would give the clamp below an upper bound of -1, under its lower bound.
    if (!d || d->Options().empty()) return;
    d->SetValueWithoutNotify(std::clamp(index, 0, static_cast<int>(d->Options().size()) - 1));
}

}  // namespace

void FatigueTestRecord::OpenRecord() {
    _mgr = &FatigueTestMgr::GetInstance();
    const auto days = std::chrono::floor<std::chrono::days>(Engine::Device::Current().LocalNow());
    const std::chrono::year_month_day date(days);
    // Options are counted from kFirstYear: 2027 picks index 2, or the last option if there are
    // fewer. Months run from 1 and indexes from 0.
    Choose(DropdownYear, static_cast<int>(date.year()) - kFirstYear);
    Choose(DropdownMonth, static_cast<int>(static_cast<unsigned>(date.month())) - 1);
    DropdownRecord();
}

void FatigueTestRecord::CreateRecordItem() {
    GetGameObject()->SetActive(true);
    if (!_mgr) _mgr = &FatigueTestMgr::GetInstance();
    const auto& list = _mgr->MyopiaFatigueTestList();
    // Done before the check on content and template, so the empty picture is right even when no
    // lines can be built.
    if (Engine::GameObject* empty = NullImage.Get()) empty->SetActive(!list || list->empty());
    Engine::GameObject* content = Content.Get();
    FatigueTestItem* templ = TestItem.Get();
    if (!content || !templ) return;
    // Walks a copy of the child list, because destroying objects may change the original.
    // Everything under Content goes, so the template must live outside it.
    for (Engine::Transform* child : std::vector<Engine::Transform*>(content->GetTransform()->Children())) {
        Engine::Destroy(child->GetGameObject());
    }
    if (!list) return;
    for (const auto& record : *list) {
        FatigueTestItem* item = Engine::Instantiate(*templ, content->GetTransform(), false);
        item->InitItem(record);
    }
}
