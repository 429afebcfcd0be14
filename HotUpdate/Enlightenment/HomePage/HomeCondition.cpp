/*
 * Tracks which answer of the vision questionnaire is chosen and sends it as text. ToggleSet stores
 * the chosen toggle and shows the detail object of the same name; Answer later reads the labels
 * back from those objects, so what is on screen is what is sent. ButtonSubmit passes that text to
 * the page controller and closes the panel in the success callback.
 */
#include "HotUpdate/Enlightenment/HomePage/HomeCondition.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Enlightenment/HomePage/HomePageConfig.h"
#include "HotUpdate/Enlightenment/HomePage/HomePageCtr.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/Tools/OtherTool.h"

namespace {

// Looks up the child by the name "Label"; null when the object, the child or its text component is
// missing.
Engine::Text* LabelOf(const Engine::GameObject* go) {
    Engine::Transform* label = go ? go->GetTransform()->Find("Label") : nullptr;
    return label ? label->GetGameObject()->GetComponent<Engine::Text>() : nullptr;
}

}  // namespace

void HomeCondition::ToggleSet(Engine::Toggle* toggle) {
    // Toggles going off report here too and are ignored: the one going on replaces the stored
    // answer.
    if (!toggle || toggle == Toggle.Get() || !toggle->IsOn()) return;
    Toggle = toggle;
    if (Engine::Text* label = LabelOf(toggle->GetGameObject())) label->SetColor(ChosenLabelColor);
    Engine::GameObject* details = DropdownMgr.Get();
    if (!details) return;
    const std::string& name = toggle->GetGameObject()->Name();
    // Hides the details of other answers as well. An answer without a detail object, such as
    // "Normal", leaves them all hidden.
    for (Engine::Transform* child : details->GetTransform()->Children()) {
        child->GetGameObject()->SetActive(child->GetGameObject()->Name() == name);
    }
}

std::string HomeCondition::Answer() const {
    const Engine::Toggle* chosen = Toggle.Get();
    if (!chosen) return {};
    const Engine::Text* answer = LabelOf(chosen->GetGameObject());
    std::string text = answer ? answer->GetText() : std::string();
    if (const Engine::GameObject* details = DropdownMgr.Get()) {
        for (const Engine::Transform* child : details->GetTransform()->Children()) {
            // A detail counts only while it is visible, so with the panel itself hidden the text
            // would hold the answer label alone.
            if (!child->GetGameObject()->ActiveInHierarchy()) continue;
            const Engine::Text* detail = LabelOf(child->GetGameObject());
            // "近视" with the detail "100-300度" gives "近视,100-300度"; a visible detail without a text
            // still adds its comma.
            text += "," + (detail ? detail->GetText() : std::string());
        }
    }
    return text;
}

void HomeCondition::ButtonSubmit() {
    if (!Toggle.Alive()) return;
    HomePageConfig::UserRivozoLabelsPlugin record;
    record.rivozoLabels = Answer();
    Engine::Log::Info(record.rivozoLabels);
    if (!HomePageCtr::Instance.Alive()) return;
    // The reply comes later, when the panel may be gone; the handle lets the callback find that
    // out.
    const Engine::Handle<Engine::GameObject> panel(GetGameObject());
    HomePageCtr::Instance->PostUserRivozoLabels(record, [panel] {
        OtherTool::TipWarning(SuccessTip);
        if (Engine::GameObject* go = panel.Get()) ScreenCtrBase::CloseObject(go);
    });
}
