/*
 * Builds the scene in three parts on the layout's stage: the game panel with the video screen and
 * its settings button, the menu page with the dropdown and start button, and the settings dialog.
 * The controller is created first, because the buttons and the toggle bind its methods, and it
 * receives handles to the panels, player, loader, dropdown and toggle as they are made. From then
 * on the controller alone switches the panels.
 */
#include "HotUpdate/Afterimage/Afte_0/AfterimageRelaxation/AfterimageRelaxationSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageCommon/AfterimageLayout.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageRelaxation/AIRGameController.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

namespace {

using Engine::GameObject;
using Controller = AIRGameController;
using Layout = AfterimageLayout;

// 16:9 inside the picture area, the raster around it.
constexpr Engine::Vector2 kVideoSize{860.0f, 484.0f};

}  // namespace

void AfterimageRelaxationSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    const Layout::Stage stage = Layout::Build(scene);
    const SceneUi::ButtonLook& look = Layout::kButton;

    GameObject* managers = GameObject::Create("Managers");
    auto* m = managers->AddComponent<Controller>();
    auto* music = managers->AddComponent<Engine::AudioSource>();
    // Keeps the music quiet until StartGame plays it; otherwise it would already sound over the
    // menu.
    music->SetPlayOnAwake(false);
    music->SetLoop(true);
    music->SetClip(art.Sound("Music", 392.0f, 4.0f));
    m->audioSource = music;

    GameObject* game = Layout::GamePanel("GamePanel", stage.Game);
    LoadVideoUrl* video = SceneUi::VideoScreen("Video", game->GetTransform(), kVideoSize, {}, ScenePalette::Accent);
    video->IsPlaying = true;
    m->LoadVideoUrl = video;
    // Loader and player belong to one screen but serve different calls: the controller gives the
    // URL to the loader, and pauses, plays and seeks through the player.
    m->videoPlayer = video->VideoPlayer;
    m->GamePanel = game;
    GameObject* bar = UiKit::Rect("GameBar", stage.Controls(game->GetTransform()), {0.5f, 0.5f}, {}, {});
    SceneUi::Button("BtnSet", bar->GetTransform(), "设置", {820.0f, 470.0f}, ScenePalette::Blue, Layout::kCorner,
                    UiKit::Call(m, &Controller::Setting));

    GameObject* main = Layout::Page("MainPanel", stage.Ui, "后像放松训练", true);
    // The option order must match the paths in AIRGameController::VideoUrl, since the dropdown's
    // value is used as the video index: option 1, the balloon vortex, loads BalloonVortex.mp4.
    m->DropdownSkin = ScreenLayout::Dropdown("DropdownSkin", main->GetTransform(), {"星空", "气球漩涡", "海底世界"},
                                             {420.0f, 100.0f}, {0.0f, 60.0f});
    SceneUi::Button("BtnStart", main->GetTransform(), "开始训练", {0.0f, -220.0f}, ScenePalette::Orange, look,
                    UiKit::Call(m, &Controller::StartGame));
    m->MainPanel = main;

    const SceneUi::Dialog set = SceneUi::MakeDialog("SettingPanel", stage.Ui, {900.0f, 760.0f}, {});
    UiKit::Label("Title", set.Box, "设置", 60, ScenePalette::Ink, {800.0f, 110.0f}, {0.0f, 290.0f});
    // The lambda holds a handle and tests it, so a toggle that fires after the controller is gone
    // does nothing.
    m->musicToggle = SceneUi::LabelledToggle("MusicToggle", set.Box, "音乐", {0.0f, 150.0f}, {}, true,
                                             [m = Engine::Handle<Controller>(m)](Engine::Toggle*) {
                                                 if (m) m->ToggleMusic();
                                             });
    SceneUi::Button("BtnContinue", set.Box, "继续", {0.0f, 10.0f}, ScenePalette::Orange, look,
                    UiKit::Call(m, &Controller::Continue));
    SceneUi::Button("BtnRestart", set.Box, "重新播放", {-210.0f, -160.0f}, ScenePalette::Blue, look,
                    UiKit::Call(m, &Controller::Restart));
    SceneUi::Button("BtnHome", set.Box, "返回菜单", {210.0f, -160.0f}, ScenePalette::Green, look,
                    UiKit::Call(m, &Controller::Home));
    // Starts hidden; the controller's Setting shows it, and Continue or Restart hides it again.
    set.Panel->SetActive(false);
    m->SettingPanel = set.Panel;
}
