// The astigmatism-dial self-test through its real builder under the shell: the eye, the clear-or-not question, the
// spokes marked in opposite pairs, the sorted answer, starting over, and the record panel's remembered month.
#include "Engine/Core/GameObject.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Enlightenment/AstigmatismSelfTest/AstigmatiTest.h"
#include "HotUpdate/Enlightenment/AstigmatismSelfTest/AstigmatiTestManager.h"
#include "HotUpdate/Enlightenment/AstigmatismSelfTest/AstigmatiTestRecord.h"
#include "HotUpdate/Enlightenment/AstigmatismSelfTest/AstigmatismSelfTestScenes.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Tests/Support/ShellScreenTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

// The paths below are built from this one. Constants in one source file are initialised in the
// order they are written, so it has to stay first.
const std::string kRoot = "AstigmatiCanvas/AstigmatismSelfTest";
const std::string kChoice = kRoot + "/ChiocePlane";
const std::string kNumbers = kRoot + "/TestPlane/NumberPlane";
const std::string kAnswer = kRoot + "/TestPlane/AnswerPlane";
const std::string kRecord = kRoot + "/RecordPanel";

const char* const kRow = R"({"ChinaSceneName":"散光自测","SceneName":"AstigmatismSelfTest",
    "PackageName":"AstigmatismSelfTest","SceneFilePath":"AstigmatismSelfTest.scene",
    "SubcontractingName":"AstigmatismSelfTest","type":"Enlightenment"})";

class DialSelfTest : public ShellScreenTest {
protected:
    DialSelfTest() : ShellScreenTest({.Register = RegisterAstigmatismSelfTestScenes}, kRow) {}

    void Open() { Enter(AstigmatismSelfTestScenes::kSelfTest); }
    static AstigmatiTest& Test() { return *UiDriver::Find(kRoot)->GetComponent<AstigmatiTest>(); }
    // Eye chosen, "not the same" answered: the spokes are up.
    void ToSpokes(bool right = false) {
        Open();
        ASSERT_TRUE(Ui().Click(kRoot + (right ? "/MainPlane/ButRightEye" : "/MainPlane/ButLeftEye")));
        ASSERT_TRUE(Ui().Click(kChoice + "/ButNotClear"));
    }
    static std::string SpokePath(int spoke) { return kNumbers + "/ToggleParent/" + std::to_string(spoke); }
    static Engine::Toggle& Spoke(int spoke) {
        return *UiDriver::Find(SpokePath(spoke))->GetComponent<Engine::Toggle>();
    }
    static Engine::Color LabelColor(int spoke) {
        return UiDriver::Find(SpokePath(spoke) + "/Label")->GetComponent<Engine::Text>()->Color();
    }
    // Reads the toggles themselves, not the test's stored answers, so the two can be checked
    // against each other. The spokes are visited from 1 to 24, so the result is already in rising
    // order.
    std::vector<int> Marked() {
        std::vector<int> on;
        for (int k = 1; k <= 24; ++k) {
            if (Spoke(k).IsOn()) on.push_back(k);
        }
        return on;
    }
    void Tap(int spoke) { ASSERT_TRUE(Ui().Click(SpokePath(spoke))) << spoke; }
};

TEST_F(DialSelfTest, TheChosenEyeSeesItsDialAndNotTheOther) {
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        Open();
        EXPECT_TRUE(UiDriver::Shown(kRoot + "/MainPlane"));
        EXPECT_FALSE(UiDriver::Shown(kChoice));
        ASSERT_TRUE(Ui().Click(kRoot + (right ? "/MainPlane/ButRightEye" : "/MainPlane/ButLeftEye")));
        EXPECT_FALSE(UiDriver::Shown(kRoot + "/MainPlane"));
        EXPECT_TRUE(UiDriver::Shown(kChoice));
        // Each dial is compared with the chosen side in both passes, so showing both dials, or the
        // wrong one, fails.
        EXPECT_EQ(UiDriver::Shown(kChoice + "/CImageR"), right);
        EXPECT_EQ(UiDriver::Shown(kChoice + "/CImageL"), !right);
        EXPECT_EQ(Test().isRight, right);
    }
}

TEST_F(DialSelfTest, AllClearMakesNoSpokesAndShowsTheClearPanel) {
    Open();
    ASSERT_TRUE(Ui().Click(kRoot + "/MainPlane/ButLeftEye"));
    ASSERT_TRUE(Ui().Click(kChoice + "/ButClear"));
    EXPECT_TRUE(UiDriver::Shown(kRoot + "/ClearPlane"));
    EXPECT_FALSE(UiDriver::Shown(kRoot + "/TestPlane"));
    // The spokes are made only on the way through the "not clear" answer, so this branch must
    // leave their parent empty.
    EXPECT_EQ(UiDriver::Find(kNumbers + "/ToggleParent")->GetTransform()->ChildCount(), 0);
}

TEST_F(DialSelfTest, TwentyFourSpokesNumberedInOrderEachPairedWithItsOpposite) {
    ToSpokes();
    Engine::Transform* parent = UiDriver::Find(kNumbers + "/ToggleParent")->GetTransform();
    ASSERT_EQ(parent->ChildCount(), 24);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(Ui().TextOf(kNumbers + "/ToggleParent/" + std::to_string(i + 1)), std::to_string(i + 1));
        EXPECT_EQ(parent->GetChild(i)->GetGameObject()->Name(), std::to_string(i + 1));
    }
    // Every spoke, tapped on its own, marks exactly itself and its opposite, in white.
    for (int k = 1; k <= 24; ++k) {
        SCOPED_TRACE(k);
        // The opposite spoke is 12 further round a dial numbered from 1. For 5 it is 16 % 24 + 1 =
        // 17, for 13 it is 24 % 24 + 1 = 1, for 24 it is 35 % 24 + 1 = 12. A plain (k + 12) % 24
        // would give 0 for spoke 12.
        const int opposite = (k + 11) % 24 + 1;
        Tap(k);
        // Marked returns rising numbers, so the pair is put in that order: tapping 17 must also
        // give 5, 17.
        EXPECT_EQ(Marked(), (std::vector<int>{std::min(k, opposite), std::max(k, opposite)}));
        EXPECT_EQ(LabelColor(k), AstigmatiTest::kLabelOn);
        EXPECT_EQ(LabelColor(opposite), AstigmatiTest::kLabelOn);
        // The pair is cleared through its other half, which shows that either spoke switches both.
        // It also leaves the dial empty for the next k.
        Tap(opposite);
        EXPECT_TRUE(Marked().empty());
        EXPECT_EQ(LabelColor(k), AstigmatiTest::kLabelOff);
        EXPECT_TRUE(Test().Answers().empty());
    }
}

TEST_F(DialSelfTest, AnswersAreTheSortedMarkedSpokes) {
    struct Case {
        std::vector<int> Taps;
        std::string Answer;
    };
    // Either half of a pair gives the same answer. Taps on 3 and 20 add 15 and 8, and the order is
    // by number, not by text, which would put 15 before 3. In 24, 1, 13 the last tap clears the
    // pair 1 and 13 again, leaving 12 and 24. In 7, 2, 7 the second 7 takes 7 and 19 away, leaving
    // 2 and 14.
    for (const Case& c : {Case{{5}, "5;17"}, Case{{17}, "5;17"}, Case{{3, 20}, "3;8;15;20"}, Case{{24, 1, 13}, "12;24"},
                          Case{{7, 2, 7}, "2;14"}}) {
        SCOPED_TRACE(c.Answer);
        ToSpokes();
        for (int spoke : c.Taps) Tap(spoke);
        ASSERT_TRUE(Ui().Click(kNumbers + "/ButAnswer"));
        EXPECT_FALSE(UiDriver::Shown(kNumbers));
        EXPECT_TRUE(UiDriver::Shown(kAnswer));
        EXPECT_EQ(Ui().TextOf(kAnswer + "/TextAnswer"), c.Answer);
    }
}

TEST_F(DialSelfTest, TheAnswerButtonWithNothingMarkedChangesNothing) {
    ToSpokes();
    // Two taps mark a pair and clear it again, so the button is tried on a dial that has been used
    // and is empty, not on an untouched one.
    Tap(4);
    Tap(4);
    ASSERT_TRUE(Ui().Click(kNumbers + "/ButAnswer"));
    EXPECT_TRUE(UiDriver::Shown(kNumbers));
    EXPECT_FALSE(UiDriver::Shown(kAnswer));
    EXPECT_EQ(Ui().TextOf(kAnswer + "/TextAnswer"), "");
}

TEST_F(DialSelfTest, ASecondRoundOfSpokesReplacesTheFirstAndStillPairs) {
    ToSpokes();
    Tap(3);
    // Called directly, with a pair still marked, to build a second round on top of the first.
    // Until the Step below, the old spokes are still under the same parent with the same names, so
    // counting or finding them sooner could meet the wrong ones.
    Test().SetToggle();
    Step();  // the first round's spokes go at the end of the frame
    EXPECT_EQ(UiDriver::Find(kNumbers + "/ToggleParent")->GetTransform()->ChildCount(), 24);
    EXPECT_TRUE(Test().Answers().empty());
    EXPECT_TRUE(Marked().empty());
    // If links to the first round's spokes had survived, this tap would not mark exactly 5 and 17,
    // or the answer would still hold the 3 from before.
    Tap(5);
    EXPECT_EQ(Marked(), (std::vector<int>{5, 17}));
    ASSERT_TRUE(Ui().Click(kNumbers + "/ButAnswer"));
    EXPECT_EQ(Ui().TextOf(kAnswer + "/TextAnswer"), "5;17");
}

TEST_F(DialSelfTest, StartingOverReloadsTheTestAndHomeGoesThroughTheSwitcher) {
    ToSpokes();
    Tap(2);
    ASSERT_TRUE(Ui().Click(kNumbers + "/ButAnswer"));
    ASSERT_TRUE(Ui().Click(kAnswer + "/ButRestart"));
    // The scene is read after a further frame, so that the reload has taken place. A fresh test
    // shows the eye panel and has no answers.
    Step();
    EXPECT_EQ(Rt().ActiveSceneName(), AstigmatismSelfTestScenes::kSelfTest);
    EXPECT_TRUE(UiDriver::Shown(kRoot + "/MainPlane"));
    EXPECT_FALSE(UiDriver::Shown(kRoot + "/TestPlane"));
    EXPECT_TRUE(Test().Answers().empty());

    ASSERT_TRUE(Ui().Click(kRoot + "/TopBar/ButBack"));
    // The way home is only a request to the switcher, so the requested scene is checked and not
    // the active one.
    EXPECT_EQ(AssetPackageRequest::Instance->RequestedScene(), "HomePage");
}

class DialRecord : public DialSelfTest {
protected:
    static Engine::Dropdown& Year() {
        return *UiDriver::Find(kRecord + "/Body/DropdownYear")->GetComponent<Engine::Dropdown>();
    }
    static Engine::Dropdown& Month() {
        return *UiDriver::Find(kRecord + "/Body/DropdownMonth")->GetComponent<Engine::Dropdown>();
    }
    static AstigmatiTestRecord& Record() { return *UiDriver::Find(kRecord)->GetComponent<AstigmatiTestRecord>(); }
    // Noon on the 15th with no offset from UTC keeps the local date well inside the month,
    // whatever zone the machine running the test is in.
    void SetDate(int year, unsigned month) {
        using namespace std::chrono;
        Device().SetLocalUtcOffsetMinutes(0);
        Device().SetUtcNow(sys_days(std::chrono::year{year} / std::chrono::month{month} / 15) + hours(12));
    }
};

TEST_F(DialRecord, AFirstOpeningShowsTheCurrentMonthAndAnEmptyListAndStoresNothing) {
    SetDate(2026, 7);
    Open();
    ASSERT_TRUE(Ui().Click(kRoot + "/TopBar/ButRecord"));
    EXPECT_TRUE(UiDriver::Shown(kRecord));
    EXPECT_EQ(PanelsOnStack(), 1u);
    // The dropdown counts from 0, so July, month 7, is option 6, while its caption shows the 7.
    EXPECT_EQ(Month().Value(), 6);
    EXPECT_EQ(Ui().TextOf(kRecord + "/Body/DropdownMonth"), "7月");
    EXPECT_EQ(Year().Value(), 0);
    EXPECT_TRUE(Record().isFirst);
    EXPECT_TRUE(UiDriver::Shown(kRecord + "/Body/EmptyPanel"));
    // Opening moves the month dropdown to the current month by code. That must not count as a
    // choice, or the keys would be written and every later opening would come back to this month.
    EXPECT_FALSE(Engine::Prefs::HasKey(AstigmatiTestRecord::MonthKey));
    EXPECT_FALSE(Engine::Prefs::HasKey(AstigmatiTestRecord::YearKey));
    ASSERT_TRUE(Ui().Click(kRecord + "/Body/ButClose"));
    EXPECT_FALSE(UiDriver::Shown(kRecord));
    EXPECT_EQ(PanelsOnStack(), 0u);
}

TEST_F(DialRecord, AChosenYearAndMonthAreRememberedForTheNextOpening) {
    SetDate(2026, 3);
    Open();
    ASSERT_TRUE(Ui().Click(kRoot + "/TopBar/ButRecord"));
    // Setting a value here acts like the user's choice: the panel's change handlers run, drop the
    // first-opening flag and store the option indexes, not the year or month numbers.
    Year().SetValue(1);
    Month().SetValue(10);
    EXPECT_FALSE(Record().isFirst);
    EXPECT_EQ(Engine::Prefs::GetInt(AstigmatiTestRecord::YearKey, -1), 1);
    EXPECT_EQ(Engine::Prefs::GetInt(AstigmatiTestRecord::MonthKey, -1), 10);

    Open();
    ASSERT_TRUE(Ui().Click(kRoot + "/TopBar/ButRecord"));
    // The date is still March, which alone would select option 2, so 10 can only come from the
    // stored value. The flag is up again after this, because restoring a choice is not a new one.
    EXPECT_EQ(Year().Value(), 1);
    EXPECT_EQ(Month().Value(), 10);
    EXPECT_TRUE(Record().isFirst);
}

TEST_F(DialRecord, AReplyFillsTheListReusingItemsAndHidingTheRest) {
    Open();
    ASSERT_TRUE(Ui().Click(kRoot + "/TopBar/ButRecord"));
    HttpFromConfig reply;
    // The third entry is a bare number, not a record. It is passed over without spoiling the other
    // two, so the list gets two items.
    reply.TextContent = R"({"success":true,"code":200,"result":[
        {"createTime":"2026-07-01","eye":"左眼","result":"3;15"},
        {"createTime":"2026-07-02","eye":"右眼","result":"5;17"}, 7]})";
    // The success handler is given the reply directly, so the test depends on no request or
    // timing.
    Record().GetModuleDataSuccess(reply);
    Engine::Transform* content = UiDriver::Find(kRecord + "/Body/ItemContent")->GetTransform();
    ASSERT_EQ(content->ChildCount(), 2);
    EXPECT_FALSE(UiDriver::Shown(kRecord + "/Body/EmptyPanel"));
    // Both items carry the same clone name, and the lookup by path gives the first, so this reads
    // the first record.
    EXPECT_EQ(Ui().TextOf(kRecord + "/Body/ItemContent/ViewItem(Clone)/TextLine"), "3;15");

    reply.TextContent = R"({"result":[{"createTime":"2026-08-01","eye":"右眼","result":"1;13"}]})";
    Record().GetModuleDataSuccess(reply);
    // One record after two: the first item is filled again and the second is switched off but kept
    // for a longer reply. This reply has no success or code field and is still taken.
    ASSERT_EQ(content->ChildCount(), 2);
    EXPECT_TRUE(content->GetChild(0)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(content->GetChild(1)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Ui().TextOf(kRecord + "/Body/ItemContent/ViewItem(Clone)/TextTime"), "2026-08-01");

    // Not a reply: logged, the list stays.
    reply.TextContent = "<html>";
    Record().GetModuleDataSuccess(reply);
    // The one record of the last good reply is still held, so unreadable text neither clears nor
    // replaces it.
    EXPECT_EQ(AstigmatiTestManager::GetInstance().UserResults().size(), 1u);
}

}  // namespace
}  // namespace Lumora::Testing
