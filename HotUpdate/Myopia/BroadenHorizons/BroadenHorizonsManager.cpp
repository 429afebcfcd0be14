/*
 * Drives the flat training by switching panels and chaining random videos. ButtonChoice opens a
 * hint, ButtonStart swaps it for the video panel and loads the first video, and the end of each
 * video loads the next while time is left. Update measures that time and opens the end panel.
 */
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsManager.h"

#include "Engine/Core/Time.h"
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsScenes.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Tools/UtilityTool.h"

namespace {

// An empty handle is skipped.
void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void BroadenHorizonsManager::Start() {
    timer = 0.0f;
}

void BroadenHorizonsManager::ButtonChoice(Engine::GameObject* imageHint) {
    Show(MainPanel, false);
    Show(HintPanel, true);
    Show(VideoPlayingPanel, false);
    _imageHint = imageHint;
    Show(_imageHint, true);
}

void BroadenHorizonsManager::ButtonBack() {
    Show(MainPanel, true);
    Show(HintPanel, false);
    Show(_imageHint, false);
}

void BroadenHorizonsManager::ButtonVideoBack() {
    // ButtonStart hides the hint but keeps its handle, so the same hint can open again.
    ButtonChoice(_imageHint.Get());
}

void BroadenHorizonsManager::ButtonStart() {
    Show(HintPanel, false);
    Show(_imageHint, false);
    Show(VideoPlayingPanel, true);
    // Repeated starts don't add a second listener, which would load two videos at each end.
    _video.ListenForEnd(VideoPlayer.Get(),
                        [self = Engine::Handle<BroadenHorizonsManager>(this)](Engine::VideoPlayer& p) {
                            if (self) self->OnVideoEnded(p);
                        });
    BroadenHorizonsVideo::LoadRandom(VideoPlayer.Get(), kLastVideo);
}

void BroadenHorizonsManager::OnVideoEnded(Engine::VideoPlayer&) {
    if (timer < TimeCount) BroadenHorizonsVideo::LoadRandom(VideoPlayer.Get(), kLastVideo);
}

void BroadenHorizonsManager::Update() {
    const Engine::GameObject* playing = VideoPlayingPanel.Get();
    // Time counts only while the video panel is visible, so reading hints costs none.
    if (!playing || !playing->ActiveInHierarchy()) return;
    timer += Engine::Time::DeltaTime();
    if (timer >= TimeCount) Show(OverPanel, true);
}

void BroadenHorizonsManager::ButtonYesOrNo(bool isYes) {
    if (isYes) LoadScene();
}

void BroadenHorizonsManager::SwitchVRBtn() {
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage(BroadenHorizonsScenes::kVR);
}

void BroadenHorizonsManager::LoadScene() {
    UtilityTool::ScenesUtility::LoadLocalScene();
}
