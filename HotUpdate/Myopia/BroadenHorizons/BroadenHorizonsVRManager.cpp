/*
 * Runs the split-screen training from either of two entries. By hand, a topic and an eye are
 * chosen and OnClickStartPractice passes StarRun to the controller as a callback; in a course,
 * Start skips the menu and calls StarRun itself. StarRun shows the video panel, which also lets
 * Update count, and loads the first video; each end then loads another while time is left. When
 * the time is up, Update shows the end panel and tells the controller.
 */
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsVRManager.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Tools/UtilityTool.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kCatalogue = "Myopia";

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void BroadenHorizonsVRManager::Start() {
    // The menu stays in charge when IsGameMain is set or the scene's name lacks "VR"; otherwise
    // the training starts by itself.
    if (GameStatic::IsGameMain || UtilityTool::ScenesUtility::GetActiveScene().find("VR") == std::string::npos) return;
    ShowCount(TimeCount);
    Show(HintPanel, false);
    Show(StartPractice, true);
    Show(UICanvas2, true);
    Show(MainPanel, false);
    // No eye button is pressed on this path, so the eye comes from the stored choice.
    _eyes = static_cast<float>(VRCountController::StoredEye());
    ListenForEnd();
    // The controller is moved to its state after the countdown, and the videos start without
    // waiting for one.
    if (VRCountController* c = VRController.Get()) c->StartCoroutine(c->SetCountDownEndState());
    StarRun();
}

void BroadenHorizonsVRManager::ButtonChoice(Engine::GameObject* imageHint) {
    Show(MainPanel, false);
    Show(HintPanel, true);
    _imageHint = imageHint;
    Show(_imageHint, true);
}

// Also subscribes to the end of the video; choosing an eye several times still leaves one
// subscription.
void BroadenHorizonsVRManager::ButtonChoice(int eyes) {
    _eyes = static_cast<float>(eyes);
    ListenForEnd();
}

void BroadenHorizonsVRManager::ButtonBack() {
    Show(MainPanel, true);
    Show(HintPanel, false);
    Show(_imageHint, false);
}

void BroadenHorizonsVRManager::OnClickStartPractice() {
    ShowCount(TimeCount);
    Show(HintPanel, false);
    Show(StartPractice, true);
    Show(UICanvas2, true);
    // The callback may run after this manager is gone, hence the handle and its test.
    VRController->StartBtnOnClick([self = Engine::Handle<BroadenHorizonsVRManager>(this)] {
        if (self) self->StarRun();
    });
}

void BroadenHorizonsVRManager::StarRun() {
    if (Engine::AudioSource* source = AudioSource.Get()) source->Play();
    Show(VideoPanel, true);
    LoadVideoUrl* loader = VideoPlayer.Get();
    if (!loader) return;
    // The flag keeps a later run from adding a second listener, which would refresh the cameras
    // twice for each video. It is set only once a player exists, so an early call can be made up
    // for later.
    if (!_listeningPrepared && loader->VideoPlayer.Alive()) {
        _listeningPrepared = true;
        loader->VideoPlayer->Prepared.Add(
            [self = Engine::Handle<BroadenHorizonsVRManager>(this)](Engine::VideoPlayer& v) {
                if (self) self->VideoCompleted(v);
            });
    }
    loader->IsPlaying = true;
    BroadenHorizonsVideo::LoadRandom(loader, kLastVideo);
}

void BroadenHorizonsVRManager::VideoCompleted(Engine::VideoPlayer&) {
    // A new video's picture is drawn for both eyes again.
    if (_eyes == 0.0f) VRController->StartCoroutine(VRController->RefreshCamRoutine());
}

void BroadenHorizonsVRManager::OnVideoEnded(Engine::VideoPlayer&) {
    if (timer < TimeCount) BroadenHorizonsVideo::LoadRandom(VideoPlayer.Get(), kLastVideo);
}

void BroadenHorizonsVRManager::ListenForEnd() {
    _video.ListenForEnd(VideoPlayer.Get(),
                        [self = Engine::Handle<BroadenHorizonsVRManager>(this)](Engine::VideoPlayer& p) {
                            if (self) self->OnVideoEnded(p);
                        });
}

void BroadenHorizonsVRManager::Update() {
    const Engine::GameObject* panel = VideoPanel.Get();
    if (!panel || !panel->ActiveInHierarchy()) return;
    timer += Engine::Time::DeltaTime();
    const Engine::GameObject* over = OverPanel.Get();
    // The end panel's visibility serves as the latch: while it shows, TrainOver isn't called
    // again.
    if (timer >= TimeCount && over && !over->ActiveInHierarchy()) {
        Show(OverPanel, true);
        VRController->TrainOver();
    }
    ShowCount(TimeCount - timer);
}

void BroadenHorizonsVRManager::ShowCount(float seconds) {
    Engine::Text* text = Count.Get();
    if (!text) return;
    // The text is written only when the rounded second changes: 119.6 still counts as 120, and
    // 119.4 writes 119. The starting value of -1 lets a first count of 0 through.
    const long long whole = std::llround(seconds);
    if (whole == _shown) return;
    _shown = whole;
    text->SetText(Engine::Format::Fixed(seconds, 0));
}

void BroadenHorizonsVRManager::ButtonYesOrNo(bool isYes) {
    if (isYes) {
        UtilityTool::ScenesUtility::LoadLocalScene();
    } else if (AssetPackageRequest::Instance.Alive()) {
        AssetPackageRequest::Instance->UpdatePackage(kCatalogue);
    }
}

void BroadenHorizonsVRManager::SwitchNormalBtn() {
    if (AssetPackageRequest::Instance.Alive())
        AssetPackageRequest::Instance->UpdatePackage(BroadenHorizonsScenes::kFlat);
}
