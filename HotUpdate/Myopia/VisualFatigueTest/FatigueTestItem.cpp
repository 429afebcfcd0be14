/*
 * Shows one stored test as a line in the record list and opens its details on the shared card.
 * After a line is cloned, OnCloned remaps its handles, and InitItem then keeps the record, binds
 * the button and fills the line. ButtonShowDetails later writes the card from the kept record,
 * without touching the stored results that the next test is compared with.
 */
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestItem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueResultData.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>

namespace {

using StringUtility = UtilityTool::StringUtility;

void SetText(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// Has to run before InitItem, which writes through these handles and would otherwise fill the
// template's texts. A handle added to the class needs its own line here.
void FatigueTestItem::OnCloned(const Engine::CloneMap& map) {
    CreateTimeStrText = map.Remap(CreateTimeStrText);
    IsRGlassesText = map.Remap(IsRGlassesText);
    IsLGlassesText = map.Remap(IsLGlassesText);
    RightEyeText = map.Remap(RightEyeText);
    LeftEyeText = map.Remap(LeftEyeText);
    ButDetails = map.Remap(ButDetails);
    Details = map.Remap(Details);
}

void FatigueTestItem::BindDetails() {
    Engine::Button* button = ButDetails.Get();
    if (!button) return;
    // Drops the listeners already on the button, so calling InitItem again still leaves one.
    button->OnClick.Clear();
    // The handle is tested on each click, so a click after the line is destroyed does nothing.
    button->OnClick.Add([self = Engine::Handle<FatigueTestItem>(this)] {
        if (self) self->ButtonShowDetails(self->Details.Get());
    });
}

void FatigueTestItem::InitItem(const FatigueTestConfig::SaveRivozoCasePlugin& config) {
    // Keeps a copy, because the details are opened later, when the manager's list may have been
    // replaced.
    _config = config;
    BindDetails();
    // Makes the line visible even when its template is kept hidden.
    GetGameObject()->SetActive(true);
    const char* glasses = config.isGlasses == 1 ? "戴镜" : "裸眼";
    SetText(CreateTimeStrText, config.createTimeStr);
    SetText(IsRGlassesText, StringUtility::Format("右眼{0}", glasses));
    SetText(IsLGlassesText, StringUtility::Format("左眼{0}", glasses));
    SetText(RightEyeText, std::to_string(config.rightEye));
    SetText(LeftEyeText, std::to_string(config.leftEye));
}

void FatigueTestItem::ButtonShowDetails(Engine::GameObject* go) const {
    if (!go) return;
    go->SetActive(true);
    // The card, or the overlay that holds it.
    FatigueResultData* card = go->GetComponentInChildren<FatigueResultData>(true);
    if (!card) return;
    SetText(card->PhoneNumText, GameStatic::User_phone);
    // Sets the fields one by one instead of calling ResultData, which would compute new advice and
    // overwrite the stored results.
    card->ShowHead(_config.age, _config.gender == 1);
    SetText(card->TextAge, StringUtility::Format("{0}岁", _config.age));
    SetText(card->TextGlass, FatigueResultData::GlassText(_config.isGlasses == 1));
    SetText(card->RightEyeText, std::to_string(_config.rightEye));
    SetText(card->LeftEyeText, std::to_string(_config.leftEye));
    SetText(card->TextTestTimeLeft, _config.createTime);
    SetText(card->TextSuggestion, _config.advice);
    SetText(card->TextDistance, _config.testCm + "厘米");
    // The record holds brightness as finished text, so no unit is added, unlike the distance
    // above.
    SetText(card->TextBrightness, _config.brightness);
    SetText(card->TextStartNum, std::to_string(_config.startNum));
}
