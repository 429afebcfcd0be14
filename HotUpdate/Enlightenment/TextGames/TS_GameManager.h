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

// The text-select game: a text in a row of character tiles with one character hidden (two at difficulty 2), and two
// to four options labelled "A:" to "D:" of which one shows the hidden character(s); a right pick reveals them and
// moves on. Same table and arithmetic as the text-line game; no score.
class TS_GameManager : public ComponentSingleton<TS_GameManager> {
public:
    // false: the scene starts at once with the stored set and difficulty.
    static inline CourseStartFlag _isMain{true};
    static constexpr const char* kSceneName = "TextSelect";
    static constexpr const char* kSkinKey = "TextSelectSkinsDropdown";
    static constexpr const char* kDifficultyKey = "TextSelectDifficultyDropdown";
    static constexpr int kMaxOptions = 4;
    static constexpr const char* kPairGap = "  ";

    TL_Item tL_Item;
    const TL_Item::Difficulty* Difficulty = nullptr;
    TL_Item::Item Item;
    // Row 0: the character tiles; row 1: the option buttons.
    std::vector<Engine::Handle<Engine::Transform>> GridObjs;
    Engine::Handle<Engine::Text> title, connet, provenance, count;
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
    int SeceteCount = 2;
    bool IsOnCilk = false;
    std::vector<Engine::Handle<Engine::Text>> SaveGridText;
    std::string DiSanZhe;
    std::string ShuZi = "+-×÷1234567890";
    std::string ZiMu = "qwertyuiopasdfghjklzxcvbnm";
    std::string HanZi = "玉正扑扒功扔去甘古节本术可丙左厉右石布龙";
    // The hidden positions of the text dealt, in text order.
    std::vector<int> HiddenPositions;

    void Start() override;

    void StartInit();
    void GameStart();
    void TextLineTrue(bool isAnswer);
    // The option at child position `i` of the option row.
    void ButAnswer(int i);
    void MainScene(bool isMain);
    void ToggleMusic(Engine::Toggle* toggle);

    bool IsArithmetic() const { return skin == TL_Item::kArithmetic; }
    // The right option's text: the hidden character, or both joined by two spaces.
    std::string Answer() const;

private:
    std::vector<TL_Item::Item>* Texts();
    void Deal(const std::string& text);
    void DealNext();
    std::string DrawDistractor(const std::vector<std::string>& pool, const std::string& answer) const;
    Engine::Routine NextText(double seconds);

    std::vector<std::string> _chars;
};
