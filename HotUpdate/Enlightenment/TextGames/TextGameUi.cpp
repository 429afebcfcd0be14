/*
 * Lays out the interface shared by the two reading games and returns pointers to the parts their
 * managers drive. Build makes the arcade panels, wires the settings buttons, then adds the
 * dropdowns, level tags and empty captions. The scene builders ask TilesOf for a row's length and
 * Row for the tiles themselves. The table has to be loaded first, because dropdown names and tile
 * counts are read from it once.
 */
#include "HotUpdate/Enlightenment/TextGames/TextGameUi.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGameUi.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/UiKit.h"

#include <vector>

namespace TextGameUi {
namespace {

constexpr Engine::Color kInk = ScenePalette::Ink;

// The three built-in names fix the number of entries, and table names replace them by position: a
// table with two sets keeps the third default, and a fourth set is ignored.
std::vector<std::string> SetNames(const TL_Item& table) {
    std::vector<std::string> names{"汉字", "英语", "算术"};
    for (size_t i = 0; i < names.size() && i < table.Skin.size(); ++i) names[i] = table.Skin[i].name;
    return names;
}

// The names come from the first set alone, whichever set the player picks later; a level missing
// there keeps its default name.
std::vector<std::string> LevelNames(const TL_Item& table) {
    std::vector<std::string> names{"简单", "中等", "困难"};
    if (table.Skin.empty()) return names;
    const auto& levels = table.Skin.front().Difficulty;
    for (size_t i = 0; i < names.size() && i < levels.size(); ++i) names[i] = levels[i].name;
    return names;
}

}  // namespace

Built Build(const SceneArt& art, const TL_Item& table, const std::string& title, const std::string& hint,
            const Handlers& handlers) {
    Built built;
    built.Panels =
        ArcadePanels::Build(art, {title, hint},
                            {.Start = handlers.Play,
                             .Pause = [] {},
                             .Resume = {},
                             .Restart = [h = handlers.MainScene] { h(false); },
                             .Home = [h = handlers.MainScene] { h(true); },
                             .Music = handlers.Music},
                            {.StartName = "StartPanel", .SettingsName = "SetPanel", .OverName = "OverPanel"});
    const ArcadePanels::Built& ui = built.Panels;
    built.Canvas = CourseGameUi::CanvasOf(ui.Game);

    // The settings panel opens and closes itself: the games have no clock to stop.
    Engine::GameObject* settings = ui.Settings;
    // Both settings callbacks hold a handle, so a click after the settings object is gone does
    // nothing.
    ui.TopBar->Find("BtnSetting")
        ->GetGameObject()
        ->GetComponent<Engine::Button>()
        ->OnClick.Add([s = Engine::Handle<Engine::GameObject>(settings)] {
            if (Engine::GameObject* g = s.Get()) g->SetActive(true);
        });
    settings->GetTransform()
        ->Find("Box/BtnResume")
        ->GetGameObject()
        ->GetComponent<Engine::Button>()
        ->OnClick.Add([s = Engine::Handle<Engine::GameObject>(settings)] {
            if (Engine::GameObject* g = s.Get()) g->SetActive(false);
        });
    ui.TopBar->Find("ScoreTitle")->GetGameObject()->SetActive(false);
    ui.Score->GetGameObject()->SetActive(false);

    Engine::Transform* box = ui.Start->GetTransform()->Find("Box");
    // The hint moves up to make room for the dropdowns. Each is 300 wide and centred 170 from the
    // middle, so they span -320 to -20 and 20 to 320 with a gap of 40.
    box->Find("Hint")->GetGameObject()->GetTransform()->SetLocalPosition({0.0f, 90.0f, 0.0f});
    built.Word = ScreenLayout::Dropdown("Dropdown_Word", box, SetNames(table), {300.0f, 72.0f}, {-170.0f, -70.0f}, 40);
    built.Level =
        ScreenLayout::Dropdown("Dropdown_Level", box, LevelNames(table), {300.0f, 72.0f}, {170.0f, -70.0f}, 40);
    built.LevelTags = CourseGameUi::LevelTags(built.Canvas);

    Engine::Transform* game = ui.Game->GetTransform();
    built.Title = UiKit::Label("Title", game, "", 64, kInk, {1000.0f, 100.0f}, {0.0f, 620.0f});
    built.Count = UiKit::Label("Count", game, "", 44, ScenePalette::MutedInk, {1000.0f, 80.0f}, {0.0f, 520.0f});
    built.Connet = UiKit::Label("Connet", game, "", 44, kInk, {1000.0f, 200.0f}, {0.0f, -320.0f});
    built.Provenance = UiKit::Label("Provenance", game, "", 44, kInk, {1000.0f, 120.0f}, {0.0f, -480.0f});
    return built;
}

Engine::Transform* Row(const std::string& name, Engine::Transform* parent, int tiles, float cell, float y,
                       const std::function<void(Engine::GameObject*)>& decorate) {
    Engine::GameObject* row = UiKit::Rect(name, parent, {0.5f, 0.5f}, {1040.0f, 260.0f}, {0.0f, y});
    auto* layout = row->AddComponent<Engine::GridLayoutGroup>();
    layout->SetCellSize({cell, cell});
    layout->SetSpacing({12.0f, 12.0f});
    layout->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedRowCount);
    layout->SetConstraintCount(1);
    layout->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    for (int i = 0; i < tiles; ++i) {
        Engine::GameObject* slot =
            UiKit::Rect("Slot" + std::to_string(i), row->GetTransform(), {0.5f, 0.5f}, {cell, cell}, {});
        // The grid arranges the slots; the tile is a child of its slot, so it can be moved without
        // disturbing the line.
        Engine::GameObject* tile = UiKit::Stretched("Tile", slot->GetTransform());
        UiKit::AddImage(tile, ScenePalette::Card);
        // The font size follows the cell and is cut to a whole number: a cell of 150 gives 82.
        UiKit::AddText(UiKit::Stretched("Text", tile->GetTransform()), "", int(cell * 0.55f), kInk);
        // Runs once the tile has its image and text; an empty function is skipped.
        if (decorate) decorate(tile);
    }
    row->SetActive(false);
    return row->GetTransform();
}

// Takes the first positive length, so a missing set, a missing level and a length of 0 all move
// on: Chinese 0 and English 5 give 5. The difficulty must not be negative, as only its upper end
// is checked.
int TilesOf(const TL_Item& table, int difficulty, int fallback) {
    for (int set : {TL_Item::kChinese, TL_Item::kEnglish}) {
        if (set >= int(table.Skin.size())) continue;
        const auto& levels = table.Skin[size_t(set)].Difficulty;
        if (difficulty < int(levels.size()) && levels[size_t(difficulty)].length > 0)
            return levels[size_t(difficulty)].length;
    }
    return fallback;
}

}  // namespace TextGameUi
