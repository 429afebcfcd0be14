// The visual-acuity self-test through its real builder under the shell, with a level table of the test's own: the
// calibration, the E's size, how answers decide a level, the result with the eye's previous one, the help videos and
// the record panel's year.
#include "Engine/Core/Scene.h"
#include "Engine/Net/FakeHttpClient.h"
#include "Engine/Net/IHttpClient.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "HotUpdate/Enlightenment/VisualTest/VisualTestMgr.h"
#include "HotUpdate/Enlightenment/VisualTest/VisualTestPanel.h"
#include "HotUpdate/Enlightenment/VisualTest/VisualTestRecord.h"
#include "HotUpdate/Enlightenment/VisualTest/VisualTestScenes.h"
#include "HotUpdate/Enlightenment/VisualTest/VisualTestUIMgr.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Tests/Support/ShellScreenTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

const std::string kRoot = "VisualCanvas/VisualTest";
const std::string kTest = kRoot + "/TestPanel";
const std::string kResult = kRoot + "/ResultPanel/Body";
const char* const kRow = R"({"ChinaSceneName":"视力自测","SceneName":"VisualTest","PackageName":"VisualTest",
    "SceneFilePath":"VisualTest.scene","SubcontractingName":"VisualTest","type":"Enlightenment"})";
// Level 0 has sizes for its first three rows; the values are what the result shows.
const char* const kTable = R"({"VisualTestDataList":[
    {"Value":0.1,"Multiple":[72.7,70,65]},{"Value":0.2,"Multiple":[36.35]},{"Value":0.4,"Multiple":[18.2]},
    {"Value":0.6,"Multiple":[12.1]},{"Value":1.0,"Multiple":[7.27]}]})";

// The transparent comparator lets a string_view be looked up without building a string. Read gives
// each caller its own copy of the bytes, or null for an unknown name.
struct Package : Engine::IAssetSource {
    std::map<std::string, std::string, std::less<>> Files;
    bool Has(std::string_view name) const override { return Files.find(name) != Files.end(); }
    std::shared_ptr<const std::vector<uint8_t>> Read(std::string_view name) const override {
        const auto it = Files.find(name);
        if (it == Files.end()) return nullptr;
        return std::make_shared<std::vector<uint8_t>>(it->second.begin(), it->second.end());
    }
};

// Opens the scene under the shell with HTTP replaced by a fake client, then works it as a user
// would: calibrate, choose an eye, tap directions, read the result.
class AcuityTest : public ShellScreenTest {
protected:
    AcuityTest() : ShellScreenTest({.Register = RegisterVisualTestScenes}, kRow) {}

    void SetUp() override {
        // The base set-up comes first because the fake client is built on the runtime's main loop.
        ShellScreenTest::SetUp();
        Http = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
        Engine::IHttpClient::SetCurrent(Http.get());
    }
    void TearDown() override {
        // Taken down in reverse: the global pointer is cleared before the client is destroyed, so
        // it never dangles, and the client goes before the runtime whose loop it was given.
        Engine::IHttpClient::SetCurrent(nullptr);
        Http.reset();
        ShellScreenTest::TearDown();
    }

    void Open() {
        auto package = std::make_shared<Package>();
        package->Files["VisualTestData.txt"] = kTable;
        Enter(VisualTestScenes::kVisualTest, package);
        // One step runs after entering, before the tests look at the scene. Some tests call Open
        // repeatedly to start again from a fresh scene.
        Step();
    }
    static VisualTestUIMgr& Ui_() { return *UiDriver::Find(kRoot)->GetComponent<VisualTestUIMgr>(); }
    static VisualTestPanel& Panel() { return *UiDriver::Find(kTest)->GetComponent<VisualTestPanel>(); }
    static Engine::Slider& SliderAt(const std::string& name) {
        return *UiDriver::Find(kRoot + "/Calibrate/" + name)->GetComponent<Engine::Slider>();
    }
    void StartEye(int eye) { ASSERT_TRUE(Ui().Click(kRoot + "/Calibrate/ButEye" + std::to_string(eye))); }
    // Eye 0 is the left and 1 the right; each has its own answer panel, so a tap must go to the
    // panel of the eye under test.
    static std::string AnswersOf(int eye) { return kTest + (eye == 0 ? "/LeftSelectPanel" : "/RightSelectPanel"); }
    // The right answer (true) or a wrong one, tapped on the eye's answer panel.
    void Answer(bool right, int eye = 0) {
        // Directions run from 0 to 3. A wrong answer is the next one round, so 3 wraps to 0 and
        // can't land on Dir4, the button for not seeing the E.
        const int dir = right ? Panel().currentDir : (Panel().currentDir + 1) % 4;
        ASSERT_TRUE(Ui().Click(AnswersOf(eye) + "/Dir" + std::to_string(dir)));
    }
    std::string ResultText() const { return Ui().TextOf(kResult + "/TextCurrentIndex"); }
    static float ESide() {
        return UiDriver::Find(kTest + "/EImage")->GetComponent<Engine::RectTransform>()->SizeDelta().x;
    }

    std::unique_ptr<Engine::FakeHttpClient> Http;
};

TEST_F(AcuityTest, TheDistanceSliderRunsFrom25To80CentimetresAndStartsAt45) {
    Open();
    EXPECT_EQ(Ui_().CurrentDis, 45.0f);
    EXPECT_EQ(Ui().TextOf(kRoot + "/Calibrate/TextCurrentDis"), "45");
    EXPECT_EQ(Ui_().SFZWidth, 540.0f);
    struct Case {
        float Value;
        float Distance;
        float Bar;
    };
    // Distance is 25 + 55 × value, rounded to whole centimetres, while the bar is 320 + 1165 ×
    // value, unrounded. Halfway gives 52.5, shown as 53, and a bar of 902.5, so the bar must not
    // be worked out from the rounded distance.
    for (const Case& c : {Case{0.0f, 25.0f, 320.0f}, Case{1.0f, 80.0f, 1485.0f}, Case{0.5f, 53.0f, 902.5f}}) {
        SCOPED_TRACE(c.Value);
        SliderAt("SliderDistance").SetValue(c.Value);
        EXPECT_EQ(Ui_().CurrentDis, c.Distance);
        EXPECT_EQ(Ui().TextOf(kRoot + "/Calibrate/TextCurrentDis"), std::to_string(static_cast<int>(c.Distance)));
        EXPECT_FLOAT_EQ(
            UiDriver::Find(kRoot + "/Calibrate/DistanceImage")->GetComponent<Engine::RectTransform>()->SizeDelta().x,
            c.Bar);
    }
}

TEST_F(AcuityTest, TheCardSliderScalesTheCardAndItsSizeSetsTheEsSide) {
    Open();
    SliderAt("SliderSize").SetValue(0.2895f);  // 1.5 times the start
    EXPECT_NEAR(UiDriver::Find(kRoot + "/Calibrate/SFZImage")->GetTransform()->LocalScale().x, 1.5f, 1e-4f);
    ASSERT_TRUE(Ui().Click(kRoot + "/Calibrate/ButObtainSize"));
    // The button turns the card's scale into a width: 540 × 1.5 = 810. The tolerance allows for
    // the slider value being rounded to four places.
    EXPECT_NEAR(Ui_().SFZWidth, 810.0f, 0.05f);
    // The worked case: width 540, a 7.27 mm E at 45 cm is 6.543 units.
    Ui_().SFZWidth = 540.0f;
    // Level 4, row 0 has the multiple 7.27. At width 540 and 45 cm the factor is 540 × 45 / 27000
    // = 0.9, and 0.9 × 7.27 = 6.543.
    EXPECT_NEAR(Panel().SideOf(4, 0), 6.543f, 1e-3f);
    StartEye(0);
    // The test opens at level 0, row 0, so the same factor gives 0.9 × 72.7 = 65.43 units.
    EXPECT_NEAR(ESide(), 540.0f * 72.7f * 45.0f / 27000.0f, 1e-3f);
}

TEST_F(AcuityTest, TwoAnswersOfOneKindDecideALevelAndRowsPastTheSizesUseTheLast) {
    Open();
    StartEye(1);
    EXPECT_TRUE(UiDriver::Shown(AnswersOf(1)));
    EXPECT_FALSE(UiDriver::Shown(AnswersOf(0)));
    EXPECT_EQ(Ui().TextOf(kTest + "/TextCurrentNum"), "目前视力：0.1");
    // The side at multiple 72.7; the later rows are checked as ratios to it, so width and distance
    // cancel out.
    const float row0 = ESide();
    Answer(true, 1);
    // Any answer, right or wrong, moves on to the next row of the level: 72.7, then 70, then 65.
    EXPECT_NEAR(ESide(), row0 * 70.0f / 72.7f, 1e-3f);
    Answer(false, 1);
    EXPECT_NEAR(ESide(), row0 * 65.0f / 72.7f, 1e-3f);  // the third row
    Answer(true, 1);                                    // right, wrong, right: passed in three
    // Two right out of three pass the level, and the next one starts with its own count: the wrong
    // answer from level 0 must not help to fail level 1.
    EXPECT_EQ(Panel().currentIndex, 1);
    EXPECT_EQ(Ui().TextOf(kTest + "/TextCurrentNum"), "目前视力：0.2");
    EXPECT_EQ(Heard("Correct"), 2u);
    EXPECT_EQ(Heard("Wrong"), 1u);
    // Level 1 lists a single size, 36.35, so its second and third answers are given on rows past
    // the end of its list.
    Answer(false, 1);
    Answer(true, 1);
    Answer(false, 1);  // wrong, right, wrong: the end, at the last level passed
    EXPECT_FALSE(UiDriver::Shown(kTest));
    // Level 1 failed, so the result is the value of level 0.
    EXPECT_EQ(ResultText(), "本次最终看清视标：0.1");
}

TEST_F(AcuityTest, TheResultIsTheLastLevelPassedOrTheFirstAndTheLastWhenAllPass) {
    struct Case {
        std::string Name;
        std::vector<int> Answers;  // 1 right, 0 wrong, 4 cannot see
        std::string Result;
    };
    // Failing at level 0 still reports 0.1, as there is no lower value. Six right answers pass
    // levels 0 to 2, so giving up at level 3 reports level 2's 0.4. Ten right answers pass all
    // five levels, and 1.0 is printed as 1.
    for (const Case& c :
         {Case{"two wrong at level 0", {0, 0}, "0.1"}, Case{"cannot see at level 3", {1, 1, 1, 1, 1, 1, 4}, "0.4"},
          Case{"all passed", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "1"}}) {
        SCOPED_TRACE(c.Name);
        Open();
        StartEye(0);
        for (int a : c.Answers) {
            if (a == 4) {
                // Dir4 ends the test with a single tap, without waiting for a second wrong answer.
                ASSERT_TRUE(Ui().Click(AnswersOf(0) + "/Dir4"));
            } else {
                Answer(a == 1);
            }
        }
        EXPECT_EQ(ResultText(), "本次最终看清视标：" + c.Result);
    }
}

TEST_F(AcuityTest, EachEyesResultIsKeptAndShownAsThePreviousOneNextTime) {
    Open();
    StartEye(0);
    Answer(false);
    Answer(false);
    EXPECT_EQ(Ui().TextOf(kResult + "/TextLastIndex"), "这是这只眼睛的第一次检测");
    // The key starts with the eye's number, which keeps the two eyes' results apart.
    EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("0VisualTestLastIndex"), 0.1f);
    ASSERT_TRUE(Ui().Click(kResult + "/ButAgain"));
    StartEye(0);
    // Four right answers pass levels 0 and 1; not seeing the E at level 2 then leaves 0.2 as the
    // result.
    for (int i = 0; i < 4; ++i) Answer(true);
    ASSERT_TRUE(Ui().Click(AnswersOf(0) + "/Dir4"));
    EXPECT_EQ(ResultText(), "本次最终看清视标：0.2");
    // The previous result must be read before the new one replaces it, or this would show 0.2.
    EXPECT_EQ(Ui().TextOf(kResult + "/TextLastIndex"), "上次检测结果：0.1");
    // The other eye has its own.
    ASSERT_TRUE(Ui().Click(kResult + "/ButAgain"));
    StartEye(1);
    Answer(false, 1);
    Answer(false, 1);
    // The left eye has been tested twice by now, yet the right eye still counts as new.
    EXPECT_EQ(Ui().TextOf(kResult + "/TextLastIndex"), "这是这只眼睛的第一次检测");
    EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("1VisualTestLastIndex"), 0.1f);
}

TEST_F(AcuityTest, TheHelpVideosPlayTheirClipAndClose) {
    Open();
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Ui().Click(kRoot + (i == 0 ? "/Calibrate/ButHelpSize" : "/Calibrate/ButHelpDistance")));
        // Both titles sit in one shared panel, so each pass checks that its own is on and the
        // other off; the second pass would catch a title left over from the first.
        EXPECT_EQ(UiDriver::Shown(kRoot + "/VideoPanel/Body/Title1"), i == 0);
        EXPECT_EQ(UiDriver::Shown(kRoot + "/VideoPanel/Body/Title2"), i == 1);
        EXPECT_EQ(Ui_().VideoPlayer->VideoUrl(), VisualTestUIMgr::VideoUrl(i));
        EXPECT_EQ(Ui_().VideoPlayer->VideoName(), i == 0 ? "微视力疲劳尺寸视频" : "微视力疲劳距离视频");
        ASSERT_TRUE(Ui().Click(kRoot + "/VideoPanel/Body/ButVideoBack"));
        EXPECT_FALSE(UiDriver::Shown(kRoot + "/VideoPanel"));
    }
    ASSERT_TRUE(Ui().Click(kRoot + "/TopBar/ButBack"));
    // Leaving only has to request the home page, so the request is what is checked.
    EXPECT_EQ(AssetPackageRequest::Instance->RequestedScene(), "HomePage");
}

TEST_F(AcuityTest, TheRecordPanelOpensOnTheCurrentYearAndMonthWithinItsYears) {
    using namespace std::chrono;
    struct Case {
        int Year;
        int Index;
    };
    // 2025 is the first entry. Years outside the list go to the nearest end: 2020 to index 0 and
    // 2040 to index 5.
    for (const Case& c : {Case{2025, 0}, Case{2026, 1}, Case{2040, 5}, Case{2020, 0}}) {
        SCOPED_TRACE(c.Year);
        // With no offset the local date equals the UTC date set below, so the expected year and
        // month do not depend on the machine running the test.
        Device().SetLocalUtcOffsetMinutes(0);
        Device().SetUtcNow(sys_days(year{c.Year} / month{3} / 10) + hours(9));
        Open();
        ASSERT_TRUE(Ui().Click(kRoot + "/TopBar/ButRecord"));
        auto* record = UiDriver::Find(kRoot + "/RecordPanel")->GetComponent<VisualTestRecord>();
        EXPECT_EQ(record->DropdownYear->Value(), c.Index);
        // The month dropdown counts from 0, so March is 2.
        EXPECT_EQ(record->DropdownMonth->Value(), 2);
        EXPECT_TRUE(UiDriver::Shown(kRoot + "/RecordPanel/Body/NullImage"));
    }
    // The records go straight to the manager as JSON, so no HTTP reply has to be staged.
    // CreateRecordItem must follow, since it builds the rows from what the manager holds.
    VisualTestMgr::GetInstance().InitVisualTestRecord(
        R"({"result":[{"testEye":1,"rivozoMark":0.8,"isUp":1,"createTimeStr":"03/10"},
                      {"testEye":0,"rivozoMark":0.6,"isUp":-1,"createTimeStr":"03/11"}]})");
    auto* record = UiDriver::Find(kRoot + "/RecordPanel")->GetComponent<VisualTestRecord>();
    record->CreateRecordItem();
    Step();
    Engine::Transform* content = UiDriver::Find(kRoot + "/RecordPanel/Body/Content")->GetTransform();
    ASSERT_EQ(content->ChildCount(), 2);
    EXPECT_FALSE(UiDriver::Shown(kRoot + "/RecordPanel/Body/NullImage"));
    // testEye uses the same numbers as the test itself, so 1 is the right eye.
    EXPECT_EQ(Ui().TextOf(kRoot + "/RecordPanel/Body/Content/RecordItem(Clone)/TextEye"), "右眼");
    // The sign of isUp picks the arrow: 1 shows the rise image and hides the other, -1 shows the
    // down image.
    EXPECT_TRUE(content->GetChild(0)->Find("RiseImage")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(content->GetChild(0)->Find("DownImage")->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(content->GetChild(1)->Find("DownImage")->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Lumora::Testing
