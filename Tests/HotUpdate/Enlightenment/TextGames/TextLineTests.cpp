/*
 * Plays the tile-ordering game through its real scene: tests enter it, click through the panels,
 * drag tiles between slots, and compare the row's text with the current item. The stored choices
 * and the static start flag are read when the scene loads, so a test that needs particular values
 * sets them before entering. Time moves only through the driver, which lets a test look at the
 * state between a right answer and the next text. A last test checks the shuffle on plain
 * integers, without a scene.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/Utf8.h"
#include "HotUpdate/Enlightenment/TextGames/TL_GameManager.h"
#include "HotUpdate/Enlightenment/TextGames/TextGameText.h"
#include "HotUpdate/Enlightenment/TextGames/TextGamesScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Tests/HotUpdate/Enlightenment/TextGames/TextGamesTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

constexpr const char* kStart = "UICanvas/StartPanel";
constexpr const char* kPlay = "UICanvas/StartPanel/Box/BtnStart";

class TextLineTest : public TextGamesTest {
protected:
    // Looked up at each call because restart, home and the last solved text reload the scene; a
    // reference kept across a reload could refer to the old manager.
    static TL_GameManager& Game() { return *TL_GameManager::Instance.Get(); }
    static std::string Slot(const std::string& row, int i) {
        return "UICanvas/GamePanel/" + row + "/Slot" + std::to_string(i);
    }
    // Drags the tile in slot `from` onto the tile in slot `to` of `row`.
    bool Swap(const std::string& row, int from, int to) {
        // The distance is measured between slot centres, where a resting tile sits, so the drop
        // lands in the middle of the target.
        const Engine::Vector2 delta = Ui().ScreenCenterOf(Slot(row, to)) - Ui().ScreenCenterOf(Slot(row, from));
        return Ui().Drag(Slot(row, from) + "/Tile", delta);
    }
    // A right answer may play one of four clips, so tests compare the sum and need not know which
    // one was picked.
    size_t RightClips() { return Heard("Right0") + Heard("Right1") + Heard("Right2") + Heard("Right3"); }
};

TEST_F(TextLineTest, TheStartFlagDecidesBetweenTheStartPanelAndPlayAtTheStoredChoice) {
    EnterWith(TextGamesScenes::kTextLine);
    EXPECT_TRUE(Ui().IsVisible(kStart));
    EXPECT_TRUE(Ui().Shown("UICanvas/LeftTopLevelGroup/Level0"));
    EXPECT_FALSE(Ui().Shown("UICanvas/StartPanel/Box/Dropdown_Level")) << "the course fixes the difficulty";
    // The value is the position in the table's Skin list: 1 is 英语. Play must store it, since the
    // restart below has only the stored value to go by.
    Game().Dropdown_Word.Get()->SetValue(1);
    ASSERT_TRUE(Ui().Click(kPlay));
    EXPECT_FALSE(Ui().Shown(kStart));
    EXPECT_EQ(Engine::Prefs::GetInt(TL_GameManager::kSkinKey, -1), 1);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/Title"), "英语~简单");

    // Restart from the settings panel reloads the scene straight into play, with the stored English set.
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnSetting"));
    ASSERT_TRUE(Ui().Click("UICanvas/SetPanel/Box/BtnRestart"));
    EXPECT_FALSE(TL_GameManager::_isMain.IsSet());
    EXPECT_FALSE(Ui().Shown(kStart));
    EXPECT_EQ(Game().skin, 1);
    EXPECT_TRUE(Ui().Shown("UICanvas/GamePanel/Row0"));
    // The easy English texts are go and up, and two characters can only be dealt reversed.
    const std::string dealt = Game().RowText();
    EXPECT_TRUE(dealt == "og" || dealt == "pu") << dealt;
    // Finding the prefix with rfind at position 0 is a starts-with test; the rest depends on which
    // text was dealt.
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/Connet").rfind("翻译：", 0), 0u);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/Provenance"), "原文：" + Game().Item.name);

    // Home reloads it onto the start panel.
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnSetting"));
    ASSERT_TRUE(Ui().Click("UICanvas/SetPanel/Box/BtnHome"));
    EXPECT_TRUE(TL_GameManager::_isMain.IsSet());
    EXPECT_TRUE(Ui().IsVisible(kStart));
}

TEST_F(TextLineTest, ARowIsAcceptedOnlyAfterASwapThatPutsItInOrderThenTheNextTextFollows) {
    EnterWith(TextGamesScenes::kTextLine);
    ASSERT_TRUE(Ui().Click(kPlay));
    const std::string first = Game().Item.name;
    EXPECT_NE(Game().RowText(), first) << "a two-character text is always dealt reversed";
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/Count"), "第1关/总2关");
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/Title"), "汉字~简单");
    // Long enough for a timed comparison to show itself if there were one.
    RunFor(3.0);
    EXPECT_EQ(Game().index, 0) << "nothing is compared without a swap";

    // Dropped outside every tile: back in its slot, nothing compared.
    const size_t wrong = Heard("Wrong");
    const std::string dealt = Game().RowText();
    const Engine::Vector2 home = Ui().ScreenCenterOf(Slot("Row0", 0) + "/Tile");
    ASSERT_TRUE(Ui().Drag(Slot("Row0", 0) + "/Tile", {0.0f, -600.0f}));
    EXPECT_EQ(Heard("Wrong"), wrong);
    EXPECT_EQ(Game().RowText(), dealt);
    EXPECT_EQ(Ui().ScreenCenterOf(Slot("Row0", 0) + "/Tile"), home) << "back at the centre of its slot";

    const size_t right = RightClips();
    // With two tiles, one swap of the reversed row restores the text, so this is a right answer.
    ASSERT_TRUE(Swap("Row0", 0, 1));
    EXPECT_EQ(Game().RowText(), first);
    EXPECT_EQ(RightClips(), right + 1);
    EXPECT_FALSE(Game().IsChange) << "no dragging while the right answer sounds";
    // The next text is due after just this wait; until then IsChange stays false and index still
    // names the solved text.
    RunFor(TL_GameManager::kNextTextSeconds);
    EXPECT_TRUE(Game().IsChange);
    EXPECT_EQ(Game().index, 1);
    EXPECT_NE(Game().Item.name, first);
    // index counts from 0 and the label from 1, so index 1 reads 第2关.
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/Count"), "第2关/总2关");

    // The last text solved: the scene loads again, onto its start panel.
    ASSERT_TRUE(Swap("Row0", 1, 0));
    // The extra tenth of a second leaves room for the reload after the wait. index is 0 again
    // because a newly loaded game starts over.
    RunFor(TL_GameManager::kNextTextSeconds + 0.1);
    EXPECT_EQ(Game().index, 0);
    EXPECT_TRUE(Ui().IsVisible(kStart));
}

TEST_F(TextLineTest, AWrongSwapSoundsWrongAndKeepsTheText) {
    // 3 lies outside the difficulties 0 to 2, so the course fixes none: the level dropdown
    // appears, holds the stored value, and no level badge is shown.
    GameStatic::GameTrainDifficulty = 3;
    Engine::Prefs::SetInt(TL_GameManager::kDifficultyKey, 1);
    EnterWith(TextGamesScenes::kTextLine);
    EXPECT_TRUE(Ui().Shown("UICanvas/StartPanel/Box/Dropdown_Level"));
    EXPECT_EQ(Game().Dropdown_Level.Get()->Value(), 1);
    for (int d = 0; d < 3; ++d) EXPECT_FALSE(Ui().Shown("UICanvas/LeftTopLevelGroup/Level" + std::to_string(d)));
    ASSERT_TRUE(Ui().Click(kPlay));
    // Row1 holds the three-character texts of difficulty 1, as Row0 holds the two-character ones.
    ASSERT_TRUE(Ui().Shown("UICanvas/GamePanel/Row1"));
    const std::string text = Game().Item.name;
    // A swap that leaves the row out of order: find one by trying the pairs on a copy of the row.
    std::vector<std::string> chars = Engine::Utf8::Split(Game().RowText());
    int a = -1, b = -1;
    // The characters of each text differ, so at most one of the three pairs can restore the order
    // and the search must succeed. For 一二三 dealt as 一三二, only swapping 1 and 2 solves it, so the
    // pair 0 and 1 is taken.
    for (int i = 0; i < 3 && a < 0; ++i) {
        for (int j = i + 1; j < 3 && a < 0; ++j) {
            std::vector<std::string> c = chars;
            std::swap(c[size_t(i)], c[size_t(j)]);
            if (c[0] + c[1] + c[2] != text) a = i, b = j;
        }
    }
    ASSERT_GE(a, 0);
    const size_t wrong = Heard("Wrong");
    ASSERT_TRUE(Swap("Row1", a, b));
    EXPECT_EQ(Heard("Wrong"), wrong + 1);
    // Unlike a right answer, a wrong one does not lock the tiles.
    EXPECT_TRUE(Game().IsChange);
    RunFor(2.0);
    EXPECT_EQ(Game().Item.name, text);
    EXPECT_EQ(Game().index, 0);
}

TEST_F(TextLineTest, ArithmeticFillsAsManyTilesAsTheEquationHasCharacters) {
    struct Case {
        int Difficulty;
        size_t Shortest, Longest;
    };
    // Five characters is the least an equation can have, as in 3+4=7; two-digit numbers throughout
    // give eight, as in 12+34=46.
    for (const Case c : {Case{0, 5, 5}, Case{1, 5, 8}, Case{2, 5, 8}}) {
        SCOPED_TRACE(c.Difficulty);
        GameStatic::GameTrainDifficulty = c.Difficulty;
        Engine::Prefs::SetInt(TL_GameManager::kSkinKey, 2);
        // With the flag false the scene skips the start panel, so the stored set 2, 算术, is dealt
        // at once without a click.
        TL_GameManager::_isMain.Set(false);
        EnterWith(TextGamesScenes::kTextLine);
        ASSERT_TRUE(Ui().Shown("UICanvas/GamePanel/RowArithmetic"));
        const size_t length = Engine::Utf8::Length(Game().Item.name);
        EXPECT_GE(length, c.Shortest);
        EXPECT_LE(length, c.Longest);
        int shown = 0;
        // All eight slots are counted, so an unused tile left showing would make the total too
        // large.
        for (int i = 0; i < 8; ++i) shown += Ui().Shown(Slot("RowArithmetic", i));
        EXPECT_EQ(size_t(shown), length);
        EXPECT_EQ(Engine::Utf8::Split(Game().RowText()).size(), length);
        EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/Count"), "第1关/无限关");
        EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/Provenance").rfind("计算提示：", 0), 0u);
        const auto* layout = Game().GridObj.Get()->GetGameObject()->GetComponent<Engine::GridLayoutGroup>();
        if (c.Difficulty == 0) {
            EXPECT_FLOAT_EQ(layout->CellSize().x, 100.0f);
        }
    }
}

TEST(OutoforderTest, TheLastItemNeverEndsLastAndTwoAreAlwaysReversed) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Engine::Random::Seed(seed);
        // A single item has no other order, so n = 1 only checks that the shuffle copes with it
        // and keeps the item.
        for (int n : {1, 2, 3, 5, 8}) {
            std::vector<int> list;
            for (int i = 0; i < n; ++i) list.push_back(i);
            TextGameText::Outoforder(list);
            std::vector<int> sorted = list;
            std::sort(sorted.begin(), sorted.end());
            // Sorting must give back 0 to n-1, which shows that nothing was lost or doubled.
            for (int i = 0; i < n; ++i) ASSERT_EQ(sorted[size_t(i)], i) << "a permutation";
            if (n >= 2) {
                EXPECT_NE(list.back(), n - 1) << "seed " << seed << " n " << n;
            }
            if (n == 2) {
                // Follows from the rule above: of the two orders of 0 and 1, only 1, 0 does not
                // end in 1.
                EXPECT_EQ(list, (std::vector<int>{1, 0}));
            }
        }
    }
}

}  // namespace
}  // namespace Lumora::Testing
