#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Rect.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Myopia/MyopiaCommon/VRCountController.h"

#include <vector>

// The light waves: concentric rings of small circles around a free centre, as many rings as the canvas holds within
// bounds, each ring as many circles as fit along it, only those wholly inside the canvas. The training runs for
// TimeCount seconds and ends on the end panel.
class LightWaveViewCircle : public Engine::Component {
public:
    Engine::Handle<Engine::Canvas> targetCanvas;
    Engine::Handle<Engine::GameObject> circleTemplate;
    Engine::Handle<Engine::GameObject> circlesContainer;
    Engine::Handle<Engine::GameObject> SelectEyePanel;
    Engine::Handle<Engine::GameObject> TrainTipPanel;
    Engine::Handle<Engine::GameObject> PracticePanel;
    Engine::Handle<Engine::GameObject> OverPanel;
    Engine::Handle<Engine::GameObject> LeftEyeGroup;
    Engine::Handle<Engine::GameObject> RightEyeGroup;
    Engine::Handle<Engine::GameObject> TwoEyesGroup;
    Engine::Handle<Engine::GameObject> PracticeGroup;
    float circleSize = 30.0f;
    float spacing = 50.0f;
    float exclusionRadius = 100.0f;
    int minLayers = 3;
    int maxLayers = 8;
    float Interval = 100.0f;
    std::vector<Engine::Handle<Engine::GameObject>> activeCircles;
    Engine::Rect canvasRect;
    float maxScreenDistance = 0.0f;
    float TimeCount = 120.0f;
    float timer = 0.0f;
    Engine::Handle<VRCountController> VRController;
    Engine::Handle<Engine::Text> TimeCountText;

    void Start() override;
    void Update() override;

    // The configuration as the scene set it brought into its bounds (before every pattern).
    void OnValidate();
    void SelectEyes(int type);
    void StartBtnOnClick();
    void GeneratePattern();
    void OverYesBtnOnClick();
    void OverNoBtnOnClick() {}
    void SwitchVRBtn();
    void SwitchNormalBtn();

private:
    void ShowTimeLeft(float seconds);

    // The whole seconds shown, so frames between two changes write no text.
    long long _shown = -1;
};
