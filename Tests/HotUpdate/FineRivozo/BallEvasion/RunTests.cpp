// A run as a child plays it: start panel, the wait-to-start button, taps, the wall that ends it, the game-over
// panel with the stored best, then restart or home.
#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Text.h"
#include "Tests/HotUpdate/FineRivozo/BallEvasion/BallEvasionTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Lumora::Testing {
namespace {

using Corvath::BallEvasionGameManager;
using Corvath::GameState;

class BallEvasionRunTest : public BallEvasionTest {
protected:
    // Each path must name an existing object, hidden or not, because the result of Find is
    // dereferenced at once. ActiveInHierarchy also counts an object as hidden when only a parent
    // is.
    void ExpectShown(std::initializer_list<const char*> shown, std::initializer_list<const char*> hidden) {
        for (const char* path : shown) EXPECT_TRUE(Ui().Find(path)->ActiveInHierarchy()) << path;
        for (const char* path : hidden) EXPECT_FALSE(Ui().Find(path)->ActiveInHierarchy()) << path;
    }
};

TEST_F(BallEvasionRunTest, FromTheStartPanelToGameOverWithTheBestStoredUnderTheSceneKey) {
    Enter("BallEvasion");
    EXPECT_EQ(State(), GameState::Idle);
    ExpectShown({"UICanvas/StartPanel"},
                {"UICanvas/GamePanel", "UICanvas/PausePanel", "UICanvas/PlayerSelectPanel", kOverPanel});
    ASSERT_TRUE(Ui().Click(kStart));
    EXPECT_EQ(State(), GameState::WaitToStart);
    ExpectShown({"UICanvas/GamePanel", kWait}, {"UICanvas/StartPanel", "UICanvas/PausePanel"});
    RunFrames(10);
    EXPECT_EQ(BallAt(), Engine::Vector3::zero) << "the ball waits for the start button";

    ASSERT_TRUE(Ui().Click(kWait));
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_FALSE(Ui().Find(kWait)->ActiveInHierarchy());
    Step();
    EXPECT_EQ(Ui().TextOf(kScore), std::to_string(Game().CurrentScore)) << "the score follows the run";
    EXPECT_GT(Game().CurrentScore, 0);

    // Without a tap the ball runs on up and to the right until the corridor turns under it.
    ASSERT_TRUE(PlayUntilOver());
    const int score = Game().CurrentScore;
    ASSERT_GT(score, 0);
    // One more frame after the end lets the panels change. The score was read before it, so the
    // checks below also notice anything counted in that frame.
    Step();
    ExpectShown({kOverPanel}, {"UICanvas/GamePanel", "UICanvas/StartPanel"});
    EXPECT_EQ(Ui().TextOf(kOverScore), std::to_string(score));
    EXPECT_EQ(Ui().TextOf(kOverBest), "历史最佳: " + std::to_string(score));
    // The default of -1 tells a missing key from a stored score of 0.
    EXPECT_EQ(Engine::Prefs::GetInt("BallEvasionHighScore", -1), score);
    // Only the text goes back to "0"; CurrentScore keeps the result, which the last check of this
    // test relies on.
    EXPECT_EQ(Ui().TextOf(kScore), "0");
    EXPECT_EQ(Heard("RunOver"), 1u);
    const Engine::Vector3 stoppedAt = BallAt();
    RunFrames(20);
    EXPECT_EQ(BallAt(), stoppedAt);
    EXPECT_EQ(Game().CurrentScore, score) << "nothing counts after the run";
}

TEST_F(BallEvasionRunTest, ALowerScoreKeepsTheStoredBestAndEachModeHasItsOwn) {
    // Stored before the scene loads and far above what an untapped run reaches, so the run can
    // only lose against it.
    Engine::Prefs::SetInt("TouchZooHighScore", 999999);
    Enter("TouchZoo");
    StartRun();
    ASSERT_TRUE(PlayUntilOver());
    EXPECT_EQ(Engine::Prefs::GetInt("TouchZooHighScore", -1), 999999);
    EXPECT_EQ(Ui().TextOf(kOverBest), "历史最佳: 999999");
    EXPECT_FALSE(Engine::Prefs::HasKey("BallEvasionHighScore"));
}

TEST_F(BallEvasionRunTest, RestartWaitsOnAFreshCorridorAndHomeReloadsOntoTheStartPanel) {
    Enter("OceanAdventure");
    StartRun();
    // The tap makes isLeftMove false, so finding it true after the restart proves a reset and not
    // an untouched default.
    TapField();
    ASSERT_TRUE(PlayUntilOver());
    const int best = Engine::Prefs::GetInt("OceanAdventureHighScore", 0);
    ASSERT_GT(best, 0);

    ASSERT_TRUE(Ui().Click(kOverRestart));
    EXPECT_EQ(State(), GameState::WaitToStart);
    ExpectShown({"UICanvas/GamePanel", kWait}, {kOverPanel, "UICanvas/StartPanel"});
    EXPECT_EQ(BallAt(), Engine::Vector3::zero);
    EXPECT_EQ(Game().CurrentScore, 0);
    EXPECT_EQ(Game().level, 1);
    EXPECT_TRUE(Game().isLeftMove);
    ASSERT_EQ(Game().Pairs().size(), static_cast<size_t>(BallEvasionGameManager::kStartPairs));
    // The count alone could be met by leftover pairs. The name of the oldest one shows that the
    // corridor was built again from its beginning.
    EXPECT_EQ(Game().Pairs().front().first.baseGunInfo.gunTemplate->Name(), "Gun_0_1");
    EXPECT_EQ(BallEvasionGameManager::index, BallEvasionGameManager::kStartPairs);
    const Engine::Vector3 camera = Game().mainCamera->GetTransform()->Position();
    // The offset is ball minus camera, hence the subtraction.
    EXPECT_EQ(camera, BallAt() - Game().cameraOffset) << "the camera is back over the ball";

    ASSERT_TRUE(Ui().Click(kWait));
    EXPECT_EQ(State(), GameState::Playing);
    ASSERT_TRUE(PlayUntilOver());

    // Keeps a handle to this very manager. After the reload Instance leads to the new one and
    // could not show that the old one has gone.
    const Engine::Handle<BallEvasionGameManager> before = BallEvasionGameManager::Instance.Stored();
    ASSERT_TRUE(Ui().Click(kOverHome));
    EXPECT_FALSE(before.Alive()) << "the scene was reloaded";
    EXPECT_EQ(Rt().ActiveSceneName(), "OceanAdventure");
    EXPECT_EQ(State(), GameState::Idle);
    ExpectShown({"UICanvas/StartPanel"}, {"UICanvas/GamePanel", kOverPanel});
    // At least, not equal: the second run may have beaten the first.
    EXPECT_GE(Engine::Prefs::GetInt("OceanAdventureHighScore", 0), best);
}

// isLeftMove is true while x grows and false while x falls; y grows either way. The number of
// "Turn" sounds tells whether a press was taken as a game tap.
TEST_F(BallEvasionRunTest, ATapOnTheFieldTurnsTheBallAndATapOnTheSettingsButtonOnlyPauses) {
    Enter("BallEvasion");
    StartRun();
    Engine::Vector3 before = BallAt();
    Step();
    EXPECT_GT(BallAt().x, before.x) << "up and to the right first";

    TapField();
    EXPECT_FALSE(Game().isLeftMove);
    EXPECT_EQ(Heard("Turn"), 1u);
    before = BallAt();
    Step();
    EXPECT_LT(BallAt().x, before.x);
    EXPECT_GT(BallAt().y, before.y);

    ASSERT_TRUE(Ui().Click(kSetting));
    EXPECT_EQ(State(), GameState::Pause);
    EXPECT_FALSE(Game().isLeftMove) << "the press on the settings button is not a game tap";
    EXPECT_EQ(Heard("Turn"), 1u);
    EXPECT_TRUE(Ui().Find("UICanvas/PausePanel")->ActiveInHierarchy());
    EXPECT_TRUE(Ui().Find("UICanvas/GamePanel")->ActiveInHierarchy());

    ASSERT_TRUE(Ui().Click(kContinue));
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_FALSE(Game().isLeftMove) << "nor is the press on the continue button";
}

// The step is not scaled by the frame time. At a speed of 1.3 the ball moves 1.3 on each axis in a
// frame of 0.02 s and also in one of 0.01 s, which makes 65 against 130 units a second.
TEST_F(BallEvasionRunTest, TheBallMovesItsSpeedEveryFrameSoAFasterFrameRateRunsFaster) {
    for (double dt : {0.02, 0.01}) {
        SCOPED_TRACE(dt);
        Enter("BallEvasion");
        StartRun();
        const Engine::Vector3 start = BallAt();
        // Read before the frame, because a level-up during it would raise the speed.
        const float speed = Game().moveSpeed;
        Step(dt);
        EXPECT_NEAR(BallAt().x - start.x, speed, 1e-4);
        EXPECT_NEAR(BallAt().y - start.y, speed, 1e-4);
    }
}

TEST_F(BallEvasionRunTest, LevelsComeOnAGrowingTimerAndRaiseTheSpeedAndTheScoreStep) {
    Enter("BallEvasion");
    // Sets the state directly instead of clicking through the panels, since a click lets frames
    // pass and the timer values below need an exact frame count.
    Game().ChangeGameState(GameState::Playing);
    // First frame: 0.02 s reaches the first level-up time at once.
    Step();
    EXPECT_EQ(Game().level, 2);
    EXPECT_FLOAT_EQ(Game().passTime, 0.0f);
    // 0.02 + 1.4142 / 20 gives about 0.0907 s as the next threshold, and the speed becomes 1.3004.
    // The timer starts again from zero at each level-up.
    EXPECT_FLOAT_EQ(Game().levelUpTime, 0.02f + std::sqrt(2.0f) / 20.0f);
    EXPECT_FLOAT_EQ(Game().moveSpeed, 1.3f + 2.0f / 5000.0f);
    EXPECT_EQ(Game().CurrentScore, 1);  // floor(sqrt(2))
    // The next level needs 0.0907 s: four more frames.
    RunFrames(4);
    EXPECT_EQ(Game().level, 2);
    // Four frames make 0.08 s, still short of 0.0907, and each adds 1 to the score: 1 + 4 = 5.
    EXPECT_EQ(Game().CurrentScore, 5);
    Step();
    EXPECT_EQ(Game().level, 3);
    // The fifth frame brings the timer to 0.10 s and so to level 3. floor(sqrt(3)) is still 1; by
    // this rule the step first becomes 2 at level 4.
    EXPECT_EQ(Game().CurrentScore, 6);
}

TEST_F(BallEvasionRunTest, PauseFreezesTheBallTheCameraTheTimersAndTheCorridor) {
    Enter("BallEvasion");
    ASSERT_TRUE(Ui().Click(kStart));
    // The corridor also grows while the ball waits. From forty pairs, the first is added after
    // about 5.5 s and then one every half second, so the twentieth comes at about 15 s.
    RunFor(15.5);  // the corridor is full: sixty pairs
    ASSERT_EQ(Game().Pairs().size(), BallEvasionGameManager::kMaxPairs);
    ASSERT_TRUE(Ui().Click(kWait));
    ASSERT_TRUE(Ui().Click(kSetting));
    ASSERT_EQ(State(), GameState::Pause);

    // All values are taken after the pause has begun, because the clicks before it let the run
    // advance.
    const Engine::Vector3 ball = BallAt();
    const Engine::Vector3 camera = Game().mainCamera->GetTransform()->Position();
    const int score = Game().CurrentScore;
    const int level = Game().level;
    const float passTime = Game().passTime;
    const float levelUpTime = Game().levelUpTime;
    const float speed = Game().moveSpeed;
    // At the maximum the size can no longer show a change. The name of the oldest pair reveals a
    // corridor that drops one pair for each it adds.
    const std::string oldest = Game().Pairs().front().first.baseGunInfo.gunTemplate->Name();
    const std::string text = Ui().TextOf(kScore);
    TapField();
    RunFor(3.0);
    EXPECT_EQ(BallAt(), ball);
    EXPECT_EQ(Game().mainCamera->GetTransform()->Position(), camera);
    EXPECT_EQ(Game().CurrentScore, score);
    EXPECT_EQ(Game().level, level);
    EXPECT_FLOAT_EQ(Game().passTime, passTime);
    EXPECT_FLOAT_EQ(Game().levelUpTime, levelUpTime);
    EXPECT_FLOAT_EQ(Game().moveSpeed, speed);
    EXPECT_TRUE(Game().isLeftMove) << "a tap while paused turns nothing";
    EXPECT_EQ(Game().Pairs().size(), BallEvasionGameManager::kMaxPairs);
    EXPECT_EQ(Game().Pairs().front().first.baseGunInfo.gunTemplate->Name(), oldest);
    EXPECT_EQ(Ui().TextOf(kScore), text);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "pause is a state, the clock runs on";

    ASSERT_TRUE(Ui().Click(kContinue));
    // No Step is needed here: the click itself lets at least one frame of play pass, enough to
    // move both ball and score.
    EXPECT_GT(BallAt().y, ball.y);
    EXPECT_GT(Game().CurrentScore, score);
}

// The first click mutes and the second restores full volume, so the toggle starts switched on. The
// volume is global to the listener, and no key is written for it.
TEST_F(BallEvasionRunTest, TheMusicToggleOfThePausePanelSetsTheVolumeWithoutStoringIt) {
    Enter("BallEvasion");
    StartRun();
    ASSERT_TRUE(Ui().Click(kSetting));
    const char* toggle = "UICanvas/PausePanel/Card/Music/MusicToggle";
    ASSERT_TRUE(Ui().Click(toggle));
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.0f);
    ASSERT_TRUE(Ui().Click(toggle));
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 1.0f);
    EXPECT_FALSE(Engine::Prefs::HasKey("BallEvasionAudio"));
}

}  // namespace
}  // namespace Lumora::Testing
