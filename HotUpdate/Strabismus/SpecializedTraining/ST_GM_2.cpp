/*
 * Plays the pass as interface items with a bar that fills while they appear. Once the pictures are
 * loaded, the chosen layout's points each get a hidden item, the first is shown, and its timer
 * leads back to ImageShanShu in the base, which asks ShowItem for the next. The bar runs apart
 * from the items: Update advances it by time alone, so it keeps pace only because _fillAmount is
 * worked out from the same EveryImageTime and item count.
 */
#include "HotUpdate/Strabismus/SpecializedTraining/ST_GM_2.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <string>

namespace {
// Item sizes follow the screen: the designers' 250 px item is an eighteenth of the height at that size.
constexpr float kItemDesignSize = 250.0f;
constexpr float kScreenFractions = 18.0f;
}  // namespace

ST_GM_2::ST_GM_2() : ST_GMBase({"ST2_DropdownSkin", "ST2_DropdownEye", "ST2_DropdownTime", "T_S_31", "T_S_32"}) {}

void ST_GM_2::PlayAudioClip(const std::string& name) const {
    const Engine::Camera* camera = Engine::Camera::Main();
    SoundClips.PlayAtPoint(name, camera ? camera->GetTransform()->Position() : Engine::Vector3{});
}

// An item sits at its point's final position but under LinesCanvas, so its size comes from c and
// not from the scale on Lines.
void ST_GM_2::InstantiateTime(int time) {
    ST_Line* line = ShowLayout(time);
    if (!line || !STItem2) return;
    _imageProgressBar = line->IM_Zhu;
    // At a height of 1080 this is 1080 / 18 / 250 = 0.24, which makes the 250 px item 60 px.
    const float c = static_cast<float>(Engine::Screen::Height()) / kScreenFractions / kItemDesignSize;
    for (size_t p = 0; p < line->LineStar.size(); ++p) {
        Engine::GameObject* go = Engine::Instantiate(*STItem2, LinesCanvas.Get());
        go->SetActive(false);
        go->SetName(std::to_string(p));
        auto* item = go->GetComponent<ST_item_2>();
        item->FindParts();
        item->Manager = Engine::Handle<ST_GMBase>(this);
        // The spoken numbers are the first clips, from 1 on: point p says clip p - 1.
        if (p >= 1 && p - 1 < SoundClips.Clips.size()) item->SoundClips = SoundClips.Clips[p - 1];
        const Engine::Vector3 at = line->LineStar[p] ? line->LineStar[p]->Position() : Engine::Vector3{};
        item->InitSet(Picture(p), std::to_string(p), "", {c, c, 0.0f}, at);
        _instantiateSI2.emplace_back(item);
    }
}

void ST_GM_2::SkinBundleLoaded(SkinPicker::Pictures pictures) {
    _skinList = std::move(pictures);
    InstantiateTime(_trainDirect);
    if (_instantiateSI2.empty()) return;
    ShowItem(static_cast<size_t>(_index));
    if (_imageProgressBar) _imageProgressBar->SetFillAmount(0.0f);
    _isfillAmount = true;
    // A line of one point has nothing to wait for between pictures: its bar fills at once.
    const size_t steps = _instantiateSI2.size() - 1;
    // Eight points at 3 s give 1 / (3 * 7 * 10) = 1/210 a step, so 210 steps of 0.1 s fill the bar
    // in about 21 s, when the last picture appears.
    _fillAmount = steps > 0 ? 1.0f / (EveryImageTime * static_cast<float>(steps) * 10.0f) : 1.0f;
    PlayAudioClip(kReadyVoice);
    SetGameCount(_trainTimes, 1.0f);
    if (PanelGame) PanelGame->SetActive(true);
}

void ST_GM_2::ShowItem(size_t k) {
    if (k < _instantiateSI2.size() && _instantiateSI2[k]) _instantiateSI2[k]->ShowImage(EveryImageTime);
}

void ST_GM_2::Update() {
    Engine::Image* bar = _imageProgressBar.Get();
    if (!_isfillAmount || !bar || bar->FillAmount() >= 1.0f) return;
    _timer += Engine::Time::DeltaTime();
    if (_timer < kBarStepSeconds) return;
    _timer = 0.0f;
    const float fill = bar->FillAmount() + _fillAmount;
    // Adding many small floats can end just short of 1; snapping there lets the check above stop
    // the updates.
    bar->SetFillAmount(fill >= 0.9999f ? 1.0f : fill);
}

void ST_GM_2::OpenSettlementPanel() {
    if (_eyeSelect == 1 || _eyeSelect == 0) {
        if (TextSettlementTrain) TextSettlementTrain->SetText(EyeQuestion());
        PlayAudioClip(_eyeSelect == 1 ? "右眼专项训练结束" : "左眼专项训练结束");
    } else {
        Engine::Log::Error("Eye数据出错:" + std::to_string(_eyeSelect));
    }
    ShowResults();
    // Stays locked until a number is chosen; OnNumberChosen opens it.
    if (BtnSettlement) BtnSettlement->SetInteractable(false);
    if (TextSettlement) TextSettlement->SetText("本次训练结束");
}

void ST_GM_2::OnNumberChosen() {
    if (BtnSettlement) BtnSettlement->SetInteractable(true);
}
