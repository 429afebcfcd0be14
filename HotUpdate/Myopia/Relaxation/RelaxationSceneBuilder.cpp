/*
 * Builds the relaxation scene in either form and wires its panels to one RelaxationManager. The
 * common scene comes first, because its controller decides how the rest is connected: with one,
 * the eye buttons appear and its countdown starts the pictures; without one, the start button does
 * so itself. The settings and the blur material are made before the objects that read them. Panels
 * are handed to the manager as handles, and the ones for practice start hidden.
 */
#include "HotUpdate/Myopia/Relaxation/RelaxationSceneBuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Material.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "HotUpdate/Myopia/MyopiaCommon/MyopiaLayout.h"
#include "HotUpdate/Myopia/Relaxation/RelaxationManager.h"
#include "Scripts/View/UiKit.h"

#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;

constexpr float kSmallSide = 220.0f;
constexpr float kBigSide = 520.0f;

// The dropdown's value is used as an index into Stalls, and that index is also what gets stored,
// so reordering the levels changes what a stored choice means. The times keep the defaults of
// RelaxationConfig.
void Configure(const Engine::Scene& scene, RelaxationConfig& config) {
    config.Stalls = {{"轻度", 1.5f}, {"中度", 3.0f}, {"重度", 5.0f}};
    for (int skin = 0; skin < MyopiaScene::kSkins; ++skin) {
        config.Skins.push_back(
            {.Name = "Skin" + std::to_string(skin), .Sprites = MyopiaScene::SkinSprites(scene, skin)});
    }
}

// Both pictures are centred on the same spot and differ in side length, 220 against 520, so the
// switch reads as a change of size. They start hidden, and the manager's first round shows the
// small one after its wait.
Engine::Image* Icon(const std::string& name, Transform* parent, float side,
                    const std::shared_ptr<Engine::Material>& blur) {
    GameObject* go = UiKit::Rect(name, parent, {0.5f, 0.5f}, {side, side}, {});
    Engine::Image* image = UiKit::AddImage(go, Color::white, false);
    image->SetPreserveAspect(true);
    // The material is shared with the manager and not made per picture, so one change of blur or
    // colour there reaches both.
    image->Material = blur;
    go->SetActive(false);
    return image;
}

}  // namespace

// Objects (for buttons and tests): MyopiaCanvas/{MainPanel/{Title,ButSwitch}, SelectPanel/{Eye0..2 (split screen),
// DropdownStall,ButStart}, PracticePanel/GamePanel/{SmarIcon,BigIcon,TextCountDown}, OverPanel}; the manager on
// "RelaxationManager".
void RelaxationSceneBuilder::Build(Engine::Scene& scene) {
    const MyopiaScene s = MyopiaScene::Begin(scene);

    GameObject* host = GameObject::Create("RelaxationManager");
    auto* m = host->AddComponent<RelaxationManager>();
    // Null in the flat form. The base class then counts no time, so the countdown text keeps the
    // full 120 that Start writes and the end panel does not come up by itself.
    m->VRController = s.Controller;
    m->color1 = Color{1.0f, 0.0f, 0.0f, 1.0f};
    m->color2 = Color{0.0f, 1.0f, 0.0f, 1.0f};
    // Must come before the dropdown is filled, since its entries are taken from these levels.
    Configure(scene, m->Config);
    // Made before the icons, which take the pointer as it is when they are built; later they would
    // be left with none.
    m->Material = Engine::Material::Create("Custom/Blur");

    GameObject* practice = UiKit::Stretched("PracticePanel", s.Root);
    GameObject* game = UiKit::Stretched("GamePanel", practice->GetTransform());
    m->SmarIcon = Icon("SmarIcon", game->GetTransform(), kSmallSide, m->Material);
    m->BigIcon = Icon("BigIcon", game->GetTransform(), kBigSide, m->Material);
    m->TextCountDown =
        UiKit::Label("TextCountDown", game->GetTransform(), "", 48, s.TextColor(), {300.0f, 90.0f}, {0.0f, -430.0f});
    practice->SetActive(false);
    m->PracticePanel = practice;
    // The timer counts while the training runs: in the split-screen form that is while the controller's training
    // tip shows, not during its countdown.
    m->GamePanel = s.Controller ? s.Controller->PracticeTips[2].Get() : game;

    // Stays visible after a start by hand, since just the selection card is hidden then, so the
    // title and the switch button remain within reach. A course start hides it.
    GameObject* main = UiKit::Stretched("MainPanel", s.Root);
    UiKit::Label("Title", main->GetTransform(), s.SplitScreen ? "翻转拍训练（VR）" : "翻转拍训练", 64, s.TextColor(),
                 {1200.0f, 110.0f}, {0.0f, 430.0f});
    m->MainPanel = main;

    GameObject* select =
        s.Card(scene, "SelectPanel", s.SplitScreen ? "选择眼睛和模糊程度" : "选择模糊程度", {1000.0f, 620.0f}, true);
    Transform* card = select->GetTransform();
    std::vector<std::string> levels;
    // Names are added in the order of Stalls, so entry 2 of the dropdown is the level with blur 5.
    for (const auto& stall : m->Config.Stalls) levels.push_back(stall.Name);
    m->DropdownStall = ScreenLayout::Dropdown("DropdownStall", card, levels, {420.0f, 100.0f}, {0.0f, 0.0f});
    std::function<void()> start = UiKit::Call(m, &RelaxationManager::StartBtnOnClick);
    if (VRCountController* c = s.Controller) {
        // The buttons pass 0, 1 or 2 for both, left or right, which SetEyes stores at once; the
        // canvases follow when the countdown ends.
        MyopiaScene::EyeButtons(scene, card, 130.0f, [h = Engine::Handle<VRCountController>(c)](int eye) {
            if (h) h->SetEyes(eye);
        });
    } else {
        // Without a controller the start button switches the panels and the pictures start at once.
        start = [start, run = UiKit::Call(m, &RelaxationManager::StartRelaxation)] {
            // This is the copy captured before the assignment, so it calls StartBtnOnClick and not
            // this lambda again. The panels are switched first, then the pictures begin.
            start();
            run();
        };
    }
    // Built after the branch above, because it takes whichever start action that branch has
    // settled on.
    ScreenLayout::MainButton("ButStart", card, scene, "开始训练", {400.0f, 130.0f}, {0.0f, -200.0f}, start);
    m->SelectPanel = select;

    // The title and the two actions serve the flat form; in the split-screen form the panel's
    // buttons belong to the controller.
    m->OverPanel = s.OverPanel(scene, "本次训练已完成", UiKit::Call(m, &RelaxationManager::OverYesBtnOnClick),
                               UiKit::Call(m, &RelaxationManager::OverNoBtnOnClick));
    s.SwitchButton(scene, main->GetTransform(), UiKit::Call(m, &RelaxationManager::ButtonLoadVR));
}
