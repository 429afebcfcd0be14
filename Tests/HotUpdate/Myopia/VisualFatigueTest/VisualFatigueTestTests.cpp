/*
 * Plays a fatigue test from the choice of age, sex and glasses through the size and distance pages
 * to the answers and the result card. The right eye comes first, a three-second count leads to the
 * left, and the card then sets both results against the age or the stored ones. Most tests press
 * through these pages in that order, while the advice test writes results straight onto the card.
 * Prefs carry the choices and results from one visit of the scene to the next, so their order of
 * writing and entering matters throughout.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/FakeDeviceServices.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueResultData.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueResultPanel.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestItem.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestMgr.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestPanel.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestRecord.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueUIManager.h"
#include "HotUpdate/Myopia/VisualFatigueTest/VisualFatigueTestScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/View/UiKit.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

const std::string kRoot = "FatigueCanvas/VisualFatigueTest/";

// Runs the scene by itself, without the shell. SetUp has already entered it, so a test that
// changes prefs or the clock first has to enter again for the change to be seen on opening.
class VisualFatigueTest : public SceneTest {
protected:
    VisualFatigueTest() : SceneTest(Stage{.Register = RegisterVisualFatigueTestScenes}) {}

    void SetUp() override {
        SceneTest::SetUp();
        Enter(VisualFatigueTestScenes::kTest);
    }

    // A missing object fails the test but does not stop it. Press checks for null before going on;
    // TextAt and the other direct uses need the path to exist.
    static Engine::GameObject* At(const std::string& path) {
        Engine::GameObject* go = UiDriver::Find(kRoot + path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    // Fires the button directly, without going through a tap on the screen as Tap does.
    static void Press(const std::string& path) {
        if (Engine::GameObject* go = At(path)) go->GetComponent<Engine::Button>()->Press();
    }
    static bool Shown(const std::string& path) { return UiDriver::Shown(kRoot + path); }
    static std::string TextAt(const std::string& path) { return At(path)->GetComponent<Engine::Text>()->GetText(); }
    // The empty path leaves just the root, where the screen's manager sits.
    static FatigueUIManager& Screen() { return *At("")->GetComponent<FatigueUIManager>(); }
    static FatigueTestPanel& Test() { return *Screen().Test; }
    void Tap(const std::string& path) { EXPECT_TRUE(Ui().Click(kRoot + path)) << path; }
    static FatigueResultData& Card() {
        return *At("ResultPanel/TwoEyeResultPanel/ResultCard")->GetComponent<FatigueResultData>();
    }

    // Answers the E shown: right or wrong.
    static void Answer(bool right) {
        // Directions run from 0 to 3, and the next one round is a wrong answer for each of them: 3
        // wraps to 0.
        const int dir = Test().currentDir;
        Press("TestPanel/Dir" + std::to_string(right ? dir : (dir + 1) % 4));
    }
    // One eye's test: wrong answers up to `step`, then right ones until the eye is done.
    static void ReadUpTo(int step) {
        // Each wrong answer moves one step down from 57, so a step of 3 ends the eye at 54. The
        // loop after it relies on right answers closing the test page. With the page already
        // closed and step 0, nothing is answered at all.
        for (int i = 0; i < step; ++i) Answer(false);
        while (Shown("TestPanel")) Answer(true);
    }
    // The pages must be passed in this order, because the width of the card and the distance they
    // fix decide how large the E is drawn.
    void StartTest() {
        Press("ChoosePanel/ButNext");
        Press("SizePanel/ButObtainSize");
        Press("DistancePanel/ButStartTest");
    }
};

TEST_F(VisualFatigueTest, TheAdviceComparesWithTheAgeOnAFirstTestAndWithTheStoredRowsLater) {
    // The text expected where no advice is written, as on a first test that is good enough for the
    // age.
    const std::string card = "请坚持科学用眼，定期检测视疲劳。";
    const std::string& s1 = FatigueResultData::suggestion1;
    const std::string& s2 = FatigueResultData::suggestion2;
    struct Case {
        int age;
        std::optional<std::pair<int, int>> stored;  // left, right
        int left, right;
        std::string advice;
    };
    // On a first test the age sets the bar: 30 is low and 31 enough at 3, 42 low and 43 enough at
    // 4, 56 low and 57 enough at 6. Later the stored rows count: 50 to 45 stays on row 10 and
    // gives suggestion1, 50 to 40 drops to row 9 and gives suggestion2, and no loss gives
    // suggestion3. Where the eyes differ, suggestion1 wins: 22 to 20 on the left and 26 to 20 on
    // the right names the left eye alone.
    const std::vector<Case> cases{
        {4, std::nullopt, 42, 43, "您左" + s1},
        {5, std::nullopt, 57, 57, card},
        {6, std::nullopt, 56, 57, "您左" + s1},
        {3, std::nullopt, 30, 30, "您双" + s1},
        {3, std::nullopt, 31, 31, card},
        {3, std::pair{22, 26}, 20, 20, "您左" + s1},
        {3, std::pair{50, 50}, 40, 50, "您左" + s2},
        {3, std::pair{50, 50}, 50, 50, FatigueResultData::suggestion3},
        {3, std::pair{30, 50}, 28, 45, "您双" + s1},
        {3, std::pair{30, 57}, 28, 50, "您左" + s1},
        {3, std::pair{57, 57}, 20, 20, "您双" + s2},
        {3, std::pair{57, 20}, 57, 19, "您右" + s1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advice + " " + std::to_string(c.left) + "/" + std::to_string(c.right));
        // ResultData stores its results, so without this a case meant as a first test would be
        // compared with the case before it. It has to come before the age and the stored pair are
        // written.
        Engine::Prefs::DeleteAll();
        Engine::Prefs::SetInt(FatigueUIManager::kAgeKey, c.age);
        if (c.stored) {
            Engine::Prefs::SetInt(FatigueResultData::kLeftKey, c.stored->first);
            Engine::Prefs::SetInt(FatigueResultData::kRightKey, c.stored->second);
        }
        Enter(VisualFatigueTestScenes::kTest);
        // Results are put on the card by hand, which spares playing both eyes down to each number.
        Card().leftEyeResult = c.left;
        Card().rightEyeResult = c.right;
        Card().ResultData();
        EXPECT_EQ(Card().TextSuggestion->GetText(), c.advice);
        // The advice needs the old values, so the new ones may replace them only after the
        // comparison.
        EXPECT_EQ(Engine::Prefs::GetInt(FatigueResultData::kLeftKey, -1), c.left) << "the results are stored";
        EXPECT_EQ(Engine::Prefs::GetInt(FatigueResultData::kRightKey, -1), c.right);
    }
    // A first test of an age outside 3 to 6 writes no advice, however low the results.
    Card().leftEyeResult = Card().rightEyeResult = 1;
    // Asked directly, as the age row on the screen offers no such ages.
    for (const int age : {2, 7, -1}) EXPECT_EQ(Card().isFatigue(age), std::nullopt) << age;
}

TEST_F(VisualFatigueTest, TheChartRowsFollowTheirTable) {
    // Mostly the two ends of each row, where a shifted bound would show: 42 is still row 9 and 43
    // already row 10. Row 11 belongs to 57 alone, while 58 reads as 10 and anything down to -3 as
    // 1.
    const std::vector<std::pair<int, int>> rows{
        {-3, 1}, {1, 1},  {2, 2},  {3, 2},  {4, 3},  {6, 3},  {7, 4},  {9, 4},   {10, 5},  {13, 5},  {14, 6},
        {18, 6}, {19, 7}, {24, 7}, {25, 8}, {30, 8}, {31, 9}, {42, 9}, {43, 10}, {56, 10}, {57, 11}, {58, 10}};
    for (const auto& [result, row] : rows) EXPECT_EQ(FatigueResultData::RowNum(result), row) << result;
}

TEST_F(VisualFatigueTest, ValidateDecidesWhichRightAnswersAreConfirmed) {
    struct Case {
        int validate;
        std::vector<bool> answers;
        int result;
    };
    // With 1 the first right answer ends the eye. With 0 the second right one does, even with a
    // wrong one between: right at 57, wrong down to 56, right gives 56. With 2 the two must follow
    // each other, so the same start needs one more right answer. An unconfirmed right answer stays
    // on its step.
    const std::vector<Case> cases{
        {1, {true}, 57},
        {1, {false, false, true}, 55},
        {0, {true, true}, 57},
        {0, {true, false, true}, 56},
        {0, {false, true, true}, 56},
        {2, {true, false, true, true}, 56},
        {2, {false, true, false, true, true}, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.validate);
        Enter(VisualFatigueTestScenes::kTest);
        // Set before the test starts, on a scene entered anew so that no count of right answers is
        // left from the case before.
        Test().Validate = c.validate;
        StartTest();
        for (size_t i = 0; i < c.answers.size(); ++i) {
            // The page must still be open before each answer, so an eye that ends too early fails
            // at that answer.
            ASSERT_TRUE(Shown("TestPanel")) << "answer " << i;
            Answer(c.answers[i]);
            // The marks' own switches are read, which also works after the last answer has closed
            // the page around them.
            EXPECT_EQ(At("TestPanel/CorrectImage")->ActiveSelf(), c.answers[i]);
            EXPECT_EQ(At("TestPanel/WrongImage")->ActiveSelf(), !c.answers[i]);
        }
        EXPECT_FALSE(Shown("TestPanel")) << "the eye is done with the last answer";
        EXPECT_TRUE(Shown("ResultPanel/OneEyeResultPanel"));
        // The right eye is tested first, so the single result shown is its own.
        EXPECT_EQ(TextAt("ResultPanel/OneEyeResultPanel/TextRightResult"), std::to_string(c.result));
    }

    // A wrong answer at the last step ends the eye there too: 57 - 56.
    Enter(VisualFatigueTestScenes::kTest);
    // The eye ends on the lowest step with its number, 1, and does not go on to 0.
    StartTest();
    for (int i = 0; i < FatigueUIManager::kSteps; ++i) Answer(false);
    EXPECT_EQ(TextAt("ResultPanel/OneEyeResultPanel/TextRightResult"), "1");
    EXPECT_TRUE(Shown("ResultPanel/OneEyeResultPanel/RightEye1/Bad"));
    EXPECT_FALSE(Shown("ResultPanel/OneEyeResultPanel/RightEye1/Good"));
}

TEST_F(VisualFatigueTest, TheSizeOfTheEFollowsTheCardAndTheWholeCentimetresOfTheDistance) {
    Press("ChoosePanel/ButNext");
    auto* size = At("SizePanel/SliderSize")->GetComponent<Engine::Slider>();
    size->SetValue(0.2316f);
    Press("SizePanel/ButObtainSize");
    EXPECT_TRUE(Shown("DistancePanel"));
    // This slider position stands for 1.2 times the card's base width of 540, so 648.
    EXPECT_NEAR(Screen().SFZWidth, 540.0f * 1.2f, 1e-2f);
    // The distance the screen opens with, taken from its text once.
    EXPECT_EQ(Screen().DistanceCm(), 40);
    // The divisors fit 500 over the centimetres with the fraction dropped: 500 / 40 = 12.5 gives
    // 12.
    EXPECT_EQ(Screen().Divisor(), 12);

    struct Case {
        float value;
        std::string text;
        int q;
    };
    // The slider runs from 25 to 80 cm, and its middle, 52.5, shows as 53. The divisors follow:
    // 500 / 25 = 20, 500 / 80 = 6.25 gives 6, and 500 / 53 = 9.4 gives 9.
    for (const Case& c : {Case{0.0f, "25", 20}, Case{1.0f, "80", 6}, Case{0.5f, "53", 9}}) {
        SCOPED_TRACE(c.text);
        Enter(VisualFatigueTestScenes::kTest);
        Press("ChoosePanel/ButNext");
        Press("SizePanel/ButObtainSize");
        At("DistancePanel/SliderDistance")->GetComponent<Engine::Slider>()->SetValue(c.value);
        EXPECT_EQ(TextAt("DistancePanel/TextCurrentDis"), c.text);
        EXPECT_EQ(Screen().Divisor(), c.q);
        Press("DistancePanel/ButStartTest");
        // Two steps are enough to see that the size is taken from the table anew after an answer.
        for (int step = 0; step < 2; ++step) {
            const float t = Screen().FatigueVisualData[static_cast<size_t>(step)];
            // The step's entry is a share of 54: 27 would make the E half the card's width before
            // the divisor. A nearer distance has a larger divisor and so a smaller E.
            EXPECT_NEAR(UiKit::RectOf(Test().EImage.Get())->SizeDelta().x, Screen().SFZWidth / (54.0f / t) / c.q,
                        1e-3f);
            EXPECT_EQ(TextAt("TestPanel/TextCurrentNum"), std::to_string(57 - step));
            // One picture serves all four directions by a quarter turn each, so direction 3 stands
            // at 270 degrees.
            EXPECT_FLOAT_EQ(Test().EImage->GetTransform()->LocalEulerAngles().z, Test().currentDir * 90.0f);
            Answer(false);
        }
    }
}

TEST_F(VisualFatigueTest, TheRightEyeCountsDownIntoTheLeftOneAndARetestStopsTheCount) {
    // Fixed so that the time printed on the result can be compared as text.
    Device().SetUtcNow(std::chrono::sys_days(std::chrono::year{2026} / 3 / 14) + std::chrono::hours(9) +
                       std::chrono::minutes(5));
    Enter(VisualFatigueTestScenes::kTest);
    StartTest();
    EXPECT_TRUE(Shown("TestPanel/RightTitle"));
    EXPECT_FALSE(Shown("TestPanel/LeftTitle"));
    // One right answer at the first step, so the full 57.
    ReadUpTo(0);
    EXPECT_EQ(TextAt("ResultPanel/OneEyeResultPanel/TextRightResult"), "57");
    EXPECT_TRUE(Shown("ResultPanel/OneEyeResultPanel/RightEye1/Good"));
    EXPECT_EQ(TextAt("ResultPanel/OneEyeResultPanel/TextTestTimeRight"), "检测时间：2026-03-14 09:05");
    std::vector<std::string> counts;
    for (int s = 0; s < 3; ++s) {
        // Read before the second passes, so the first entry is the count as it opens. After three
        // passes the full three seconds are gone and the left eye must be on.
        counts.push_back(TextAt("ResultPanel/OneEyeResultPanel/TextCountDown"));
        RunFor(1.0, 0.1);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"继续测试左眼 3s", "继续测试左眼 2s", "继续测试左眼 1s"}));
    EXPECT_TRUE(Shown("TestPanel/LeftTitle")) << "the left eye's test begins after the count";
    EXPECT_FALSE(Shown("ResultPanel/OneEyeResultPanel"));
    ReadUpTo(3);
    EXPECT_TRUE(Shown("ResultPanel/TwoEyeResultPanel"));
    EXPECT_EQ(Card().RightEyeText->GetText(), "57");
    EXPECT_EQ(Card().LeftEyeText->GetText(), "54");

    // A retest during the count: the right eye again, and the count never reaches the left eye.
    Press("ResultPanel/TwoEyeResultPanel/ButRetest");
    // One wrong answer leaves the right eye at 56, so the 57 at the end can only come from a new
    // start.
    ReadUpTo(1);
    // Half way through the count, with 1.5 seconds still to go.
    RunFor(1.5, 0.1);
    EXPECT_TRUE(At("ResultPanel")->GetComponent<FatigueResultPanel>()->CountingDown());
    Press("ResultPanel/OneEyeResultPanel/ButRetestRight");
    EXPECT_FALSE(At("ResultPanel")->GetComponent<FatigueResultPanel>()->CountingDown());
    // Longer than what was left, so a count that had not been stopped would by now have switched
    // to the left eye.
    RunFor(3.0, 0.1);
    EXPECT_TRUE(Shown("TestPanel/RightTitle"));
    EXPECT_FALSE(Shown("TestPanel/LeftTitle"));
    EXPECT_EQ(TextAt("TestPanel/TextCurrentNum"), "57") << "the right eye's test from its first step";
}

TEST_F(VisualFatigueTest, TheCardTellsTheConditionsOfTheTest) {
    GameStatic::User_phone = "13900000001";
    // Not 45.6 by accident: the card shows 45%, so the fraction is dropped and not rounded to 46.
    Device().SetBrightness(0.456f);
    // Real taps, so the toggles must be reachable on the screen and pass their choice on to the
    // card and to the prefs.
    Tap("ChoosePanel/Age/Age6");
    Tap("ChoosePanel/Sex/Sex2");
    Tap("ChoosePanel/Glass/Glass2");
    // Set before its page opens; the far end of the slider is 80 cm.
    At("DistancePanel/SliderDistance")->GetComponent<Engine::Slider>()->SetValue(1.0f);
    StartTest();
    ReadUpTo(0);
    // Lets the count after the right eye run out. Without it the test page would be closed and the
    // next line would answer nothing for the left eye.
    RunFor(3.0, 0.1);
    ReadUpTo(0);
    FatigueResultData& card = Card();
    EXPECT_EQ(card.PhoneNumText->GetText(), "13900000001");
    // The test's own card words the highest age as six and over, unlike the card of a record.
    EXPECT_EQ(card.TextAge->GetText(), "≥6岁");
    EXPECT_EQ(card.TextGlass->GetText(), "裸眼视力");
    EXPECT_EQ(card.TextDistance->GetText(), "80厘米");
    EXPECT_EQ(card.TextBrightness->GetText(), "45%");
    EXPECT_EQ(card.TextStartNum->GetText(), "57");
    EXPECT_EQ(card.HeadImage->Sprite(), card.OtherSprite) << "from six the other picture";
    EXPECT_EQ(Engine::Prefs::GetInt(FatigueUIManager::kAgeKey, -1), 6);
    EXPECT_EQ(Engine::Prefs::GetInt(FatigueUIManager::kSexKey, -1), 2);
    EXPECT_EQ(Engine::Prefs::GetInt(FatigueUIManager::kGlassKey, -1), 2);
}

TEST_F(VisualFatigueTest, StoredChoicesSwitchOnTheirTogglesKeptInsideEachRow) {
    struct Case {
        int age, sex, glass;
        const char* ageToggle;
        const char* sexToggle;
        const char* glassToggle;
        int ageNum;
    };
    // Values outside a row move to its nearest end: age 9 becomes 6 and 0 becomes 3, sex 7 becomes
    // 2, glass -4 becomes 1.
    for (const Case& c : {Case{5, 2, 1, "Age5", "Sex2", "Glass1", 5}, Case{9, 7, -4, "Age6", "Sex2", "Glass1", 6},
                          Case{0, 1, 2, "Age3", "Sex1", "Glass2", 3}}) {
        SCOPED_TRACE(c.age);
        Engine::Prefs::SetInt(FatigueUIManager::kAgeKey, c.age);
        Engine::Prefs::SetInt(FatigueUIManager::kSexKey, c.sex);
        Engine::Prefs::SetInt(FatigueUIManager::kGlassKey, c.glass);
        // The toggles are set from the stored values on opening, so the scene is entered after
        // they are written.
        Enter(VisualFatigueTestScenes::kTest);
        for (const auto& [row, on] : std::vector<std::pair<std::string, std::string>>{
                 {"Age", c.ageToggle}, {"Sex", c.sexToggle}, {"Glass", c.glassToggle}}) {
            Engine::Transform* t = At("ChoosePanel/" + row)->GetTransform();
            // Walks the whole row, so a second toggle left on fails as surely as the right one
            // left off.
            for (int i = 0; i < t->ChildCount(); ++i) {
                const Engine::GameObject* toggle = t->GetChild(i)->GetGameObject();
                EXPECT_EQ(toggle->GetComponent<Engine::Toggle>()->IsOn(), toggle->Name() == on) << toggle->Name();
            }
        }
        // The number used by the test is kept inside the row too, not just the toggle.
        EXPECT_EQ(Screen().AgeNum, c.ageNum);
    }
}

TEST_F(VisualFatigueTest, TheRecordListShowsTheRecordsHandedOverAndEachOpensItsCard) {
    Device().SetUtcNow(std::chrono::sys_days(std::chrono::year{2044} / 5 / 2));
    Press("TopBar/ButRecord");
    EXPECT_TRUE(Shown("RecordPanel"));
    EXPECT_TRUE(Shown("RecordPanel/Body/NullImage")) << "no records handed over";
    auto* year = At("RecordPanel/Body/DropdownYear")->GetComponent<Engine::Dropdown>();
    EXPECT_EQ(year->Value(), static_cast<int>(year->Options().size()) - 1) << "a year past the list shows its last";
    // The months count from 0, so May is 4.
    EXPECT_EQ(At("RecordPanel/Body/DropdownMonth")->GetComponent<Engine::Dropdown>()->Value(), 4);

    // Three entries of different quality: a full record, one with a text for its age and most keys
    // left out, and one that is no record at all. The last is dropped, so two lines remain.
    FatigueTestMgr::GetInstance().InitSaveRivozoCase(R"({"success":true,"code":200,"result":[
        {"age":6,"gender":1,"rightEye":50,"leftEye":57,"isGlasses":1,"testCm":"40","brightness":"80%","startNum":57,
         "advice":"您右眼","createTimeStr":"05-01","createTime":"2044-05-01 10:00"},
        {"age":"four","leftEye":30,"isGlasses":0,"createTimeStr":"05-02"},
        "not a record"]})");
    // The list is made when the page opens, so it has to be opened again to show the new records.
    Press("TopBar/ButRecord");
    Engine::Transform* content = At("RecordPanel/Body/Content")->GetTransform();
    // An ASSERT, because the next lines take the first two children without a check.
    ASSERT_EQ(content->ChildCount(), 2);
    EXPECT_FALSE(Shown("RecordPanel/Body/NullImage"));
    auto* first = content->GetChild(0)->GetGameObject()->GetComponent<FatigueTestItem>();
    auto* second = content->GetChild(1)->GetGameObject()->GetComponent<FatigueTestItem>();
    EXPECT_EQ(first->CreateTimeStrText->GetText(), "05-01");
    // isGlasses 1 reads as wearing glasses and 0 as the naked eye.
    EXPECT_EQ(first->IsRGlassesText->GetText(), "右眼戴镜");
    EXPECT_EQ(second->IsLGlassesText->GetText(), "左眼裸眼");
    EXPECT_EQ(second->LeftEyeText->GetText(), "30");
    EXPECT_EQ(second->_config.age, 0) << "a key of the wrong type reads as its default";

    first->GetTransform()->Find("ButDetails")->GetGameObject()->GetComponent<Engine::Button>()->Press();
    auto* card = UiDriver::Find(kRoot + "Details/DetailCard")->GetComponent<FatigueResultData>();
    EXPECT_TRUE(Shown("Details"));
    EXPECT_EQ(card->TextAge->GetText(), "6岁") << "a record's card shows the age as it stands";
    // The card of a record shows the record's own createTime and not the present, while the line
    // in the list used the short createTimeStr.
    EXPECT_EQ(card->TextTestTimeLeft->GetText(), "2044-05-01 10:00");
    EXPECT_EQ(card->TextSuggestion->GetText(), "您右眼");
    EXPECT_EQ(card->TextDistance->GetText(), "40厘米");
    EXPECT_EQ(card->TextBrightness->GetText(), "80%");
    EXPECT_EQ(card->HeadImage->Sprite(), card->OtherSprite);

    // Opening the list again makes its lines anew.
    Press("TopBar/ButRecord");
    // Gives the old lines a frame to go; until then they could still be counted beside the new
    // ones.
    RunFrames(1);
    EXPECT_EQ(content->ChildCount(), 2);
}

}  // namespace
}  // namespace Lumora::Testing
