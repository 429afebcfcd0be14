/*
 * Plays the two-grid matching game through its panels and cells. Each board puts two grids side by
 * side in data as list1 and list2, with gridIsSame telling which positions show the same picture;
 * the tests read those flags to pick a right or a wrong cell and then tap it by its path in the
 * scene. Score, time, the delayed deal of the next board and the frames on the cells are checked
 * after each tap. A course difficulty starts play straight from the menu, while the value 3 first
 * opens a chooser.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallengeScenes.h"
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallenge_Grid.h"
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallenge_Manager.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/View/UiKit.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace Lumora::Testing {
namespace {

constexpr const char* kMenu = "UICanvas/MenuPanel";
constexpr const char* kPlay = "UICanvas/MenuPanel/Box/BtnStart";
constexpr const char* kOver = "UICanvas/GameOverPanel";

class EyeChallengeTest : public SceneTest {
protected:
    EyeChallengeTest() : SceneTest({.Register = RegisterEyeChallengeScenes}) {}

    void SetUp() override {
        SceneTest::SetUp();
        // A fixed seed makes the dealt boards the same on each run.
        Engine::Random::Seed(7);
    }

    static EyeChallenge_Manager& Game() { return *EyeChallenge_Manager::Instance.Get(); }

    // Works for a course difficulty. With the chooser value the play button does not start the
    // game, so those tests click through on their own.
    void EnterAndPlay() {
        Enter(EyeChallengeScenes::kMain);
        ASSERT_TRUE(Ui().Click(kPlay));
        ASSERT_TRUE(Game().isGameStart);
    }

    static std::string CellPath(int grid, int i, int j) {
        return "UICanvas/GamePanel/Game/Grid" + std::to_string(grid) + "/Cell" + std::to_string(i) + "_" +
               std::to_string(j);
    }
    // The first cell (in row order) whose match flag is `same`.
    static std::pair<int, int> FindCell(bool same, int skip = 0) {
        // The skip count goes down only on cells whose flag fits, because the comparison is
        // evaluated first; FindCell(true, 2) gives the third match. With too few such cells the
        // result is {-1, -1}, which must not be passed to Cell.
        for (int i = 0; i < Game()._gridX; ++i) {
            for (int j = 0; j < Game()._gridY; ++j) {
                if (Game().gridIsSame[size_t(i)][size_t(j)] == same && skip-- == 0) return {i, j};
            }
        }
        return {-1, -1};
    }
    bool TapCell(std::pair<int, int> cell, int grid = 1) { return Ui().Click(CellPath(grid, cell.first, cell.second)); }
    static EyeChallenge_Grid& Cell(int grid, std::pair<int, int> at) {
        // Grid 1 is list1 and any other number is list2, matching the grid numbers in the cell
        // paths.
        auto& list = grid == 1 ? Game().list1 : Game().list2;
        return *list[size_t(at.first)][size_t(at.second)].Get();
    }
};

TEST_F(EyeChallengeTest, OpensOnItsMenuWhateverIsGameMainSaysAndPlayStartsAtTheCourseDifficulty) {
    for (bool isGameMain : {true, false}) {
        SCOPED_TRACE(isGameMain);
        GameStatic::IsGameMain = isGameMain;
        Enter(EyeChallengeScenes::kMain);
        EXPECT_TRUE(Ui().IsVisible(kMenu));
        EXPECT_FALSE(Ui().Shown("UICanvas/GamePanel/Game"));
        EXPECT_FALSE(Game().isGameStart);
        EXPECT_TRUE(Ui().Shown("UICanvas/LeftTopLevelGroup/Level0"));
        EXPECT_FALSE(Ui().Shown("UICanvas/LeftTopLevelGroup/Level1"));

        ASSERT_TRUE(Ui().Click(kPlay));
        // The chooser stays shut because the course has already fixed the difficulty, here 0, with
        // its 20 points and 100 seconds.
        EXPECT_FALSE(Ui().Shown("UICanvas/DiffPanel")) << "a course difficulty never opens the chooser";
        EXPECT_TRUE(Game().isGameStart);
        EXPECT_EQ(Game()._diff, 0);
        EXPECT_EQ(Game().Score, 20);
        EXPECT_EQ(Game().Timer, 100);
        EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Time"), "100");
        EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Score"), "20");
        EXPECT_EQ(Engine::Prefs::GetInt(EyeChallenge_Manager::kDiffKey, -1), 0);
    }
}

TEST_F(EyeChallengeTest, ABoardHasItsMatchesPicturesThatDifferElsewhereAndPureRedOrGreenTints) {
    EnterAndPlay();
    ASSERT_EQ(Game()._gridX, 3);
    ASSERT_EQ(Game()._gridY, 4);
    int same = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            const Engine::Image* a = Cell(1, {i, j})._skin.Get();
            const Engine::Image* b = Cell(2, {i, j})._skin.Get();
            const bool match = Game().gridIsSame[size_t(i)][size_t(j)];
            same += match;
            // Checked both ways: a match has equal pictures, and any other position must have
            // different ones, or a correct-looking tap would be punished.
            EXPECT_EQ(a->Sprite() == b->Sprite(), match) << i << "," << j;
            for (const Engine::Image* image : {a, b}) {
                EXPECT_TRUE(image->Color() == CourseGame::kRed || image->Color() == CourseGame::kGreen);
            }
            EXPECT_TRUE(Ui().IsVisible(CellPath(1, i, j)));
        }
    }
    EXPECT_EQ(same, 6);
    // Square cells filling the grid's width, rows spread over its height.
    const auto* layout = Game().list1Layout.Get();
    const Engine::Rect rect = UiKit::RectOf(layout)->Rect();
    // Four columns have three gaps between them. A grid 430 wide with gaps of 10 gives (430 - 30)
    // / 4 = 100 for a cell.
    const float side = (rect.width - layout->Spacing().x * 3.0f) / 4.0f;
    EXPECT_FLOAT_EQ(layout->CellSize().x, side);
    EXPECT_FLOAT_EQ(layout->CellSize().y, side);
    // Three rows have two gaps, which share the height that is left: at 340 high with cells of
    // 100, (340 - 300) / 2 = 20.
    EXPECT_FLOAT_EQ(layout->Spacing().y, (rect.height - side * 3.0f) / 2.0f);
}

TEST_F(EyeChallengeTest, RightTapsAddScoreAndTimeOnceAndTheLastMatchDealsANewBoardLater) {
    EnterAndPlay();
    const auto match = FindCell(true);
    // One of five clips may be played for a right tap, so their sum is compared and not a single
    // name.
    const size_t rightClips = Heard("Right0") + Heard("Right1") + Heard("Right2") + Heard("Right3") + Heard("Right4");
    ASSERT_TRUE(TapCell(match, 2)) << "either grid's copy takes the tap";
    EXPECT_EQ(Game().Score, 30);
    // At this difficulty a match brings 10 points and 7 seconds: 20 becomes 30 and 100 becomes
    // 107.
    EXPECT_EQ(Game().Timer, 107);
    EXPECT_EQ(Game().correctClick, 1);
    EXPECT_EQ(Heard("Right0") + Heard("Right1") + Heard("Right2") + Heard("Right3") + Heard("Right4"), rightClips + 1);
    for (int grid : {1, 2}) {
        EXPECT_TRUE(Ui().Shown(CellPath(grid, match.first, match.second) + "/FrameGreen"));
        EXPECT_FALSE(Cell(grid, match).Tappable());
    }
    // The result of the tap is left unchecked on purpose: what counts is that the score does not
    // move.
    TapCell(match);
    EXPECT_EQ(Game().Score, 30) << "a found match cannot be tapped again";
    RunFor(1.0);
    EXPECT_TRUE(Ui().Shown(CellPath(1, match.first, match.second) + "/FrameGreen")) << "the green frame stays";

    // A found match keeps its flag, so k starts at 1 to step over the one already tapped. Five
    // more matches make 30 + 50 = 80 and complete the board.
    for (int k = 1; k < 6; ++k) ASSERT_TRUE(TapCell(FindCell(true, k)));
    EXPECT_EQ(Game().Score, 80);
    EXPECT_TRUE(Game().IsDealPending());
    const int timeLeft = Game().Timer;
    RunFor(0.85);
    EXPECT_FALSE(Game().IsDealPending());
    EXPECT_EQ(Game().correctClick, 0);
    EXPECT_EQ(Game().Score, 80) << "score carries over to the new board";
    // The wait for the new board is shorter than a second, so the countdown can lose at most one;
    // a deal that reset the time would fall below this.
    EXPECT_GE(Game().Timer, timeLeft - 1);
    EXPECT_TRUE(Cell(1, FindCell(true)).Tappable());
}

TEST_F(EyeChallengeTest, WrongTapsCostEachTimeAndBelowZeroEndTheGame) {
    struct Case {
        int Score;
        bool Ends;
    };
    // A wrong tap costs 5. From 20 the score is 15, from 5 it is 0 and play goes on, from 4 it
    // would be -1, which ends the game with 0 shown.
    for (const Case c : {Case{20, false}, Case{5, false}, Case{4, true}}) {
        SCOPED_TRACE(c.Score);
        EnterAndPlay();
        Game().Score = c.Score;
        const auto wrong = FindCell(false);
        ASSERT_TRUE(TapCell(wrong));
        EXPECT_EQ(Game().Score, std::max(0, c.Score - 5));
        EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Score"), std::to_string(std::max(0, c.Score - 5)));
        EXPECT_EQ(Game().isGameStart, !c.Ends);
        EXPECT_EQ(Ui().Shown(kOver), c.Ends);
        EXPECT_TRUE(Ui().Shown(CellPath(1, wrong.first, wrong.second) + "/FrameRed"));
        if (!c.Ends) {
            EXPECT_TRUE(Cell(1, wrong).Tappable());
            ASSERT_TRUE(TapCell(wrong));
            EXPECT_EQ(Game().Score, std::max(0, c.Score - 10)) << "the same wrong cell costs again";
        }
        // The red frame must also go away in the case where the tap ended the game.
        RunFor(1.0);
        EXPECT_FALSE(Ui().Shown(CellPath(1, wrong.first, wrong.second) + "/FrameRed")) << "the red blink ends";
    }
}

TEST_F(EyeChallengeTest, TheBestIsStoredOnlyWhenGreaterAndShownAfterTheLabel) {
    struct Case {
        int Stored;
        int Final;
        int Best;
    };
    // A stored value of -1 stands for no stored best. The pair of sevens covers a tie, and 9
    // against 3 shows that a worse result leaves the best alone.
    for (const Case c : {Case{-1, 7, 7}, Case{7, 7, 7}, Case{9, 3, 9}, Case{3, 12, 12}}) {
        SCOPED_TRACE(c.Stored);
        Engine::Prefs::DeleteKey(EyeChallenge_Manager::kBestKey);
        if (c.Stored >= 0) Engine::Prefs::SetInt(EyeChallenge_Manager::kBestKey, c.Stored);
        EnterAndPlay();
        // Time and score are overwritten after the start, because starting sets both; with one
        // second left the game ends by its own countdown.
        Game().Timer = 1;
        Game().Score = c.Final;
        RunFor(1.05);
        ASSERT_TRUE(Ui().Shown(kOver));
        EXPECT_EQ(Game().Timer, 0);
        EXPECT_EQ(Ui().TextOf("UICanvas/GameOverPanel/Box/OverScore"), std::to_string(c.Final));
        EXPECT_EQ(Ui().TextOf("UICanvas/GameOverPanel/Box/HighScore"), "历史最佳：" + std::to_string(c.Best));
        EXPECT_EQ(Engine::Prefs::GetInt(EyeChallenge_Manager::kBestKey, -1),
                  c.Stored >= 0 && c.Final <= c.Stored ? c.Stored : c.Best);
    }
}

TEST_F(EyeChallengeTest, TheCountdownTicksEverySecondAndStandsStillWhilePaused) {
    EnterAndPlay();
    // The click's own frames already count: run to just short of the second, then over it.
    RunFor(1.0 - double(Game()._second) - 0.03);
    EXPECT_EQ(Game().Timer, 100);
    // If the part second stood at 0.05, the run above added 0.92 to reach about 0.97, and this
    // step takes it to about 1.01, over the full second.
    Step(0.04);
    EXPECT_EQ(Game().Timer, 99);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Time"), "99");
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnSetting"));
    RunFor(5.0);
    EXPECT_EQ(Game().Timer, 99);
    ASSERT_TRUE(Ui().Click("UICanvas/SetPanel/Box/BtnResume"));
    // The part second is kept through the pause, so one more second of play is enough for the next
    // tick.
    RunFor(1.0);
    EXPECT_EQ(Game().Timer, 98);
}

TEST_F(EyeChallengeTest, HomeStopsTheGameAndItsPendingDealAndBlinks) {
    // The value 3 makes the play button open the chooser, which gives access to the hard level
    // with its delayed blinks.
    GameStatic::GameTrainDifficulty = 3;
    Enter(EyeChallengeScenes::kMain);
    ASSERT_TRUE(Ui().Click(kPlay));
    ASSERT_TRUE(Ui().Shown("UICanvas/DiffPanel"));
    ASSERT_TRUE(Ui().Click("UICanvas/DiffPanel/Box/BtnHard"));
    ASSERT_TRUE(Game().isGameStart);
    // Four matches complete a hard board, so the next deal is now waiting on its delay.
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(TapCell(FindCell(true, k)));
    ASSERT_TRUE(Game().IsDealPending());
    // A cell whose blink waits on its delay.
    EyeChallenge_Grid* waiting = nullptr;
    for (auto& row : Game().list1) {
        for (auto& cell : row) {
            // Remembers a cell with a call still outstanding, so that going home can be shown to
            // cancel it.
            if (cell.Get()->IsInvoking()) waiting = cell.Get();
        }
    }

    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnSetting"));
    ASSERT_TRUE(Ui().Click("UICanvas/SetPanel/Box/BtnHome"));
    EXPECT_TRUE(Ui().IsVisible(kMenu));
    EXPECT_FALSE(Ui().Shown("UICanvas/SetPanel"));
    EXPECT_FALSE(Ui().Shown("UICanvas/GamePanel/Game"));
    EXPECT_FALSE(Game().isGameStart);
    EXPECT_FALSE(Game().IsDealPending());
    ASSERT_NE(waiting, nullptr);
    EXPECT_FALSE(waiting->IsInvoking());
    const int timer = Game().Timer;
    RunFor(3.0);
    EXPECT_EQ(Game().Timer, timer);
    // A new board sets this count back to 0, so a 4 after three seconds proves that the pending
    // deal was dropped.
    EXPECT_EQ(Game().correctClick, 4) << "no board was dealt behind the menu";
}

TEST_F(EyeChallengeTest, AChosenDifficultyHasItsValuesAndRestartKeepsIt) {
    GameStatic::GameTrainDifficulty = 3;
    Enter(EyeChallengeScenes::kMain);
    // No level mark applies while the player is still to choose.
    for (int d = 0; d < 3; ++d) EXPECT_FALSE(Ui().Shown("UICanvas/LeftTopLevelGroup/Level" + std::to_string(d)));
    ASSERT_TRUE(Ui().Click(kPlay));
    EXPECT_FALSE(Ui().Shown(kMenu));
    ASSERT_TRUE(Ui().Click("UICanvas/DiffPanel/Box/BtnMedium"));
    EXPECT_EQ(Game().pairCount, 5);
    EXPECT_EQ(Game().Timer, 80);
    ASSERT_TRUE(TapCell(FindCell(true)));
    // Medium gives 15 points and 5 seconds for a match, and takes 10 points for a wrong tap: 20,
    // 35, then 25.
    EXPECT_EQ(Game().Score, 35);
    EXPECT_EQ(Game().Timer, 85);
    ASSERT_TRUE(TapCell(FindCell(false)));
    EXPECT_EQ(Game().Score, 25);
    // The medium cells blink at once.
    EXPECT_TRUE(Cell(1, FindCell(false)).Ani.Get()->GetBool(EyeChallenge_Grid::kIconBlink));

    // From 0 any wrong tap goes below zero, which is the quickest way to the end panel.
    Game().Score = 0;
    ASSERT_TRUE(TapCell(FindCell(false)));
    ASSERT_TRUE(Ui().Shown(kOver));
    ASSERT_TRUE(Ui().Click("UICanvas/GameOverPanel/Box/BtnRestart"));
    EXPECT_TRUE(Game().isGameStart);
    // The course value is still 3 here, so a restart that consulted it would open the chooser
    // instead of playing medium again.
    EXPECT_EQ(Game()._diff, 1) << "the last started difficulty, not the course's";
    EXPECT_EQ(Game().Timer, 80);
    EXPECT_EQ(Game().Score, 20);
    EXPECT_FALSE(Ui().Shown(kOver));
}

TEST_F(EyeChallengeTest, TheMusicToggleMutesWhenOn) {
    EnterAndPlay();
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnSetting"));
    ASSERT_TRUE(Ui().Click("UICanvas/SetPanel/Box/MusicToggle"));
    // The volume belongs to the listener and covers all sound, and the second click must bring it
    // back to full.
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.0f);
    ASSERT_TRUE(Ui().Click("UICanvas/SetPanel/Box/MusicToggle"));
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 1.0f);
}

}  // namespace
}  // namespace Lumora::Testing
