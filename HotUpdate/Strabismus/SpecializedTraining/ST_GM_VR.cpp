/*
 * Plays the pass as world sprites after a spoken countdown. The loaded pictures are turned into
 * hidden items first, then TimeFun counts down, plays the ready voice, leaves only the trained
 * eye's camera on and shows item 0; from there each item's timer calls ImageShanShu in the base,
 * which comes back to ShowItem. OnEyeChosen depends on _eyeSelect, which ButMainPlay sets before
 * calling it. Number clips and countdown sprites are found by name, so they must be named after
 * their digits.
 */
#include "HotUpdate/Strabismus/SpecializedTraining/ST_GM_VR.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenCountdown.h"

#include <string>

ST_GM_VR::ST_GM_VR()
    : ST_GMBase({"STVR_DropdownSkin", "STVR_DropdownEye", "STVR_DropdownTime", "TSVR_31", "TSVR_32"}) {}

void ST_GM_VR::PlayAudioClip(const std::string& name) const {
    SoundClips.PlayOneShot(SoundSource.Get(), name);
}

std::shared_ptr<Engine::AudioClip> ST_GM_VR::NumberAudioClip(const std::string& name) const {
    return SoundClips.Find(name);
}

// A name without a sprite sets none, which clears the last one shown.
void ST_GM_VR::ShowCountSprite(const std::string& name) {
    std::shared_ptr<Engine::Sprite> sprite;
    for (const auto& s : DaoJiShiing) {
        if (s && s->Name() == name) {
            sprite = s;
            break;
        }
    }
    if (StartRenderer) StartRenderer->SetSprite(sprite);
}

void ST_GM_VR::PlayDaoJiShi(const std::string& name) {
    ShowCountSprite(name);
    PlayAudioClip(name);
}

void ST_GM_VR::OnEyeChosen() {
    for (size_t eye = 0; eye < EyeRasters.size(); ++eye) {
        if (EyeRasters[eye]) EyeRasters[eye]->SetActive(static_cast<int>(eye) == _eyeSelect);
    }
    // 0 is left, anything else right; ButMainPlay lets only 0 and 1 through.
    if (GameCanvas) GameCanvas->WorldCamera = _eyeSelect == 0 ? LCamera : RCamera;
}

void ST_GM_VR::InstantiateTime(int time) {
    _goVRList.clear();
    ST_Line* line = ShowLayout(time);
    if (!line || !STVRItem || !MCamera) return;
    for (size_t p = 0; p < line->LineStar.size(); ++p) {
        Engine::GameObject* go = Engine::Instantiate(*STVRItem);
        go->SetActive(false);
        const Engine::Vector3 screen = line->LineStar[p] ? line->LineStar[p]->Position() : Engine::Vector3{};
        // Points are laid out on screen, so the main camera turns them into world places; only x
        // and y are kept.
        const Engine::Vector3 world = MCamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        // On the sprites' plane, in front of the eye cameras.
        go->GetTransform()->SetPosition({world.x, world.y, 0.0f});
        auto* item = go->GetComponent<ST_item_VR>();
        item->FindParts();
        item->GMVR = Engine::Handle<ST_GMBase>(this);
        const std::string number = std::to_string(p);
        // The clip is looked up as "0", "1" and so on, so item 0 speaks too; the flat form leaves
        // it silent.
        item->InitSet(Picture(p), NumberAudioClip(number), number, 1.0f);
        _goVRList.emplace_back(item);
    }
}

void ST_GM_VR::SkinBundleLoaded(SkinPicker::Pictures pictures) {
    Picker.StoreChoice();
    _skinList = std::move(pictures);
    InstantiateTime(_trainDirect);
    if (_goVRList.empty()) return;
    StartCoroutine(TimeFun());
    SetGameCount(_trainTimes, 1.0f);
    if (PanelGame) PanelGame->SetActive(true);
}

Engine::Routine ST_GM_VR::TimeFun() {
    SplitScreenCountdown steps;
    // The steps hold a handle, not this, so a call after the manager is gone does nothing.
    const Engine::Handle<ST_GM_VR> self(this);
    steps.PlayVoice = [self](const std::string& name) {
        if (self) self->PlayAudioClip(name);
    };
    steps.ShowSprite = [self](const std::string& name) {
        if (self) self->ShowCountSprite(name);
    };
    steps.PlaceSeconds = SoundClips.WaitSeconds(SplitScreenCountdown::kPlaceVoice);
    co_await SplitScreenCountdown::Count(std::move(steps));
    PlayAudioClip(kReadyVoice);
    if (StartRenderer) StartRenderer->GetGameObject()->SetActive(false);
    // Waits out the ready voice so that the first number is not spoken over it.
    co_await Engine::Seconds(SoundClips.WaitSeconds(kReadyVoice));
    SplitScreenCountdown::ShowOnlyEye(_eyeSelect, LCamera.Get(), RCamera.Get());
    ShowItem(static_cast<size_t>(_index));
}

void ST_GM_VR::ShowItem(size_t k) {
    if (k < _goVRList.size() && _goVRList[k]) _goVRList[k]->ShowImage(EveryImageTime);
}

void ST_GM_VR::OpenSettlementPanel() {
    PlayAudioClip(kEndVoice);
    if (_eyeSelect == 1 || _eyeSelect == 0) {
        if (TextSettlementTrain) TextSettlementTrain->SetText(EyeQuestion());
        if (TextSettlement) TextSettlement->SetText(_eyeSelect == 1 ? "确认右眼数据" : "确认左眼数据");
    } else {
        Engine::Log::Error(std::to_string(_eyeSelect));
    }
    ShowResults();
}

// Clears the tapped number without its change handler running, before the panel is hidden and the
// scene loaded again.
void ST_GM_VR::BeforeReload() {
    if (!ToggleManager) return;
    for (auto* toggle : ToggleManager->GetGameObject()->GetComponentsInChildren<Engine::Toggle>(true))
        toggle->SetIsOnWithoutNotify(false);
}
