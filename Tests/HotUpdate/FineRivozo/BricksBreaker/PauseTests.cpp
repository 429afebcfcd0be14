#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Tests/HotUpdate/FineRivozo/BricksBreaker/BricksBreakerTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace Lumora::Testing {
namespace {

using Engine::Vector2;
using State = BricksBreakerGameState;

class BricksBreakerPauseTest : public BricksBreakerTest {
protected:
    // Every body that moves by itself: balls, pick-ups, laser shots.
    static std::vector<Engine::Rigidbody2D*> Bodies() { return Game().Movers(); }
    static std::vector<Vector2> Velocities() {
        std::vector<Vector2> v;
        for (auto* body : Bodies()) v.push_back(body->Velocity());
        return v;
    }
    static std::vector<Vector2> Positions() {
        std::vector<Vector2> p;
        for (auto* body : Bodies()) p.push_back(body->Position());
        return p;
    }
    // Plays until the pick-up dropped last has reached the paddle.
    bool Catch() {
        return Rt().RunUntil([] { return Game().Drops().empty(); }, 200);
    }
};

TEST_F(BricksBreakerPauseTest, PauseHoldsMoversClockVolleysAndRestoresUntilResume) {
    Enter("BricksBreaker");
    StartPlaying();
    Park(MainBall(), {1.8f, -1.0f});
    PointAt(-1.0f);
    ScriptDrop(4, -1.0f);  // a wider paddle, back to normal after 8 s of play
    Game().SetBallCount();
    ASSERT_TRUE(Catch());
    ScriptDrop(1, -1.0f);  // the laser
    Game().SetBallCount();
    ASSERT_TRUE(Catch());
    ASSERT_TRUE(Paddle().flag);
    ASSERT_TRUE(Paddle().IsWidthRestorePending());
    ScriptDrop(2, 1.3f);  // a pick-up still falling at the pause
    Game().SetBallCount();
    Aim(MainBall(), {1.8f, -1.0f}, {-3.0f, 4.0f});
    RunFrames(3);
    const std::vector<Vector2> moving = Velocities();
    ASSERT_GE(moving.size(), 4u);  // the ball, the falling pick-up, shots

    ASSERT_TRUE(Ui().Click("UICanvas/GameUI/TopBar/BtnSetting"));
    ASSERT_EQ(Game().State(), State::Setting);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/SetPanel"));
    EXPECT_EQ(Velocities(), std::vector<Vector2>(Bodies().size(), Vector2::zero));
    const std::vector<Vector2> heldAt = Positions();
    const size_t shots = Paddle().Shots().size();
    const int volleys = Paddle().VolleyCount();
    const float clock = Game().TimeCount();
    const std::string shown = TextOf(Game().TimeText.Get());
    const float paddleX = Paddle().GetTransform()->Position().x;

    PointAt(1.0f);
    RunFor(12.0);
    EXPECT_EQ(Positions(), heldAt);
    EXPECT_EQ(Paddle().Shots().size(), shots);
    EXPECT_EQ(Paddle().VolleyCount(), volleys);
    EXPECT_EQ(Game().TimeCount(), clock);
    EXPECT_EQ(TextOf(Game().TimeText.Get()), shown);
    EXPECT_EQ(Paddle().GetTransform()->Position().x, paddleX);
    EXPECT_FLOAT_EQ(Paddle().GetTransform()->LocalScale().x, BricksBreakerPlayer::_bigSize)
        << "the 8 s restore counts play only";
    EXPECT_TRUE(Paddle().flag);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    ASSERT_TRUE(Ui().Click("UICanvas/SetPanel/Box/BtnResume"));
    EXPECT_EQ(Game().State(), State::Playing);
    EXPECT_FALSE(Ui().IsVisible("UICanvas/SetPanel"));
    Step();
    EXPECT_NE(Positions(), heldAt);
    EXPECT_LT(Game().TimeCount(), clock);
    EXPECT_GT(Paddle().VolleyCount(), volleys);

    // The restore comes after 8 s of play in all, the pause not counted.
    Park(MainBall(), {1.8f, -1.0f});
    ASSERT_TRUE(Rt().RunUntil([] { return !Paddle().IsWidthRestorePending(); }, 500));
    EXPECT_FLOAT_EQ(Paddle().GetTransform()->LocalScale().x, BricksBreakerPlayer::_normalSize);
}

TEST_F(BricksBreakerPauseTest, ResumeGivesEveryMoverItsOwnVelocityBack) {
    Enter("PickingPeach");
    StartPlaying();
    ScriptDrop(5, 1.0f);
    Game().SetBallCount();
    Aim(MainBall(), {-1.0f, -1.0f}, {2.0f, 4.5f});
    Step();
    const std::vector<Vector2> before = Velocities();
    ASSERT_EQ(before.size(), 2u);
    Game().OnClickSetting();
    // A second press while paused must not store the zeros over the real velocities.
    Game().OnClickSetting();
    RunFrames(20);
    Game().OnClickResume();
    EXPECT_EQ(Velocities(), before);
}

TEST_F(BricksBreakerPauseTest, WhilePausedBeforeTheLaunchNoTapStartsPlay) {
    Enter("CatExterminateRat");
    ASSERT_TRUE(Ui().Click("UICanvas/StartUI/Box/BtnStart"));
    ASSERT_TRUE(Game().IsClickToStart);
    // The settings button is pressed on the field: that press is no launch tap.
    ASSERT_TRUE(Ui().Click("UICanvas/GameUI/TopBar/BtnSetting"));
    ASSERT_EQ(Game().State(), State::Setting);
    EXPECT_EQ(MainBall().Velocity(), Vector2::zero);

    // Taps on the dimmed screen and on the panel's box, away from its buttons.
    Ui().Tap({540.0f, 1700.0f});
    Ui().Tap({540.0f, 1300.0f});
    ASSERT_EQ(Game().State(), State::Setting);
    ASSERT_TRUE(Ui().Click("UICanvas/SetPanel/Box/MusicToggle"));
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(Game().State(), State::Setting);
    EXPECT_EQ(MainBall().Velocity(), Vector2::zero);
    ASSERT_TRUE(Ui().Click("UICanvas/SetPanel/Box/MusicToggle"));
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);

    ASSERT_TRUE(Ui().Click("UICanvas/SetPanel/Box/BtnResume"));
    EXPECT_EQ(Game().State(), State::Playing);
    EXPECT_TRUE(Game().IsClickToStart);
    TapField();
    EXPECT_FALSE(Game().IsClickToStart);
    EXPECT_NEAR(MainBall().Velocity().Magnitude(), 5.0f, 1e-3f);
}

}  // namespace
}  // namespace Lumora::Testing
