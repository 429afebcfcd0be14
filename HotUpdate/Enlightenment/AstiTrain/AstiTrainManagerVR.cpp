/*
 * Replaces the start and the end of the flat training. The base call prepares the first picture
 * without running it, because StartsAtOnce is false at index 0; StartCountdown then shows the
 * introduction, counts down and starts the run itself. Later pictures follow through the base
 * class alone, until Finish brings up the end panel.
 */
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainManagerVR.h"

#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainMgrVR.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainScenes.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>

namespace {

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void AstiTrainManagerVR::OnClickStartPractice() {
    AstiTrainManager::OnClickStartPractice();
    Show(UICanvas2, true);
    StartCoroutine(StartCountdown());
}

Engine::Routine AstiTrainManagerVR::StartCountdown() {
    auto tip = [this](size_t i) {
        return i < PracticeTips.size() ? PracticeTips[i] : Engine::Handle<Engine::GameObject>();
    };
    Show(tip(0), true);
    co_await Engine::Seconds(PracticeAudios.empty() ? 0.0 : LengthOf(PracticeAudios[0]));
    Show(tip(0), false);
    Show(tip(1), true);
    for (int count = kCountdown; count > 0; --count) {
        const std::string name = std::to_string(count);
        for (const auto& num : Nums) {
            if (Engine::GameObject* go = num.Get()) go->SetActive(go->Name() == name);
        }
        // Falls from 12/12 = 1.0 through 6/12 = 0.5 to 1/12 in the last second, so the circles are
        // not yet empty when the count ends.
        const float fill = static_cast<float>(count) / kCountdown;
        if (Engine::Image* circle = CountDownCircle2.Get()) circle->SetFillAmount(fill);
        if (Engine::Image* circle = CountDownCircle1.Get()) circle->SetFillAmount(fill);
        co_await Engine::Seconds(1.0);
    }
    Show(tip(1), false);
    Show(tip(2), true);
    // Set before the run starts, so the first lit item is already drawn through the chosen eye's
    // camera.
    AstiTrainMgrVR::DrawThrough(Canvas.Get(), EyeCamera());
    StartStarRun();
}

Engine::Routine AstiTrainManagerVR::Finish() {
    TrainOver();
    co_return;
}

void AstiTrainManagerVR::TrainOver() {
    if (RunClips.size() > 4) Play(RunClips[4]);
    Show(OverPanel, true);
    Show(StartPractice, false);
    Show(UICanvas2, false);
}

void AstiTrainManagerVR::OverYesBtnOnClick() {
    UtilityTool::ScenesUtility::LoadLocalScene();
}

void AstiTrainManagerVR::OnClickHomeUI() {
    UtilityTool::ScenesUtility::LoadScene(AstiTrainScenes::kVR);
}
