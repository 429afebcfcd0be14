/*
 * Walks through the strabismus self-test: a direction stage that shows twelve clock pictures and
 * asks for an hour, a degree stage that lights points along a line and asks for a number, and a
 * result panel with the words for both. The answers are kept in static SSData members, so they
 * outlive the scene until a restart clears them. There, -1 means unanswered and an hour of 20
 * means that no direction was difficult. Most tests mark hours first, press the finish button, run
 * the degree stage and then mark numbers, since each stage opens from the one before. The word
 * table is tested without a scene.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSData.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSGameManager.h"
#include "Scripts/View/UiKit.h"
#include "Tests/HotUpdate/Strabismus/StrabismusSelfTest/StrabismusSelfTestTest.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

// These paths end in a slash so that a child's name can be appended; the tests also pass them
// unchanged to ask about the panel itself.
constexpr const char* kChoice = "UICanvas/PanelDirectionGame/PanelDirectionTest/";
constexpr const char* kNumbers = "UICanvas/PanelLevelTest/";
constexpr const char* kResult = "UICanvas/PanelLevelResult/";

class SelfTestFlowTest : public StrabismusSelfTestTest {
protected:
    void SetUp() override {
        StrabismusSelfTestTest::SetUp();
        Enter("StrabismusSelfTest");
    }

    // Gives null when the path does not exist or its object has no Button. The tests use the
    // result without checking it, so the path they pass must exist.
    static Engine::Button* ButtonAt(const std::string& path) {
        Engine::GameObject* go = UiDriver::Find(path);
        return go ? go->GetComponent<Engine::Button>() : nullptr;
    }
};

TEST_F(SelfTestFlowTest, TheDirectionRunShowsEachClockWithItsVoiceFiveSecondsApartThenAsksForTheHour) {
    // Manager() is typed as the base class, while the picture and toggle lists are reached through
    // SSGameManager. The static_cast is unchecked, so the scene has to hold that type.
    auto& m = static_cast<SSGameManager&>(Manager());
    ASSERT_EQ(m.TimeMangerList.size(), 12u);
    EXPECT_TRUE(Shows("UICanvas/PanelDirectionMain"));
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionMain/BtnRightEye"));
    EXPECT_TRUE(Shows("UICanvas/PanelDirectionGame/PanelEyeDirection/ImgDirectionR"));
    EXPECT_FALSE(Ui().Shown("UICanvas/PanelDirectionGame/PanelEyeDirection/ImgDirectionL"));
    EXPECT_FALSE(Ui().Shown("UICanvas/PanelDirectionMain"));

    // Clips may have been heard before this point, so the counts are taken as a baseline and the
    // checks below look at the difference.
    const size_t ready = Heard(SSGameManagerBase::kReadyVoice);
    const size_t first = Heard("0"), last = Heard("11");
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionGame/PanelEyeDirection/BtnStart"));
    EXPECT_EQ(Heard(SSGameManagerBase::kReadyVoice), ready + 1);
    EXPECT_TRUE(Shows("UICanvas/PanelDirectionGame/PanelTime"));
    EXPECT_EQ(m.TimeManger->Sprite(), m.TimeMangerList[0]);
    const double readySeconds = m.SoundClips.WaitSeconds(SSGameManagerBase::kReadyVoice);
    // The pictures start after the get-ready voice and change every 5 s. The 0.1 s keeps each
    // later check just behind a change: 15 s on is picture 3, another 40 s is picture 11, and 5 s
    // after that the choice opens.
    RunFor(readySeconds + 0.1);
    EXPECT_EQ(Heard("0"), first + 1);
    RunFor(5.0 * 3);
    EXPECT_EQ(m.TimeManger->Sprite(), m.TimeMangerList[3]);
    EXPECT_EQ(Heard("11"), last);
    RunFor(5.0 * 8);
    EXPECT_EQ(m.TimeManger->Sprite(), m.TimeMangerList[11]);
    EXPECT_EQ(Heard("11"), last + 1);
    EXPECT_FALSE(Ui().Shown(kChoice));

    const size_t end = Heard("右眼斜视方向结束");
    RunFor(5.0);
    EXPECT_TRUE(Shows(kChoice));
    EXPECT_EQ(Heard("右眼斜视方向结束"), end + 1);
    EXPECT_EQ(Ui().TextOf(std::string(kChoice) + "Title"), "请选择<color=orange>右眼</color>坚持5秒困难的时间点");
    // The finish button stays off until an hour is chosen for the eye that was just run.
    EXPECT_FALSE(ButtonAt(std::string(kChoice) + "BtnDirectionTestOver")->IsInteractable());

    ASSERT_TRUE(Ui().Click(std::string(kChoice) + "Hours/Hour4"));
    EXPECT_EQ(SSData::EyeRightTime, 4);
    // The left eye is still unanswered, yet the finish button comes on below, so one answered eye
    // is enough to finish.
    EXPECT_EQ(SSData::EyeLeftTime, -1);
    EXPECT_EQ(Ui().TextOf(std::string(kChoice) + "BtnRightEyeTestAnswer"), "方向4点");
    EXPECT_EQ(Ui().TextOf(std::string(kChoice) + "BtnRightEyeTest"), "重新检测");
    EXPECT_TRUE(ButtonAt(std::string(kChoice) + "BtnDirectionTestOver")->IsInteractable());

    // Running the other eye opens the choice again with the finish button off until that eye has its answer.
    MarkDirection(0, 20);
    EXPECT_EQ(Ui().TextOf(std::string(kChoice) + "BtnLeftEyeTestAnswer"), "方向无困难点");
    ASSERT_TRUE(Ui().Click(std::string(kChoice) + "BtnLeftEyeTest"));
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionGame/PanelEyeDirection/BtnStart"));
    RunFor(DirectionRunSeconds() + 0.1);
    EXPECT_FALSE(ButtonAt(std::string(kChoice) + "BtnDirectionTestOver")->IsInteractable());
}

// What the finish button of the direction stage does with each pair of marked hours.
struct FinishCase {
    // The hours to mark before finishing: -1 leaves the eye unmarked, 20 marks it as having no
    // difficult direction, and other values are clock hours.
    int Left, Right;
    bool EndOfTest;
    // The stored hours once the finish button has been pressed. A 20 turns into -1 when the other
    // eye has a real hour, as in the pair 20 and 4, but stays when the test ends.
    int LeftAfter, RightAfter;
    // The eye whose degree stage opens first, 0 for left and 1 for right. It is -1 where the test
    // ends, and is not checked then.
    int DegreeEye;
};

// Names each case by its marked hours: printed as bytes, the padding after EndOfTest would make the names
// differ from build to build.
void PrintTo(const FinishCase& c, std::ostream* os) {
    *os << "left " << c.Left << ", right " << c.Right;
}

// WithParamInterface adds GetParam to the existing fixture, so each case starts in a freshly
// entered scene.
class SelfTestFinishTest : public SelfTestFlowTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(SelfTestFinishTest, EndsOrOpensTheDegreeStageForTheRightEye) {
    const FinishCase c = GetParam();
    // An unmarked eye is skipped rather than marked with -1, which leaves it as if it had never
    // been run.
    if (c.Left != -1) MarkDirection(0, c.Left);
    if (c.Right != -1) MarkDirection(1, c.Right);
    ASSERT_TRUE(Ui().Click(std::string(kChoice) + "BtnDirectionTestOver"));
    EXPECT_EQ(Shows("UICanvas/PanelDirectionGame/EndOfTest"), c.EndOfTest);
    EXPECT_EQ(Shows("UICanvas/PanelLevelGame/EyelLevel"), !c.EndOfTest);
    EXPECT_EQ(SSData::EyeLeftTime, c.LeftAfter);
    EXPECT_EQ(SSData::EyeRightTime, c.RightAfter);
    // When the test ends at the direction stage there is no degree stage to check.
    if (c.EndOfTest) return;
    EXPECT_EQ(Manager().EyeLevel(), c.DegreeEye);
    EXPECT_EQ(Ui().Shown("UICanvas/PanelLevelGame/EyelLevel/ImgLevelL"), c.DegreeEye == 0);
    EXPECT_EQ(Ui().Shown("UICanvas/PanelLevelGame/EyelLevel/ImgLevelR"), c.DegreeEye == 1);

    RunLevel();
    // The eyes are judged by their hours after finishing, so an eye marked 20 beside a real hour
    // counts as untested: its button is off and its label says there is no data.
    const bool leftTested = c.LeftAfter != -1, rightTested = c.RightAfter != -1;
    EXPECT_EQ(ButtonAt(std::string(kNumbers) + "BtnLevelLeftEye")->IsInteractable(), leftTested);
    EXPECT_EQ(ButtonAt(std::string(kNumbers) + "BtnLevelRightEye")->IsInteractable(), rightTested);
    if (!leftTested) {
        EXPECT_EQ(Ui().TextOf(std::string(kNumbers) + "BtnLevelLeftEye"), "暂无数据");
    } else {
        EXPECT_EQ(Ui().TextOf(std::string(kNumbers) + "BtnLevelLeftEyeAnswer"),
                  "方向" + std::to_string(c.LeftAfter) + "；程度--；");
    }
    // The stage has run, but no number is chosen yet, so the result cannot be opened.
    EXPECT_FALSE(ButtonAt(std::string(kNumbers) + "BtnLevelTest")->IsInteractable());
}

// The first three pairs hold no real hour and end the test. With 20 and 4 only the right eye goes
// on, and with 3 and 9 both do, the left one first.
INSTANTIATE_TEST_SUITE_P(Pairs, SelfTestFinishTest,
                         ::testing::Values(FinishCase{20, -1, true, 20, -1, -1}, FinishCase{-1, 20, true, -1, 20, -1},
                                           FinishCase{20, 20, true, 20, 20, -1}, FinishCase{20, 4, false, -1, 4, 1},
                                           FinishCase{3, 9, false, 3, 9, 0}));

TEST_F(SelfTestFlowTest, BothEyesMeasuredGiveTheirDirectionAndDegreeWords) {
    MarkDirection(0, 3);
    MarkDirection(1, 9);
    ASSERT_TRUE(Ui().Click(std::string(kChoice) + "BtnDirectionTestOver"));
    RunLevel();
    EXPECT_EQ(Ui().TextOf(std::string(kNumbers) + "Title"), "请选择<color=orange>左眼</color>坚持5秒困难的数字");
    // MarkNumber takes no eye: the number goes to the eye whose run has just ended, first the left
    // and, after the second run, the right.
    MarkNumber(1);
    EXPECT_EQ(SSData::EyeLeftNumber, 1);
    EXPECT_EQ(Ui().TextOf(std::string(kNumbers) + "BtnLevelLeftEyeAnswer"), "方向3；程度1；");
    EXPECT_EQ(Ui().TextOf(std::string(kNumbers) + "BtnLevelLeftEye"), "重新检测");

    // The right eye from the number choice.
    ASSERT_TRUE(Ui().Click(std::string(kNumbers) + "BtnLevelRightEye"));
    EXPECT_EQ(Manager().EyeLevel(), 1);
    RunLevel();
    EXPECT_EQ(Ui().TextOf(std::string(kNumbers) + "BtnLevelRightEyeAnswer"), "方向9；程度--；");
    MarkNumber(12);
    ASSERT_TRUE(Ui().Click(std::string(kNumbers) + "BtnLevelTest"));
    EXPECT_TRUE(Shows(std::string(kResult)));
    EXPECT_EQ(Ui().TextOf(std::string(kResult) + "LeftDirection"), "外斜");
    // Low numbers give the severe end of the scale and high ones the slight end: 1 is the
    // strongest word here and 12 the weakest.
    EXPECT_EQ(Ui().TextOf(std::string(kResult) + "LeftDegree"), "重度+");
    EXPECT_EQ(Ui().TextOf(std::string(kResult) + "RightDirection"), "外斜");
    EXPECT_EQ(Ui().TextOf(std::string(kResult) + "RightDegree"), "微小-");
    // The config holds the answers as text: the Time fields carry the hour, the Button fields the
    // chosen number.
    const SSConfig& config = Manager().Config();
    EXPECT_EQ(config.LeftEyeTime, "3");
    EXPECT_EQ(config.LeftEyeButton, "1");
    EXPECT_EQ(config.RightEyeTime, "9");
    EXPECT_EQ(config.RightEyeButton, "12");
    EXPECT_EQ(config.RightEyeDegree, "微小-");
}

// The same hour reads differently for each eye: 3 o'clock is outward for the left eye and inward
// for the right. Hours 6 and 12 are vertical for either eye and have no degree, whatever the
// number. An hour of -1 or 20 gives dashes for both words.
TEST(SelfTestWords, DirectionAndDegreeFollowTheEyeAndTheHour) {
    struct Case {
        int Eye, Hour, Number;
        const char* Direction;
        const char* Degree;
    };
    for (const Case& c :
         {Case{0, 3, 5, "外斜", "中度"}, Case{1, 3, 5, "内斜", "中度"}, Case{0, 11, 7, "内斜", "轻度+"},
          Case{1, 7, 10, "外斜", "微小+"}, Case{0, 6, 1, "垂直斜视", "--"}, Case{1, 12, 4, "垂直斜视", "--"},
          Case{0, 2, -1, "外斜", "--"}, Case{1, -1, -1, "--", "--"}, Case{0, 20, 3, "--", "--"}}) {
        const std::string word = SSGameManagerBase::DirectionWord(c.Eye, c.Hour);
        EXPECT_EQ(word, c.Direction) << c.Eye << " " << c.Hour;
        // The degree is looked up from the direction word, not from the hour, so a vertical or
        // dashed word gives a dashed degree. A missing number of -1 does the same even with a
        // valid direction.
        EXPECT_EQ(SSGameManagerBase::LevelDirectionResult(word, c.Number), c.Degree) << c.Hour << " " << c.Number;
    }
}

// The points' screen positions relative to the clock frame, in fractions of its width and height from its
// lower-left corner, with the marker's half size taken into account by the caller.
struct FramePoint {
    float X, Y;
};

class SelfTestPointsTest : public SelfTestFlowTest {
protected:
    // The hour's degree stage for the left eye, ready to run.
    void OpenDegreeStage(int hour) {
        // Only the left eye is marked, so finishing opens its degree stage, provided the right eye
        // holds no answer from earlier.
        MarkDirection(0, hour);
        ASSERT_TRUE(Ui().Click(std::string(kChoice) + "BtnDirectionTestOver"));
    }
    // The points are indexed from the start of the run, 0 to 12, so index 0 is at a different end
    // of the line for hour 7 than for hour 1.
    static Engine::Vector3 PointAt(int k) {
        return static_cast<SSGameManager&>(Manager()).LevelToggles[static_cast<size_t>(k)]->GetTransform()->Position();
    }
    static Engine::Rect FrameRect() {
        auto* frame = UiKit::RectOf(UiDriver::Find("UICanvas/PanelLevelGame/LevelGame/Frame"));
        const std::array<Engine::Vector3, 4> corners = frame->GetWorldCorners();
        // Corner 0 is the lower left and corner 2 the upper right, so their differences are the
        // width and height.
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
};

TEST_F(SelfTestPointsTest, HourSevenRunsTheSevenToOneLineFromOneAndHourOneFromSeven) {
    for (const int hour : {7, 1}) {
        SCOPED_TRACE(hour);
        // A new scene for each hour. SSData still holds the 7 from the first pass until
        // OpenDegreeStage marks 1 over it.
        Enter("StrabismusSelfTest");
        OpenDegreeStage(hour);
        const Engine::Rect f = FrameRect();
        const float half = 40.0f;
        // The 7 o'clock end: a fifth of the width in from the left, on the bottom edge; 1 o'clock: a fifth in from
        // the right, on the top edge; each half a marker inside.
        const Engine::Vector2 seven{f.x + f.width / 5.0f, f.y + half};
        const Engine::Vector2 one{f.x + f.width * 4.0f / 5.0f, f.y + f.height - half};
        // The run moves towards the marked hour, so it starts at the opposite end. In a frame 1000
        // wide, hour 7 starts 800 from the left edge and ends at 200; hour 1 goes the other way.
        const Engine::Vector2 start = hour == 7 ? one : seven, end = hour == 7 ? seven : one;
        EXPECT_NEAR(PointAt(0).x, start.x, 0.5f);
        EXPECT_NEAR(PointAt(0).y, start.y, 0.5f);
        EXPECT_NEAR(PointAt(12).x, end.x, 0.5f);
        EXPECT_NEAR(PointAt(12).y, end.y, 0.5f);
        // Point 6 is halfway between 0 and 12, so it has to lie midway between the ends, at 500 in
        // that frame.
        EXPECT_NEAR(PointAt(6).x, (start.x + end.x) / 2.0f, 0.5f);
        EXPECT_NEAR(PointAt(6).y, (start.y + end.y) / 2.0f, 0.5f);

        // The run lights the points from the start end, one per step, after the get-ready voice and one step more.
        auto& m = static_cast<SSGameManager&>(Manager());
        ASSERT_TRUE(Ui().Click("UICanvas/PanelLevelGame/EyelLevel/BtnStart"));
        EXPECT_TRUE(m.LevelToggles[0]->IsOn());
        // Point 0 is lit at the click and stays through the voice and one extra step of 5 s; four
        // more steps then reach point 4.
        RunFor(m.SoundClips.WaitSeconds(SSGameManagerBase::kReadyVoice) + 5.0 + 5.0 * 4 + 0.1);
        EXPECT_TRUE(m.LevelToggles[4]->IsOn());
        EXPECT_FALSE(m.LevelToggles[3]->IsOn()) << "one point lit at a time";
        // Eight further steps bring the time since the voice to 65.1 s, by which the number choice
        // has opened.
        RunFor(5.0 * 8);
        EXPECT_TRUE(Shows(kNumbers));
    }
}

TEST_F(SelfTestFlowTest, AnswersStayWhenTheTestIsEnteredAgainAndARestartClearsThem) {
    MarkDirection(0, 3);
    ASSERT_TRUE(Ui().Click(std::string(kChoice) + "BtnDirectionTestOver"));
    RunLevel();
    MarkNumber(5);

    // Home and back: the scene is new, the answers are not.
    Enter("StrabismusSelfTest");
    EXPECT_EQ(SSData::EyeLeftTime, 3);
    EXPECT_EQ(SSData::EyeLeftNumber, 5);
    // The right eye has no difficult direction, which would end the test if the left eye's 3 had
    // not been kept.
    MarkDirection(1, 20);
    ASSERT_TRUE(Ui().Click(std::string(kChoice) + "BtnDirectionTestOver"));
    EXPECT_EQ(Manager().EyeLevel(), 0) << "the left eye's hour from the earlier visit starts the degree stage";

    RunLevel();
    MarkNumber(6);
    ASSERT_TRUE(Ui().Click(std::string(kNumbers) + "BtnLevelTest"));
    ASSERT_TRUE(Ui().Click(std::string(kResult) + "BtnRestart"));
    // The restart is given a frame to take effect before the answers and the first panel are
    // checked.
    Step();
    EXPECT_EQ(SSData::EyeLeftTime, -1);
    EXPECT_EQ(SSData::EyeRightTime, -1);
    EXPECT_EQ(SSData::EyeLeftNumber, -1);
    EXPECT_EQ(SSData::EyeRightNumber, -1);
    EXPECT_TRUE(Shows("UICanvas/PanelDirectionMain"));
}

TEST_F(SelfTestFlowTest, AMissingGetReadyVoiceIsNotWaitedForAndIsLogged) {
    auto& m = static_cast<SSGameManager&>(Manager());
    // The clip has to go before the start button is clicked, since the run plays it and takes its
    // length as the wait.
    std::erase_if(m.SoundClips.Clips, [](const auto& clip) { return clip->Name() == SSGameManagerBase::kReadyVoice; });
    const size_t first = Heard("0");
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionMain/BtnLeftEye"));
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionGame/PanelEyeDirection/BtnStart"));
    EXPECT_EQ(Heard("0"), first + 1) << "the first step follows at once";
    EXPECT_TRUE(LogContains("缺少语音：SS_请做好准备"));
    // Twelve pictures at 5 s each make 60 s; no voice time is added, because the run did not wait
    // for one.
    RunFor(5.0 * 12 + 0.1);
    EXPECT_TRUE(Shows(kChoice));
}

}  // namespace
}  // namespace Lumora::Testing
