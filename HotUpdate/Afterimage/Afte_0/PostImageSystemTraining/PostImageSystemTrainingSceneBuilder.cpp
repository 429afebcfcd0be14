/*
 * Lays out the picture show's scene in one pass: the stage, an object with the controller and its
 * sounds, then the game panel, the main page, the start page and the end dialog. The controller
 * comes before the panels because each button and the toggle call back into it, and its handles
 * are filled in as the objects they point to come into being. Running the show itself is left to
 * the controller.
 */
#include "HotUpdate/Afterimage/Afte_0/PostImageSystemTraining/PostImageSystemTrainingSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageCommon/AfterimageLayout.h"
#include "HotUpdate/Afterimage/Afte_0/PostImageSystemTraining/PSTGameController.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

namespace {

using Engine::GameObject;
using Engine::Transform;
using Controller = PSTGameController;
using Layout = AfterimageLayout;

// Smaller than the 720 frame, so with both centred a margin of (720 - 520) / 2 = 100 of the
// background stays visible on each side.
constexpr float kPictureSize = 520.0f;
// The background the picture shows on, white or black; the raster shows around it.
constexpr float kFrameSize = 720.0f;

}  // namespace

void PostImageSystemTrainingSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    const Layout::Stage stage = Layout::Build(scene);

    GameObject* managers = GameObject::Create("Managers");
    auto* m = managers->AddComponent<Controller>();
    auto* source = managers->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    m->audioSource = source;
    // The names come from the controller's constants, so a clip and the request for it keep the
    // same spelling when one is changed.
    m->SoundClips.Clips = {art.NamedSound("Introduction", Controller::kIntroVoice, 523.0f, 3.0f),
                           art.NamedSound("Flip", Controller::kFlipVoice, 880.0f, 0.3f),
                           art.NamedSound("Finished", Controller::kEndVoice, 660.0f, 1.5f)};

    GameObject* game = Layout::GamePanel("GamePanel", stage.Game);
    GameObject* frame = UiKit::Rect("BlackPanel", game->GetTransform(), {0.5f, 0.5f}, {kFrameSize, kFrameSize}, {});
    m->BlackPanel = UiKit::AddImage(frame, Engine::Color::black, false);
    m->Item = Layout::Slot("Item", game->GetTransform(), {kPictureSize, kPictureSize}, {});
    m->GamePanel = game;
    // The bar has no size of its own, so the toggle's offset of 640, 470 is measured from the
    // centre of the controls area.
    GameObject* bar = UiKit::Rect("GameBar", stage.Controls(game->GetTransform()), {0.5f, 0.5f}, {}, {});
    // The callback holds a handle and tests it, so a toggle that outlives the controller does
    // nothing.
    m->ToggleMusic = SceneUi::LabelledToggle("ToggleMusic", bar->GetTransform(), "音乐", {640.0f, 470.0f}, {}, true,
                                             [m = Engine::Handle<Controller>(m)](Engine::Toggle*) {
                                                 if (m) m->ButtonMusic();
                                             });

    GameObject* main = Layout::Page("MainPanel", stage.Ui, "后像定时训练", true);
    m->Picker.Dropdown = Layout::SkinDropdown("DropdownSkin", main->GetTransform(), 80.0f);
    SceneUi::Button("BtnNext", main->GetTransform(), "下一步", {0.0f, -220.0f}, ScenePalette::Orange, Layout::kButton,
                    UiKit::Call(m, &Controller::InitGame));
    m->MainPanel = main;

    GameObject* start = Layout::Page("StartPanel", stage.Ui, "训练说明", false);
    UiKit::Label("Text", start->GetTransform(), "白底上的图片每张亮两次，黑屏时找一找它的后像。\n每次训练两分钟。", 44,
                 ScenePalette::Ink, {1400.0f, 300.0f}, {0.0f, 60.0f});
    SceneUi::Button("BtnStart", start->GetTransform(), "开始训练", {0.0f, -260.0f}, ScenePalette::Orange,
                    Layout::kButton, UiKit::Call(m, &Controller::StartGame));
    m->StartPanel = start;

    // Both buttons call ButtonHome and differ only in the flag: false goes straight into another
    // show, true returns to the menu.
    m->OverPanel = Layout::EndDialog("OverPanel", stage.Ui, "本次训练结束啦",
                                     {"BtnAgain", "再练一次", UiKit::Call(m, &Controller::ButtonHome, false)},
                                     {"BtnMenu", "返回菜单", UiKit::Call(m, &Controller::ButtonHome, true)});
}
