/*
 * Carries one training pass from the set-up page to the settlement and leaves building and showing
 * the items to the derived managers. ButMainPlay fixes the eye and layout that BtnEyeStart's
 * loaded pictures are then built from, so it has to come first. Once the first item is shown,
 * control comes back through ImageShanShu as each item's time ends, and _index says which one is
 * due; after the last, the derived OpenSettlementPanel takes over. Choices and results are stored
 * in Prefs under the keys the form passed in, which keeps the forms' values apart.
 */
#include "HotUpdate/Strabismus/SpecializedTraining/ST_GMBase.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>

namespace {

using Format = UtilityTool::StringUtility;

void SetActive(const Engine::Handle<Engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

void SetText(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

ST_GMBase::ST_GMBase(Keys keys) : Picker({.StoredKey = keys.Skin}), _keys(keys) {}

void ST_GMBase::Awake() {
    LineAdaptiveScreen();
}

// Stretches each axis on its own: a 1920 by 1080 rect on a 2400 by 1080 screen gets scale 1.25 by
// 1. A rect without a size is left alone, as it would divide by zero.
void ST_GMBase::LineAdaptiveScreen() {
    if (!Lines) return;
    const Engine::Vector2 size = Lines->Rect().Size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    Lines->SetLocalScale({static_cast<float>(Engine::Screen::Width()) / size.x,
                          static_cast<float>(Engine::Screen::Height()) / size.y, 1.0f});
}

void ST_GMBase::Start() {
    Picker.Fill();
    if (DropdownEye) DropdownEye->SetValueWithoutNotify(Engine::Prefs::GetInt(_keys.Eye, 0));
    if (DropdownTime) DropdownTime->SetValueWithoutNotify(Engine::Prefs::GetInt(_keys.Time, 0));
}

void ST_GMBase::ButMainPlay() {
    BeforeMainPlay();
    const int eye = DropdownEye ? DropdownEye->Value() : 0;
    const int line = DropdownTime ? DropdownTime->Value() : 0;
    Engine::Prefs::SetInt(_keys.Eye, eye);
    Engine::Prefs::SetInt(_keys.Time, line);
    _eyeSelect = eye;
    _trainDirect = line;
    _trainTimes = 1;
    if (eye != 0 && eye != 1) {
        Engine::Log::Error(Format::Format("Eye数据出错:{0}", eye));
        return;
    }
    SetActive(ImgEyesTrainL, eye == 0);
    SetActive(ImgEyesTrainR, eye == 1);
    OnEyeChosen();
    SetActive(PanelMain, false);
    SetActive(PanelEyeHint, true);
}

void ST_GMBase::BtnEyeStart() {
    if (Picker.Started()) return;
    BeforeSkinRequest();
    // The pictures may arrive after the scene is gone, so the callback holds a handle and gives up
    // when it is empty.
    Picker.SkinBundleRequest([self = Engine::Handle<ST_GMBase>(this)](SkinPicker::Pictures pictures) {
        if (!self) return;
        Engine::Log::Info("皮肤图片数量：" + std::to_string(pictures.size()));
        if (self->PanelEyeHint) self->PanelEyeHint->SetActive(false);
        self->SkinBundleLoaded(std::move(pictures));
    });
}

ST_Line* ST_GMBase::ShowLayout(int time) const {
    if (!sT_TimeLine || time < 0 || static_cast<size_t>(time) >= sT_TimeLine->sT_Lines.size()) return nullptr;
    ST_Line* line = sT_TimeLine->sT_Lines[static_cast<size_t>(time)].Get();
    if (line) line->GetGameObject()->SetActive(true);
    return line;
}

std::shared_ptr<Engine::Sprite> ST_GMBase::Picture(size_t p) const {
    // The skin must hold a picture per point; a shorter one leaves the last points without.
    return p < _skinList.size() ? _skinList[p] : nullptr;
}

void ST_GMBase::SetGameCount(int count, float fill) {
    SetText(TextGameCount, Format::Format("{0}次", count));
    if (ImageGameCount) ImageGameCount->SetFillAmount(fill);
}

// With eight items, calls one to seven show items 1 to 7; the eighth brings _index to 8 and ends
// the pass.
void ST_GMBase::ImageShanShu() {
    ++_index;
    if (static_cast<size_t>(_index) >= ItemCount()) {
        RestStart();
        return;
    }
    ShowItem(static_cast<size_t>(_index));
}

// For the single pass ButMainPlay sets, left is 1 - 1 = 0, the counter empties, _roundTripTimes
// becomes 2 and 1 < 2 opens the settlement.
void ST_GMBase::RestStart() {
    const int left = _trainTimes - _roundTripTimes;
    SetGameCount(left, _trainTimes > 0 ? static_cast<float>(left) / static_cast<float>(_trainTimes) : 0.0f);
    ++_roundTripTimes;
    Engine::Log::Info(Format::Format("往返第{0}次", _roundTripTimes));
    if (_trainTimes < _roundTripTimes) OpenSettlementPanel();
}

std::string ST_GMBase::EyeQuestion() const {
    const std::string eye = _eyeSelect == 1 ? "右眼" : "左眼";
    return "请选择本次<color=#FF8D1A>" + eye + "</color>挑战成功的<color=#FF8D1A>最大极限</color>数字";
}

void ST_GMBase::ShowResults() {
    SetActive(PanelSettlement, true);
    SetActive(PanelGame, false);
    // Read before a new number is tapped, so these two show the results of earlier runs, or
    // kNoResult.
    SetText(T_S_21, Engine::Prefs::GetString(_keys.RightResult, kNoResult));
    SetText(T_S_22, Engine::Prefs::GetString(_keys.LeftResult, kNoResult));
}

void ST_GMBase::ToggleNumber(int num) {
    const std::string result = "数字" + std::to_string(num);
    const bool right = _eyeSelect == 1;
    SetText(right ? T_S_31 : T_S_32, result);
    Engine::Prefs::SetString(right ? _keys.RightResult : _keys.LeftResult, result);
    OnNumberChosen();
}

void ST_GMBase::BtnSettlementStart() {
    BeforeReload();
    SetActive(PanelSettlement, false);
    LoadScene();
}

void ST_GMBase::LoadScene() {
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}
