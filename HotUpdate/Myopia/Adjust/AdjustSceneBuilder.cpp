/*
 * Puts together the accommodation training's scene in its flat and split-screen forms. Build
 * creates the manager, fills its config, then makes the panels, hands them to the manager and
 * binds their buttons to its methods. What MyopiaScene::Begin returns decides the form:
 * SplitScreen picks the texts and the argument of the switch button, while a set Controller brings
 * the eye buttons and changes what the start button does. The config has to be filled before the
 * picture is made, because the picture's first scale is read from it.
 */
#include "HotUpdate/Myopia/Adjust/AdjustSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "HotUpdate/Myopia/Adjust/AdjustManager.h"
#include "HotUpdate/Myopia/MyopiaCommon/MyopiaLayout.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;

constexpr float kIconSide = 300.0f;

// Appends to Skins, so it expects a config that is still empty; a second call would list each skin
// twice.
void Configure(const Engine::Scene& scene, AdjustConfig& config) {
    for (int skin = 0; skin < MyopiaScene::kSkins; ++skin) {
        config.Skins.push_back(
            {.Name = "Skin" + std::to_string(skin), .Sprites = MyopiaScene::SkinSprites(scene, skin)});
    }
    config.TrainTime = 120.0f;
    config.DoTime = 2.0f;
    // With an icon side of 300 the two scales stand for sides of 480 and 180.
    config.BigDoScale = 1.6f;
    config.SmarDoScale = 0.6f;
    config.ChangeEaseOut = Engine::Ease::OutQuad;
    config.ChangeEaseIn = Engine::Ease::InQuad;
}

}  // namespace

// Objects (for buttons and tests): MyopiaCanvas/{MainPanel/{Title,ButSwitch}, SelectPanel/{Eye0..2 (split screen),
// ButStart}, PracticePanel/GamePanel/{ImageIcon,TextCountDown}, OverPanel}; the manager on "AdjustManager".
void AdjustSceneBuilder::Build(Engine::Scene& scene) {
    const MyopiaScene s = MyopiaScene::Begin(scene);
    const SceneArt art(scene);

    GameObject* host = GameObject::Create("AdjustManager");
    auto* m = host->AddComponent<AdjustManager>();
    // Null in a scene without a controller, so the code below tests it before using it.
    m->VRController = s.Controller;
    m->AudioSource = host->AddComponent<Engine::AudioSource>();
    m->BigClip = art.Sound("AdjustBig", 880.0f, 0.3f);
    m->SmallClip = art.Sound("AdjustSmall", 660.0f, 0.3f);
    m->color1 = Color{1.0f, 0.0f, 0.0f, 1.0f};
    m->color2 = Color{0.0f, 1.0f, 0.0f, 1.0f};
    Configure(scene, m->Config);

    GameObject* practice = UiKit::Stretched("PracticePanel", s.Root);
    GameObject* game = UiKit::Stretched("GamePanel", practice->GetTransform());
    GameObject* icon = UiKit::Rect("ImageIcon", game->GetTransform(), {0.5f, 0.5f}, {kIconSide, kIconSide}, {});
    Engine::Image* image = UiKit::AddImage(icon, Color::white, false);
    // A picture that isn't square is fitted into the square icon without being stretched.
    image->SetPreserveAspect(true);
    icon->GetTransform()->SetLocalScale({m->Config.SmarDoScale, m->Config.SmarDoScale, 1.0f});
    m->ImageIcon = image;
    m->TextCountDown =
        UiKit::Label("TextCountDown", game->GetTransform(), "", 48, s.TextColor(), {300.0f, 90.0f}, {0.0f, -430.0f});
    // The icon and the count sit below this panel and are hidden with it.
    practice->SetActive(false);
    m->PracticePanel = practice;
    // The timer counts while the training runs: in the split-screen form that is while the controller's training
    // tip shows, not during its countdown.
    m->GamePanel = s.Controller ? s.Controller->PracticeTips[2].Get() : game;

    GameObject* main = UiKit::Stretched("MainPanel", s.Root);
    UiKit::Label("Title", main->GetTransform(), s.SplitScreen ? "调节能力训练（VR）" : "调节能力训练", 64,
                 s.TextColor(), {1200.0f, 110.0f}, {0.0f, 430.0f});
    m->MainPanel = main;

    GameObject* select = s.Card(scene, "SelectPanel", s.SplitScreen ? "选择训练的眼睛" : "图片会变大变小，眼睛跟着看",
                                {1000.0f, 560.0f}, true);
    Transform* card = select->GetTransform();
    std::function<void()> start = UiKit::Call(m, &AdjustManager::StartBtnOnClick);
    if (VRCountController* c = s.Controller) {
        // The button holds a handle instead of the raw pointer and tests it at each click, so a
        // click after the controller is gone does nothing.
        MyopiaScene::EyeButtons(scene, card, 40.0f, [h = Engine::Handle<VRCountController>(c)](int eye) {
            if (h) h->SetEyes(eye);
        });
    } else {
        // Without a controller the start button switches the panels and the loop starts at once.
        start = [start, run = UiKit::Call(m, &AdjustManager::StartRelaxation)] {
            // This is the copy captured before the outer variable is reassigned, so the call
            // reaches StartBtnOnClick and not this lambda again.
            start();
            run();
        };
    }
    ScreenLayout::MainButton("ButStart", card, scene, "开始训练", {400.0f, 130.0f}, {0.0f, -170.0f}, start);
    m->SelectPanel = select;

    m->OverPanel = s.OverPanel(scene, "本次训练已完成", UiKit::Call(m, &AdjustManager::LoadScene), [] {});
    // The flat scene passes true and the split-screen one false, so the button asks for the other
    // form.
    s.SwitchButton(scene, main->GetTransform(), UiKit::Call(m, &AdjustManager::LoadSceneVR, !s.SplitScreen));
}
