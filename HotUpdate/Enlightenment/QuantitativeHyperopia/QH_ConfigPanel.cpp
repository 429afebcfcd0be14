/*
 * Turns the dropdown choices into one drill run. But_Affirm checks the line range, builds a
 * template record from the captions, collects the captions of the lines in range, then activates
 * the drill and hands everything over. Nothing is kept here between runs: the dropdowns are read
 * afresh at each confirmation.
 */
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_ConfigPanel.h"

#include "Scripts/Control/AssetPackageRequest.h"

#include <string>
#include <vector>

namespace {

std::string CaptionOf(const Engine::Handle<Engine::Dropdown>& dropdown) {
    const Engine::Dropdown* d = dropdown.Get();
    if (!d || d->Options().empty()) return {};
    return d->Options()[static_cast<size_t>(d->Value())].Text;
}

}  // namespace

void QH_ConfigPanel::Start() {
    if (Engine::GameObject* tip = Text_Tip.Get()) tip->SetActive(false);
}

void QH_ConfigPanel::But_Affirm() {
    Engine::Dropdown* start = StartPlanDropdown.Get();
    Engine::Dropdown* end = EndPlanDropdown.Get();
    QH_DrillPanel* drill = DrillPanel.Get();
    if (!start || !end || !drill) return;
    // The end list is reversed, so its index is mirrored into the start list's order: with 13
    // lines, end option 3 gives 13 - 1 - 3 = 9, the tenth line.
    const int last = static_cast<int>(end->Options().size()) - 1 - end->Value();
    if (last < start->Value()) {
        Engine::GameObject* tip = Text_Tip.Get();
        // A tip already showing is left alone, so repeated presses don't start a second HideTip.
        if (tip && !tip->ActiveSelf()) {
            tip->SetActive(true);
            StartCoroutine(HideTip());
        }
        return;
    }
    QH_Data data;
    data.VersionDropdown = CaptionOf(VersionDropdown);
    data.DistanceDropdown = CaptionOf(DistanceDropdown);
    data.PlanDropdown = CaptionOf(StartPlanDropdown);
    data.EyeDropdown = CaptionOf(EyeDropdown);
    data.EyeDistanceDropdown = CaptionOf(EyeDistanceDropdown);
    std::vector<std::string> lines;
    for (int i = start->Value(); i <= last && i < static_cast<int>(start->Options().size()); ++i) {
        lines.push_back(start->Options()[static_cast<size_t>(i)].Text);
    }
    // Active first: becoming active empties the drill's records, which would drop the first line's.
    drill->GetGameObject()->SetActive(true);
    drill->StartGameTran(VersionDropdown.Alive() ? VersionDropdown->Value() : 0, data, lines);
}

Engine::Routine QH_ConfigPanel::HideTip() {
    co_await Engine::Seconds(kTipSeconds);
    // Resolved again, since the object may be gone after the wait.
    if (Engine::GameObject* tip = Text_Tip.Get()) tip->SetActive(false);
}

void QH_ConfigPanel::ButtonQuitTrain() {
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage("Specialteam");
}
