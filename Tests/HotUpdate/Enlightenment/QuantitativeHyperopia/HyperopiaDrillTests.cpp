// The hyperopia drill through its real builder, entered directly: the range check, the optotype's size for the line
// and distance, paging with its wraps, automatic and manual mode, and the history kept on the device.
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_ConfigPanel.h"
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_DrillPanel.h"
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_Tool.h"
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QuantitativeHyperopiaScenes.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Tests/Support/ShellScreenTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

// Each test enters the scene, picks version, distance and line range in the config panel, and
// presses start, which opens the drill panel if the range is valid. From there it pages by button
// or lets time run, and reads the drill's public state, such as the picture index and the record
// per line. Closing the drill hands its records to the stored history, which the last tests also
// write directly. A drill starts in automatic mode, so tests that page by hand switch to manual
// first.
const std::string kRoot = "QHCanvas/QuantitativeHyperopia";
const std::string kConfig = kRoot + "/ConfigPanel";
const std::string kDrill = kRoot + "/DrillPanel";
const char* const kRow = R"({"ChinaSceneName":"远视量化训练","SceneName":"QuantitativeHyperopia",
    "PackageName":"QuantitativeHyperopia","SceneFilePath":"QuantitativeHyperopia.scene",
    "SubcontractingName":"QuantitativeHyperopia","type":"Enlightenment"})";
// The start dropdown's order; the end dropdown lists them in reverse.
const std::vector<std::string> kLines{"0.1（4.0）", "0.12（4.1）", "0.15（4.2）", "0.2（4.3）", "0.25（4.4）",
                                      "0.3（4.5）", "0.4（4.6）",  "0.5（4.7）",  "0.6（4.8）", "0.8（4.9）",
                                      "1.0（5.0）", "1.2（5.1）",  "1.5（5.2）"};

// Matches the whole text, full-width brackets included. An unknown line gives -1, which is no
// valid dropdown index, so callers must pass a text from the list.
int IndexOf(const std::string& line) {
    for (size_t i = 0; i < kLines.size(); ++i) {
        if (kLines[i] == line) return static_cast<int>(i);
    }
    return -1;
}

class HyperopiaDrill : public ShellScreenTest {
protected:
    HyperopiaDrill() : ShellScreenTest({.Register = RegisterQuantitativeHyperopiaScenes}, kRow) {}

    void Open() { Enter(QuantitativeHyperopiaScenes::kDrill); }
    static Engine::Dropdown& Drop(const std::string& name) {
        return *UiDriver::Find(kConfig + "/" + name)->GetComponent<Engine::Dropdown>();
    }
    // Looked up on each call, because every Open enters the scene anew and a reference kept from
    // before could belong to the old panel.
    static QH_DrillPanel& Drill() { return *UiDriver::Find(kDrill)->GetComponent<QH_DrillPanel>(); }
    // Version, screen distance, lines from..to, then "start".
    void Configure(int version, int distance, const std::string& from, const std::string& to) {
        Drop("VersionDropdown").SetValue(version);
        Drop("DistanceDropdown").SetValue(distance);
        Drop("StartPlanDropdown").SetValue(IndexOf(from));
        // Turns a start index into one for the reversed list. With 13 lines, 0.12 has start index
        // 1 and end index 13 - 1 - 1 = 11.
        Drop("EndPlanDropdown").SetValue(static_cast<int>(kLines.size()) - 1 - IndexOf(to));
        ASSERT_TRUE(Ui().Click(kConfig + "/But_Affirm"));
    }
    static float Side() {
        return UiDriver::Find(kDrill + "/OnlyImage")->GetComponent<Engine::RectTransform>()->SizeDelta().x;
    }
    void Manual() { ASSERT_TRUE(Ui().Click(kDrill + "/ButtonSelf")); }
    void Close() { ASSERT_TRUE(Ui().Click(kDrill + "/ButtonClose")); }
    // The stamp holds a plain counter instead of a time, so the history tests can tell which
    // records survived and in what order.
    static QH_Data Stamped(const std::string& line, int n) {
        QH_Data d;
        d.PlanDropdown = line;
        d.DateTime = std::to_string(n);
        return d;
    }
};

TEST_F(HyperopiaDrill, TheOptotypeSubtendsTheLinesAngleAtTheScreenDistance) {
    struct Case {
        std::string Line;
        int Distance;  // 0 一米, 1 二米, 2 三米
        float Side;
    };
    for (const Case& c : {Case{"1.0（5.0）", 2, 75.0f}, Case{"1.0（5.0）", 0, 25.0f}, Case{"0.1（4.0）", 2, 750.0f},
                          Case{"0.5（4.7）", 1, 100.0f}}) {
        SCOPED_TRACE(c.Line + " " + std::to_string(c.Distance));
        Open();
        // The same line at both ends makes a drill of one line, so the measured side belongs to
        // the line under test.
        Configure(0, c.Distance, c.Line, c.Line);
        EXPECT_TRUE(UiDriver::Shown(kDrill));
        EXPECT_NEAR(Side(), c.Side, 0.05f);
    }
    EXPECT_EQ(QH_Tool::GetEyeDate("1.0(5.0)"), 0.0f);  // half-width brackets are not a line
    // These inputs get a fixed fallback answer, not an exception.
    EXPECT_EQ(QH_Tool::GetSkinTime(6), 0.0f);
    EXPECT_EQ(QH_Tool::GetSkinName(-1), "请检查数据");
}

TEST_F(HyperopiaDrill, ARangeEndingBeforeItStartsWarnsForASecondThatASecondPressDoesNotProlong) {
    Open();
    EXPECT_FALSE(UiDriver::Shown(kConfig + "/Text_Tip"));
    // The start is at index 7 and the end at index 5, so the range runs backwards and the drill
    // must not open.
    Configure(0, 0, "0.5（4.7）", "0.3（4.5）");
    EXPECT_TRUE(UiDriver::Shown(kConfig + "/Text_Tip"));
    EXPECT_FALSE(UiDriver::Shown(kDrill));
    RunFor(0.5);
    ASSERT_TRUE(Ui().Click(kConfig + "/But_Affirm"));
    // The tip is gone 0.45 s after the second press. Had that press restarted the second, more
    // than half of it would still be left.
    RunFor(0.45);
    EXPECT_FALSE(UiDriver::Shown(kConfig + "/Text_Tip"));
    // The same line at both ends: a one-line drill, its first record kept.
    Configure(0, 0, "0.3（4.5）", "0.3（4.5）");
    ASSERT_TRUE(UiDriver::Shown(kDrill));
    EXPECT_EQ(Drill().PlaneList, std::vector<std::string>{"0.3（4.5）"});
    // The record exists as soon as the line is shown, before any answer is given.
    ASSERT_EQ(Drill().DataDic.size(), 1u);
    EXPECT_EQ(Ui().TextOf(kDrill + "/Title"), "请保持一米距离");
}

TEST_F(HyperopiaDrill, PagingWrapsWithinALineAndAcrossLines) {
    Open();
    Configure(0, 0, "0.3（4.5）", "0.3（4.5）");  // 3 pictures, 4 sprites
    Manual();
    // Starting at index 0, three steps forward give 1, 2 and then 0 again. The range has a single
    // line, so its end leads back to its own start.
    for (int expected : {1, 2, 0}) {
        ASSERT_TRUE(Ui().Click(kDrill + "/But_Down"));
        EXPECT_EQ(Drill().index, expected);
    }
    ASSERT_TRUE(Ui().Click(kDrill + "/But_Top"));  // previous at picture 1: the last
    EXPECT_EQ(Drill().index, 2);
    // The label counts from one, so index 2 reads as picture 3.
    EXPECT_EQ(Ui().TextOf(kDrill + "/Text_Tip"), "图片序号：3       目前视力：0.3（4.5）");

    Open();
    Configure(0, 0, "0.1（4.0）", "0.12（4.1）");  // two lines of 2 pictures
    Manual();
    ASSERT_TRUE(Ui().Click(kDrill + "/But_Top"));  // before the first line: the last line's last picture
    EXPECT_EQ(Drill().Line(), 1);
    EXPECT_EQ(Drill().index, 1);
    ASSERT_TRUE(Ui().Click(kDrill + "/But_Down"));  // past its end: the first line again
    EXPECT_EQ(Drill().Line(), 0);
    EXPECT_EQ(Drill().index, 0);
    // Each line has one record, and coming back to the first line reuses it instead of adding a
    // third.
    EXPECT_EQ(Drill().DataDic.size(), 2u);
}

TEST_F(HyperopiaDrill, AnEmptyChartPagesBackToItsFirstPictureInsteadOfBeforeIt) {
    Open();
    // Cleared after Open, which brings in the panel, and before Configure, which starts the drill
    // on version 0. With no sprites, a last index of count minus one would be -1, and paging back
    // must not land there.
    Drill().Skins[0].Sprites.clear();
    Configure(0, 0, "0.3（4.5）", "0.3（4.5）");
    Manual();
    ASSERT_TRUE(Ui().Click(kDrill + "/But_Top"));
    EXPECT_EQ(Drill().index, 0);
    ASSERT_TRUE(Ui().Click(kDrill + "/But_Down"));
    EXPECT_EQ(Drill().index, 0);
}

TEST_F(HyperopiaDrill, AutomaticModeTurnsAtTheVersionsIntervalAndCountsNothingWhileManualCounts) {
    Open();
    Configure(1, 0, "1.5（5.2）", "1.5（5.2）");  // version 1: every 5 s; 7 pictures, 4 sprites
    EXPECT_TRUE(Drill().Automatic());
    EXPECT_EQ(Ui().TextOf(kDrill + "/ButtonSelf"), "自动");
    EXPECT_FALSE(UiDriver::Shown(kDrill + "/But_True"));
    // Just short of the 5 s interval nothing has moved. The next 0.2 s crosses it, and 5 s more
    // reach the second turn at 10 s.
    RunFor(4.9);
    EXPECT_EQ(Drill().index, 0);
    RunFor(0.2);
    EXPECT_EQ(Drill().index, 1);
    RunFor(5.0);
    EXPECT_EQ(Drill().index, 2);
    // The reference is kept across the switch to manual, so the counts below are those of the same
    // record that automatic mode left at zero.
    QH_Data& line = *Drill().Record("1.5（5.2）");
    EXPECT_EQ(line.TextureCount, 0);

    Manual();
    EXPECT_EQ(Ui().TextOf(kDrill + "/ButtonSelf"), "手动");
    EXPECT_TRUE(UiDriver::Shown(kDrill + "/But_True"));
    ASSERT_TRUE(Ui().Click(kDrill + "/But_True"));
    ASSERT_TRUE(Ui().Click(kDrill + "/But_False"));
    // Paging on without an answer counts as a picture shown but as neither right nor wrong, which
    // makes 3 pictures for 2 answers.
    ASSERT_TRUE(Ui().Click(kDrill + "/But_Down"));
    EXPECT_EQ(line.TrueCount, 1);
    EXPECT_EQ(line.FalseCount, 1);
    EXPECT_EQ(line.TextureCount, 3);
    EXPECT_EQ(Drill().index, 1);  // 2 + 3 wraps at the 4 sprites
}

TEST_F(HyperopiaDrill, ClosingStoresTheLinesShownInFrontOfTheHistoryWhichThePanelLists) {
    // Clock and time zone are both fixed, since the stored stamp is made from local time and would
    // otherwise depend on the machine.
    Device().SetLocalUtcOffsetMinutes(0);
    Device().SetUtcNow(std::chrono::sys_days(std::chrono::year{2026} / 3 / 7) + std::chrono::hours(9) +
                       std::chrono::minutes(5));
    Open();
    ASSERT_TRUE(Ui().Click(kConfig + "/ButtonHistory"));
    EXPECT_TRUE(UiDriver::Shown(kRoot + "/HistoryPanel/Image_NoData"));
    ASSERT_TRUE(Ui().Click(kRoot + "/HistoryPanel/ButtonBack"));
    Configure(0, 0, "0.1（4.0）", "0.12（4.1）");
    Manual();
    // The first line has 2 pictures, so two answers finish it and bring up the second line. That
    // line is then stored too, although nothing was answered on it.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Ui().Click(kDrill + "/But_True"));
    Close();
    const std::vector<QH_Data> stored = QH_Tool::GetHistoryData();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].PlanDropdown, "0.1（4.0）");
    EXPECT_EQ(stored[0].TrueCount, 2);
    EXPECT_EQ(stored[0].DateTime, "03/07 09:05 ");
    EXPECT_EQ(stored[1].PlanDropdown, "0.12（4.1）");
    EXPECT_TRUE(UiDriver::Shown(kRoot + "/HistoryPanel"));
    EXPECT_FALSE(UiDriver::Shown(kRoot + "/HistoryPanel/Image_NoData"));
    EXPECT_EQ(Ui().TextOf(kRoot + "/HistoryPanel/Content/Template(Clone)/Text3"), "0.1（4.0）");
    EXPECT_EQ(Ui().TextOf(kRoot + "/HistoryPanel/Content/Template(Clone)/Text7"), "2");
}

TEST_F(HyperopiaDrill, TheHistoryKeepsTheTwoHundredNewest) {
    std::vector<QH_Data> old;
    // The front of the list is the newest end, so a lower counter means a newer record.
    for (int i = 0; i < 195; ++i) old.push_back(Stamped("old", i));
    QH_Tool::SetHistoryData(old);
    std::vector<QH_Data> drill;
    for (int i = 0; i < 7; ++i) drill.push_back(Stamped("new", i));
    // Storing puts the new records in front of those already there instead of replacing them. 7
    // and 195 make 202, two over the limit of 200, so counters 193 and 194 drop off the end.
    QH_Tool::SetHistoryData(drill);
    const std::vector<QH_Data> stored = QH_Tool::GetHistoryData();
    ASSERT_EQ(stored.size(), 200u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(stored[static_cast<size_t>(i)], drill[static_cast<size_t>(i)]);
    // The 193 newest of the old ones, the oldest two gone.
    EXPECT_EQ(stored[7].DateTime, "0");
    EXPECT_EQ(stored.back().DateTime, "192");
}

TEST_F(HyperopiaDrill, AnUnreadableHistoryCountsAsEmptyAndIsKeptAsideBeforeANewDrill) {
    Engine::Prefs::SetString(QH_Tool::HistoryKey, "{not a history");
    EXPECT_TRUE(QH_Tool::GetHistoryData().empty());
    Open();
    ASSERT_TRUE(Ui().Click(kConfig + "/ButtonHistory"));
    EXPECT_TRUE(UiDriver::Shown(kRoot + "/HistoryPanel/Image_NoData"));
    // Reading left the broken text where it was. The first write moves it to its own key before
    // the new history takes its place, so the old content is not lost and does not mix with the
    // new record.
    QH_Tool::SetHistoryData({Stamped("0.1（4.0）", 1)});
    EXPECT_EQ(Engine::Prefs::GetString(QH_Tool::UnreadableHistoryKey), "{not a history");
    ASSERT_EQ(QH_Tool::GetHistoryData().size(), 1u);
    // The history panel is closed first to get back to the config panel, whose quit button asks
    // for the next scene.
    ASSERT_TRUE(Ui().Click(kRoot + "/HistoryPanel/ButtonBack"));
    ASSERT_TRUE(Ui().Click(kConfig + "/ButtonQuitTrain"));
    EXPECT_EQ(AssetPackageRequest::Instance->RequestedScene(), "Specialteam");
}

}  // namespace
}  // namespace Lumora::Testing
