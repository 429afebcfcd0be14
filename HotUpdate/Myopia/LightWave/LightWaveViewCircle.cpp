/*
 * Runs the light wave training from the eye choice to the end panel. SelectEyes leads to the tip,
 * StartBtnOnClick to the practice panel, and GeneratePattern lays out the rings and restarts the
 * timer, which Update then counts up to TimeCount. In split-screen the controller decides when the
 * pattern is made, through the callback it is given. Outside the main game a split-screen scene
 * skips the eye choice and starts by itself.
 */
#include "HotUpdate/Myopia/LightWave/LightWaveViewCircle.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Myopia/LightWave/LightWaveScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

bool Active(const Engine::Handle<Engine::GameObject>& object) {
    const Engine::GameObject* go = object.Get();
    return go && go->ActiveInHierarchy();
}

// LightWaveVR and LightWaveVRAuto match, LightWave does not. MyopiaScene::IsSplitScreen builds the
// scene by the same test, so the two must stay in step.
bool InSplitScreen() {
    return UtilityTool::ScenesUtility::GetActiveScene().find("VR") != std::string::npos;
}

}  // namespace

void LightWaveViewCircle::Start() {
    // In the other cases the training waits for the player to choose an eye and press start.
    if (GameStatic::IsGameMain || !InSplitScreen()) return;
    Show(SelectEyePanel, false);
    ShowTimeLeft(TimeCount);
    if (VRCountController* c = VRController.Get()) c->StartCoroutine(c->SetCountDownEndState());
    GeneratePattern();
}

void LightWaveViewCircle::OnValidate() {
    exclusionRadius = std::max(exclusionRadius, 0.0f);
    circleSize = std::max(circleSize, 5.0f);
    // GeneratePattern divides by the spacing, so it must stay above zero.
    spacing = std::max(spacing, 10.0f);
    minLayers = std::max(minLayers, 1);
    // Must follow the line for minLayers: std::clamp needs its lower bound to be no greater than
    // its upper one.
    maxLayers = std::max(maxLayers, minLayers);
}

// Takes 0 for both eyes, 1 for the left and 2 for the right; another number would leave all three
// tips hidden.
void LightWaveViewCircle::SelectEyes(int type) {
    Show(TrainTipPanel, true);
    Show(SelectEyePanel, false);
    Show(LeftEyeGroup, type == 1);
    Show(RightEyeGroup, type == 2);
    Show(TwoEyesGroup, type == 0);
}

void LightWaveViewCircle::StartBtnOnClick() {
    Show(TrainTipPanel, false);
    Show(PracticePanel, true);
    if (VRCountController* c = VRController.Get()) {
        c->StartBtnOnClick([self = Engine::Handle<LightWaveViewCircle>(this)] {
            if (self) self->GeneratePattern();
        });
    }
    // Shows the full time at once, since Update leaves the text alone in split-screen until the
    // training tip is up.
    ShowTimeLeft(TimeCount);
}

void LightWaveViewCircle::GeneratePattern() {
    Show(TrainTipPanel, false);
    Show(PracticePanel, true);
    timer = 0.0f;
    OnValidate();
    // Circles of an earlier pattern are destroyed first, so a repeated call replaces the pattern
    // instead of doubling it.
    for (const auto& circle : activeCircles) {
        if (Engine::GameObject* go = circle.Get()) Engine::Destroy(go);
    }
    activeCircles.clear();

    const Engine::Canvas* canvas = targetCanvas.Get();
    Engine::GameObject* templ = circleTemplate.Get();
    Engine::GameObject* container = circlesContainer.Get();
    if (!canvas || !templ || !container) return;
    canvasRect = canvas->GetRectTransform()->Rect();
    const float halfW = canvasRect.width / 2.0f;
    const float halfH = canvasRect.height / 2.0f;
    maxScreenDistance = std::sqrt(halfW * halfW + halfH * halfH);
    // The half diagonal limits how far rings can reach. On a 1920 by 1080 canvas it is about 1101,
    // so the default values give floor(1001 / 50) = 20 rings, which maxLayers cuts to 8.
    const int rings =
        std::clamp(static_cast<int>(std::floor((maxScreenDistance - exclusionRadius) / spacing)), minLayers, maxLayers);
    // The bounds are drawn in by half a circle on each side, so testing a centre is enough to keep
    // the whole circle inside.
    const float xFrom = canvasRect.XMin() + circleSize / 2.0f;
    const float yFrom = canvasRect.YMin() + circleSize / 2.0f;
    const float xTo = xFrom + (canvasRect.width - circleSize);
    const float yTo = yFrom + (canvasRect.height - circleSize);
    for (int k = 1; k <= rings; ++k) {
        const float r = exclusionRadius + spacing * static_cast<float>(k);
        // The circumference is shared out in steps of circle plus gap, with at least six circles.
        // By default ring 1 has radius 150 and gets floor(942 / 130) = 7; ring 8 has radius 500
        // and gets 24.
        const int n =
            std::max(6, static_cast<int>(std::floor(2.0f * std::numbers::pi_v<float> * r / (circleSize + Interval))));
        for (int i = 0; i < n; ++i) {
            const float theta = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
            const float x = r * std::cos(theta);
            const float y = r * std::sin(theta);
            // A circle outside is dropped without moving its neighbours, so the rest of the ring
            // keeps its even angles.
            if (x < xFrom || x >= xTo || y < yFrom || y >= yTo) continue;
            Engine::GameObject* circle = Engine::Instantiate(*templ, container->GetTransform(), false);
            circle->SetActive(true);
            auto* rt = static_cast<Engine::RectTransform*>(circle->GetTransform());
            rt->SetAnchoredPosition({x, y});
            rt->SetSizeDelta({circleSize, circleSize});
            activeCircles.emplace_back(circle);
        }
    }
}

void LightWaveViewCircle::Update() {
    if (!Active(PracticePanel)) return;
    if (InSplitScreen() && !Active(PracticeGroup)) return;
    timer += Engine::Time::DeltaTime();
    // The timer keeps running past the end; testing the panel makes the end happen once instead of
    // on each later frame.
    if (timer >= TimeCount && !Active(OverPanel)) {
        Show(OverPanel, true);
        if (VRCountController* c = VRController.Get()) c->TrainOver();
    }
    ShowTimeLeft(TimeCount - timer);
}

void LightWaveViewCircle::ShowTimeLeft(float seconds) {
    Engine::Text* text = TimeCountText.Get();
    if (!text) return;
    // Compares whole seconds, so 120.3 followed by 119.6 rounds to 120 both times and the text is
    // not written again.
    const long long whole = std::llround(seconds);
    if (whole == _shown) return;
    _shown = whole;
    text->SetText(Engine::Format::Fixed(seconds, 0));
}

void LightWaveViewCircle::OverYesBtnOnClick() {
    UtilityTool::ScenesUtility::LoadLocalScene();
}

void LightWaveViewCircle::SwitchVRBtn() {
    // Without a living request object the press has no effect.
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage(LightWaveScenes::kVR);
}

void LightWaveViewCircle::SwitchNormalBtn() {
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage(LightWaveScenes::kFlat);
}
