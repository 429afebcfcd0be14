#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseStartFlag.h"
#include "HotUpdate/Enlightenment/TextGames/TL_Item.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class Dropdown;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

// The text-line game: a text's characters dealt in random order onto a row of tiles, which the player swaps by
// dragging one onto another until the row reads the text; then the next text. Chinese and English texts run out
// (the scene then reloads), the generated arithmetic never does. No score.
class TL_GameManager : public ComponentSingleton<TL_GameManager> {
public:
    // false: the scene starts at once with the stored set and difficulty.
    static inline CourseStartFlag _isMain{true};
    static constexpr const char* kSceneName = "TextLine";
    static constexpr const char* kSkinKey = "TextLineSkinsDropdown";
    static constexpr const char* kDifficultyKey = "TextLineDifficultyDropdown";
    static constexpr double kNextTextSeconds = 1.5;

    TL_Item tL_Item;
    const TL_Item::Difficulty* Difficulty = nullptr;
    TL_Item::Item Item;
    // Rows 0, 1, 2: the Chinese and English texts of difficulties 0, 1, 2; the last row: arithmetic.
    std::vector<Engine::Handle<Engine::Transform>> GridObjs;
    Engine::Handle<Engine::Transform> GridObj;
    Engine::Handle<Engine::Text> title, connet, provenance, count;
    bool IsChange = true;
    // Every clip but the last is a right clip; the last is the wrong clip.
    std::vector<std::shared_ptr<Engine::AudioClip>> ACs;
    Engine::Handle<Engine::Dropdown> Dropdown_Word, Dropdown_Level;
    Engine::Handle<Engine::GameObject> StartPanel;
    Engine::Handle<Engine::Transform> LeftTopLevelGroup;
    Engine::Handle<Engine::Toggle> MusicToggle;
    int index = 0;
    int skin = 0;
    int diff = 0;
    int _diff = 0;

    void Start() override;

    void OnPlayButtonOnClick();
    void StartInit();
    // Sets the start flag and loads "TextLine" again: true shows the start panel, false replays at once.
    void MainScene(bool isMain);
    void ToggleMusic(Engine::Toggle* toggle);
    // A tile was dropped on another and the two swapped: the row is compared with the text.
    void OnTilesSwapped();

    // The characters of the row's shown tiles, in slot order.
    std::string RowText() const;
    bool IsArithmetic() const { return skin == TL_Item::kArithmetic; }

private:
    void ValidateRows() const;
    std::vector<TL_Item::Item>* Texts();
    void ShowRow(int row);
    void DealText();
    void DealArithmetic();
    void PlayClip(bool right);
    Engine::Routine NextText();
};
