/*
 * Fills the history list from storage on each activation. Rows made earlier are reused, new ones
 * are cloned from the template when the records outnumber them, and surplus rows are hidden rather
 * than destroyed. The order of the texts here must match the order of a row's child texts.
 */
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_HistoryPanel.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_Tool.h"

#include <array>
#include <string>

void QH_HistoryPanel::OnEnable() {
    const std::vector<QH_Data> records = QH_Tool::GetHistoryData();
    if (Engine::GameObject* none = Image_NoData.Get()) none->SetActive(records.empty());
    Engine::GameObject* content = Content.Get();
    Engine::GameObject* templ = Template.Get();
    // The no-data picture is set before this exit, so it does not depend on the list being there.
    if (!content || !templ) return;
    Engine::Transform* parent = content->GetTransform();
    for (size_t i = 0; i < records.size(); ++i) {
        // Row i (from 1) is child i: child 0 is the header.
        const int at = static_cast<int>(i) + 1;
        Engine::Transform* row = at < parent->ChildCount() ? parent->GetChild(at)
                                                           : Engine::Instantiate(*templ, parent, false)->GetTransform();
        // A reused row may have been hidden by an earlier, shorter fill, and a clone can take over
        // the template's inactive state.
        row->GetGameObject()->SetActive(true);
        const QH_Data& d = records[i];
        const std::array<std::string, 10> texts{std::to_string(i + 1),
                                                d.VersionDropdown,
                                                d.DistanceDropdown,
                                                d.PlanDropdown,
                                                d.EyeDropdown,
                                                d.EyeDistanceDropdown,
                                                std::to_string(d.TextureCount),
                                                std::to_string(d.TrueCount),
                                                std::to_string(d.FalseCount),
                                                d.DateTime};
        for (int k = 0; k < 10 && k < row->ChildCount(); ++k) {
            if (auto* text = row->GetChild(k)->GetGameObject()->GetComponent<Engine::Text>()) {
                text->SetText(texts[static_cast<size_t>(k)]);
            }
        }
    }
    // With 3 records and 6 children, children 4 and 5 are hidden; child 0 is not touched.
    for (int i = static_cast<int>(records.size()) + 1; i < parent->ChildCount(); ++i) {
        parent->GetChild(i)->GetGameObject()->SetActive(false);
    }
}
