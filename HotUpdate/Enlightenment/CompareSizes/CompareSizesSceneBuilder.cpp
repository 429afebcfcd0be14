/*
 * Assembles the number-ordering game in code: sound source and controller first, then the shared
 * arcade panels, the two rows, and finally the templates. The controller must exist before the
 * panels, whose buttons are bound to its methods, and the choice row before the tile template,
 * which keeps a handle to it. Both rows start empty; the controller receives them together with
 * the tile and slot templates. References to the panels are handed over at the end.
 */
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizesSceneBuilder.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGameUi.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeController.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeItem.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeSlot.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

namespace {

using Engine::GameObject;
using Engine::Transform;
using Game = CompareSizeController;

// Six slots 276 wide with five gaps of 12 take 1716 units; at this scale that is about 1167.
constexpr float kRowScale = 0.68f;

// Makes a centred row at height y. Child control is off, so the layout places the children but
// leaves them their own size: 276 by 286 for a slot, 150 by 150 for a tile.
Transform* Group(const std::string& name, Transform* parent, float y, float height) {
    GameObject* go = UiKit::Rect(name, parent, {0.5f, 0.5f}, {1060.0f, height}, {0.0f, y});
    auto* layout = go->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->SetSpacing(12.0f);
    layout->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    return go->GetTransform();
}

}  // namespace

void CompareSizesSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    CourseGameUi::MainCamera(ScenePalette::Page);

    GameObject* managers = GameObject::Create("Managers");
    auto* source = managers->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* game = managers->AddComponent<Game>();
    game->AudioSource = source;
    game->LargeToSmall = art.Sound("LargeToSmall", 660.0f, 0.6f);
    game->GameWinClip = art.Sound("GameWin", 1047.0f, 0.5f);
    game->GameOverClip = art.Sound("GameOver", 220.0f, 0.6f);
    game->WrongClip = art.Sound("Wrong", 330.0f, 0.3f);

    // The music callback holds a handle, not a pointer, so it does nothing once the controller is
    // gone.
    const Engine::Handle<Game> h(game);
    // Two pairs of buttons share a handler and differ in its flag: SetBtnOnClick gets true to
    // pause and false to resume, HomeBtnOnClick gets true for home and false for restart.
    const ArcadePanels::Built ui =
        ArcadePanels::Build(art, {"比大小", "把数字从大到小拖进格子里"},
                            {.Start = UiKit::Call(game, &Game::StartBtnOnClick),
                             .Pause = UiKit::Call(game, &Game::SetBtnOnClick, true),
                             .Resume = UiKit::Call(game, &Game::SetBtnOnClick, false),
                             .Restart = UiKit::Call(game, &Game::HomeBtnOnClick, false),
                             .Home = UiKit::Call(game, &Game::HomeBtnOnClick, true),
                             .Music =
                                 [h] {
                                     // MusicToggle is read when the callback runs, because it is
                                     // assigned only at the end of Build.
                                     if (Game* g = h.Get()) g->Toggle_Music(g->MusicToggle.Get());
                                 }},
                            {.StartName = "MainPanel", .SettingsName = "SetPanel", .OverName = "OverPanel"});
    // The tiles need this canvas: they hang under it while dragged and divide the pointer movement
    // by its scale factor.
    Transform* canvas = CourseGameUi::CanvasOf(ui.Game);

    UiKit::Label("TimeTitle", ui.TopBar, "时间", 40, ScenePalette::Ink, {120.0f, 60.0f}, {-80.0f, 0.0f});
    game->GameTimeText = UiKit::Label("Time", ui.TopBar, "", 56, ScenePalette::Ink, {160.0f, 80.0f}, {60.0f, 0.0f});
    game->GameScoreText = ui.Score;
    game->EndScoreText = ui.OverScore;
    game->EndHistoryScoreText = ui.OverBest;
    UiKit::Label("Task", ui.Game->GetTransform(), "从大到小排一排", 64, ScenePalette::Ink, {900.0f, 100.0f},
                 {0.0f, 560.0f});
    game->PosGroup = Group("PosGroup", ui.Game->GetTransform(), 220.0f, 300.0f);
    // Six slots of the larger puzzles are wider than a phone held upright: the row is drawn smaller.
    game->PosGroup.Get()->SetLocalScale({kRowScale, kRowScale, 1.0f});
    // Lies below the slot row: its centre is at -300, the row's at 220.
    game->ChoiceGroup = Group("ChoiceGroup", ui.Game->GetTransform(), -300.0f, 300.0f);

    GameObject* templates = GameObject::Create("Templates");
    // Inactive, so that the templates under it neither show nor take input.
    templates->SetActive(false);
    GameObject* slot = UiKit::Rect("PosItem", templates->GetTransform(), {0.5f, 0.5f}, {276.0f, 286.0f}, {});
    SceneUi::Picture(slot, scene, "Slot", ScenePalette::Field);
    // The slot starts with no tile and Num 0.
    slot->AddComponent<CompareSizeSlot>();

    GameObject* tile = UiKit::Rect("ChoiceItem", templates->GetTransform(), {0.5f, 0.5f}, {150.0f, 150.0f}, {});
    // CompareSizeItem::OnEndDrag checks this tag before it looks for the tile component; without
    // it a drop on a tile would not be recognised as one.
    tile->SetTag(CompareSizeItem::kTag);
    SceneUi::Picture(tile, scene, "Tile", ScenePalette::Orange);
    auto* item = tile->AddComponent<CompareSizeItem>();
    // Empty here; SetNumber fills it in and renames the tile to match.
    item->NumText = UiKit::Label("Num", tile->GetTransform(), "", 80, Engine::Color::white, {150.0f, 150.0f}, {});
    // This and the next two handles point outside the template, so OnCloned leaves them alone and
    // the clones share the same objects.
    item->ChoiceGrouop = game->ChoiceGroup;
    item->canvas = canvas->GetGameObject()->GetComponent<Engine::Canvas>();
    item->audioSource = source;
    item->Interaction = art.Sound("Interaction", 880.0f);

    game->ChoiceItem = tile;
    game->PosItem = slot;
    game->MainPanel = ui.Start;
    game->GamePanel = ui.Game;
    game->SetPanel = ui.Settings;
    game->OverPanel = ui.Over;
    game->MusicToggle = ui.Music;
}
