/*
 * Plays the line-up scene as a player would, from the menu through blocks, bridges, pause, restart
 * and game over. Most tests first reach a moving block, then stop it at a chosen offset and read
 * the score, the state and the sounds that follow. The block list is the main evidence: a new
 * bridge holds two blocks, the end and the start, and each counted stop before the last column
 * adds one more. Scores and heights are compared with values read beforehand, because bridge
 * length and colours are random.
 */
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Text.h"
#include "Tests/HotUpdate/FineRivozo/LineUp/LineUpTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using State = LineUpGameState;

// An empty handle gives a marker text, so the comparison fails with a readable message instead of
// a null access.
std::string TextOf(const Engine::Handle<Engine::Text>& text) {
    return text.Get() ? text.Get()->GetText() : "<no text>";
}

class LineUpPlayTest : public LineUpTest {
protected:
    // The base set-up has to come first, as entering the scene relies on it. Each test then begins
    // on the start panel.
    void SetUp() override {
        LineUpTest::SetUp();
        Enter("LineUp");
    }
};

TEST_F(LineUpPlayTest, ARunFromTheMenuToGameOverScoresStoresAndLabelsTheBest) {
    ASSERT_TRUE(Ui().Click("UICanvas/MainMenu/Box/BtnStart"));
    // State() calls the fixture's helper, while State::PLAYING names the alias above: a name
    // before :: is looked up among types and namespaces, so the function does not hide it.
    EXPECT_EQ(State(), State::PLAYING);
    EXPECT_TRUE(Shows("UICanvas/Gameplay"));
    EXPECT_FALSE(Shows("UICanvas/MainMenu"));
    EXPECT_FALSE(Shows("UICanvas/Gameplay/TopBar/BtnSetting")) << "no pause while the bridge is shown";
    EXPECT_FALSE(Game().playing);

    // The camera looks at the end block and comes back before the first block moves.
    float furthest = CameraX();
    // The maximum is gathered on each frame because the camera is back at the start when the wait
    // ends, and its final position would not show the trip.
    ASSERT_TRUE(Rt().RunUntil(
        [&] {
            furthest = std::max(furthest, CameraX());
            return Game().playing;
        },
        400));
    EXPECT_GT(furthest, 1.0f);
    EXPECT_TRUE(Shows("UICanvas/Gameplay/TopBar/BtnSetting"));
    ASSERT_EQ(Game().obstacleList.size(), 3u);
    EXPECT_TRUE(Game().Newest()->moving);
    EXPECT_NEAR(XOf(Newest()), XOf(Block(1)) + Game().obstacleWidth, 1e-4f);
    const float startY = YOf(Newest());
    // The block may start at the top or the bottom, so only the distance from the centre is
    // checked. With a screen bound of 5 and a block height of 1 it is about 4.5, which keeps the
    // whole block on screen.
    EXPECT_NEAR(std::abs(startY), Game().screenBounds.y - Game().obstacleHeight / 2.0f, 0.1f);

    // Sound counts add up over the test, so each check compares with the count taken just before
    // the stop.
    const size_t perfect = Heard("perfect");
    StopNewestAt(0.0f);
    EXPECT_EQ(Score().currentScore, 2);
    EXPECT_EQ(Heard("perfect"), perfect + 1);
    EXPECT_EQ(TextOf(Score().currentScoreLabel), "2");

    ASSERT_EQ(Game().obstacleList.size(), 4u);
    const size_t same = Heard("sameColor");
    StopNewestAt(-0.5f);
    // A stop half a block lower still counts but earns 1 point, on top of the 2 from the level
    // stop.
    EXPECT_EQ(Score().currentScore, 3);
    EXPECT_EQ(Heard("sameColor"), same + 1);

    // Too high: the block is judged and nothing more comes.
    ASSERT_EQ(Game().obstacleList.size(), 5u);
    const size_t wrong = Heard("wrongColor"), over = Heard("gameover");
    StopNewestAt(0.2f);
    EXPECT_EQ(State(), State::GAMEOVER);
    EXPECT_EQ(Heard("wrongColor"), wrong + 1);
    EXPECT_EQ(Heard("gameover"), over + 1);
    EXPECT_EQ(Game().obstacleList.size(), 5u);
    EXPECT_FALSE(Game().Newest()->moving);
    EXPECT_TRUE(Shows("UICanvas/GameOver"));
    EXPECT_FALSE(Shows("UICanvas/Gameplay"));
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOver/Box/CurrentScore"), "3");
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOver/Box/HighScore"), "历史最佳：3");
    EXPECT_EQ(Engine::Prefs::GetInt("LineUpHighScore", -1), 3);
    // A second of further frames shows that no delayed step adds a block after game over.
    RunFor(1.0);
    EXPECT_EQ(Game().obstacleList.size(), 5u);
}

TEST_F(LineUpPlayTest, ToleranceAboveAndBelowThePreviousBlockDecidesPointsOrGameOver) {
    struct Case {
        float Offset;  // block heights above the previous block
        int Points;    // 0: game over
    };
    // The values sit close to both sides of each limit. Within 0.05 block heights of level gives 2
    // points, lower than that down to one full height gives 1, and anything higher or further down
    // ends the game. So -0.049 scores 2, -0.051 scores 1 and -1.01 loses.
    const std::vector<Case> cases = {
        {0.0f, 2},    {0.049f, 2}, {-0.049f, 2}, {0.051f, 0}, {0.3f, 0},
        {-0.051f, 1}, {-0.5f, 1},  {-0.99f, 1},  {-1.01f, 0}, {-3.0f, 0},
    };
    for (const Case& c : cases) {
        // Each case enters the scene again, so its score starts from 0 and its block is measured
        // against a fresh start block.
        Enter("LineUp");
        StartPlaying();
        // Read before the stop, because a counted stop moves obstacleIndex on to the next block.
        const float previous = YOf(Block(Game().obstacleIndex - 1));
        StopNewestAt(c.Offset);
        if (c.Points == 0) {
            EXPECT_EQ(State(), State::GAMEOVER) << c.Offset;
            EXPECT_EQ(Score().currentScore, 0) << c.Offset;
        } else {
            EXPECT_EQ(State(), State::PLAYING) << c.Offset;
            EXPECT_EQ(Score().currentScore, c.Points) << c.Offset;
            // A level stop is put exactly level.
            if (c.Points == 2) {
                // A stop at 0.049 is pulled to the height of the block before it, so small errors
                // do not add up along the bridge.
                EXPECT_FLOAT_EQ(YOf(Block(2)), previous) << c.Offset;
            }
        }
    }
}

TEST_F(LineUpPlayTest, AFinishedBridgeKeepsTheScoreAndANewBridgeStartsFromItsOwnStartBlock) {
    StartPlaying();
    const int length = Game().bridgeLength;
    // The moving blocks have indices 2 to length, which makes length - 1 stops. With a length of 5
    // the loop stops blocks 2, 3 and 4, block 5 is stopped after it, and four level stops give 8
    // points.
    while (Game().obstacleIndex < length) {
        StopNewestAt(0.0f);
        if (Game().obstacleIndex < length) {
            ASSERT_TRUE(WaitForMovingBlock());
        }
    }
    // The last column above the end block: the bridge is done.
    StopNewestAt(0.0f);
    ASSERT_EQ(State(), State::PLAYING);
    EXPECT_EQ(Score().currentScore, 2 * (length - 1));
    EXPECT_TRUE(Shows("UICanvas/SuccessImage"));
    EXPECT_FALSE(Game().playing);
    EXPECT_FALSE(Shows("UICanvas/Gameplay/TopBar/BtnSetting"));

    // Long enough for the success image to go and the next bridge to replace the old blocks.
    RunFor(1.6);
    EXPECT_FALSE(Shows("UICanvas/SuccessImage"));
    ASSERT_EQ(Game().obstacleList.size(), 2u);
    EXPECT_EQ(Newest(), Block(1)) << "the newest block of a new bridge is its start block";
    ASSERT_TRUE(WaitForMovingBlock());
    EXPECT_EQ(Game().obstacleList.size(), 3u);
    EXPECT_NEAR(XOf(Newest()), XOf(Block(1)) + Game().obstacleWidth, 1e-4f);
    EXPECT_EQ(Score().currentScore, 2 * (length - 1));
}

TEST_F(LineUpPlayTest, ABridgeWhoseLastBlockEndsBelowTheEndBlockFails) {
    StartPlaying();
    const int length = Game().bridgeLength;
    // Leaves the last two blocks for the sinking steps. The level stops before them keep the
    // bridge at the start block's height of 1.
    while (Game().obstacleIndex < length - 1) {
        StopNewestAt(0.0f);
        ASSERT_TRUE(WaitForMovingBlock());
    }
    // Two sinking steps that each count take the last block below the end block, which lies one unit lower.
    Engine::GameObject* before = Block(Game().obstacleIndex - 1);
    // One step of -0.6 is inside the range that scores, so the loss must come from the comparison
    // with the end block. With a block height of 1 the blocks go from 1.0 to 0.4 and then to -0.2,
    // below the end block at 0.
    StopNewestAt(-0.6f);
    ASSERT_TRUE(WaitForMovingBlock());
    // The block just stopped is now the one at obstacleIndex - 1. It must differ in height from
    // its neighbour, or the first step would not have sunk at all.
    ASSERT_NE(YOf(before), YOf(Block(Game().obstacleIndex - 1)));
    const size_t wrong = Heard("wrongColor");
    StopNewestAt(-0.6f);
    EXPECT_LT(YOf(Newest()), YOf(Block(0)));
    EXPECT_EQ(State(), State::GAMEOVER);
    EXPECT_EQ(Heard("wrongColor"), wrong + 1);
    EXPECT_FALSE(Shows("UICanvas/SuccessImage"));
}

TEST_F(LineUpPlayTest, RestartClearsTheBridgeAndTheScoreAndShowsANewBridge) {
    StartPlaying();
    StopNewestAt(0.0f);
    ASSERT_TRUE(WaitForMovingBlock());
    // A copy of the handles, because the restart refills the game's own list. The copies then tell
    // whether the old blocks were really destroyed.
    std::vector<Engine::Handle<Engine::GameObject>> old = Game().obstacleList;
    StopNewestAt(0.5f);
    ASSERT_EQ(State(), State::GAMEOVER);

    ASSERT_TRUE(Ui().Click("UICanvas/GameOver/Box/BtnRestart"));
    EXPECT_EQ(State(), State::PLAYING);
    EXPECT_EQ(Score().currentScore, 0);
    EXPECT_EQ(TextOf(Score().currentScoreLabel), "0");
    for (const auto& block : old) EXPECT_FALSE(block.Alive());
    ASSERT_EQ(Game().obstacleList.size(), 2u);
    EXPECT_EQ(Newest(), Block(1));
    EXPECT_TRUE(Game().cameraOnStart);
    ASSERT_TRUE(WaitForMovingBlock());
    EXPECT_EQ(Game().obstacleList.size(), 3u);
    EXPECT_NEAR(XOf(Newest()), XOf(Block(1)) + Game().obstacleWidth, 1e-4f);
    // One more scored stop shows that the new bridge is playable and that its index and score
    // start afresh.
    StopNewestAt(0.0f);
    EXPECT_EQ(Score().currentScore, 2);

    // The pause panel's restart does the same.
    ASSERT_TRUE(WaitForMovingBlock());
    ASSERT_TRUE(Ui().Click("UICanvas/Gameplay/TopBar/BtnSetting"));
    ASSERT_TRUE(Ui().Click("UICanvas/Pause/Box/BtnRestart"));
    EXPECT_EQ(State(), State::PLAYING);
    EXPECT_EQ(Score().currentScore, 0);
    ASSERT_EQ(Game().obstacleList.size(), 2u);
    ASSERT_TRUE(WaitForMovingBlock());
    EXPECT_EQ(Game().obstacleList.size(), 3u);
}

TEST_F(LineUpPlayTest, HomeReloadsIntoTheMenuAndTheBestSurvivesUnbroken) {
    // Written before the scene is entered again, since the score manager reads the best at scene
    // start.
    Engine::Prefs::SetInt("LineUpHighScore", 50);
    Enter("LineUp");
    StartPlaying();
    StopNewestAt(0.0f);
    ASSERT_TRUE(WaitForMovingBlock());
    StopNewestAt(2.0f);
    ASSERT_EQ(State(), State::GAMEOVER);
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOver/Box/CurrentScore"), "2");
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOver/Box/HighScore"), "历史最佳：50");
    EXPECT_EQ(Engine::Prefs::GetInt("LineUpHighScore", -1), 50);

    // Kept only to compare addresses. The reload replaces the manager, so this pointer must not be
    // followed afterwards.
    const LineUpGameManager* before = &Game();
    ASSERT_TRUE(Ui().Click("UICanvas/GameOver/Box/BtnHome"));
    // The reload is done by the frame after the click, so one step is needed before the new scene
    // can be read.
    Step();
    EXPECT_NE(LineUpGameManager::Instance.Get(), before);
    EXPECT_EQ(State(), State::MENU);
    EXPECT_TRUE(Shows("UICanvas/MainMenu"));
    EXPECT_EQ(Score().highScore, 50);
    EXPECT_EQ(Score().currentScore, 0);
}

TEST_F(LineUpPlayTest, PauseHoldsTheBlockIgnoresTapsAndTheSettingsButtonNeverStopsABlock) {
    StartPlaying();
    LineUpObstacle* block = Game().Newest();
    ASSERT_TRUE(Ui().Click("UICanvas/Gameplay/TopBar/BtnSetting"));
    EXPECT_EQ(State(), State::PAUSED);
    EXPECT_TRUE(Shows("UICanvas/Pause"));
    EXPECT_TRUE(block->moving) << "the press on the settings button did not stop the block";
    // Taken once the game is paused, so the later comparison covers the tap and a whole second of
    // frames. The moving flag stays set through the pause; only the position is held.
    const float y = YOf(block->GetGameObject());
    const float camera = CameraX();
    TapField();
    RunFor(1.0);
    EXPECT_FLOAT_EQ(YOf(block->GetGameObject()), y);
    EXPECT_FLOAT_EQ(CameraX(), camera);
    EXPECT_TRUE(block->moving);
    EXPECT_EQ(Game().obstacleList.size(), 3u);

    ASSERT_TRUE(Ui().Click("UICanvas/Pause/Box/BtnResume"));
    EXPECT_EQ(State(), State::PLAYING);
    EXPECT_FALSE(Shows("UICanvas/Pause"));
    RunFor(0.1);
    EXPECT_NE(YOf(block->GetGameObject()), y);
}

TEST_F(LineUpPlayTest, HoldingThePointerStopsOneBlockOnly) {
    StartPlaying();
    PlaceNewestAt(0.0f);
    // Pressed without a release, so the finger stays down while the next block appears. A stop
    // must follow from a new press, not from the pointer being down.
    PressField();
    EXPECT_FALSE(Block(2)->GetComponent<LineUpObstacle>()->moving);
    ASSERT_TRUE(WaitForMovingBlock());
    RunFor(0.5);
    ASSERT_EQ(Game().obstacleList.size(), 4u);
    EXPECT_TRUE(Game().Newest()->moving) << "still held: the next block goes on";
    // The finger has to go up before the next press can count as a new one.
    ReleaseField();
    PlaceNewestAt(0.0f);
    PressField();
    EXPECT_FALSE(Block(3)->GetComponent<LineUpObstacle>()->moving);
    ReleaseField();
}

TEST_F(LineUpPlayTest, ABlockNobodyStopsEndsTheGameOnceTenUnitsOffTheCentreLine) {
    StartPlaying();
    const Engine::GameObject* block = Newest();
    // The limit of 1800 frames only bounds the wait. The block stays in the scene after game over,
    // so its height can still be read below.
    ASSERT_TRUE(Rt().RunUntil([] { return State() == State::GAMEOVER; }, 60 * 30));
    EXPECT_GT(std::abs(YOf(block)), 10.0f);
    // The block passes the limit by at most part of one frame's movement, so the upper bound shows
    // that the game ended promptly.
    EXPECT_LT(std::abs(YOf(block)), 10.2f);
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOver/Box/HighScore"), "历史最佳：0");
}

}  // namespace
}  // namespace Lumora::Testing
