/*
 * Builds the cameras, canvases and panels that the afterimage trainings share. Build comes first
 * and returns a Stage saying where pictures, menus and in-game buttons belong; FlashPanels then
 * fills that stage and hands the panels to the FlashTraining manager. From there the two sides
 * communicate through panel visibility: buttons show or hide panels, and the manager reads the
 * settings panel's state to decide whether training time runs. FlashSound separately supplies the
 * sound source and phase lengths.
 */
#include "HotUpdate/Afterimage/Afte_0/AfterimageCommon/AfterimageLayout.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageCommon/FlashTraining.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenRig.h"
#include "Scripts/View/Raster/RasterLayout.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/UiKit.h"

#include <string>

namespace {

using Engine::GameObject;
using Engine::Transform;

constexpr float kCameraSize = 5.0f;
// The area's height is four fifths of an eye's view (2 x kCameraSize world units): the raster shows around it.
constexpr float kWorldPerUnit = 0.8f * 2.0f * kCameraSize / AfterimageLayout::kArea.y;
constexpr Engine::Color kViewerDark = UiKit::Rgb(0x101820);

}  // namespace

const SceneUi::ButtonLook AfterimageLayout::kButton{.Size = {360.0f, 120.0f}, .FontSize = 44};
const SceneUi::ButtonLook AfterimageLayout::kCorner{.Size = {220.0f, 90.0f}, .FontSize = 36};

AfterimageLayout::Stage AfterimageLayout::Build(const Engine::Scene& scene) {
    Stage stage;
    // FlashTraining::StartsAtOnce makes the same name test, so a scene laid out for split screen
    // also starts without its start page.
    stage.SplitScreen = scene.Name().find("VR") != std::string::npos;
    if (!stage.SplitScreen) {
        SplitScreenRig::Flat(kCameraSize, ScenePalette::Page);
        BuildRasterLayer();
        // Flat scenes have a single canvas, so the menus and the training panel become siblings
        // under one transform.
        stage.Ui = stage.Game = UiKit::ScreenCanvas("UICanvas")->GetTransform();
        return stage;
    }
    const SplitScreenRig rig = SplitScreenRig::Build(kCameraSize, kViewerDark);
    // Both eyes see the pictures, so each has the raster behind them.
    for (Engine::Camera* eye : {rig.Left, rig.Right}) BuildRasterLayer({.Camera = eye});
    Engine::Canvas* game = UiKit::ScreenCanvas("GameCanvas");
    // The game canvas leaves screen space so that both eye cameras can see it in the world. Its
    // scale is 0.8 x 2 x 5 / 1000 = 0.008, which makes the 880 by 1000 area 7.04 by 8 world units
    // in a view 10 units high.
    game->SetRenderMode(Engine::RenderMode::WorldSpace);
    auto* rect = UiKit::RectOf(game);
    rect->SetSizeDelta(kArea);
    game->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    game->GetTransform()->SetLocalScale({kWorldPerUnit, kWorldPerUnit, kWorldPerUnit});
    stage.Game = game->GetTransform();
    stage.Ui = UiKit::ScreenCanvas("UICanvas", 10)->GetTransform();
    return stage;
}

GameObject* AfterimageLayout::Page(const std::string& name, Transform* parent, const std::string& title, bool active) {
    GameObject* page = UiKit::Stretched(name, parent);
    // The background image takes raycasts, unlike the picture slots and the mask, so taps on an
    // open page do not reach what lies behind it.
    UiKit::AddImage(page, ScenePalette::Page, true);
    UiKit::Label("Title", page->GetTransform(), title, 60, ScenePalette::Ink, {1400.0f, 110.0f}, {0.0f, 330.0f});
    page->SetActive(active);
    return page;
}

GameObject* AfterimageLayout::GamePanel(const std::string& name, Transform* parent) {
    GameObject* panel = UiKit::Stretched(name, parent);
    panel->SetActive(false);
    return panel;
}

Engine::Image* AfterimageLayout::Slot(const std::string& name, Transform* parent, Engine::Vector2 size,
                                      Engine::Vector2 position) {
    GameObject* slot = UiKit::Rect(name, parent, {0.5f, 0.5f}, size, position);
    Engine::Image* image = UiKit::AddImage(slot, Engine::Color::white, false);
    // A picture that is not square is fitted inside the slot instead of stretched: one twice as
    // wide as high fills 300 by 150 of a 300 by 300 slot.
    image->SetPreserveAspect(true);
    slot->SetActive(false);
    return image;
}

Engine::Dropdown* AfterimageLayout::SkinDropdown(const std::string& name, Transform* page, float y) {
    UiKit::Label("SkinLabel", page, "选择皮肤", 44, ScenePalette::Ink, {300.0f, 90.0f}, {-260.0f, y});
    return ScreenLayout::Dropdown(name, page, {}, {420.0f, 100.0f}, {120.0f, y});
}

GameObject* AfterimageLayout::EndDialog(const std::string& name, Transform* parent, const std::string& title,
                                        const Choice& left, const Choice& right) {
    // The text and buttons go on the dialog's box, but it is the enclosing panel that is hidden
    // and returned, so showing it brings up the whole dialog.
    const SceneUi::Dialog dialog = SceneUi::MakeDialog(name, parent, {900.0f, 560.0f}, {});
    UiKit::Label("Text", dialog.Box, title, 60, ScenePalette::Ink, {800.0f, 120.0f}, {0.0f, 140.0f});
    SceneUi::Button(left.Name, dialog.Box, left.Label, {-210.0f, -120.0f}, ScenePalette::Orange, kButton, left.OnClick);
    SceneUi::Button(right.Name, dialog.Box, right.Label, {210.0f, -120.0f}, ScenePalette::Green, kButton,
                    right.OnClick);
    dialog.Panel->SetActive(false);
    return dialog.Panel;
}

void AfterimageLayout::FlashSound(FlashTraining* m, const SceneArt& art) {
    auto* source = m->GetGameObject()->AddComponent<Engine::AudioSource>();
    // The source stays silent until Flashing plays the clip at a light phase.
    source->SetPlayOnAwake(false);
    m->SoundSource = source;
    m->Clip = art.Sound("Flash", 880.0f, 0.3f);
    // These replace the one-second defaults and give a cycle of 7 s. The time is checked only
    // between cycles, so after 17 of them, about 119 s, an eighteenth still runs and an unpaused
    // training ends near 126 s.
    m->IntervalLight = 4.0f;
    m->IntervalDark = 3.0f;
}

Engine::Dropdown* AfterimageLayout::FlashPanels(const Stage& stage, FlashTraining* m, const FlashLook& look,
                                                std::function<void()> start,
                                                const std::function<void(Transform*)>& slots) {
    GameObject* game = GamePanel("PanelGame", stage.Game);
    // The pictures are added before the mask so that the mask lies over them. A training may pass
    // no slot callback.
    if (slots) slots(game->GetTransform());
    // In the split-screen area, 1000 units high, a centred mask of 720 leaves 140 units of raster
    // above and below.
    GameObject* mask = UiKit::Rect("BlackMask", game->GetTransform(), {0.5f, 0.5f}, kMask, {});
    UiKit::AddImage(mask, Engine::Color::black, false);
    m->PanelGame = game;
    m->BlackMask = mask;

    GameObject* settingsButton = UiKit::Rect("GameBar", stage.Controls(game->GetTransform()), {0.5f, 0.5f}, {}, {});
    SceneUi::Button("BtnSet", settingsButton->GetTransform(), "设置", {820.0f, 470.0f}, ScenePalette::Blue, kCorner,
                    [m = Engine::Handle<FlashTraining>(m)] {
                        if (m && m->PanelSet) m->PanelSet->SetActive(true);
                    });

    GameObject* main = Page("PanelMain", stage.Ui, look.Title, true);
    Transform* t = main->GetTransform();
    UiKit::Label("Hint", t, look.Hint, 44, ScenePalette::MutedInk, {1400.0f, 90.0f}, {0.0f, 220.0f});
    // Null tells the caller that this training offers no skin choice.
    Engine::Dropdown* dropdown = look.SkinChoice ? SkinDropdown("SkinDropdown", t, 40.0f) : nullptr;
    SceneUi::Button("BtnStart", t, "开始训练", {-210.0f, -220.0f}, ScenePalette::Orange, kButton, start);
    m->PanelMain = main;

    GameObject* intro = Page("PanelIntro", stage.Ui, "训练说明", false);
    UiKit::Label("Text", intro->GetTransform(), "盯住亮起的图片，黑屏时在眼前寻找它的后像。\n每次训练两分钟。", 44,
                 ScenePalette::Ink, {1400.0f, 300.0f}, {0.0f, 60.0f});
    // Both start buttons share one callback. BeginFlashing hides the start page and the
    // introduction alike, so the callback need not know which page it was called from.
    SceneUi::Button("BtnStart", intro->GetTransform(), "开始训练", {-210.0f, -260.0f}, ScenePalette::Orange, kButton,
                    start);
    SceneUi::Button("BtnBack", intro->GetTransform(), "返回", {210.0f, -260.0f}, ScenePalette::Green, kButton,
                    [intro = Engine::Handle<GameObject>(intro)] {
                        if (intro) intro->SetActive(false);
                    });
    // This button belongs to the start page but is made here because its handler needs the
    // introduction to exist. The start page stays active beneath, so going back only hides the
    // introduction.
    SceneUi::Button("BtnIntro", t, "训练说明", {210.0f, -220.0f}, ScenePalette::Green, kButton,
                    [intro = Engine::Handle<GameObject>(intro)] {
                        if (intro) intro->SetActive(true);
                    });
    m->PanelIntro = intro;

    const SceneUi::Dialog set = SceneUi::MakeDialog("PanelSet", stage.Ui, {900.0f, 760.0f}, {});
    UiKit::Label("Title", set.Box, "设置", 60, ScenePalette::Ink, {800.0f, 110.0f}, {0.0f, 290.0f});
    SceneUi::MusicToggle("MusicToggle", set.Box, {0.0f, 150.0f}, m, &FlashTraining::Toggle_Music);
    // Hiding the panel is all that continuing takes: FlashTraining checks its visibility every
    // frame and resumes the time and the flashing by itself.
    SceneUi::Button("BtnContinue", set.Box, "继续训练", {0.0f, 10.0f}, ScenePalette::Orange, kButton,
                    [panel = Engine::Handle<GameObject>(set.Panel)] {
                        if (panel) panel->SetActive(false);
                    });
    // Both buttons reload the scene and differ only in the flag. False makes StartsAtOnce true, so
    // a new run begins without the start page; true brings a flat scene back to its start page,
    // while a split-screen scene starts at once either way.
    SceneUi::Button("BtnRestart", set.Box, "重新开始", {-210.0f, -160.0f}, ScenePalette::Blue, kButton,
                    UiKit::Call(m, &FlashTraining::LoadScene, false));
    SceneUi::Button("BtnMenu", set.Box, "返回菜单", {210.0f, -160.0f}, ScenePalette::Green, kButton,
                    UiKit::Call(m, &FlashTraining::LoadScene, true));
    // The panel must start hidden, because a visible one stops the training time and holds the
    // first light phase.
    set.Panel->SetActive(false);
    m->PanelSet = set.Panel;

    m->PanelOver = EndDialog("PanelOver", stage.Ui, "本次训练结束啦",
                             {"BtnAgain", "再练一次", UiKit::Call(m, &FlashTraining::LoadScene, false)},
                             {"BtnMenu", "返回菜单", UiKit::Call(m, &FlashTraining::LoadScene, true)});
    return dropdown;
}
