/*
 * Puts the happy-find scene together in code and wires it to one HFManager. The manager is created
 * first, since the panels' callbacks need it; the handles to panels, texts and images are filled
 * in as those are built. The two layouts are made as inactive templates, which HFManager::Play
 * copies when a game starts. The order of the layouts in objs has to match the order of the level
 * dropdown's entries.
 */
#include "HotUpdate/Disinhibition/HappyFind/HappyFindSceneBuilder.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGameUi.h"
#include "HotUpdate/Disinhibition/HappyFind/HFManager.h"
#include "HotUpdate/Disinhibition/HappyFind/HFPre.h"
#include "HotUpdate/Disinhibition/HappyFind/HFRing.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/UiKit.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Manager = HFManager;

// Two more than the eight items, so each shuffled deal leaves two pictures out.
constexpr int kPictures = 10;
constexpr float kItemSide = 190.0f;
// The two copies stand this far apart, so each eye's colour shows beside the other instead of under it.
constexpr float kCopyShift = 8.0f;
// Play time of a game, seconds.
constexpr float kPlaySeconds = 60.0f;
// Shared by the anchors' holder and every item, so all items start stacked at the layout's middle
// and spread out on their first glide.
constexpr Vector2 kStartFrom{0.0f, -260.0f};

std::vector<std::shared_ptr<Engine::Sprite>> Pictures(const SceneArt& art) {
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    for (int i = 0; i < kPictures; ++i) {
        const std::string name = "Pic" + std::to_string(i);
        auto sprite = art.Ui(name);
        sprites.push_back(sprite ? SceneArt::Silhouette(sprite) : SceneArt::StandIn(name, {1.0f, 1.0f}, Color::white));
    }
    return sprites;
}

// The red and green copies of a picture over the whole of `parent`, the first shifted left, the second right.
std::pair<Engine::Image*, Engine::Image*> Copies(Transform* parent) {
    Engine::Image* images[2];
    const char* names[2] = {"Bule", "Red"};
    for (int k = 0; k < 2; ++k) {
        GameObject* go = UiKit::Stretched(names[k], parent);
        UiKit::RectOf(go)->SetAnchoredPosition({k == 0 ? -kCopyShift : kCopyShift, 0.0f});
        images[k] = UiKit::AddImage(go, Color::white, false);
        // Keeps a picture that isn't square from being stretched to the parent's shape.
        images[k]->SetPreserveAspect(true);
    }
    return {images[0], images[1]};
}

// Builds one template: a holder with the anchors, and beside it one item per anchor. The items are
// siblings of the holder, not its children, so a turning ring moves only the anchors; each item
// stays upright and gets there by its own glide.
GameObject* Layout(const std::string& name, Transform* parent, const std::vector<Vector2>& anchors, bool turning) {
    GameObject* layout = UiKit::Stretched(name, parent);
    GameObject* holder = UiKit::Rect("Anchors", layout->GetTransform(), {0.5f, 0.5f}, {10.0f, 10.0f}, kStartFrom);
    if (turning) holder->AddComponent<HFRing>();
    for (size_t i = 0; i < anchors.size(); ++i) {
        GameObject* anchor =
            UiKit::Rect("Anchor" + std::to_string(i), holder->GetTransform(), {0.5f, 0.5f}, {10.0f, 10.0f}, anchors[i]);
        GameObject* item = UiKit::Rect("Item" + std::to_string(i), layout->GetTransform(), {0.5f, 0.5f},
                                       {kItemSide, kItemSide}, kStartFrom);
        // The clear image spans the whole 190-unit square and serves as the button's graphic, so a
        // tap doesn't have to hit the picture itself.
        Engine::Image* hit = UiKit::AddImage(item, ScenePalette::Clear);
        item->AddComponent<Engine::Button>()->SetTargetGraphic(hit);
        auto* pre = item->AddComponent<HFPre>();
        const auto [blue, red] = Copies(item->GetTransform());
        pre->b = blue;
        pre->r = red;
        // Points at the template's anchor; HFPre::OnCloned swaps it for the copy's own.
        pre->Tr = anchor->GetTransform();
    }
    // Stays off as a template; Play turns on the copy it makes.
    layout->SetActive(false);
    return layout;
}

std::vector<Vector2> GridAnchors() {
    std::vector<Vector2> anchors;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Columns stand at x = -375, -125, 125 and 375, rows at y = 150 and -150, centred on
            // the holder. With 190-unit items, that leaves 60 between neighbours in a row.
            anchors.push_back({-375.0f + 250.0f * float(column), 150.0f - 300.0f * float(row)});
        }
    }
    return anchors;
}

std::vector<Vector2> RingAnchors() {
    std::vector<Vector2> anchors;
    for (int i = 0; i < HFManager::kItems; ++i) {
        // Steps of 45 degrees: i = 0 gives (360, 0), i = 2 gives (0, 360). Dividing by kItems
        // keeps the ring even if the count changes.
        const float a = 2.0f * std::numbers::pi_v<float> * float(i) / float(HFManager::kItems);
        anchors.push_back({360.0f * std::cos(a), 360.0f * std::sin(a)});
    }
    return anchors;
}

}  // namespace

void HappyFindSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    CourseGameUi::MainCamera(UiKit::Rgb(0x0B0F1A));

    GameObject* managers = GameObject::Create("Managers");
    auto* game = managers->AddComponent<Manager>();
    game->bRSprites = Pictures(art);
    game->Timer = kPlaySeconds;
    // Reshing plays one of these three at random for a right tap.
    for (int i = 0; i < 3; ++i)
        game->soundList.push_back(art.Sound("Right" + std::to_string(i), 880.0f + 220.0f * float(i)));

    // The callbacks below hold this handle rather than the pointer, so a call after the manager is
    // gone is dropped.
    const Engine::Handle<Manager> h(game);
    const ArcadePanels::Built ui = ArcadePanels::Build(
        art, {"开心找找看", "戴上红绿眼镜，点出和上面一样的图案"},
        {.Start = UiKit::Call(game, &Manager::OnPlayBtnOnClick),
         .Pause = UiKit::Call(game, &Manager::OnSettingBtnOnClick),
         .Resume = UiKit::Call(game, &Manager::OnContinueBtnOnClick),
         .Restart = UiKit::Call(game, &Manager::LoadScene, false),
         .Home = UiKit::Call(game, &Manager::LoadScene, true),
         .Music =
             [h] {
                 // Reads MusicToggle when called, not when bound: the field is filled only at the
                 // end of Build, after the panels exist.
                 if (Manager* m = h.Get()) m->Toggle_Music(m->MusicToggle.Get());
             }},
        {.StartName = "Panel_Main", .SettingsName = "Panel_Set", .OverName = "Panel_End", .OnDark = true});
    Transform* canvas = CourseGameUi::CanvasOf(ui.Game);

    Transform* startBox = ui.Start->GetTransform()->Find("Box");
    // The chosen entry's index is stored as the level and indexes objs: 0 is the grid, 1 the ring.
    // A new entry needs a layout at the same position.
    game->D_Level = ScreenLayout::Dropdown("D_Level", startBox, {"方阵", "转圈"}, {360.0f, 64.0f}, {0.0f, -80.0f}, 40);

    UiKit::Label("TimeTitle", ui.TopBar, "时间", 40, Color::white, {120.0f, 60.0f}, {-80.0f, 0.0f});
    game->TextGameTime = UiKit::Label("Time", ui.TopBar, "", 56, Color::white, {160.0f, 80.0f}, {60.0f, 0.0f});
    game->TextGameScore = ui.Score;
    game->TextOverScore = ui.OverScore;
    game->TextOverBest = ui.OverBest;

    GameObject* target = UiKit::Rect("Target", ui.Game->GetTransform(), {0.5f, 0.5f}, {260.0f, 260.0f}, {0.0f, 560.0f});
    UiKit::AddImage(target, UiKit::Rgb(0x1B2233), false);
    // The target uses the same pair of copies as the items, so both show a picture with the same
    // shift.
    const auto [blue, red] = Copies(target->GetTransform());
    game->b = blue;
    game->r = red;

    // The parent is inactive as well, so nothing below it shows or runs before Play copies a
    // layout out.
    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    Transform* t = UiKit::Stretched("Layouts", templates->GetTransform())->GetTransform();
    game->objs.push_back(Layout("LayoutGrid", t, GridAnchors(), false));
    game->objs.push_back(Layout("LayoutRing", t, RingAnchors(), true));

    game->PanelChoose = CourseGameUi::Chooser(art, canvas, "PanelChoose",
                                              [h](int d) {
                                                  // The chooser's number goes straight to StartGame,
                                                  // which stores it as the difficulty for the items to
                                                  // read.
                                                  if (Manager* m = h.Get()) m->StartGame(d);
                                              },
                                              {});
    game->LeftTopLevelGroup = CourseGameUi::LevelTags(canvas);
    game->Panel_Main = ui.Start;
    game->Panel_Game = ui.Game;
    game->Panel_Set = ui.Settings;
    game->Panel_End = ui.Over;
    game->MusicToggle = ui.Music;
}
