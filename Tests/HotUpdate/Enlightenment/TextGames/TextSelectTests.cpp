/*
 * Plays the fill-the-gap game through its real scene: some characters of a text are hidden and the
 * player picks the option that holds them. The tests find the right option by its flag, then check
 * its label and value, the hidden tiles and the sounds against the manager's current item. PlayAt
 * goes straight into play at a chosen difficulty and set, while the other tests enter through the
 * start panel. Positions, options and manager are looked up after each entry, since entering or
 * restarting loads the scene afresh.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/Utf8.h"
#include "HotUpdate/Enlightenment/TextGames/TS_GameManager.h"
#include "HotUpdate/Enlightenment/TextGames/TS_Item.h"
#include "HotUpdate/Enlightenment/TextGames/TextGameRow.h"
#include "HotUpdate/Enlightenment/TextGames/TextGamesScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Tests/HotUpdate/Enlightenment/TextGames/TextGamesTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Lumora::Testing {
namespace {

constexpr const char* kStart = "UICanvas/StartPanel";
constexpr const char* kPlay = "UICanvas/StartPanel/Box/BtnStart";

class TextSelectTest : public TextGamesTest {
protected:
    static TS_GameManager& Game() { return *TS_GameManager::Instance.Get(); }
    // GridObjs has a fixed order that both helpers depend on: 0 is the row of text tiles, 1 the
    // options.
    static Engine::Transform* Options() { return Game().GridObjs[1].Get(); }
    static Engine::Transform* Tiles() { return Game().GridObjs[0].Get(); }
    // The child position of the right option, or -1.
    static int RightOption() {
        // Goes through the inactive options too, so a flag left on a hidden one would be found as
        // well.
        for (int i = 0; i < Options()->ChildCount(); ++i) {
            const auto* item = Options()->GetChild(i)->GetGameObject()->GetComponent<TS_Item>();
            if (item->IsAsner) return i;
        }
        return -1;
    }
    static std::string OptionValue(int i) {
        return Options()->GetChild(i)->Find("Value")->GetGameObject()->GetComponent<Engine::Text>()->GetText();
    }
    bool ClickOption(int i) {
        // The click path uses the child's own name, so callers can work with child positions
        // alone.
        return Ui().Click("UICanvas/GamePanel/Options/" + Options()->GetChild(i)->GetGameObject()->Name());
    }
    void PlayAt(int difficulty, int set) {
        // 3 is no course difficulty, so the stored one counts. All the values must be in place
        // before EnterWith, because the scene reads them while it starts.
        GameStatic::GameTrainDifficulty = 3;
        Engine::Prefs::SetInt(TS_GameManager::kDifficultyKey, difficulty);
        Engine::Prefs::SetInt(TS_GameManager::kSkinKey, set);
        TS_GameManager::_isMain.Set(false);
        EnterWith(TextGamesScenes::kTextSelect);
    }
};

TEST_F(TextSelectTest, TheStartFlagFalseStartsStraightIntoPlay) {
    EnterWith(TextGamesScenes::kTextSelect);
    EXPECT_TRUE(Ui().IsVisible(kStart));
    // Answers stay closed while the start panel is up; IsOnCilk turns true once a text is being
    // played.
    EXPECT_FALSE(Game().IsOnCilk);
    ASSERT_TRUE(Ui().Click(kPlay));
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnSetting"));
    ASSERT_TRUE(Ui().Click("UICanvas/SetPanel/Box/BtnRestart"));
    // Restart clears the flag, and the reloaded scene takes that as the order to skip the start
    // panel.
    EXPECT_FALSE(TS_GameManager::_isMain.IsSet());
    EXPECT_FALSE(Ui().Shown(kStart));
    EXPECT_TRUE(Game().IsOnCilk);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/Title"), "汉字~简单");
}

TEST_F(TextSelectTest, OptionsAndHiddenCharactersFollowTheDifficulty) {
    struct Case {
        int Difficulty;
        int Options;
        size_t Hidden;
    };
    // Options grow with the difficulty, 2, 3 and 4, and only the hardest hides two characters.
    for (const Case c : {Case{0, 2, 1}, Case{1, 3, 1}, Case{2, 4, 2}}) {
        // The three sets take different paths: 0 and 1 deal texts from the table, 2 has empty
        // lists there and plays equations.
        for (int set : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(c.Difficulty) + " set " + std::to_string(set));
            PlayAt(c.Difficulty, set);
            ASSERT_TRUE(Game().IsOnCilk);
            EXPECT_EQ(Game().SeceteCount, c.Options);
            int shown = 0, right = 0;
            for (int i = 0; i < Options()->ChildCount(); ++i) {
                const bool visible = Options()->GetChild(i)->GetGameObject()->ActiveSelf();
                const auto* item = Options()->GetChild(i)->GetGameObject()->GetComponent<TS_Item>();
                shown += visible;
                right += item->IsAsner;
                if (!visible) {
                    // An option that is not shown must not be the right one, or the text could not
                    // be solved.
                    EXPECT_FALSE(item->IsAsner);
                }
                if (visible) {
                    // Labels follow the child position: option 0 reads A:, option 3 reads D:.
                    EXPECT_EQ(
                        Options()->GetChild(i)->Find("Label")->GetGameObject()->GetComponent<Engine::Text>()->GetText(),
                        std::string(1, char('A' + i)) + ":");
                }
            }
            EXPECT_EQ(shown, c.Options);
            EXPECT_EQ(right, 1);

            const std::vector<std::string> chars = Engine::Utf8::Split(Game().Item.name);
            const std::vector<int>& hidden = Game().HiddenPositions;
            ASSERT_EQ(hidden.size(), c.Hidden);
            // One character is hidden among positions 0 to 3 and one from 4 on. The option joins
            // them with two spaces: 春眠不觉晓 with 1 and 4 hidden needs 眠  晓.
            if (c.Hidden == 2) {
                EXPECT_LE(hidden[0], 3);
                EXPECT_GE(hidden[1], 4);
                EXPECT_EQ(OptionValue(RightOption()), chars[size_t(hidden[0])] + "  " + chars[size_t(hidden[1])]);
            } else {
                EXPECT_EQ(OptionValue(RightOption()), chars[size_t(hidden[0])]);
            }
            for (int i = 0; i < Tiles()->ChildCount(); ++i) {
                Engine::Text* t = TextGameRow::TextAt(Tiles(), i);
                const bool inText = i < int(chars.size());
                // Tiles past the end of the text are switched off whole, whereas a hidden
                // character keeps its tile and loses only its text object.
                EXPECT_EQ(Tiles()->GetChild(i)->GetGameObject()->ActiveSelf(), inText);
                if (!inText) continue;
                const bool isHidden = std::find(hidden.begin(), hidden.end(), i) != hidden.end();
                EXPECT_EQ(t->GetGameObject()->ActiveSelf(), !isHidden) << i;
                // Holds for hidden characters too: their text is already filled in, so revealing
                // one only has to switch it on.
                EXPECT_EQ(t->GetText(), chars[size_t(i)]);
            }
        }
    }
}

TEST_F(TextSelectTest, ACourseDifficultyPlaysWithTwoOptionsWhateverTheDropdownHolds) {
    Engine::Prefs::SetInt(TS_GameManager::kDifficultyKey, 2);
    EnterWith(TextGamesScenes::kTextSelect);
    EXPECT_FALSE(Ui().Shown("UICanvas/StartPanel/Box/Dropdown_Level"));
    // Both the stored value and the dropdown now ask for the hardest level, which would give four
    // options and two gaps; the course's difficulty must win over both.
    Game().Dropdown_Level.Get()->SetValue(2);
    ASSERT_TRUE(Ui().Click(kPlay));
    EXPECT_EQ(Game().SeceteCount, 2);
    EXPECT_EQ(Game().HiddenPositions.size(), 1u);
}

TEST_F(TextSelectTest, DistractorsNeverShowTheRightAnswer) {
    // A pool of the text's own two characters: every distractor has to be the one not hidden.
    for (int round = 0; round < 20; ++round) {
        EnterWith(TextGamesScenes::kTextSelect, "山水日月");
        ASSERT_TRUE(Ui().Click(kPlay));
        const std::string answer = OptionValue(RightOption());
        for (int i = 0; i < Options()->ChildCount(); ++i) {
            if (i != RightOption() && Options()->GetChild(i)->GetGameObject()->ActiveSelf()) {
                EXPECT_NE(OptionValue(i), answer);
            }
        }
    }
}

TEST_F(TextSelectTest, AWrongPickOnlySoundsAndARightOneRevealsAndMovesOn) {
    EnterWith(TextGamesScenes::kTextSelect);
    ASSERT_TRUE(Ui().Click(kPlay));
    const std::string text = Game().Item.name;
    const int right = RightOption();
    // The easy level shows only options 0 and 1, so whichever is not right is the wrong one.
    const int wrongOption = right == 0 ? 1 : 0;
    const size_t wrong = Heard("Wrong");
    ASSERT_TRUE(ClickOption(wrongOption));
    EXPECT_EQ(Heard("Wrong"), wrong + 1);
    EXPECT_TRUE(Game().IsOnCilk);
    EXPECT_EQ(Game().Item.name, text);
    // SaveGridText holds the text objects still hidden, so a wrong pick must leave it filled.
    EXPECT_FALSE(Game().SaveGridText.empty()) << "the character stays hidden";

    const size_t rights = Heard("Right0") + Heard("Right1") + Heard("Right2") + Heard("Right3");
    ASSERT_TRUE(ClickOption(right));
    EXPECT_EQ(Heard("Right0") + Heard("Right1") + Heard("Right2") + Heard("Right3"), rights + 1);
    EXPECT_FALSE(Game().IsOnCilk);
    for (int i = 0; i < int(Engine::Utf8::Length(text)); ++i) {
        EXPECT_TRUE(TextGameRow::TextAt(Tiles(), i)->GetGameObject()->ActiveSelf()) << "revealed";
    }
    // The click's own result is not asserted, since a refused click is as good as an ignored one;
    // the unchanged count of Wrong decides.
    ClickOption(wrongOption);
    EXPECT_EQ(Heard("Wrong"), wrong + 1) << "answers are closed while the clip sounds";
    // Covers the pause after a right answer, after which answers open again on the second text.
    RunFor(2.0);
    EXPECT_TRUE(Game().IsOnCilk);
    EXPECT_EQ(Game().index, 1);
    EXPECT_NE(Game().Item.name, text);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/Count"), "第2关/总2关");
}

}  // namespace
}  // namespace Lumora::Testing
