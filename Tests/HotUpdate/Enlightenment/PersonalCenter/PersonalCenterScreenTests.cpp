// The personal centre on its own (scripted backend): what a visit shows, the built-in nicknames, the head and
// nickname editor, the report message, the update check, the links and the cancellation without the agreement.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "HotUpdate/Enlightenment/PersonalCenter/PersonalCenterView.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Tests/HotUpdate/Enlightenment/PersonalCenter/PersonalCenterFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

namespace P = PersonalPaths;

// The tests act on the screen with taps and typed text, then compare what the widgets show, what
// device preferences hold under these two keys, and what the fake client recorded. Preferences
// link one visit to the next: a save writes them and a later Open shows them, so some tests open
// the screen twice. Preferences, nickname lists and the app version are set before Open, and a
// scripted random value before the tap that draws it.
const std::string kNameKey = "HomeUserName";
const std::string kHeadKey = "HomeUserHead";

class PersonalCentre : public PersonalCenterFakeTest {
protected:
    Engine::Toggle* HeadToggle(int index) {
        Engine::GameObject* go = UiDriver::Find(P::HeadChoice(index));
        return go ? go->GetComponent<Engine::Toggle>() : nullptr;
    }
    // Returns all indices that are on rather than the first, so a comparison with {2} also fails
    // when a second head is on or none is. The lookup result is not checked for null, so the four
    // choices must exist in the loaded scene.
    std::vector<int> HeadsOn() {
        std::vector<int> on;
        for (int i = 0; i < 4; ++i) {
            if (HeadToggle(i)->IsOn()) on.push_back(i);
        }
        return on;
    }
    // Sprites are compared as shared pointers, so equality means the very same sprite object, not
    // one that looks alike.
    std::shared_ptr<Engine::Sprite> ShownHead() { return View().HeadImage->Sprite(); }
    bool Stored(const std::string& key) { return Engine::Prefs::HasKey(key); }
};

TEST_F(PersonalCentre, AFirstVisitShowsTheDefaultNicknameTheFirstHeadAndTheVersion) {
    Device().SetAppVersion("2.3.1");
    Open();
    EXPECT_EQ(Ui().TextOf(P::NameText), "澄眸星途");
    EXPECT_EQ(Ui().TextOf(P::ChangeName), "澄眸星途");
    EXPECT_EQ(Ui().TextOf(P::Version), "版本号：V2.3.1");
    ASSERT_EQ(View().Heads.size(), 4u);
    // Checked first because two null pointers compare equal, and the next line would then pass
    // with no picture at all.
    ASSERT_NE(ShownHead(), nullptr);
    EXPECT_EQ(ShownHead(), View().Heads[0]);
    // Showing stores nothing.
    EXPECT_FALSE(Stored(kNameKey));
    EXPECT_FALSE(Stored(kHeadKey));
    EXPECT_TRUE(Http->Requests().empty());
}

TEST_F(PersonalCentre, ShowsTheStoredNicknameAndHeadAndTheEditorStartsOnThem) {
    struct Case {
        int stored;
        int shown;
    };
    // The valid indices are 0 to 3. 4 lies just past the end and -1 just before the start, and
    // both fall back to head 0. Each round writes the preferences again and reopens the screen.
    for (const Case c : {Case{2, 2}, Case{3, 3}, Case{4, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.stored);
        Engine::Prefs::SetString(kNameKey, "小星星");
        Engine::Prefs::SetInt(kHeadKey, c.stored);
        Open();
        EXPECT_EQ(Ui().TextOf(P::NameText), "小星星");
        EXPECT_EQ(ShownHead(), View().Heads[static_cast<size_t>(c.shown)]);
        ASSERT_TRUE(Ui().Click(P::ChangeHeadButton));
        EXPECT_EQ(HeadsOn(), std::vector<int>{c.shown});
        EXPECT_EQ(Ui().TextOf(P::ChangeName), "小星星");
        // A head outside the list shows the first and stays stored as it was.
        EXPECT_EQ(Engine::Prefs::GetInt(kHeadKey), c.stored);
    }
}

// Text is the content of the list file, and Names the entries expected from it in order, empty
// ones included.
struct NicknameCase {
    std::string Text;
    std::vector<std::string> Names;
};

// The quotes keep the ends of the text visible in the test output.
void PrintTo(const NicknameCase& c, std::ostream* out) {
    *out << '"' << c.Text << '"';
}

class BuiltinNicknames : public PersonalCentre, public ::testing::WithParamInterface<NicknameCase> {};

TEST_P(BuiltinNicknames, AreSplitAtEveryCommaAndDrawnIntoTheEditorOnly) {
    const NicknameCase& c = GetParam();
    WriteNicknames(c.Text);
    Open();
    ASSERT_TRUE(Ui().Click(P::ChangeHeadButton));
    EXPECT_TRUE(View().NickNames().empty());  // loaded on first use
    // Each round scripts the draw as i, and the button then picks entry i. Once the list is
    // loaded, every entry comes up once and in order.
    for (size_t i = 0; i < c.Names.size(); ++i) {
        SCOPED_TRACE(i);
        Engine::Random::PushScripted(static_cast<double>(i));
        ASSERT_TRUE(Ui().Click(P::RandomName));
        EXPECT_EQ(View().NickNames(), c.Names);
        EXPECT_EQ(Ui().TextOf(P::ChangeName), c.Names[i]);
    }
    // Nothing left over means the taps drew as many random values as were pushed; an extra draw
    // per tap would upset the scripted order.
    EXPECT_EQ(Engine::Random::ScriptedLeft(), 0u);
    EXPECT_FALSE(Stored(kNameKey));
    EXPECT_EQ(Ui().TextOf(P::NameText), "澄眸星途");
}

// Two commas in a row leave an empty entry between them, and a line break at the end of the text
// does not become part of the last name.
INSTANTIATE_TEST_SUITE_P(Lists, BuiltinNicknames,
                         ::testing::Values(NicknameCase{"a,b,", {"a", "b", ""}}, NicknameCase{"小星星", {"小星星"}},
                                           NicknameCase{"甲,,乙\n", {"甲", "", "乙"}}, NicknameCase{"", {""}}));

TEST_F(PersonalCentre, WithoutTheBuiltinListTheRandomButtonLeavesTheNickname) {
    // No list is written before this, so the tap finds nothing to load: it logs a line, the list
    // stays empty and the field keeps its text.
    Open();
    ASSERT_TRUE(Ui().Click(P::ChangeHeadButton));
    ASSERT_TRUE(Ui().Click(P::RandomName));
    EXPECT_TRUE(View().NickNames().empty());
    EXPECT_EQ(Ui().TextOf(P::ChangeName), "澄眸星途");
    EXPECT_TRUE(LogContains("nickname list is missing"));
}

TEST_F(PersonalCentre, TheShippedNicknamesAreDistinctAndFitTheNicknameField) {
    UseShippedNicknames();
    Open();
    ASSERT_TRUE(Ui().Click(P::ChangeHeadButton));
    ASSERT_TRUE(Ui().Click(P::RandomName));
    // The tap above is needed first, as the list stays empty until the random button is used.
    const std::vector<std::string>& names = View().NickNames();
    EXPECT_GE(names.size(), 20u);
    EXPECT_LE(names.size(), 40u);
    // A set drops duplicates, so equal sizes prove that all names differ.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // Used in the failure message only. The check itself writes each name into the field and reads
    // it back, which would show a name cut short.
    const int limit = View().ChangeNameText->CharacterLimit();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(name.empty());
        // Splitting happens at commas, so a line break or space between two entries would end up
        // inside a name.
        EXPECT_EQ(name.find_first_of(" \t\r\n"), std::string::npos);
        // Whole in the field: nothing is cut off by its limit.
        View().ChangeNameText->SetText(name);
        EXPECT_EQ(View().ChangeNameText->Text(), name) << "limit " << limit;
    }
    // Every name can come up.
    Engine::Random::PushScripted(static_cast<double>(names.size() - 1));
    ASSERT_TRUE(Ui().Click(P::RandomName));
    EXPECT_EQ(Ui().TextOf(P::ChangeName), names.back());
}

TEST_F(PersonalCentre, SavingStoresTheChosenHeadAndNicknameAndShowsThem) {
    Open();
    ASSERT_TRUE(Ui().Click(P::HeadImage));  // the head itself opens the editor too
    ASSERT_TRUE(Shown(P::ChangeHead));
    EXPECT_EQ(PanelsOnStack(), 1u);
    EXPECT_EQ(HeadsOn(), std::vector<int>{0});
    ASSERT_TRUE(Ui().Click(P::HeadChoice(2)));
    EXPECT_EQ(HeadsOn(), std::vector<int>{2});
    Enter(P::ChangeName, "小海豚");
    // Nothing changes before the save.
    EXPECT_FALSE(Stored(kHeadKey));
    EXPECT_FALSE(Stored(kNameKey));
    EXPECT_EQ(Ui().TextOf(P::NameText), "澄眸星途");
    EXPECT_EQ(ShownHead(), View().Heads[0]);

    ASSERT_TRUE(Ui().Click(P::Save));
    EXPECT_EQ(Engine::Prefs::GetInt(kHeadKey, -1), 2);
    EXPECT_EQ(Engine::Prefs::GetString(kNameKey), "小海豚");
    EXPECT_EQ(Ui().TextOf(P::NameText), "小海豚");
    EXPECT_EQ(ShownHead(), View().Heads[2]);
    EXPECT_EQ(Toast(), "个人信息修改成功!");
    EXPECT_FALSE(Shown(P::ChangeHead));
    EXPECT_EQ(PanelsOnStack(), 0u);
    EXPECT_TRUE(Http->Requests().empty());  // kept on the device only

    // The second visit has only the stored values to go by, which shows that the save reached the
    // preferences and not just the widgets.
    Open();
    EXPECT_EQ(Ui().TextOf(P::NameText), "小海豚");
    EXPECT_EQ(ShownHead(), View().Heads[2]);
}

TEST_F(PersonalCentre, ClosingTheEditorDropsItsEdits) {
    Engine::Prefs::SetInt(kHeadKey, 1);
    Open();
    ASSERT_TRUE(Ui().Click(P::ChangeHeadButton));
    ASSERT_TRUE(Ui().Click(P::HeadChoice(3)));
    Enter(P::ChangeName, "临时");
    ASSERT_TRUE(Ui().Click(P::ChangeHeadClose));
    EXPECT_FALSE(Shown(P::ChangeHead));
    EXPECT_EQ(Engine::Prefs::GetInt(kHeadKey), 1);
    EXPECT_FALSE(Stored(kNameKey));
    EXPECT_EQ(Ui().TextOf(P::NameText), "澄眸星途");
    EXPECT_EQ(ShownHead(), View().Heads[1]);

    // Head 3 and the typed name were left in the widgets when the editor closed. Opening it again
    // must show stored head 1 and the default nickname, or a later save would store the dropped
    // edits.
    ASSERT_TRUE(Ui().Click(P::ChangeHeadButton));
    EXPECT_EQ(HeadsOn(), std::vector<int>{1});
    EXPECT_EQ(Ui().TextOf(P::ChangeName), "澄眸星途");
}

TEST_F(PersonalCentre, SavingWithNoHeadOnKeepsTheStoredHead) {
    Engine::Prefs::SetInt(kHeadKey, 3);
    Open();
    ASSERT_TRUE(Ui().Click(P::ChangeHeadButton));
    Engine::ToggleGroup* group = View().HeadGroup.Get();
    // The group is told to accept having no toggle on before all are switched off. The save then
    // has no head index to write, so it must leave 3 in place and still store the nickname.
    group->SetAllowSwitchOff(true);
    group->SetAllTogglesOff();
    ASSERT_TRUE(HeadsOn().empty());
    Enter(P::ChangeName, "小企鹅");
    ASSERT_TRUE(Ui().Click(P::Save));
    EXPECT_EQ(Engine::Prefs::GetInt(kHeadKey), 3);
    EXPECT_EQ(Engine::Prefs::GetString(kNameKey), "小企鹅");
    EXPECT_EQ(ShownHead(), View().Heads[3]);
    EXPECT_FALSE(Shown(P::ChangeHead));
}

TEST_F(PersonalCentre, AReportMessageIsThankedForAndSentNowhere) {
    Open();
    ASSERT_TRUE(Ui().Click(P::ReportButton));
    ASSERT_TRUE(Shown(P::Report));
    // An empty message is refused and the box stays open, so the text can still be entered.
    ASSERT_TRUE(Ui().Click(P::ReportSubmit));
    EXPECT_EQ(Toast(), "检测举报留言为空！");
    EXPECT_TRUE(Shown(P::Report));

    Enter(P::ReportField, "看到了不好的图片");
    ASSERT_TRUE(Ui().Click(P::ReportSubmit));
    EXPECT_EQ(Toast(), "感谢您的举报留言\n欢迎您的监督和支持！");
    EXPECT_FALSE(Shown(P::Report));
    EXPECT_EQ(PanelsOnStack(), 0u);
    // Closing the box does not clear the field.
    EXPECT_EQ(Ui().TextOf(P::ReportField), "看到了不好的图片");
    // The frames give a request that was merely queued time to show up before the list is checked.
    RunFrames(3);
    EXPECT_TRUE(Http->Requests().empty());
}

TEST_F(PersonalCentre, CheckingForUpdatesWritesItsErrorLine) {
    Open();
    ASSERT_TRUE(Ui().Click(P::CheckUpdates));
    const auto& logs = Logs();
    // Level and text must both match, and exactly once, so a repeated line fails as well as a
    // missing one.
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const Engine::LogMessage& m) {
                                return m.type == Engine::LogType::Error && m.text == "上线检查开启！";
                            }),
              1);
}

TEST_F(PersonalCentre, TheTeacherRowOpensTheServiceChatAndTheBackButtonGoesHome) {
    Open();
    ASSERT_TRUE(Ui().Click(P::Teacher));
    // Calling back() on an empty vector is undefined, so the test stops here if no page was
    // opened.
    ASSERT_FALSE(Device().OpenedUrls().empty());
    EXPECT_EQ(Device().OpenedUrls().back(), HttpsConfig::ServiceUrl);
    ASSERT_TRUE(Ui().Click(P::BackHome));
    EXPECT_EQ(AssetPackageRequest::Instance->RequestedScene(), "HomePage");
}

TEST_F(PersonalCentre, CancellingWithoutTheAgreementSendsNothing) {
    FakeLogin();
    Open();
    ASSERT_TRUE(Ui().Click(P::CancelButton));
    ASSERT_TRUE(Shown(P::Cancel));
    EXPECT_FALSE(UiDriver::Find(P::CancelToggle)->GetComponent<Engine::Toggle>()->IsOn());
    ASSERT_TRUE(Ui().Click(P::CancelConfirm));
    EXPECT_EQ(Toast(), "请先同意注销协议！");
    // A request sent a frame or two after the tap would be missed without these frames.
    RunFrames(3);
    EXPECT_EQ(Sent("/user_write_off"), 0u);
    EXPECT_TRUE(GameStatic::IsLogin);
    EXPECT_TRUE(SavedEntry().has_value());
    EXPECT_TRUE(Shown(P::Cancel));
}

TEST_F(PersonalCentre, LeavingTheScreenEmptiesThePanelStack) {
    Open();
    ASSERT_TRUE(Ui().Click(P::ReportButton));
    // The editor is opened by a direct call while the report panel is still up, which puts two
    // panels on the stack at once.
    View().OpenChangeHead(UiDriver::Find(P::ChangeHead));
    EXPECT_EQ(PanelsOnStack(), 2u);
    // Loading the same scene again replaces the view. Entries left on the stack would belong to
    // panels of the scene just left.
    ASSERT_TRUE(Rt().LoadSceneNow("PersonalCenter"));
    EXPECT_EQ(PanelsOnStack(), 0u);
}

}  // namespace
}  // namespace Lumora::Testing
