#pragma once

#include "Engine/Core/Math/Vector2.h"
#include "HotUpdate/Enlightenment/TextGames/TL_Item.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"

#include <functional>
#include <string>

class SceneArt;

namespace Engine {
class Dropdown;
class GameObject;
class Text;
class Transform;
}  // namespace Engine

// The panels both reading games are built with: the arcade panels with the text-set and level dropdowns on the
// start panel ("StartPanel/Box/Dropdown_Word", "Dropdown_Level"), the level tags, the captions over and under the
// tile row ("GamePanel/Title", "Count", "Connet", "Provenance"), the settings panel's restart and home calling the
// reload with false and true, and rows of character tiles.
namespace TextGameUi {

struct Handlers {
    std::function<void()> Play;
    std::function<void()> Music;
    std::function<void(bool)> MainScene;
};

struct Built {
    ArcadePanels::Built Panels;
    Engine::Transform* Canvas = nullptr;
    Engine::Dropdown* Word = nullptr;
    Engine::Dropdown* Level = nullptr;
    Engine::Transform* LevelTags = nullptr;
    Engine::Text* Title = nullptr;
    Engine::Text* Count = nullptr;
    Engine::Text* Connet = nullptr;
    Engine::Text* Provenance = nullptr;
};

Built Build(const SceneArt& art, const TL_Item& table, const std::string& title, const std::string& hint,
            const Handlers& handlers);

// A hidden row `name` of `tiles` slots ("Slot<i>", each holding "Tile" with its "Text") at height `y` of the game
// panel, one line of cells of `cell` pixels; `decorate` sees every tile.
Engine::Transform* Row(const std::string& name, Engine::Transform* parent, int tiles, float cell, float y,
                       const std::function<void(Engine::GameObject*)>& decorate);

// The tiles of difficulty d's row: the length of the table's Chinese (else English) texts of d, else `fallback`.
int TilesOf(const TL_Item& table, int difficulty, int fallback);

}  // namespace TextGameUi
