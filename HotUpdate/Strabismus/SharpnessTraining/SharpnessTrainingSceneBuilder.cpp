/*
 * Builds the flat or the split-screen version of the training, chosen by the scene's name. Both
 * make the camera first, then the manager, and fill the manager's public fields while they create
 * the sounds, the picture and the panels. They finish with the shared set-up panel, whose start
 * button sets the manager going. The managers look up sounds and sprites by name or by place in a
 * list, so the names and the order used here have to match what they ask for.
 */
#include "HotUpdate/Strabismus/SharpnessTraining/SharpnessTrainingSceneBuilder.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "HotUpdate/Strabismus/SharpnessTraining/SH_GameManager.h"
#include "HotUpdate/Strabismus/SharpnessTraining/SH_GameManager_VR.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenCountdown.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenRig.h"
#include "Scripts/View/Raster/RasterLayout.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <functional>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using UiKit::Rgb;

constexpr Color kInk = ScenePalette::Ink;
constexpr Color kViewerDark = Rgb(0x101820);
constexpr float kCameraSize = 5.0f;
// In world units, twice the large picture's size, since the count is a sprite in the world and not
// part of the canvas.
constexpr float kCountWorldSize = 2.0f;
const SceneUi::ButtonLook kButton{.Size = {360.0f, 120.0f}, .FontSize = 44};
const SceneUi::ButtonLook kCorner{.Size = {220.0f, 90.0f}, .FontSize = 36};

// The set-up: the skin dropdown and the start button.
GameObject* BuildStart(Transform* canvas, const std::string& title, const std::string& dropdownName,
                       std::function<void()> start, Engine::Dropdown** dropdown) {
    // The two managers are separate types, so this takes the start action ready made and hands the
    // dropdown back through the pointer for the caller to give to its own Picker.
    GameObject* panel = UiKit::Stretched("PanelStart", canvas);
    UiKit::AddImage(panel, ScenePalette::Page, true);
    Transform* t = panel->GetTransform();
    UiKit::Label("Title", t, title, 64, kInk, {1400.0f, 110.0f}, {0.0f, 330.0f});
    UiKit::Label("Hint", t, "眼睛跟着图片跳，小图看一看，大图看清楚", 44, ScenePalette::MutedInk, {1400.0f, 90.0f},
                 {0.0f, 220.0f});
    UiKit::Label("SkinLabel", t, "选择皮肤", 44, kInk, {300.0f, 90.0f}, {-260.0f, 40.0f});
    *dropdown = ScreenLayout::Dropdown(dropdownName, t, {}, {420.0f, 100.0f}, {120.0f, 40.0f});
    SceneUi::Button("BtnStart", t, "开始训练", {0.0f, -220.0f}, ScenePalette::Orange, kButton, std::move(start));
    return panel;
}

// The play area's reference points on the screen's corners and edges.
void BuildPlayArea(Transform* game, SH_GameManager* m) {
    // In the order the manager's Pos expects: top right corner, middle of the bottom edge, middle
    // of the right edge, middle of the left edge. It takes the width from points 0 and 3 and the
    // height from 0 and 1, so reordering them would break the measured area.
    static constexpr Vector2 kAnchors[] = {{1.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 0.5f}, {0.0f, 0.5f}};
    for (size_t i = 0; i < std::size(kAnchors); ++i)
        m->Pos.push_back(UiKit::Rect("Pos" + std::to_string(i), game, kAnchors[i], {}, {})->GetTransform());
}

void BuildFlat(const SceneArt& art) {
    GameObject* cameraGo = SplitScreenRig::Flat(kCameraSize, ScenePalette::Page)->GetGameObject();
    BuildRasterLayer();

    GameObject* managers = GameObject::Create("Managers");
    auto* m = managers->AddComponent<SH_GameManager>();
    // Every jump sound is played at this camera's position.
    m->MainCamera = cameraGo;
    for (int i = 1; i <= 3; ++i)
        m->SoundList.push_back(art.Sound("Jump" + std::to_string(i), 660.0f + 110.0f * i, 0.3f));

    Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();
    // The game panel is active from the start; it has no picture to show until the loop sets the
    // first one.
    GameObject* game = UiKit::Stretched("PanelGame", canvas);
    BuildPlayArea(game->GetTransform(), m);
    GameObject* item = UiKit::Rect("ST_item", game->GetTransform(), {0.5f, 0.5f},
                                   {SH_GameManager::kSmall, SH_GameManager::kSmall}, {});
    auto* image = UiKit::AddImage(item, Color::white, false);
    // SetImageSize makes the item a square of 80 or 160, so without this a picture that is not
    // square would be stretched.
    image->SetPreserveAspect(true);
    m->ST_item = image;
    SceneUi::Button("BtnRestart", game->GetTransform(), "重新开始", {-820.0f, 470.0f}, ScenePalette::Blue, kCorner,
                    UiKit::Call(m, &SH_GameManager::LoadScene));

    // The set-up panel joins the canvas after the game panel, and hiding it once the skin has
    // arrived is what uncovers the game.
    Engine::Dropdown* dropdown = nullptr;
    m->PanelStart =
        BuildStart(canvas, "视敏度训练", "DropdownSkin", UiKit::Call(m, &SH_GameManager::StartGame), &dropdown);
    // Has to be set before the manager's Start, which fills the picker.
    m->Picker.Dropdown = dropdown;
}

VoiceList SplitScreenVoices(const SceneArt& art) {
    // The count's voices first, so the placement voice and the start voice stand at the places the waits read.
    VoiceList voices;
    // Counts 1 to 12 take places 0 to 11, which puts the placement voice at 12 and the start voice
    // at 13. Those are the values of kPlaceClip and kStartClip, so a change to the count's length
    // means changing both constants.
    for (int t = 1; t <= SplitScreenCountdown::kFrom; ++t)
        voices.Clips.push_back(art.Sound(std::to_string(t), 440.0f + 20.0f * t, 0.6f));
    voices.Clips.push_back(art.NamedSound("PlacePhone", SplitScreenCountdown::kPlaceVoice, 600.0f, 2.0f));
    // Named by kStartVoice because TimeFun plays it under that name.
    voices.Clips.push_back(art.NamedSound("StartTraining", SH_GameManager_VR::kStartVoice, 880.0f, 1.0f));
    // Added last so that they do not shift the places above; the four names cover the whole range
    // PlayFlip draws from.
    for (int i = 1; i <= 4; ++i)
        voices.Clips.push_back(art.Sound("Flip" + std::to_string(i), 660.0f + 110.0f * i, 0.3f));
    return voices;
}

void BuildSplitScreen(const SceneArt& art) {
    const SplitScreenRig rig = SplitScreenRig::Build(kCameraSize, kViewerDark);
    // Both eyes see the training, so each has the raster behind it.
    for (Engine::Camera* eye : {rig.Left, rig.Right}) BuildRasterLayer({.Camera = eye});

    GameObject* managers = GameObject::Create("Managers");
    auto* m = managers->AddComponent<SH_GameManager_VR>();
    // The manager reads the orthographic size from the camera on this object and plays its voices
    // at its position.
    m->MainCamera = rig.Main->GetGameObject();
    m->SoundClips = SplitScreenVoices(art);
    for (int t = SplitScreenCountdown::kFrom; t >= 1; --t) {
        auto sprite = art.World("Count" + std::to_string(t), {kCountWorldSize, kCountWorldSize}, ScenePalette::Orange);
        // The countdown looks for the bare number, such as "12", while the art was made under
        // "Count12", so the sprite is renamed.
        sprite->SetName(std::to_string(t));
        m->DaoJiShiing.push_back(sprite);
    }
    GameObject* counter = GameObject::Create("StartRenderer");
    auto* countRenderer = counter->AddComponent<Engine::SpriteRenderer>();
    countRenderer->SetSize({kCountWorldSize, kCountWorldSize});
    // Puts the count in front of sprites with a lower sorting order.
    countRenderer->SetSortingOrder(1);
    m->StartRenderer = countRenderer;
    GameObject* item = GameObject::Create("ST_Item_VR");
    auto* itemRenderer = item->AddComponent<Engine::SpriteRenderer>();
    // Only a starting size: the loop sets size and picture together at each jump.
    itemRenderer->SetSize({SH_GameManager_VR::kSmall, SH_GameManager_VR::kSmall});
    m->ST_Item_VR = itemRenderer;

    Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();
    GameObject* game = UiKit::Stretched("PanelGame", canvas);
    m->PanelGame = game;
    SceneUi::Button("BtnRestart", game->GetTransform(), "重新开始", {-820.0f, 470.0f}, ScenePalette::Blue, kCorner,
                    UiKit::Call(m, &SH_GameManager_VR::LoadScene));
    const SceneUi::Dialog over = SceneUi::MakeDialog("OverPanel", canvas, {900.0f, 560.0f}, {});
    UiKit::Label("Text", over.Box, "本次训练结束啦", 60, kInk, {800.0f, 120.0f}, {0.0f, 140.0f});
    SceneUi::Button("OverYes", over.Box, "再练一次", {-210.0f, -120.0f}, ScenePalette::Orange, kButton,
                    UiKit::Call(m, &SH_GameManager_VR::OverYesBtnOnClick));
    SceneUi::Button("OverNo", over.Box, "返回课程", {210.0f, -120.0f}, ScenePalette::Green, kButton,
                    UiKit::Call(m, &SH_GameManager_VR::OverNoBtnOnClick));
    // Built hidden; the end button below is what opens it.
    over.Panel->SetActive(false);
    m->OverPanel = over.Panel;
    // The action only shows the dialog and calls nothing on the manager, so the jumps go on behind
    // it until one of the dialog's buttons leads away.
    SceneUi::Button("BtnEnd", game->GetTransform(), "结束", {820.0f, 470.0f}, ScenePalette::Green, kCorner,
                    [panel = Engine::Handle<GameObject>(over.Panel)] {
                        if (panel) panel->SetActive(true);
                    });

    Engine::Dropdown* dropdown = nullptr;
    m->PanelStart =
        BuildStart(canvas, "视敏度训练（VR）", "D_skin", UiKit::Call(m, &SH_GameManager_VR::StartXunLian), &dropdown);
    m->Picker.Dropdown = dropdown;
}

}  // namespace

void SharpnessTrainingSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    // The name alone decides, with capital letters: "VR" anywhere in it selects the split screen,
    // so a flat scene's name must not contain it.
    if (scene.Name().find("VR") != std::string::npos) {
        BuildSplitScreen(art);
    } else {
        BuildFlat(art);
    }
}
