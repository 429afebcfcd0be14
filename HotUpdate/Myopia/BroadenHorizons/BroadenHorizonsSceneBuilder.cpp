/*
 * Builds the broaden-horizons scene, flat or split-screen, from a shared menu of topics and hints.
 * Build asks MyopiaScene::Begin for the form and calls the matching function, which creates its
 * own manager, video screen and buttons. BuildMenu knows neither manager: it reports a chosen
 * topic through a callback that receives the topic's hint picture, and each form forwards that to
 * its manager's ButtonChoice. Panels that belong to the running training are made inactive, and
 * the managers show them later.
 */
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsManager.h"
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsVRManager.h"
#include "HotUpdate/Myopia/MyopiaCommon/MyopiaLayout.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;

// A topic's index also names its button, its hint object and its hint picture: topic 1 uses
// Topic1, Hint1 and BHHint1.
constexpr std::array<const char*, 2> kTopics{"远眺放松", "追踪运动"};
const Engine::Vector2 kVideoSize{1280.0f, 720.0f};

// The menu of topics and the hint card with one hint picture per topic; `choose` gets the topic's hint.
struct Menu {
    // Plain pointers used to hand the two cards back while building; the managers store them as
    // handles.
    GameObject* Main = nullptr;
    GameObject* Hint = nullptr;
};
Menu BuildMenu(const Engine::Scene& scene, const MyopiaScene& s, const std::function<void(GameObject*)>& choose) {
    Menu menu;
    menu.Main = s.Card(scene, "MainPanel", s.SplitScreen ? "扩视野运动（VR）" : "扩视野运动", {1000.0f, 520.0f}, true);
    menu.Hint = s.Card(scene, "HintPanel", "看视频，让眼睛动起来", {1100.0f, 760.0f}, false);
    for (size_t i = 0; i < kTopics.size(); ++i) {
        GameObject* hint = UiKit::Rect("Hint" + std::to_string(i), menu.Hint->GetTransform(), {0.5f, 0.5f},
                                       {420.0f, 236.0f}, {0.0f, 150.0f});
        SceneUi::Picture(hint, scene, "BHHint" + std::to_string(i), ScenePalette::AccentSoft, false);
        // Hints share one place on the card, so they start hidden and the manager shows the chosen
        // one.
        hint->SetActive(false);
        // The callback is copied into each button because the parameter refers to a temporary that
        // ends with the BuildMenu call. The positions suit two topics: the first goes to -220 and
        // any later one to 220, so a third would cover the second.
        ScreenLayout::MainButton("Topic" + std::to_string(i), menu.Main->GetTransform(), scene, kTopics[i],
                                 {380.0f, 140.0f}, {i == 0 ? -220.0f : 220.0f, -40.0f},
                                 [choose, h = Engine::Handle<GameObject>(hint)] { choose(h.Get()); });
    }
    return menu;
}

void BuildFlat(const Engine::Scene& scene, const MyopiaScene& s) {
    GameObject* host = GameObject::Create("BroadenHorizonsManager");
    auto* m = host->AddComponent<BroadenHorizonsManager>();

    GameObject* playing = UiKit::Stretched("VideoPlayingPanel", s.Root);
    LoadVideoUrl* video =
        SceneUi::VideoScreen("Video", playing->GetTransform(), kVideoSize, {0.0f, 0.0f}, ScenePalette::Accent);
    // The flat form sets this flag once while building; the split-screen manager sets it in
    // StarRun before it loads a video.
    video->IsPlaying = true;
    m->VideoPlayer = video;
    ScreenLayout::SoftButton("ButVideoBack", playing->GetTransform(), scene, "返回", {220.0f, 100.0f},
                             {-820.0f, 470.0f}, UiKit::Call(m, &BroadenHorizonsManager::ButtonVideoBack));
    // The manager's Update does nothing while this panel is inactive, so the training time stands
    // still until ButtonStart shows it.
    playing->SetActive(false);
    m->VideoPlayingPanel = playing;

    // The handle lets a click that comes after the manager is gone pass without effect.
    const Menu menu = BuildMenu(scene, s, [h = Engine::Handle<BroadenHorizonsManager>(m)](GameObject* hint) {
        if (h) h->ButtonChoice(hint);
    });
    m->MainPanel = menu.Main;
    m->HintPanel = menu.Hint;
    Transform* hint = menu.Hint->GetTransform();
    ScreenLayout::SoftButton("ButBack", hint, scene, "返回", {300.0f, 120.0f}, {-190.0f, -260.0f},
                             UiKit::Call(m, &BroadenHorizonsManager::ButtonBack));
    ScreenLayout::MainButton("ButStart", hint, scene, "开始训练", {300.0f, 120.0f}, {190.0f, -260.0f},
                             UiKit::Call(m, &BroadenHorizonsManager::ButtonStart));
    // Both answers go to one method: the first button passes true and loads the scene, the second
    // passes false, which the manager ignores.
    m->OverPanel = s.OverPanel(scene, "本次训练已完成", UiKit::Call(m, &BroadenHorizonsManager::ButtonYesOrNo, true),
                               UiKit::Call(m, &BroadenHorizonsManager::ButtonYesOrNo, false));
    s.SwitchButton(scene, menu.Main->GetTransform(), UiKit::Call(m, &BroadenHorizonsManager::SwitchVRBtn));
}

// Needs a controller in the scene, since its second canvas is read here without a test.
void BuildSplitScreen(const Engine::Scene& scene, const MyopiaScene& s) {
    GameObject* host = GameObject::Create("BroadenHorizonsVRManager");
    auto* m = host->AddComponent<BroadenHorizonsVRManager>();
    VRCountController* c = s.Controller;
    m->VRController = c;
    m->UICanvas2 = c->Cavas2;
    auto* music = host->AddComponent<Engine::AudioSource>();
    music->SetClip(SceneArt(scene).Sound("BHMusic", 330.0f, 4.0f));
    // The sound loops because it has to last through several videos; StarRun starts it.
    music->SetLoop(true);
    m->AudioSource = music;

    GameObject* practice = UiKit::Stretched("StartPractice", s.Root);
    GameObject* panel = UiKit::Stretched("VideoPanel", practice->GetTransform());
    LoadVideoUrl* video =
        SceneUi::VideoScreen("Video", panel->GetTransform(), kVideoSize, {0.0f, 0.0f}, ScenePalette::Accent);
    m->VideoPlayer = video;
    // The manager counts time only while this panel is visible, so a countdown before StarRun
    // takes nothing from the training time.
    panel->SetActive(false);
    m->VideoPanel = panel;
    // The count is a child of StartPractice and not of VideoPanel, so the full time can be read
    // while the video is still hidden.
    m->Count = UiKit::Label("Count", practice->GetTransform(), "", 48, Color::white, {300.0f, 90.0f}, {0.0f, -470.0f});
    practice->SetActive(false);
    m->StartPractice = practice;

    const Menu menu = BuildMenu(scene, s, [h = Engine::Handle<BroadenHorizonsVRManager>(m)](GameObject* hint) {
        if (h) h->ButtonChoice(hint);
    });
    m->MainPanel = menu.Main;
    m->HintPanel = menu.Hint;
    Transform* hint = menu.Hint->GetTransform();
    // A chosen eye goes to two places: the controller sets its eyes, and the manager keeps the
    // number to decide whether a new video needs a camera refresh.
    MyopiaScene::EyeButtons(
        scene, hint, -90.0f,
        [h = Engine::Handle<BroadenHorizonsVRManager>(m), ch = Engine::Handle<VRCountController>(c)](int eye) {
            if (ch) ch->SetEyes(eye);
            // The int picks the ButtonChoice overload for eyes; the menu's callback above passes a
            // pointer and gets the one for hints.
            if (h) h->ButtonChoice(eye);
        });
    ScreenLayout::SoftButton("ButBack", hint, scene, "返回", {300.0f, 120.0f}, {-190.0f, -260.0f},
                             UiKit::Call(m, &BroadenHorizonsVRManager::ButtonBack));
    ScreenLayout::MainButton("ButStart", hint, scene, "开始训练", {300.0f, 120.0f}, {190.0f, -260.0f},
                             UiKit::Call(m, &BroadenHorizonsVRManager::OnClickStartPractice));
    // The panel has no text and its callbacks are empty, as the manager hands the end of the
    // training to the controller.
    m->OverPanel = s.OverPanel(
        scene, "", [] {}, [] {});
    s.SwitchButton(scene, menu.Main->GetTransform(), UiKit::Call(m, &BroadenHorizonsVRManager::SwitchNormalBtn));
}

}  // namespace

// Objects (for buttons and tests): MyopiaCanvas/{MainPanel/{Topic0,Topic1,ButSwitch}, HintPanel/{Hint0,Hint1,
// Eye0..2 (split screen),ButBack,ButStart}, VideoPlayingPanel/{Video,ButVideoBack} (flat),
// StartPractice/{VideoPanel/Video,Count} (split screen), OverPanel}; the manager on "BroadenHorizonsManager" or
// "BroadenHorizonsVRManager".
void BroadenHorizonsSceneBuilder::Build(Engine::Scene& scene) {
    const MyopiaScene s = MyopiaScene::Begin(scene);
    if (s.SplitScreen) {
        BuildSplitScreen(scene, s);
    } else {
        BuildFlat(scene, s);
    }
}
