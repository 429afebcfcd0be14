/*
 * Runs the two timed tests as coroutines: one shows clock pictures on a shared sprite renderer,
 * the other lights points in turn. Both first await Countdown, which opens the world to both eyes
 * and ends with only the tested eye seeing it, then step with spoken numbers and finish by opening
 * the panel for the answer. Picture, voice and point share one zero-based index, so the order of
 * the lists is part of the contract.
 */
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSGameManagerVR.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenCountdown.h"

#include <string>

namespace {
constexpr int kDefaultLayerOnly = 1;
constexpr float kRunningScale = 0.4f;
constexpr const char* kStartSprite = "start";
}  // namespace

std::shared_ptr<Engine::Sprite> SSGameManagerVR::PlayDaoJiShi(const std::string& name) const {
    for (const auto& sprite : DaoJiShiing) {
        if (sprite && sprite->Name() == name) return sprite;
    }
    return nullptr;
}

void SSGameManagerVR::ShowOnTimer(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (TimerRenderer) TimerRenderer->SetSprite(sprite);
}

Engine::Routine SSGameManagerVR::Countdown(int eye) {
    if (LCamera) LCamera->SetCullingMask(kDefaultLayerOnly);
    if (RCamera) RCamera->SetCullingMask(kDefaultLayerOnly);
    SplitScreenCountdown steps;
    // The callbacks hold a handle instead of a bare this and test it at each call, because they
    // are handed over to another coroutine.
    const Engine::Handle<SSGameManagerVR> self(this);
    steps.PlayVoice = [self](const std::string& name) {
        if (self) self->PlaySoundClip(name);
    };
    steps.ShowSprite = [self](const std::string& name) {
        if (self) self->ShowOnTimer(self->PlayDaoJiShi(name));
    };
    steps.PlaceSeconds = SoundClips.WaitSeconds(SplitScreenCountdown::kPlaceVoice);
    steps.PlaceSprite = kStartSprite;
    co_await SplitScreenCountdown::Count(std::move(steps));
    SplitScreenCountdown::ShowOnlyEye(eye, LCamera.Get(), RCamera.Get());
}

Engine::Routine SSGameManagerVR::StartTimeRun() {
    co_await Countdown(_eyeNum);
    PlaySoundClip(kReadyVoice);
    // The first picture already shows during the ready voice; the loop then sets it again and
    // gives it a full EveryDirectionTime of its own.
    if (!TimeMangerList.empty()) ShowOnTimer(TimeMangerList[0]);
    co_await Engine::Seconds(SoundClips.WaitSeconds(kReadyVoice));
    for (size_t k = 0; k < TimeMangerList.size(); ++k) {
        ShowOnTimer(TimeMangerList[k]);
        PlaySoundClip(std::to_string(k));
        co_await Engine::Seconds(EveryDirectionTime);
    }
    OpenPanelDirectionTest();
}

void SSGameManagerVR::SetLineRun(size_t index) {
    PlaySoundClip(std::to_string(index));
    for (size_t k = 0; k < LevelToggles.size(); ++k) {
        // An index past the end leaves the points all unlit.
        if (LevelToggles[k]) LevelToggles[k]->SetSprite(k == index ? Xuanzhong : WeiXunZhong);
    }
}

Engine::Routine SSGameManagerVR::WaitEyelLevel() {
    // The previous level run left the renderer disabled, and the countdown needs it.
    if (TimerRenderer) TimerRenderer->SetEnabled(true);
    co_await Countdown(_eyeLevel);
    if (LevelToggleObg) {
        LevelToggleObg->SetActive(true);
        LevelToggleObg->GetTransform()->SetLocalScale({kRunningScale, kRunningScale, 1.0f});
    }
    if (TimerRenderer) TimerRenderer->SetEnabled(false);
    PlaySoundClip(kReadyVoice);
    SetLineRun(0);
    co_await Engine::Seconds(SoundClips.WaitSeconds(kReadyVoice));
    co_await Engine::Seconds(EveryLevelTime);
    for (size_t k = 0; k < TimeMangerList.size(); ++k) {
        SetLineRun(k);
        co_await Engine::Seconds(EveryLevelTime);
    }
    OpenPanelLevelTest();
}

void SSGameManagerVR::BeforeLevelGame() {
    if (!LevelToggleObg) return;
    // PlacePoint writes world positions, so the parent's scale at that moment decides the stored
    // offsets. At 0.4 a point placed at x = 5 moves to x = 2.
    LevelToggleObg->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    LevelToggleObg->SetActive(false);
}

void SSGameManagerVR::AfterLevelRun() {
    if (LevelToggleObg) LevelToggleObg->SetActive(false);
}

void SSGameManagerVR::PlacePoint(size_t k, Engine::Vector2 screenPoint) {
    if (k >= LevelToggles.size() || !LevelToggles[k] || !MCamera) return;
    const Engine::Vector3 world = MCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    // On the sprites' plane, in front of the eye cameras.
    LevelToggles[k]->GetTransform()->SetPosition({world.x, world.y, 0.0f});
}
