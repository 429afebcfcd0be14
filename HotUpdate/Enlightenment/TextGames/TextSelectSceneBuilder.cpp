/*
 * Assembles the game of picking the hidden character around one manager component. The table,
 * character pool and clips are loaded into the manager first, then the shared interface is built
 * with callbacks leading back to it. Unlike the ordering game it has a single tile row for all
 * texts, and below it a grid of answer buttons. The manager receives the interface parts at the
 * end.
 */
#include "HotUpdate/Enlightenment/TextGames/TextSelectSceneBuilder.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGameUi.h"
#include "HotUpdate/Enlightenment/TextGames/ShuXueGenerator.h"
#include "HotUpdate/Enlightenment/TextGames/TS_GameManager.h"
#include "HotUpdate/Enlightenment/TextGames/TS_Item.h"
#include "HotUpdate/Enlightenment/TextGames/TextGameClips.h"
#include "HotUpdate/Enlightenment/TextGames/TextGameText.h"
#include "HotUpdate/Enlightenment/TextGames/TextGameUi.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <algorithm>

namespace {

using Engine::GameObject;
using Manager = TS_GameManager;

constexpr float kTileCell = 120.0f;

// One row serves every difficulty and the arithmetic set, so it needs the largest count of them
// all. The fallback of 0 keeps a level without texts from raising it: lengths 4, 0 and 7 give 7,
// or ShuXueGenerator::kLongest if that is larger.
int LongestText(const TL_Item& table) {
    int longest = ShuXueGenerator::kLongest;
    for (int d = 0; d < 3; ++d) longest = std::max(longest, TextGameUi::TilesOf(table, d, 0));
    return longest;
}

// Builds the answer buttons in two columns: two cells of 460 and a gap of 30 take 950 of the 1000
// width, and two lines of 150 with their gap take 330 of the 360 height. More than four options
// would need a taller rectangle.
Engine::Transform* Options(Engine::Transform* panel, const SceneArt& art) {
    GameObject* row = UiKit::Rect("Options", panel, {0.5f, 0.5f}, {1000.0f, 360.0f}, {0.0f, -120.0f});
    auto* layout = row->AddComponent<Engine::GridLayoutGroup>();
    layout->SetCellSize({460.0f, 150.0f});
    layout->SetSpacing({30.0f, 30.0f});
    layout->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(2);
    layout->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    const auto look = art.Ui("ButtonBox");
    for (int i = 0; i < Manager::kMaxOptions; ++i) {
        GameObject* option =
            UiKit::Rect("Option" + std::to_string(i), row->GetTransform(), {0.5f, 0.5f}, {460.0f, 150.0f}, {});
        Engine::Image* back = UiKit::AddImage(option, ScenePalette::AccentSoft);
        // Without the art the button keeps its flat colour.
        if (look) back->SetSprite(look);
        // The item is added before the button, because the click callback is bound to it.
        auto* item = option->AddComponent<TS_Item>();
        option->AddComponent<Engine::Button>()->OnClick.Add(UiKit::Call(item, &TS_Item::But_Item));
        UiKit::Label("Label", option->GetTransform(), "", 48, ScenePalette::Accent, {120.0f, 120.0f}, {-150.0f, 0.0f});
        UiKit::Label("Value", option->GetTransform(), "", 64, ScenePalette::Ink, {300.0f, 120.0f}, {50.0f, 0.0f});
    }
    return row->GetTransform();
}

}  // namespace

void TextSelectSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    CourseGameUi::MainCamera(ScenePalette::Page);

    GameObject* managers = GameObject::Create("Managers");
    auto* game = managers->AddComponent<Manager>();
    game->tL_Item = TextGameText::TableOf(scene);
    // The manager's own HanZi is passed in as the third argument, so the manager must already
    // exist.
    game->HanZi = TextGameText::TextOf(scene, "HanZi", game->HanZi);
    game->ACs = TextGameClips(art);

    const Engine::Handle<Manager> h(game);
    const TextGameUi::Built ui = TextGameUi::Build(art, game->tL_Item, "文字选择", "找出被藏起来的字，选出正确的答案",
                                                   {.Play = UiKit::Call(game, &Manager::StartInit),
                                                    .Music =
                                                        [h] {
                                                            // MusicToggle is still unset when this callback is
                                                            // made; reading it at the click picks up the later
                                                            // assignment.
                                                            if (Manager* m = h.Get())
                                                                m->ToggleMusic(m->MusicToggle.Get());
                                                        },
                                                    .MainScene =
                                                        [h](bool isMain) {
                                                            if (Manager* m = h.Get()) m->MainScene(isMain);
                                                        }});

    Engine::Transform* panel = ui.Panels.Game->GetTransform();
    // GridObjs holds the tile row at 0 and the options at 1, not one row per difficulty. The row
    // covers y 70 to 330 and the options -300 to 60, so the two do not overlap. These tiles need
    // no decoration, hence the empty function.
    game->GridObjs.push_back(TextGameUi::Row("Tiles", panel, LongestText(game->tL_Item), kTileCell, 200.0f, {}));
    // Unlike the tile row, the options are not hidden when built.
    game->GridObjs.push_back(Options(panel, art));

    game->StartPanel = ui.Panels.Start;
    game->Dropdown_Word = ui.Word;
    game->Dropdown_Level = ui.Level;
    game->LeftTopLevelGroup = ui.LevelTags;
    game->MusicToggle = ui.Panels.Music;
    game->title = ui.Title;
    game->count = ui.Count;
    game->connet = ui.Connet;
    game->provenance = ui.Provenance;
    ui.Panels.Game->SetActive(true);
}
