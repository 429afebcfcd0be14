/*
 * Builds the light wave training for its flat and split-screen scenes from one layout. MyopiaScene
 * decides the form from the scene's name, and the presence of its controller then picks the
 * wiring: with one, the controller leads the start; without one, the start button also generates
 * the pattern. The view component is created first because the button callbacks bind to it, and
 * the panels are handed to it as they are made.
 */
#include "HotUpdate/Myopia/LightWave/LightWaveSceneBuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "HotUpdate/Myopia/LightWave/LightWaveCircleItem.h"
#include "HotUpdate/Myopia/LightWave/LightWaveViewCircle.h"
#include "HotUpdate/Myopia/MyopiaCommon/MyopiaLayout.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;

// The circles' colours, one after the other.
constexpr std::array<Color, 3> kWave{Color{1.0f, 0.0f, 0.0f, 1.0f}, Color{0.0f, 1.0f, 0.0f, 1.0f},
                                     Color{0.0f, 0.0f, 1.0f, 1.0f}};
// With three colours a full cycle takes 1.5 seconds.
constexpr float kChangeSeconds = 0.5f;

// The model that GeneratePattern copies. It stays inactive itself, and each copy is switched on
// after cloning. It sits beside the "Circles" container, not inside it, so the container holds
// copies only.
GameObject* CircleTemplate(const Engine::Scene& scene, Transform* parent) {
    GameObject* circle = UiKit::Rect("Circle", parent, {0.5f, 0.5f}, {30.0f, 30.0f}, {});
    auto* item = circle->AddComponent<LightWaveCircleItem>();
    item->image = SceneUi::Picture(circle, scene, "LightWaveDot", Color::white, false);
    item->Colors = kWave;
    item->ChangeSeconds = kChangeSeconds;
    circle->SetActive(false);
    return circle;
}

// The tip of one eye choice.
GameObject* EyeGroup(const std::string& name, Transform* parent, const std::string& text) {
    // The three tips share one place and start hidden; SelectEyes shows the one that matches the
    // choice.
    GameObject* group = UiKit::Rect(name, parent, {0.5f, 0.5f}, {900.0f, 120.0f}, {0.0f, 40.0f});
    UiKit::AddText(group, text, 44, ScenePalette::Ink);
    group->SetActive(false);
    return group;
}

}  // namespace

// Objects (for buttons and tests): MyopiaCanvas/{MainPanel/{Title,ButSwitch}, SelectEyePanel/Eye0..2,
// TrainTipPanel/{LeftEyeGroup,RightEyeGroup,TwoEyesGroup,ButStart}, PracticePanel/{Circles/Circle(Clone)...,
// TimeCountText}, OverPanel}; the view on "LightWaveView".
void LightWaveSceneBuilder::Build(Engine::Scene& scene) {
    const MyopiaScene s = MyopiaScene::Begin(scene);

    GameObject* host = GameObject::Create("LightWaveView");
    auto* v = host->AddComponent<LightWaveViewCircle>();
    // Null in the flat scene, which the view tests for before each use.
    v->VRController = s.Controller;
    v->targetCanvas = s.Canvas;

    GameObject* practice = UiKit::Stretched("PracticePanel", s.Root);
    v->circlesContainer = UiKit::Stretched("Circles", practice->GetTransform());
    v->circleTemplate = CircleTemplate(scene, practice->GetTransform());
    v->TimeCountText = UiKit::Label("TimeCountText", practice->GetTransform(), "", 48, s.TextColor(), {300.0f, 90.0f},
                                    {0.0f, -470.0f});
    practice->SetActive(false);
    v->PracticePanel = practice;
    // The timer counts while the training runs: in the split-screen form that is while the controller's training
    // tip shows, not during its countdown.
    if (s.Controller) v->PracticeGroup = s.Controller->PracticeTips[2];

    GameObject* main = UiKit::Stretched("MainPanel", s.Root);
    UiKit::Label("Title", main->GetTransform(), s.SplitScreen ? "光波牵引训练（VR）" : "光波牵引训练", 64,
                 s.TextColor(), {1200.0f, 110.0f}, {0.0f, 430.0f});
    // The same button leads both ways: from split-screen to the flat scene, and from the flat
    // scene to LightWaveVR.
    s.SwitchButton(
        scene, main->GetTransform(),
        UiKit::Call(v, s.SplitScreen ? &LightWaveViewCircle::SwitchNormalBtn : &LightWaveViewCircle::SwitchVRBtn));

    GameObject* eyes = s.Card(scene, "SelectEyePanel", "选择训练的眼睛", {1000.0f, 500.0f}, true);
    MyopiaScene::EyeButtons(
        scene, eyes->GetTransform(), -40.0f,
        [h = Engine::Handle<LightWaveViewCircle>(v), c = Engine::Handle<VRCountController>(s.Controller)](int eye) {
            // The controller learns the eye before the view moves on to the tip. In the flat scene
            // the handle is empty and only SelectEyes runs.
            if (VRCountController* controller = c.Get()) controller->SetEyes(eye);
            if (h) h->SelectEyes(eye);
        });
    v->SelectEyePanel = eyes;

    GameObject* tip = s.Card(scene, "TrainTipPanel", "眼睛看着中间，余光感受光波", {1000.0f, 500.0f}, false);
    Transform* t = tip->GetTransform();
    v->LeftEyeGroup = EyeGroup("LeftEyeGroup", t, "请遮住右眼，用左眼看");
    v->RightEyeGroup = EyeGroup("RightEyeGroup", t, "请遮住左眼，用右眼看");
    v->TwoEyesGroup = EyeGroup("TwoEyesGroup", t, "请用双眼一起看");
    std::function<void()> start = UiKit::Call(v, &LightWaveViewCircle::StartBtnOnClick);
    // Without a controller the start button makes the pattern at once.
    if (!s.Controller) {
        // The lambda captures the old function by value, so assigning it back to the same variable
        // does not make it call itself. StartBtnOnClick runs first, then the pattern resets the
        // timer.
        start = [start, run = UiKit::Call(v, &LightWaveViewCircle::GeneratePattern)] {
            start();
            run();
        };
    }
    ScreenLayout::MainButton("ButStart", t, scene, "开始训练", {400.0f, 130.0f}, {0.0f, -150.0f}, start);
    v->TrainTipPanel = tip;

    // The two callbacks serve the flat form only; in split-screen the panel's buttons go to the
    // controller.
    v->OverPanel = s.OverPanel(scene, "本次训练已完成", UiKit::Call(v, &LightWaveViewCircle::OverYesBtnOnClick),
                               UiKit::Call(v, &LightWaveViewCircle::OverNoBtnOnClick));
}
