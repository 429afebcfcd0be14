/*
 * Plays the game of dragging numbered tiles into slots from largest to smallest, through its real
 * scene. Some tests drag tiles as a player would; those that need many puzzles place the tiles
 * directly and run the row test themselves. A solved row stops play until the win clip has ended,
 * and only then come the points and the next deal, so a test must wait out the clip before it
 * reads the score or the new puzzle.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeController.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeItem.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeSlot.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizesScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/View/UiKit.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace Lumora::Testing {
namespace {

constexpr const char* kGame = "UICanvas/GamePanel/";

class CompareSizesTest : public SceneTest {
protected:
    CompareSizesTest() : SceneTest({.Register = RegisterCompareSizesScenes}) {}
    void SetUp() override {
        SceneTest::SetUp();
        Engine::Random::Seed(5);
    }
    static CompareSizeController& Game() { return *CompareSizeController::Instance.Get(); }
    void EnterPlaying() {
        Enter(CompareSizesScenes::kMain);
        ASSERT_TRUE(Ui().Click("UICanvas/MainPanel/Box/BtnStart"));
        ASSERT_TRUE(Game().isPlay);
    }
    // The path of a tile while it lies in the choice area; once dropped into a slot it is found
    // under that slot instead.
    static std::string Tile(int number) {
        return std::string(kGame) + "ChoiceGroup/CompareSizeItem_" + std::to_string(number);
    }
    static std::string Slot(int i) { return std::string(kGame) + "PosGroup/Slot" + std::to_string(i); }
    static CompareSizeSlot& SlotAt(int i) { return *Game().Slots[size_t(i)].Get(); }
    // Drags the object at `from` (a path) onto the centre of `to`.
    bool DragTo(const std::string& from, const std::string& to) {
        // The drag is given as an offset, hence the difference between the two centres.
        return Ui().Drag(from, Ui().ScreenCenterOf(to) - Ui().ScreenCenterOf(from));
    }
    // Every tile into its right slot, as a player's drags would leave them, then the row test.
    static void Solve() {
        for (size_t i = 0; i < Game().TargetOrder.size(); ++i) {
            // The tiles lie in dealt order, so the one for each slot is looked up by its number.
            for (const auto& item : Game().Items) {
                if (item.Get()->Num == Game().TargetOrder[i]) SlotAt(int(i)).SetItem(item.Get(), item.Get()->Num);
            }
        }
        Game().TestRow();
    }
    // Call it only after a row is solved. The extra 0.05 s carries the run past the end of the
    // clip, so the next puzzle is already dealt.
    void WaitForTheWin() { RunFor(Game().GameWinClip->Length() + 0.05); }
};

TEST_F(CompareSizesTest, WithIsGameMainFalseTheFirstPuzzleStartsAtOnce) {
    // Set before the scene is entered, because the choice between start panel and immediate play
    // is made as the scene starts.
    GameStatic::IsGameMain = false;
    Enter(CompareSizesScenes::kMain);
    EXPECT_TRUE(Game().isPlay);
    EXPECT_FALSE(Ui().Shown("UICanvas/MainPanel"));
    EXPECT_EQ(Game().Items.size(), 2u);
    EXPECT_EQ(Game().TargetOrder.size(), 2u);
    EXPECT_GT(Game().TargetOrder[0], Game().TargetOrder[1]);
    EXPECT_EQ(Ui().TextOf(std::string(kGame) + "TopBar/Time"), "30");
    EXPECT_EQ(Heard("LargeToSmall"), 1u);
}

TEST_F(CompareSizesTest, DragsFillSwapAndReturnTilesAndAnOrderedRowScores) {
    EnterPlaying();
    // The target order falls, so its first entry is the larger number and belongs in slot 0.
    const int big = Game().TargetOrder[0], small = Game().TargetOrder[1];
    // The smaller first into slot 0, the larger into slot 1: full but wrong, the puzzle stays open.
    ASSERT_TRUE(DragTo(Tile(small), Slot(0)));
    EXPECT_EQ(SlotAt(0).Num, small);
    ASSERT_TRUE(DragTo(Tile(big), Slot(1)));
    EXPECT_EQ(SlotAt(1).Num, big);
    EXPECT_TRUE(Game().isPlay);
    EXPECT_EQ(Heard("Interaction"), 2u);

    // Out of its slot onto nothing: back into that slot.
    const std::string inSlot1 = Slot(1) + "/CompareSizeItem_" + std::to_string(big);
    // Moves the tile 700 pixels up, away from both slots. The path goes through the slot because a
    // placed tile hangs under it.
    ASSERT_TRUE(Ui().Drag(inSlot1, {0.0f, 700.0f}));
    EXPECT_EQ(SlotAt(1).Num, big);
    EXPECT_EQ(Heard("Interaction"), 3u);

    // Onto the other occupied slot: the two swap, and the row is in order.
    ASSERT_TRUE(DragTo(inSlot1, Slot(0)));
    EXPECT_EQ(SlotAt(0).Num, big);
    EXPECT_EQ(SlotAt(1).Num, small);
    EXPECT_FALSE(Game().isPlay) << "solved: the win clip plays first";
    EXPECT_EQ(Heard("GameWin"), 1u);
    WaitForTheWin();
    EXPECT_EQ(Game().Score, 2);
    EXPECT_EQ(Ui().TextOf(std::string(kGame) + "TopBar/Score"), "2");
    EXPECT_TRUE(Game().isPlay);
    EXPECT_EQ(Game().CurrLevelTimes, 2);
    EXPECT_TRUE(SlotAt(0).IsEmpty() && SlotAt(1).IsEmpty()) << "a new deal starts from the choice area";
}

TEST_F(CompareSizesTest, AChoiceTileOnAnOccupiedSlotSendsTheOccupantBack) {
    EnterPlaying();
    const int a = Game().Items[0].Get()->Num, b = Game().Items[1].Get()->Num;
    ASSERT_TRUE(DragTo(Tile(a), Slot(0)));
    ASSERT_TRUE(DragTo(Tile(b), Slot(0)));
    EXPECT_EQ(SlotAt(0).Num, b);
    // The tile pushed out must not slide into the free neighbouring slot; it returns to the choice
    // area, and the row stays unfinished.
    EXPECT_TRUE(SlotAt(1).IsEmpty());
    EXPECT_TRUE(Ui().Shown(Tile(a))) << "back in the choice area";
}

TEST_F(CompareSizesTest, TheLevelTableGrowsTheCountAndShrinksTheTime) {
    EnterPlaying();
    struct Step {
        int Puzzles;  // solved so far
        int Count;
        int Wait;
    };
    // The table is checked on both sides of its first step: after 3 solved puzzles there are still
    // 2 tiles and 30 s, after 4 there are 3 tiles and 28 s. From then on a step comes every 5
    // puzzles. The count stops at 6, and the time loses 2 s a step until 16, then goes to 15 and
    // stays there.
    const Step steps[] = {{0, 2, 30},  {3, 2, 30},  {4, 3, 28},  {9, 4, 26},  {14, 5, 24}, {19, 6, 22},
                          {24, 6, 20}, {29, 6, 18}, {34, 6, 16}, {39, 6, 15}, {49, 6, 15}};
    int solved = 0;
    for (const Step& s : steps) {
        // The solved count carries over from row to row, so only the missing puzzles are played:
        // from 4 to 9 it solves five more.
        while (solved < s.Puzzles) {
            Solve();
            WaitForTheWin();
            ++solved;
        }
        SCOPED_TRACE(solved);
        EXPECT_EQ(Game().CurrNumCount, s.Count);
        EXPECT_EQ(int(Game().TargetOrder.size()), s.Count);
        EXPECT_EQ(Game().WaitTime, s.Wait);
        // The tolerance covers the moment by which the wait overran the win clip, since the new
        // clock is already running.
        EXPECT_NEAR(Game().CurrTime, float(s.Wait), 0.1f) << "every puzzle starts with the full time";
        // Six slots fit the row only when narrower, so the width changes between 5 and 6 tiles.
        EXPECT_FLOAT_EQ(UiKit::RectOf(SlotAt(0).GetGameObject())->SizeDelta().x, s.Count > 5 ? 244.0f : 276.0f);
    }
    EXPECT_EQ(Game().Score, 2 * solved);
}

TEST_F(CompareSizesTest, TheWarningSoundsOnceAndTheEndStoresAGreaterBest) {
    // A stored best of 1 lies just below the 2 points of a single solved puzzle, so the end has to
    // replace it.
    Engine::Prefs::SetInt(CompareSizeController::kBestKey, 1);
    EnterPlaying();
    Solve();
    WaitForTheWin();
    // The second puzzle also has 30 s. After 21 s about 9 are left and no warning has come; 1.5 s
    // later about 7.5 are left and it has sounded. The last wait passes 30 s and ends the game.
    RunFor(21.0);
    EXPECT_EQ(Heard("Wrong"), 0u);
    RunFor(1.5);
    EXPECT_EQ(Heard("Wrong"), 1u);
    RunFor(5.0);
    EXPECT_EQ(Heard("Wrong"), 1u) << "once per puzzle";
    EXPECT_TRUE(Game().isPlay);
    RunFor(3.0);
    EXPECT_FALSE(Game().isPlay);
    EXPECT_TRUE(Ui().Shown("UICanvas/OverPanel"));
    EXPECT_EQ(Heard("GameOver"), 1u);
    EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/OverScore"), "2");
    EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/HighScore"), "历史最佳：2");
    EXPECT_EQ(Engine::Prefs::GetInt(CompareSizeController::kBestKey, -1), 2);
}

TEST_F(CompareSizesTest, ClosingTheSettingsResumesOnlyWhatRanBefore) {
    EnterPlaying();
    ASSERT_TRUE(Ui().Click(std::string(kGame) + "TopBar/BtnSetting"));
    const float left = Game().CurrTime;
    RunFor(5.0);
    EXPECT_FLOAT_EQ(Game().CurrTime, left);
    ASSERT_TRUE(Ui().Click("UICanvas/SetPanel/Box/BtnResume"));
    EXPECT_TRUE(Game().isPlay);

    // Paused while a solved puzzle's win clip plays: closing does not start a clock over a finished row.
    Solve();
    ASSERT_FALSE(Game().isPlay);
    // Calls the handler directly: true opens the settings, false closes them. Play was already off
    // when they opened, so it must still be off afterwards.
    Game().SetBtnOnClick(true);
    Game().SetBtnOnClick(false);
    EXPECT_FALSE(Game().isPlay);
    // The win still completes after the settings were opened and closed, and it is scored once.
    WaitForTheWin();
    EXPECT_TRUE(Game().isPlay);
    EXPECT_EQ(Game().Score, 2);
}

}  // namespace
}  // namespace Lumora::Testing
