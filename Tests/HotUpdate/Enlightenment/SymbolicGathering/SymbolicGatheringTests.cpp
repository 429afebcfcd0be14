/*
 * Plays the comparison game, in which the player taps the larger of a small sum or difference on
 * the left and a number of foods on the right. A right tap scores five, reveals both values and
 * leads to the next question, while a wrong tap or a run-out clock ends the game. The tests check
 * the manager's own fields beside what the UI shows. Their waits follow one timeline: 0.9 s takes
 * a new question past its fade-in, and 4.3 s after a right tap the next one can be answered.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Enlightenment/SymbolicGathering/SymbolicGameManager.h"
#include "HotUpdate/Enlightenment/SymbolicGathering/SymbolicGatheringScenes.h"
#include "HotUpdate/Enlightenment/SymbolicGathering/SymbolicNumberAnim.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Lumora::Testing {
namespace {

constexpr const char* kStart = "UICanvas/MainPanel/Box/BtnStart";
constexpr const char* kPause = "UICanvas/GamePanel/TopBar/BtnSetting";
constexpr const char* kResume = "UICanvas/SetPanel/Box/BtnResume";
constexpr const char* kLeft = "UICanvas/GamePanel/ExpressionLeft";
constexpr const char* kRight = "UICanvas/GamePanel/ExpressionRight";
constexpr const char* kTime = "UICanvas/GamePanel/TopBar/TimeText";
constexpr const char* kOver = "UICanvas/OverPanel";

class SymbolicGatheringTest : public SceneTest {
protected:
    SymbolicGatheringTest() : SceneTest({.Register = RegisterSymbolicGatheringScenes}) {}

    void SetUp() override {
        SceneTest::SetUp();
        // A fixed seed draws the same questions on each run, so a failure can be repeated.
        Engine::Random::Seed(5);
    }

    static SymbolicGameManager& Game() { return *Engine::FindObjectOfType<SymbolicGameManager>(); }

    // Entered, started, and past the first question's fade-in.
    void EnterAndAsk() {
        Enter(SymbolicGatheringScenes::kMain);
        ASSERT_TRUE(Ui().Click(kStart));
        RunFor(0.9);
        ASSERT_TRUE(Game().IsGaming());
    }
    // _currentAnswer is 1 when the left value is larger and -1 when the right one is. Ties do not
    // occur, so there is no third case.
    static const char* RightSide() { return Game()._currentAnswer == 1 ? kLeft : kRight; }
    static const char* WrongSide() { return Game()._currentAnswer == 1 ? kRight : kLeft; }
    static int ShownFoods() {
        int n = 0;
        const Engine::Transform* foods = Game().FoodParent.Get();
        // ActiveSelf is a bool and adds 1 for each food that shows; inactive ones add nothing.
        for (int i = 0; i < foods->ChildCount(); ++i) n += foods->GetChild(i)->GetGameObject()->ActiveSelf();
        return n;
    }
    static bool Usable(const Engine::Handle<Engine::Button>& b) { return b.Get()->IsInteractable(); }
};

TEST_F(SymbolicGatheringTest, QuestionsNeverTieAndKeepBothSidesWithinTheirRanges) {
    Enter(SymbolicGatheringScenes::kMain);
    SymbolicGameManager& g = Game();
    // Questions are drawn directly, without starting a game, so no clock or fade gets in the way
    // of the 400 draws.
    for (int i = 0; i < 400; ++i) {
        g.RandomExpression();
        SCOPED_TRACE(Ui().TextOf("UICanvas/GamePanel/ExpressionLeft/LeftExpressionText"));
        EXPECT_NE(g._leftAnswer, g._rightAnswer);
        EXPECT_GE(g._leftNum, 1);
        EXPECT_LE(g._leftNum, 9);
        EXPECT_GE(g._leftAnswer, 0) << "a difference is never negative";
        EXPECT_LE(g._leftAnswer, 10) << "a sum never passes 10";
        // The right side starts at 1 while the left may be 0, as in 4-4, so there is at least one
        // food to show.
        EXPECT_GE(g._rightAnswer, 1);
        EXPECT_LE(g._rightAnswer, 10);
        EXPECT_EQ(g._currentAnswer, g._leftAnswer > g._rightAnswer ? 1 : -1);
        // _num chooses the operator: 0 adds and any other value subtracts. With 7 and 2 the left
        // value is 9 for a sum and 5 for a difference.
        EXPECT_EQ(g._leftAnswer, g._num == 0 ? g._leftNum + g._rightNum : g._leftNum - g._rightNum);
        EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/ExpressionLeft/LeftExpressionText"),
                  std::to_string(g._leftNum) + g._operatorStr + std::to_string(g._rightNum));
    }
    // No frame ran between the 400 questions. After this one the earlier foods must be gone, or
    // the count would be above the last _rightAnswer.
    RunFrames(1);
    EXPECT_EQ(ShownFoods(), g._rightAnswer) << "the foods of earlier questions are gone";
    const Engine::Transform* foods = g.FoodParent.Get();
    const auto sprite = foods->GetChild(0)->GetGameObject()->GetComponent<Engine::Image>()->Sprite();
    for (int i = 0; i < foods->ChildCount(); ++i)
        EXPECT_EQ(foods->GetChild(i)->GetGameObject()->GetComponent<Engine::Image>()->Sprite(), sprite);
}

TEST_F(SymbolicGatheringTest, ARightTapScoresFiveRevealsBothValuesAndAsksAgainWhileTheClockStandsStill) {
    Enter(SymbolicGatheringScenes::kMain);
    ASSERT_TRUE(Ui().Click(kStart));
    EXPECT_FALSE(Ui().Shown("UICanvas/MainPanel"));
    // Fading in: nothing usable yet, the clock stands at 20.
    EXPECT_FALSE(Game().IsGaming());
    EXPECT_FALSE(Usable(Game().ExpressionLeft));
    EXPECT_FALSE(Usable(Game().BtnSetting));
    RunFor(0.5);
    // Half a second into the fade the clock is still full; it starts only once the question can be
    // answered.
    EXPECT_EQ(Game()._remainingTime, 20.0f);
    RunFor(0.4);
    EXPECT_TRUE(Game().IsGaming());
    EXPECT_TRUE(Usable(Game().ExpressionLeft));
    EXPECT_TRUE(Usable(Game().ExpressionRight));
    EXPECT_TRUE(Usable(Game().BtnSetting));
    EXPECT_FLOAT_EQ(Game().ExpressionRightGroup.Get()->Alpha(), 1.0f);
    EXPECT_EQ(Heard("Clip0"), 1u);
    // The clock started somewhere between 0.5 and 0.9 s, so 17.6 to 18 seconds are left now. The
    // text shows 18, so it does not simply cut off the fraction.
    RunFor(2.0);
    EXPECT_EQ(Ui().TextOf(kTime), "18");

    const int larger = Game()._currentAnswer == 1 ? Game()._leftAnswer : Game()._rightAnswer;
    const int smaller = Game()._currentAnswer == 1 ? Game()._rightAnswer : Game()._leftAnswer;
    // Numbers holds the still pictures at 0 (left) and 1 (right) and the blinking ones at 2 (left)
    // and 3 (right). The smaller side gets the still one: with the left larger, still is 1 and
    // blink is 2.
    const size_t still = Game()._currentAnswer == 1 ? 1 : 0, blink = Game()._currentAnswer == 1 ? 2 : 3;
    ASSERT_TRUE(Ui().Click(RightSide()));
    EXPECT_EQ(Heard("Clip1"), 1u);
    EXPECT_EQ(Game()._currentScore, 5);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Score"), "5");
    EXPECT_FALSE(Game().IsGaming());
    EXPECT_FALSE(Usable(Game().BtnSetting));
    // Kept to show at the end that time had been used up, so that finding 20 there means a reset
    // and not a clock that never moved.
    const float clock = Game()._remainingTime;

    // By 0.65 s after the tap the expressions have faded out and smoke covers both sides; by 1.0 s
    // the smoke has gone and the values stand in its place.
    RunFor(0.65);
    EXPECT_FLOAT_EQ(Game().ExpressionLeftGroup.Get()->Alpha(), 0.0f);
    EXPECT_TRUE(Ui().Shown("UICanvas/GamePanel/SmokeLeft"));
    EXPECT_TRUE(Ui().Shown("UICanvas/GamePanel/SmokeRight"));
    RunFor(0.35);
    EXPECT_FALSE(Ui().Shown("UICanvas/GamePanel/SmokeLeft"));
    const SymbolicNumberAnim& anim = *Game().NumberAnim.Get();
    Engine::Image* stillImage = Game().Numbers[still].Get();
    Engine::Image* blinkImage = Game().Numbers[blink].Get();
    EXPECT_TRUE(stillImage->GetGameObject()->ActiveSelf());
    // The still pictures are indexed by the value itself, one for each.
    EXPECT_EQ(stillImage->Sprite(), anim.SymbolicFailNumbers[size_t(smaller)]);
    EXPECT_TRUE(blinkImage->GetGameObject()->ActiveSelf());
    // The blinking pictures come in pairs, so a value of 7 uses entries 14 and 15.
    const auto frameA = anim.SymbolicWinNumbers[size_t(2 * larger)];
    const auto frameB = anim.SymbolicWinNumbers[size_t(2 * larger + 1)];
    // Either frame of the pair may be up at this moment, so the test takes the one it finds and
    // only asks that it has changed half a second later.
    const auto first = blinkImage->Sprite();
    EXPECT_TRUE(first == frameA || first == frameB);
    RunFor(0.5);
    EXPECT_NE(blinkImage->Sprite(), first) << "the larger value blinks every 0.5 s";
    // Any one of the three clips will do, but exactly one may play for the answer.
    EXPECT_EQ(Heard("Clip2") + Heard("Clip3") + Heard("Clip4"), 1u);
    // 1 - still is the still picture on the larger side, which stays hidden because that side
    // blinks instead.
    EXPECT_FALSE(Game().Numbers[1 - still].Get()->GetGameObject()->ActiveSelf());

    // This brings the time since the tap to 3.45 s, when the values are hidden and a new question
    // is fading in.
    RunFor(1.95);
    for (const auto& number : Game().Numbers) EXPECT_FALSE(number.Get()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Game()._remainingTime, 20.0f) << "the next question";
    EXPECT_NE(clock, 20.0f);
    RunFor(0.9);
    EXPECT_TRUE(Game().IsGaming());
    EXPECT_EQ(Heard("Clip0"), 2u);
}

TEST_F(SymbolicGatheringTest, TheRevealDelaysRunInRealTime) {
    EnterAndAsk();
    ASSERT_TRUE(Ui().Click(RightSide()));
    RunFor(0.65);
    ASSERT_TRUE(Ui().Shown("UICanvas/GamePanel/SmokeLeft"));
    // The game clock stops in the middle of the reveal, so whatever still happens after this runs
    // on real time.
    Engine::Time::SetTimeScale(0.0f);
    RunFor(0.35);
    EXPECT_FALSE(Ui().Shown("UICanvas/GamePanel/SmokeLeft"));
    RunFor(2.5);
    EXPECT_EQ(Game()._remainingTime, Game()._totalTime) << "the next question came with the game clock stopped";
    // The time scale is global, so it is set back to normal before the test ends.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(SymbolicGatheringTest, AWrongTapOrARunOutClockEndsTheGameWithTheScoreAndBest) {
    struct Case {
        const char* name;
        bool wrongTap;
    };
    for (const Case& c : {Case{"wrong tap", true}, Case{"time out", false}}) {
        SCOPED_TRACE(c.name);
        EnterAndAsk();
        // Sounds add up over both rounds, so the end sound is measured as an increase from here.
        const size_t overClips = Heard("Clip5") + Heard("Clip6");
        // One right answer first gives a score of 5, which a final score that was never filled in
        // could not be mistaken for.
        ASSERT_TRUE(Ui().Click(RightSide()));
        RunFor(4.3);
        ASSERT_TRUE(Game().IsGaming());
        if (c.wrongTap) {
            ASSERT_TRUE(Ui().Click(WrongSide()));
        } else {
            // The new question's clock has barely started, so 19.9 s stops just short of its 20
            // and another 0.2 s crosses zero.
            RunFor(19.9);
            EXPECT_FALSE(Ui().IsVisible(kOver));
            RunFor(0.2);
            EXPECT_EQ(Ui().TextOf(kTime), "0");
        }
        EXPECT_FALSE(Game().IsGaming());
        EXPECT_TRUE(Game().IsOver());
        EXPECT_TRUE(Ui().IsVisible(kOver));
        EXPECT_EQ(Heard("Clip5") + Heard("Clip6"), overClips + 1);
        EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/OverScore"), "5");
        // Both rounds end on 5, so the best score reads 5 whether or not the first round's is
        // carried over.
        EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/HighScore"), "历史最佳：5");
        // This would be the right answer, so the score would go to 10 if the ended game still took
        // it.
        Game().BtnSelectAnswer(Game()._currentAnswer);
        EXPECT_EQ(Game()._currentScore, 5) << "no answer counts after the end";
        // Reloads onto the start panel, where the next round expects to find its start button.
        Game().BtnRestart(false);
        RunFrames(3);
    }
}

TEST_F(SymbolicGatheringTest, FromTheFifteenthRightAnswerOnEachQuestionAllowsFifteenSeconds) {
    EnterAndAsk();
    for (int answer = 1; answer <= 15; ++answer) {
        SCOPED_TRACE(answer);
        // At the top of the fifteenth pass the score is still 70, so even that question has the
        // longer time.
        EXPECT_EQ(Game()._remainingTime > 15.0f, true) << "20 s before score 75";
        ASSERT_TRUE(Game().IsGaming());
        // Answers through the manager instead of a tap, since only the score and the clock matter
        // here.
        Game().BtnSelectAnswer(Game()._currentAnswer);
        RunFor(4.3);
    }
    EXPECT_EQ(Game()._currentScore, 75);
    // Fifteen answers at five points reach 75, and the question asked after that is the first with
    // the shorter clock.
    EXPECT_EQ(Game()._totalTime, 15.0f);
    ASSERT_TRUE(Game().IsGaming());
    RunFor(14.9);
    EXPECT_FALSE(Game().IsOver());
    RunFor(0.2);
    EXPECT_TRUE(Game().IsOver());
}

TEST_F(SymbolicGatheringTest, PauseHoldsTheClockAndClosingResumesOnlyAGameThatWasAnswering) {
    EnterAndAsk();
    ASSERT_TRUE(Ui().Click(kPause));
    EXPECT_FALSE(Game().IsGaming());
    const float clock = Game()._remainingTime;
    // Longer than a whole question, so a clock still running behind the panel would have ended the
    // game.
    RunFor(30.0);
    EXPECT_EQ(Game()._remainingTime, clock);
    EXPECT_FALSE(Game().IsOver());
    ASSERT_TRUE(Ui().Click(kResume));
    EXPECT_TRUE(Game().IsGaming());
    RunFor(1.0);
    EXPECT_LT(Game()._remainingTime, clock);

    // Closing after the end, or with no game, starts nothing.
    Game().BtnPause(true);
    // The game ends while the pause panel is open, so closing the panel must not bring back the
    // state from before the pause.
    Game().GameOver();
    Game().BtnPause(false);
    EXPECT_FALSE(Game().IsGaming());
    Game().BtnRestart(false);
    RunFrames(3);
    // After the reload no question has been asked, so there is no game for the closing panel to
    // resume.
    Game().BtnPause(true);
    Game().BtnPause(false);
    EXPECT_FALSE(Game().IsGaming());
    RunFor(1.0);
    EXPECT_EQ(Game()._remainingTime, 0.0f) << "no question was asked";
}

TEST_F(SymbolicGatheringTest, RestartReloadsStraightIntoAQuestionOnceAndHomeOntoTheStartPanel) {
    EnterAndAsk();
    // The wish to start at once has to outlive the reload, so it is kept in the static _isStart
    // and taken by the new scene.
    Game().BtnRestart(true);
    RunFrames(3);
    EXPECT_FALSE(Ui().Shown("UICanvas/MainPanel"));
    EXPECT_FALSE(SymbolicGameManager::_isStart.IsSet()) << "used up by the scene start";
    EXPECT_EQ(Game()._currentScore, 0);
    RunFor(0.9);
    EXPECT_TRUE(Game().IsGaming());

    // A flag left set by the first restart would skip the start panel here.
    Game().BtnRestart(false);
    RunFrames(3);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/MainPanel"));
    // Longer than the 0.9 s a question needs to become answerable, so one started behind the panel
    // would be noticed.
    RunFor(1.0);
    EXPECT_FALSE(Game().IsGaming());
}

}  // namespace
}  // namespace Lumora::Testing
