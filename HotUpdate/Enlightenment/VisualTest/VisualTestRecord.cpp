/*
 * Drives the acuity history panel in two separate steps. OpenRecord sets the date dropdowns to
 * today, and CreateRecordItem shows the panel and rebuilds its rows from the list held by
 * VisualTestMgr, cloning one template row per entry.
 */
#include "HotUpdate/Enlightenment/VisualTest/VisualTestRecord.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Device.h"
#include "HotUpdate/Enlightenment/VisualTest/VisualTestMgr.h"

#include <chrono>
#include <vector>

void VisualTestRecord::OpenRecord() {
    _mgr = &VisualTestMgr::GetInstance();
    const auto days = std::chrono::floor<std::chrono::days>(Engine::Device::Current().LocalNow());
    const std::chrono::year_month_day date(days);
    // The dropdown's own clamp keeps an index past its years on the last one (and a clock before 2025 on the first).
    if (Engine::Dropdown* year = DropdownYear.Get())
        year->SetValueWithoutNotify(static_cast<int>(date.year()) - kFirstYear);
    // Months count from 1 and dropdown entries from 0, so July is entry 6.
    if (Engine::Dropdown* month = DropdownMonth.Get()) {
        month->SetValueWithoutNotify(static_cast<int>(static_cast<unsigned>(date.month())) - 1);
    }
}

void VisualTestRecord::CreateRecordItem() {
    GetGameObject()->SetActive(true);
    // Lets the rows be built even when OpenRecord has not run.
    if (!_mgr) _mgr = &VisualTestMgr::GetInstance();
    const auto& list = _mgr->VisualTestDataList();
    // A history that never arrived and one that is empty both show the placeholder.
    if (Engine::GameObject* empty = NullImage.Get()) empty->SetActive(!list || list->empty());
    Engine::GameObject* content = Content.Get();
    VisualTestRecordItem* templ = RecordItem.Get();
    if (!content || !templ) return;
    // Walks a copy of the child list, so destroying children cannot upset the loop. The template
    // must live outside Content, or it would be destroyed here too.
    for (Engine::Transform* child : std::vector<Engine::Transform*>(content->GetTransform()->Children())) {
        Engine::Destroy(child->GetGameObject());
    }
    // Comes after the clearing, so old rows do not stay when there is no history.
    if (!list) return;
    for (const auto& entry : *list) {
        VisualTestRecordItem* item = Engine::Instantiate(*templ, content->GetTransform(), false);
        // The template is kept inactive, so each clone has to be switched on.
        item->GetGameObject()->SetActive(true);
        if (Engine::Text* t = item->TextTime.Get()) t->SetText(entry.createTimeStr);
        if (Engine::Text* t = item->TextEye.Get()) t->SetText(entry.testEye != 0 ? "右眼" : "左眼");
        if (Engine::Text* t = item->TextIndex.Get()) t->SetText(Engine::Format::Shortest(entry.rivozoMark));
        // One of the three marks shows for 1, 0 or -1; another value shows none.
        if (Engine::GameObject* g = item->RiseImage.Get()) g->SetActive(entry.isUp == 1);
        if (Engine::GameObject* g = item->FlatImage.Get()) g->SetActive(entry.isUp == 0);
        if (Engine::GameObject* g = item->DownImage.Get()) g->SetActive(entry.isUp == -1);
    }
}
