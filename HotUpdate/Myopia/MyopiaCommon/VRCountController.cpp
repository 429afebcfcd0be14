/*
 * Leads a split-screen training through countdown, training and end. The countdown finishes by
 * applying the stored eye to the training and raster canvases and then calling the training back;
 * a course start enters at SetCountDownEndState instead. TrainOver takes the canvases off the eye
 * cameras and starts the end countdown, which leads to the same step as the yes button. The stored
 * auto flag carries the course into the next scene, where Awake reads it.
 */
#include "HotUpdate/Myopia/MyopiaCommon/VRCountController.h"

#include "Engine/Platform/Prefs.h"
#include "Engine/Tween/TweenManager.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>

namespace {

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

void Write(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

int VRCountController::StoredEye() {
    return Engine::Prefs::GetInt(kEyeKey, 0);
}

// The enum value is the index, so kOverTexts must keep the order of AutoSceneType. A value past
// its end gives the head line alone.
std::string VRCountController::OverText(AutoSceneType next) {
    const auto i = static_cast<size_t>(next);
    return std::string(kOverHead) + (i < kOverTexts.size() ? kOverTexts[i] : "");
}

// Has to happen before the training's Start, which reads IsGameMain to choose between the menu and
// an immediate start.
void VRCountController::Awake() {
    if (Engine::Prefs::GetInt(kAutoKey, 0) == 1) GameStatic::IsGameMain = false;
}

// Stored as well as kept in the field, because SetCountDownEndState reads the eye back from the
// preferences and overwrites the field.
void VRCountController::SetEyes(int eyes) {
    eye = eyes;
    Engine::Prefs::SetInt(kEyeKey, eyes);
}

void VRCountController::StartBtnOnClick(std::function<void()> recall) {
    StartCoroutine(StartCountdown(std::move(recall)));
}

Engine::Routine VRCountController::StartCountdown(std::function<void()> recall) {
    auto tip = [this](size_t i) {
        return i < PracticeTips.size() ? PracticeTips[i] : Engine::Handle<Engine::GameObject>();
    };
    Show(Cavas2, true);
    Show(tip(0), true);
    // Without a clip the introduction waits zero seconds and the count follows directly.
    const auto& intro = PracticeAudios.empty() ? nullptr : PracticeAudios.front();
    co_await Engine::Seconds(intro ? intro->Length() : 0.0);
    Show(tip(0), false);
    Show(tip(1), true);
    for (int n = kCountFrom; n > 0; --n) {
        const std::string name = std::to_string(n);
        for (const auto& num : Nums) {
            // The numbers are matched by object name and not by position, so their order in Nums
            // is free, and each step hides the number before it.
            if (Engine::GameObject* go = num.Get()) go->SetActive(go->Name() == name);
        }
        // The circles start full and shrink by a twelfth each second: 12 gives 1.0, 3 gives 0.25,
        // and the last step still shows 1/12.
        const float fill = static_cast<float>(n) / kCountFrom;
        if (Engine::Image* circle = CountDownCircle1.Get()) circle->SetFillAmount(fill);
        if (Engine::Image* circle = CountDownCircle2.Get()) circle->SetFillAmount(fill);
        co_await Engine::Seconds(1.0);
    }
    // Started and not awaited, so the training's callback does not wait for the two frames that
    // the setting for both eyes takes.
    StartCoroutine(SetCountDownEndState());
    if (recall) recall();
}

Engine::Routine VRCountController::SetCountDownEndState() {
    for (size_t i = 0; i < PracticeTips.size(); ++i) Show(PracticeTips[i], i == 2);
    Show(Cavas2, true);
    eye = StoredEye();
    if (eye == 1 || eye == 2) {
        // One eye needs no world space: a canvas bound to a single camera is drawn by that camera
        // alone.
        DrawThrough(eye == 1 ? CameraLeft.Get() : CameraRight.Get());
        ShowTipHalves(eye);
        co_return;
    }
    if (eye != 0) co_return;
    ShowTipHalves(0);
    co_await RefreshCamRoutine();
}

void VRCountController::RefreshCam() {
    StartCoroutine(RefreshCamRoutine());
}

// Used for both eyes. The canvas spends one frame bound to the left camera, which places it in
// front of that camera, and then goes to world space where it stands. Without the frame between,
// it would switch before it had been placed.
Engine::Routine VRCountController::RefreshCamRoutine() {
    co_await Engine::NextFrame();
    DrawThrough(CameraLeft.Get());
    co_await Engine::NextFrame();
    DrawInWorld();
}

void VRCountController::DrawThrough(Engine::Camera* camera) {
    for (const auto& handle : {Canvas, RasterCanvas}) {
        Engine::Canvas* canvas = handle.Get();
        if (!canvas) continue;
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
        canvas->WorldCamera = camera;
    }
    // The raster follows the camera: with none to draw through, it is hidden.
    if (Engine::Canvas* raster = RasterCanvas.Get()) raster->GetGameObject()->SetActive(camera != nullptr);
}

void VRCountController::DrawInWorld() {
    for (const auto& handle : {Canvas, RasterCanvas}) {
        Engine::Canvas* canvas = handle.Get();
        if (!canvas) continue;
        // Laid out in front of the left camera by the frame before; both eye cameras stand there and see it.
        canvas->SetRenderMode(Engine::RenderMode::WorldSpace);
        canvas->WorldCamera = CameraLeft;
    }
}

// For eye 1 the left half stays and the right one is hidden, for eye 2 the reverse, and 0 shows
// both. Both halves are set each time, so a choice made earlier leaves nothing behind.
void VRCountController::ShowTipHalves(int eyes) {
    if (PracticeTips.size() < 3 || !PracticeTips[2].Alive()) return;
    Engine::Transform* tip = PracticeTips[2]->GetTransform();
    for (int i = 0; i < tip->ChildCount(); ++i) {
        Engine::GameObject* half = tip->GetChild(i)->GetGameObject();
        if (half->Name() == "Left") half->SetActive(eyes != 2);
        if (half->Name() == "Right") half->SetActive(eyes != 1);
    }
}

void VRCountController::TrainOver() {
    // Cleared before the new countdown starts, or a step taken at an earlier end would block this
    // one.
    _stepTaken = false;
    if (Cavas2.Alive() && Cavas2->ActiveSelf()) {
        for (const auto& handle : {Canvas, RasterCanvas}) {
            // An overlay needs no camera, so what the training canvas shows at the end is no
            // longer bound to the one eye that was trained.
            if (Engine::Canvas* canvas = handle.Get()) canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
        }
        Show(Cavas2, false);
    }
    SetOverDesText();
    StartCoroutine(TrainOverRoutine());
}

void VRCountController::SetOverDesText() {
    const std::string text = OverText(NextSceneName);
    Write(TextDesLeft, text);
    Write(TextDesRight, text);
    const auto i = static_cast<size_t>(NextSceneName);
    Engine::AudioSource* source = EndAudioSource.Get();
    if (source && i < EndAudios.size() && EndAudios[i]) source->PlayOneShot(EndAudios[i]);
}

Engine::Routine VRCountController::TrainOverRoutine() {
    int t = AutoTimeCount;
    // The bound is inclusive: with 5 the button shows 5, 4, 3, 2, 1, 0, a second each, and the
    // step follows after six seconds.
    for (int i = 0; i <= AutoTimeCount; ++i) {
        const std::string text = "是(" + std::to_string(t) + ")";
        Write(TimeTextLeft, text);
        Write(TimeTextRight, text);
        co_await Engine::Seconds(1.0);
        --t;
    }
    GameStatic::IsGameMain = false;
    OverYesBtnOnClick();
}

void VRCountController::OverYesBtnOnClick() {
    // Pressing yes does not stop TrainOverRoutine, which still arrives here when its count runs
    // out and must not load a second time.
    if (_stepTaken) return;
    _stepTaken = true;
    GameStatic::IsGameMain = false;
    switch (NextSceneName) {
        case AutoSceneType::Local:
            UtilityTool::ScenesUtility::LoadLocalScene();
            return;
        case AutoSceneType::End:
            return;
        default:
            break;
    }
    const auto i = static_cast<size_t>(NextSceneName);
    if (i < kSceneNames.size() && AssetPackageRequest::Instance.Alive())
        AssetPackageRequest::Instance->UpdatePackage(kSceneNames[i]);
    // The controller of the scene entered next reads this in Awake, which makes its training start
    // without the menu.
    Engine::Prefs::SetInt(kAutoKey, 1);
}

// Leaves the course. Both marks are reset, since a stored 1 alone would make the next controller
// clear IsGameMain again.
void VRCountController::HomeBtnOnClick() {
    GameStatic::IsGameMain = true;
    Engine::Prefs::SetInt(kAutoKey, 0);
    Engine::TweenManager::KillAll();
    UtilityTool::ScenesUtility::LoadLocalScene();
}
