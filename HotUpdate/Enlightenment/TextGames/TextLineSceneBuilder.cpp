/*
 * Assembles the text-ordering game around one manager component. The manager comes first with its
 * table and clips, then the shared interface, whose callbacks lead back to it, then the tile rows
 * and the layer for dragged tiles. Last, the interface parts are handed to the manager, so its
 * fields are complete only when Build returns.
 */
#include "HotUpdate/Enlightenment/TextGames/TextLineSceneBuilder.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGameUi.h"
#include "HotUpdate/Enlightenment/TextGames/ShuXueGenerator.h"
#include "HotUpdate/Enlightenment/TextGames/TL_ChangeEquip.h"
#include "HotUpdate/Enlightenment/TextGames/TL_GameManager.h"
#include "HotUpdate/Enlightenment/TextGames/TextGameClips.h"
#include "HotUpdate/Enlightenment/TextGames/TextGameText.h"
#include "HotUpdate/Enlightenment/TextGames/TextGameUi.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/UiKit.h"

#include <array>

namespace {

using Engine::GameObject;
using Manager = TL_GameManager;

// Tiles per difficulty when the package brings no table, and each row's cell side.
constexpr std::array<int, 3> kDefaultTiles{4, 5, 7};
// With the default tile counts a row fits its 1040 wide rectangle: five cells of 150 and four gaps
// of 12 take 798, seven cells of 120 and six gaps take 912.
constexpr std::array<float, 3> kCells{150.0f, 150.0f, 120.0f};
constexpr float kArithmeticCell = 110.0f;
constexpr float kRowY = 100.0f;

}  // namespace

void TextLineSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    CourseGameUi::MainCamera(ScenePalette::Page);

    GameObject* managers = GameObject::Create("Managers");
    auto* game = managers->AddComponent<Manager>();
    // Loaded before the interface and the rows, which take their names and tile counts from it.
    game->tL_Item = TextGameText::TableOf(scene);
    game->ACs = TextGameClips(art);

    const Engine::Handle<Manager> h(game);
    const TextGameUi::Built ui =
        TextGameUi::Build(art, game->tL_Item, "文字排序", "拖动方块交换位置，把文字排成正确的顺序",
                          {.Play = UiKit::Call(game, &Manager::OnPlayButtonOnClick),
                           .Music =
                               [h] {
                                   // The toggle is looked up at click time, because MusicToggle is
                                   // assigned only near the end of this function.
                                   if (Manager* m = h.Get()) m->ToggleMusic(m->MusicToggle.Get());
                               },
                           .MainScene =
                               [h](bool isMain) {
                                   if (Manager* m = h.Get()) m->MainScene(isMain);
                               }});

    Engine::Transform* panel = ui.Panels.Game->GetTransform();
    // Over the rows, so a dragged tile is drawn above them; it takes no taps itself.
    GameObject* layer = UiKit::Stretched("TextLineCanvas", panel);
    // A plain pointer to the layer is enough here, since Row calls this while the scene is being
    // built.
    const auto decorate = [layer](GameObject* tile) {
        tile->SetTag(TL_ChangeEquip::kTileTag);
        tile->AddComponent<Engine::CanvasGroup>();
        tile->AddComponent<TL_ChangeEquip>()->DragLayer = layer->GetTransform();
    };
    // The position in GridObjs is the meaning of a row: 0 to 2 are the difficulties and 3 is the
    // arithmetic row. All four share one height and start hidden, so only one should be shown at a
    // time.
    for (int d = 0; d < 3; ++d) {
        const int tiles = TextGameUi::TilesOf(game->tL_Item, d, kDefaultTiles[size_t(d)]);
        game->GridObjs.push_back(
            TextGameUi::Row("Row" + std::to_string(d), panel, tiles, kCells[size_t(d)], kRowY, decorate));
    }
    game->GridObjs.push_back(
        TextGameUi::Row("RowArithmetic", panel, ShuXueGenerator::kLongest, kArithmeticCell, kRowY, decorate));
    // The layer had to exist before the tiles that refer to it, so it can move to the end of the
    // sibling order only now.
    layer->GetTransform()->SetAsLastSibling();

    game->StartPanel = ui.Panels.Start;
    game->Dropdown_Word = ui.Word;
    game->Dropdown_Level = ui.Level;
    game->LeftTopLevelGroup = ui.LevelTags;
    game->MusicToggle = ui.Panels.Music;
    game->title = ui.Title;
    game->count = ui.Count;
    game->connet = ui.Connet;
    game->provenance = ui.Provenance;
    // The game panel is the play field: it shows from the start, under the start panel.
    ui.Panels.Game->SetActive(true);
}
