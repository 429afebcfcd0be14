/*
 * Builds the object tree of the desensitisation training in code and wires it to one
 * Desensitization component. Build gets the camera and canvas from MyopiaScene, creates the
 * component, fills its pictures, colours, sounds and times, and then lays out three layers: the
 * menu, the practice view and the end dialog. The objects the training switches later are handed
 * to it as handles, and the buttons call back into its methods. Only the menu starts visible; the
 * other two layers wait for the component to show them.
 */
#include "HotUpdate/Myopia/Desensitization/DesensitizationSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "HotUpdate/Myopia/Desensitization/Desensitization.h"
#include "HotUpdate/Myopia/MyopiaCommon/MyopiaLayout.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;

// ChoiceButton's centre offset of 2 and the factor 5 in the row's width are written for this
// count, so all three must change together.
constexpr int kChoices = 5;
constexpr float kButtonSide = 220.0f;
constexpr Color kStandIn = UiKit::Rgb(0x4FA3F7);

// Looks up pictures by stem and index, counting from 0: "DesCut" with a count of 6 asks for
// DesCut0 to DesCut5.
std::vector<std::shared_ptr<Engine::Sprite>> Pictures(const SceneArt& art, const std::string& stem, int count) {
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    for (int i = 0; i < count; ++i) {
        const std::string name = stem + std::to_string(i);
        auto sprite = art.Ui(name);
        // A picture that is not found gets a substitute under the same name, so the list keeps its
        // full length and its index order.
        sprites.push_back(sprite ? sprite : SceneArt::StandIn(name, {1.6f, 1.6f}, kStandIn));
    }
    return sprites;
}

void BuildPools(const Engine::Scene& scene, Desensitization* d) {
    const SceneArt art(scene);
    d->SpritesLst = Pictures(art, "DesIcon", 8);
    d->SpriteClassLst = {{.name = "形状", .Sprites = Pictures(art, "DesCut", 6)}};
    d->SpriteClassLstUp = {{.name = "星星", .Sprites = Pictures(art, "DesStar", 6)},
                           {.name = "缺口环", .Sprites = Pictures(art, "DesRing", 6)}};
    d->Colors = {Color{1.0f, 0.0f, 0.0f, 1.0f}, Color{0.0f, 0.8f, 0.0f, 1.0f}, Color{0.0f, 0.3f, 1.0f, 1.0f},
                 UiKit::Rgb(0xFF8C00), UiKit::Rgb(0x9C27B0)};
    d->AudioSource = d->GetGameObject()->AddComponent<Engine::AudioSource>();
    d->audioClips = {art.Sound("DesQuestion", 520.0f, 1.2f), art.Sound("DesRight", 880.0f, 0.5f),
                     art.Sound("DesWrong", 220.0f, 0.5f)};
    d->IconShowTime = 1.0f;
    d->GameTime = 120.0f;
    d->NextGameWait = 1.5f;
    d->WaitGenerateTimeLow = 0.5f;
    d->WaitGenerateTimeHigh = 2.0f;
}

// A choice: its picture "Icon", the right mark and the wrong mark.
Engine::Button* ChoiceButton(const Engine::Scene& scene, Transform* parent, int i, Desensitization* d) {
    // The pitch is 220 + 30 = 250, and subtracting 2 centres five buttons: choice 0 sits at -500,
    // choice 2 at 0 and choice 4 at 500.
    const float x = (static_cast<float>(i) - 2.0f) * (kButtonSide + 30.0f);
    GameObject* go =
        UiKit::Rect("Choice" + std::to_string(i), parent, {0.5f, 0.5f}, {kButtonSide, kButtonSide}, {x, 0.0f});
    auto* button = go->AddComponent<Engine::Button>();
    button->SetTargetGraphic(SceneUi::Picture(go, scene, "ChoiceBox", ScenePalette::Card));
    button->OnClick.Add(UiKit::Call(d, &Desensitization::OnClickSelectIcon, i));
    Transform* b = go->GetTransform();
    // The order of creation fixes the child indices 0, 1 and 2, which the loop below and the
    // training go by. A child added before one of these would shift them.
    GameObject* icon = UiKit::Rect("Icon", b, {0.5f, 0.5f}, {160.0f, 160.0f}, {});
    UiKit::AddImage(icon, Color::white, false)->SetPreserveAspect(true);
    UiKit::Label("Right", b, "✓", 120, ScenePalette::Green, {200.0f, 200.0f}, {});
    UiKit::Label("Wrong", b, "✗", 120, ScenePalette::Danger, {200.0f, 200.0f}, {});
    for (int c = 0; c < 3; ++c) b->GetChild(c)->GetGameObject()->SetActive(false);
    return button;
}

}  // namespace

// Objects (for buttons and tests): MyopiaCanvas/{MainPanel/{Title,Eye0..2,DiffDropdown,ButStart},
// StartPractice/{Eye<0..2>,Icon,SelectIconPanel/SelectIconBtnParent/Choice<0..4>/{Icon,Right,Wrong}},
// FinishPractice/Box/{OverYes,OverNo}}; the training on "Desensitization".
void DesensitizationSceneBuilder::Build(Engine::Scene& scene) {
    // The name "Desensitization" holds no "VR", so Begin makes the flat form: one full-screen main
    // camera and no controller.
    const MyopiaScene s = MyopiaScene::Begin(scene);

    GameObject* host = GameObject::Create("Desensitization");
    // The canvas first: the training's creation step reads its size.
    auto* d = host->AddComponent<Desensitization>();
    d->canvas = s.Canvas;
    BuildPools(scene, d);

    GameObject* menu = s.Card(scene, "MainPanel", "脱敏训练", {1100.0f, 700.0f}, true);
    Transform* m = menu->GetTransform();
    UiKit::Label("Hint", m, "图标闪一下，记住它，再从下面找出来", 40, ScenePalette::MutedInk, {1000.0f, 80.0f},
                 {0.0f, 180.0f});
    // The lambda keeps a handle and tests it at each press, so a press does nothing once the
    // training is gone.
    MyopiaScene::EyeButtons(scene, m, 60.0f, [h = Engine::Handle<Desensitization>(d)](int eye) {
        if (h) h->OnClickSelectEye(eye);
    });
    d->DiffDropdown =
        ScreenLayout::Dropdown("DiffDropdown", m, {"简单", "普通", "困难"}, {420.0f, 100.0f}, {0.0f, -80.0f});
    ScreenLayout::MainButton("ButStart", m, scene, "开始训练", {400.0f, 130.0f}, {0.0f, -240.0f},
                             UiKit::Call(d, &Desensitization::OnClickStartGame));

    GameObject* practice = UiKit::Stretched("StartPractice", s.Root);
    UiKit::AddImage(practice, ScenePalette::Page, true);
    Transform* p = practice->GetTransform();
    // The index is the eye number that EyeButtons passes on: 0 both eyes, 1 the left, 2 the right.
    // PracLst is filled in the same order.
    static constexpr std::array<const char*, 3> kEyes{"双眼训练", "左眼训练：请遮住右眼", "右眼训练：请遮住左眼"};
    for (int eye = 0; eye < 3; ++eye) {
        Engine::Text* label = UiKit::Label("Eye" + std::to_string(eye), p, kEyes[static_cast<size_t>(eye)], 40,
                                           ScenePalette::MutedInk, {700.0f, 80.0f}, {0.0f, 470.0f});
        // The three labels share one position, so no more than one may be active at a time; both
        // eyes is the starting choice.
        label->GetGameObject()->SetActive(eye == 0);
        d->PracLst.emplace_back(label->GetGameObject());
    }
    GameObject* icon = UiKit::Rect("Icon", p, {0.5f, 0.5f}, {160.0f, 160.0f}, {});
    UiKit::AddImage(icon, Color::white, false);
    icon->SetActive(false);
    d->Icon = icon;
    GameObject* panel = UiKit::Stretched("SelectIconPanel", p);
    // Five buttons of 220 and four gaps of 30 need 1220, which is the 5 * 220 + 120 given here.
    GameObject* row = UiKit::Rect("SelectIconBtnParent", panel->GetTransform(), {0.5f, 0.5f},
                                  {5.0f * kButtonSide + 120.0f, kButtonSide}, {0.0f, -60.0f});
    UiKit::Label("Question", panel->GetTransform(), "刚才闪过的是哪一个？", 48, ScenePalette::Ink, {900.0f, 90.0f},
                 {0.0f, 200.0f});
    // Appending in index order keeps a button's place in the list equal to the number its click
    // passes to OnClickSelectIcon. All five are built here, even though the easiest difficulty
    // shows four.
    for (int i = 0; i < kChoices; ++i) d->SelectIconBtnLst.emplace_back(ChoiceButton(scene, row->GetTransform(), i, d));
    panel->SetActive(false);
    d->SelectIconPanel = panel;
    d->SelectIconBtnParent = row;
    practice->SetActive(false);
    d->StartPractice = practice;

    const SceneUi::Dialog finish = SceneUi::MakeDialog("FinishPractice", s.Root, {900.0f, 560.0f}, {});
    UiKit::Label("Text", finish.Box, "本次训练已完成", 56, ScenePalette::Ink, {800.0f, 120.0f}, {0.0f, 140.0f});
    ScreenLayout::MainButton("OverYes", finish.Box, scene, "再练一次", {320.0f, 120.0f}, {-190.0f, -120.0f},
                             UiKit::Call(d, &Desensitization::OverYesBtnOnClick));
    ScreenLayout::SoftButton("OverNo", finish.Box, scene, "休息一下", {320.0f, 120.0f}, {190.0f, -120.0f},
                             UiKit::Call(d, &Desensitization::OverNoBtnOnClick));
    finish.Panel->SetActive(false);
    d->FinishPractice = finish.Panel;
}
