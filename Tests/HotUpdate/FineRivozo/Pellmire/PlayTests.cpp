/*
 * Plays the Pellmire scene through taps, pick-ups, crashes, pause and reloads, with timings tight
 * enough to pin when each thing happens. Contacts are forced by moving a spike or an item onto the
 * player and running a few frames of physics. Tests that need a quiet shaft first move the spikes
 * far away, while the pause test leaves them in place to watch them move. The state of a run is
 * partly static, so the last test checks what carries over a reload.
 */
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZCameraShake.h"
#include "Tests/HotUpdate/FineRivozo/Pellmire/PellmireTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Pellmire::VQZUIController;

class PellmirePlayTest : public PellmireTest {
protected:
    void SetUp() override {
        PellmireTest::SetUp();
        Enter("Pellmire");
    }

    // Every spike far above the shaft: nothing reaches the player or the collector in these tests.
    static void ClearTheShaft() {
        // Spikes are spread 10 units apart from a height of 100 (100, 110, 120 and so on), too far
        // up to come down within a test.
        float y = 100.0f;
        for (const auto& spike : Spawner()._obstacles) {
            spike.Get()->GetTransform()->SetLocalPosition({1.6f, y, 0.0f});
            y += 10.0f;
        }
    }

    static Engine::Vector3 PlayerAt() { return Player()->GetTransform()->Position(); }

    // A spike moved onto the player: the crash comes at the next physics step.
    void Crash() {
        // Any spike would do, even after the shaft was cleared, because this one is brought back
        // by its world position.
        Engine::GameObject* spike = Spawner()._obstacles.front().Get();
        spike->GetTransform()->SetPosition(PlayerAt());
        RunFor(0.05);
    }
};

TEST_F(PellmirePlayTest, TheScoreGrowsEachFullSecondAndBonusPointsShowAtTheNextOne) {
    ClearTheShaft();
    StartPlaying();
    // The two waits straddle the first full second: nothing is scored at 0.95 s, and one point is
    // there at 1.05 s.
    RunFor(0.95);
    EXPECT_EQ(Ui2().Score, 0);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Score"), "0");
    RunFor(0.1);
    EXPECT_EQ(Ui2().Score, 1);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Score"), "1");

    // A star picked up: +5 at once in the score, in its text only at the next point.
    Engine::GameObject* star = Find("Obstacles/Star0");
    star->SetActive(true);
    star->GetTransform()->SetPosition(PlayerAt());
    const size_t picks = Heard("pick");
    RunFor(0.05);
    EXPECT_FALSE(star->ActiveSelf());
    EXPECT_EQ(Heard("pick"), picks + 1);
    EXPECT_EQ(Ui2().Score, 6);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/Bonus"), "+5");
    EXPECT_TRUE(Shows("UICanvas/GamePanel/Bonus"));
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Score"), "1");
    // Passes the second full second, when the point of that second brings the score from 6 to 7
    // and rewrites the text, the star's 5 points included.
    RunFor(1.0);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Score"), "7");
    // About 1.6 s have gone by since the pick-up, just past the time the bonus text stays.
    RunFor(0.6);
    EXPECT_FALSE(Shows("UICanvas/GamePanel/Bonus")) << "the bonus text goes 1.5 s later";

    Engine::GameObject* diamond = Find("Obstacles/Diamond0");
    diamond->SetActive(true);
    diamond->GetTransform()->SetPosition(PlayerAt());
    RunFor(0.05);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/Bonus"), "+10");
    // Read about 2.75 s into the run. The crash follows before the third full second, so no
    // further point can slip in and this value must reach the over panel and the stored best.
    const int score = Ui2().Score;

    // The crash: its sound, the effect where the player was, the over panel 0.8 s later with the points included.
    const Engine::Vector3 at = PlayerAt();
    const size_t crashes = Heard("crash");
    Crash();
    EXPECT_EQ(Heard("crash"), crashes + 1);
    EXPECT_EQ(Player(), nullptr);
    EXPECT_TRUE(Find("CrashEffect")->ActiveSelf());
    EXPECT_NEAR(Find("CrashEffect")->GetTransform()->Position().x, at.x, 0.05f);
    EXPECT_FALSE(VQZUIController::playingMode);
    EXPECT_FALSE(Shows("UICanvas/OverPanel"));
    // Together with the 0.05 s inside Crash this makes 0.75 s, just short of the panel's delay.
    // The next 0.15 s passes it.
    RunFor(0.7);
    EXPECT_FALSE(Shows("UICanvas/OverPanel"));
    RunFor(0.15);
    EXPECT_TRUE(Shows("UICanvas/OverPanel"));
    EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/OverScore"), std::to_string(score));
    EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/HighScore"), "历史最佳：" + std::to_string(score));
    EXPECT_EQ(Engine::Prefs::GetInt("PellmireHistory", -1), score);
    RunFor(2.0);
    EXPECT_EQ(Ui2().Score, score) << "no points after the crash";
}

TEST_F(PellmirePlayTest, ATapFlipsThePlayerToTheMirroredWallButNotOnAButtonOrWhilePaused) {
    ClearTheShaft();
    // The same tap flips the player once the run has started, so this one shows that it is ignored
    // on the start panel.
    TapField();
    EXPECT_FLOAT_EQ(PlayerAt().x, -1.25f) << "no flip before the start";
    StartPlaying();
    const size_t clicks = Heard("click");
    TapField();
    EXPECT_FLOAT_EQ(PlayerAt().x, 1.25f);
    // The flip negates x and mirrors the sprite through its scale, while the height stays. A
    // second tap has to restore both.
    EXPECT_FLOAT_EQ(Player()->GetTransform()->LocalScale().x, -1.0f);
    EXPECT_FLOAT_EQ(PlayerAt().y, -2.5f);
    EXPECT_EQ(Heard("click"), clicks + 1);
    TapField();
    EXPECT_FLOAT_EQ(PlayerAt().x, -1.25f);
    EXPECT_FLOAT_EQ(Player()->GetTransform()->LocalScale().x, 1.0f);

    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnSetting"));
    EXPECT_TRUE(Ui2().IsPause);
    EXPECT_TRUE(Shows("UICanvas/SettingPanel"));
    EXPECT_FLOAT_EQ(PlayerAt().x, -1.25f) << "the settings button does not flip";
    // Hiding the panel leaves the game paused, so the tap reaches the field and the pause itself
    // must be what blocks the flip.
    Ui2().SettingPanel.Get()->SetActive(false);  // the panel's overlay would take the tap itself
    TapField();
    EXPECT_FLOAT_EQ(PlayerAt().x, -1.25f) << "no flip while paused";
}

TEST_F(PellmirePlayTest, WhilePausedSpikesWallsAndScoreStandStillButAShakeFinishes) {
    StartPlaying();
    RunFor(1.5);
    const std::string spike = "Obstacles/Spike3";
    auto* wall = Find("WallLeft")->GetComponent<Engine::Renderer>();
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnSetting"));
    auto* shake = Engine::Camera::Main()->GetComponent<Pellmire::VQZCameraShake>();
    // The resting position is taken before the shake starts, because the camera must return to
    // exactly this point when it ends.
    const Engine::Vector3 camera = Engine::Camera::Main()->GetTransform()->LocalPosition();
    shake->ShakeCamera(0.4f);
    const float y = YOf(spike);
    const int score = Ui2().Score;
    const Engine::Vector2 offset = wall->GetMaterial()->MainTextureOffset();
    // Halfway through the 0.4 s shake, so the camera must be off its resting position. The further
    // 2 s are well past its end.
    RunFor(0.2);
    EXPECT_NE(Engine::Camera::Main()->GetTransform()->LocalPosition(), camera) << "the shake runs through the pause";
    RunFor(2.0);
    EXPECT_FLOAT_EQ(YOf(spike), y);
    EXPECT_EQ(Ui2().Score, score);
    EXPECT_EQ(wall->GetMaterial()->MainTextureOffset(), offset);
    EXPECT_FALSE(shake->cameraShakeFlag);
    EXPECT_EQ(Engine::Camera::Main()->GetTransform()->LocalPosition(), camera);

    ASSERT_TRUE(Ui().Click("UICanvas/SettingPanel/Box/BtnResume"));
    EXPECT_FALSE(Shows("UICanvas/SettingPanel"));
    // More than one full second, so at least one point falls due however much of a second had
    // passed before the pause.
    RunFor(1.2);
    EXPECT_LT(YOf(spike), y);
    EXPECT_GT(Ui2().Score, score);
    EXPECT_NE(wall->GetMaterial()->MainTextureOffset(), offset);
}

TEST_F(PellmirePlayTest, RestartReloadsIntoPlayHomeOntoTheStartPanelAndAStaleRunIsCleared) {
    ClearTheShaft();
    StartPlaying();
    Crash();
    // Waits past the 0.8 s delay of the over panel, as its restart button cannot be clicked
    // earlier.
    RunFor(1.0);
    ASSERT_TRUE(Ui().Click("UICanvas/OverPanel/Box/BtnRestart"));
    // Gives the reload and the new scene's start step time to run before the state is read.
    RunFrames(2);
    EXPECT_TRUE(VQZUIController::playingMode);
    // If the flag stayed set, the later return home would go straight into play instead of opening
    // the start panel.
    EXPECT_FALSE(VQZUIController::isStart.IsSet()) << "the start step takes the flag";
    EXPECT_FALSE(Shows("UICanvas/MenuPanel"));
    EXPECT_TRUE(Shows("UICanvas/GamePanel"));
    EXPECT_EQ(Ui2().Score, 0);
    ASSERT_NE(Player(), nullptr);

    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnSetting"));
    ASSERT_TRUE(Ui().Click("UICanvas/SettingPanel/Box/BtnHome"));
    RunFrames(2);
    EXPECT_FALSE(VQZUIController::playingMode);
    EXPECT_TRUE(Shows("UICanvas/MenuPanel"));
    EXPECT_FALSE(Shows("UICanvas/GamePanel"));

    // A run left in play (through the shell, without a crash or restart) does not carry into the next entry.
    StartPlaying();
    // Enters the scene with playingMode still true from the run before. The entry itself has to
    // clear it, or the two seconds below would bring points without a start.
    Enter("Pellmire");
    EXPECT_FALSE(VQZUIController::playingMode);
    RunFor(2.0);
    EXPECT_EQ(Ui2().Score, 0);
}

}  // namespace
}  // namespace Lumora::Testing
