// The home data request and the vision questionnaire: when it opens, what an answer sends, and what happens on
// the backend's replies. Scripted replies for the edge cases, the real backend for the whole round.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Enlightenment/HomePage/HomePageMgr.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Tests/HotUpdate/Enlightenment/HomePage/HomePageFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

// The tests look for this tip in the log. A successful submit must log it and a refused one must
// not, so both kinds of test depend on the same text.
const std::string kThanks = "感谢一路有你！\n视力情况提交成功!";
// Both prefixes are relative to kPage. Shown() puts kPage in front itself, while Ui().Click and
// UiDriver::Find take the full path, so their callers write kPage + kAnswers + name.
const std::string kAnswers = "ConditionObj/Body/Answers/";
const std::string kDetails = "ConditionObj/Body/DropdownMgr/";

// `data` is raw JSON pasted in without quoting. An empty string leaves the key out, which is a
// different case from a null value: HomeReply("") gives {"code":200,"msg":"ok"}, HomeReply("null")
// gives {"code":200,"msg":"ok","data":null}.
std::string HomeReply(const std::string& data) {
    return R"({"code":200,"msg":"ok")" + (data.empty() ? std::string() : ",\"data\":" + data) + "}";
}

class HomeQuestionnaireTest : public HomePageFakeTest {
protected:
    // Logged in, the home data answered with `reply`, the page started and the reply handled.
    void OpenHomeWith(const std::string& reply) {
        // The login has to come before the page starts, since a page without a token sends no
        // request at all. The reply is scripted before loading too, so that it is there when the
        // start frame asks for it.
        FakeLogin();
        Http->Reply(Url("/user_home_page"), 200, reply);
        LoadHome();
        RunFrames(3);
    }

    // Picks the submits out by their full URL, because the same client has also recorded the home
    // data request that opened the page.
    std::vector<Engine::HttpRequest> LabelRequests() const {
        std::vector<Engine::HttpRequest> out;
        for (const auto& r : Http->Requests()) {
            if (r.Url == HttpsConfig::FormalUrl + "/user_rivozo_labels") out.push_back(r);
        }
        return out;
    }

    // The path must name an object with a Label child that carries a Text; the result is
    // dereferenced unchecked. It returns a reference, so a test can read the colour or replace the
    // wording.
    Engine::Text& LabelOf(const std::string& path) {
        return *UiDriver::Find(kPage + path + "/Label")->GetComponent<Engine::Text>();
    }
};

TEST_F(HomeQuestionnaireTest, OpensOnThePanelStackOnlyWhenTheBackendSaysItIsDue) {
    struct Case {
        std::string Reply;
        bool Readable;
        bool Opens;
    };
    // Readable and Opens are separate because the second row is read correctly and still opens
    // nothing. The flag must be a real boolean inside an object: the string "false", a missing key
    // and an array holding false all count as unreadable.
    const std::vector<Case> cases = {
        {HomeReply(R"({"rivozoLabels":false,"uid":"7"})"), true, true},
        {HomeReply(R"({"rivozoLabels":true})"), true, false},
        // Replies the page cannot read: nothing opens and nothing breaks.
        {HomeReply(""), false, false},
        {HomeReply("null"), false, false},
        {HomeReply(R"({"uid":"7"})"), false, false},
        {HomeReply(R"({"rivozoLabels":"false"})"), false, false},
        {HomeReply("[false]"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reply);
        // The rows share one client, so the request of the row before has to go, or the count of 1
        // below would fail from the second row on.
        Http->Clear();
        OpenHomeWith(c.Reply);
        EXPECT_EQ(Http->CountFor(Url("/user_home_page")), 1u);
        // The first two rows leave a result behind and the third expects none, so this also shows
        // that an unreadable reply does not leave the previous visit's result in the manager.
        EXPECT_EQ(HomePageMgr::GetInstance().HomePageResult().has_value(), c.Readable);
        EXPECT_EQ(QuestionnaireOpen(), c.Opens);
        EXPECT_EQ(PanelsOnStack(), c.Opens ? 1u : 0u);
    }
}

TEST_F(HomeQuestionnaireTest, WithoutALoginNothingIsAskedAndNothingOpens) {
    LoadHome();
    // Extra frames, so that a request sent late or a questionnaire opened late would still be
    // noticed.
    RunFrames(5);
    EXPECT_TRUE(Http->Requests().empty());
    EXPECT_FALSE(QuestionnaireOpen());
}

TEST_F(HomeQuestionnaireTest, TheRequestCarriesTheLoginToken) {
    OpenHomeWith(HomeReply(R"({"rivozoLabels":true})"));
    // A fatal check, because the next line indexes the list. It also shows that opening the page
    // sends nothing besides the home data request.
    ASSERT_EQ(Http->Requests().size(), 1u);
    const Engine::HttpRequest& request = Http->Requests()[0];
    EXPECT_EQ(request.Method, Engine::HttpMethod::Post);
    EXPECT_TRUE(request.Body.empty());
    bool token = false;
    for (const auto& header : request.Headers) {
        // Name and value have to match in the same header; the flag stays true once one header
        // fits, whatever follows it.
        token = token || (header.Name == "X-Authorization-With" && header.Value == GameStatic::User_token);
    }
    EXPECT_TRUE(token);
}

TEST_F(HomeQuestionnaireTest, TheBackKeyClosesIt) {
    OpenHomeWith(HomeReply(R"({"rivozoLabels":false})"));
    ASSERT_TRUE(QuestionnaireOpen());
    // The back key arrives as Escape. The panel must leave the stack as well as the screen, or the
    // next back key would be spent on a panel already closed.
    Ui().PressKey(Engine::KeyCode::Escape);
    EXPECT_FALSE(QuestionnaireOpen());
    EXPECT_EQ(PanelsOnStack(), 0u);
}

TEST_F(HomeQuestionnaireTest, ChoosingAnAnswerShowsOnlyItsDetailAndWhitensItsLabel) {
    OpenHomeWith(HomeReply(R"({"rivozoLabels":false})"));
    for (const std::string detail : {"Myopia", "Amblyopia", "Strabismus", "Astigmatism"}) {
        EXPECT_FALSE(Shown(kDetails + detail)) << detail;
    }
    // Taken before any tap, as the colour the other labels must keep. If it were white already,
    // the check for whitening below would prove nothing.
    const Engine::Color unchosen = LabelOf(kAnswers + "Strabismus").Color();
    ASSERT_NE(unchosen, Engine::Color::white);

    ASSERT_TRUE(Ui().Click(kPage + kAnswers + "Strabismus"));
    // Compares component addresses: the questionnaire must hold the very toggle that was tapped,
    // since the submit depends on the chosen answer.
    EXPECT_EQ(Condition().Toggle.Get(),
              UiDriver::Find(kPage + kAnswers + "Strabismus")->GetComponent<Engine::Toggle>());
    EXPECT_EQ(LabelOf(kAnswers + "Strabismus").Color(), Engine::Color::white);
    EXPECT_EQ(LabelOf(kAnswers + "Myopia").Color(), unchosen);
    for (const std::string detail : {"Myopia", "Amblyopia", "Strabismus", "Astigmatism"}) {
        EXPECT_EQ(Shown(kDetails + detail), detail == "Strabismus") << detail;
    }

    // An answer without details hides them all; the label chosen before keeps its colour.
    ASSERT_TRUE(Ui().Click(kPage + kAnswers + "Normal"));
    for (const std::string detail : {"Myopia", "Amblyopia", "Strabismus", "Astigmatism"}) {
        EXPECT_FALSE(Shown(kDetails + detail)) << detail;
    }
    EXPECT_EQ(LabelOf(kAnswers + "Strabismus").Color(), Engine::Color::white);
    // The chosen answer stays chosen when tapped again.
    ASSERT_TRUE(Ui().Click(kPage + kAnswers + "Normal"));
    EXPECT_TRUE(UiDriver::Find(kPage + kAnswers + "Normal")->GetComponent<Engine::Toggle>()->IsOn());
}

TEST_F(HomeQuestionnaireTest, SubmitSendsTheAnswerAndItsDetailThenThanksAndCloses) {
    OpenHomeWith(HomeReply(R"({"rivozoLabels":false})"));
    // An answer labelled A whose detail shows the choice B.
    LabelOf(kAnswers + "Myopia").SetText("A");
    // With a single option the dropdown already shows B, so the test need not open the list to
    // choose it.
    UiDriver::Find(kPage + kDetails + "Myopia")->GetComponent<Engine::Dropdown>()->SetOptions({{"B", nullptr}});
    Http->Reply(Url("/user_rivozo_labels"), 200, R"({"code":200,"msg":"ok","data":{}})");

    ASSERT_TRUE(Ui().Click(kPage + kAnswers + "Myopia"));
    ASSERT_TRUE(Ui().Click(kPage + "ConditionObj/Body/ButSubmit"));
    RunFrames(2);
    const auto sent = LabelRequests();
    ASSERT_EQ(sent.size(), 1u);
    // The answer's label and its detail's choice are joined by a comma into one string, here "A"
    // and "B" into "A,B".
    EXPECT_EQ(nlohmann::json::parse(sent[0].BodyText()), (nlohmann::json{{"rivozoLabels", "A,B"}}));
    EXPECT_TRUE(LogContains(kThanks));
    EXPECT_FALSE(QuestionnaireOpen());
    EXPECT_EQ(PanelsOnStack(), 0u);
}

TEST_F(HomeQuestionnaireTest, SubmitWithoutAnAnswerDoesNothing) {
    OpenHomeWith(HomeReply(R"({"rivozoLabels":false})"));
    // Loading the page may log lines of its own; they are dropped so that the empty log below
    // speaks for the tap alone.
    ClearLogs();
    ASSERT_TRUE(Ui().Click(kPage + "ConditionObj/Body/ButSubmit"));
    RunFrames(3);
    EXPECT_TRUE(LabelRequests().empty());
    EXPECT_TRUE(QuestionnaireOpen());
    EXPECT_TRUE(Logs().empty());
}

TEST_F(HomeQuestionnaireTest, AFailedSubmitKeepsItOpenWithTheBackendsMessage) {
    OpenHomeWith(HomeReply(R"({"rivozoLabels":false})"));
    // The refusal is in the body's code, while the HTTP status is still 200. A submit judged by
    // the status alone would thank the user and close.
    Http->Reply(Url("/user_rivozo_labels"), 200, R"({"code":500,"msg":"服务器繁忙，请稍后重试"})");
    ASSERT_TRUE(Ui().Click(kPage + kAnswers + "Normal"));
    ASSERT_TRUE(Ui().Click(kPage + "ConditionObj/Body/ButSubmit"));
    RunFrames(2);
    ASSERT_EQ(LabelRequests().size(), 1u);
    // Normal has no detail, so the label goes out alone, without a trailing comma.
    EXPECT_EQ(nlohmann::json::parse(LabelRequests()[0].BodyText())["rivozoLabels"], "视力正常");
    EXPECT_TRUE(LogContains("服务器繁忙，请稍后重试"));
    EXPECT_FALSE(LogContains(kThanks));
    EXPECT_TRUE(QuestionnaireOpen());
    EXPECT_EQ(PanelsOnStack(), 1u);
}

TEST_F(HomePageBackendTest, ANewUserAnswersOnceAndIsNotAskedAgain) {
    const std::string phone = "13912345678";
    Login(phone);
    LoadHome();
    // A real reply takes an unknown number of frames, so the test steps until the panel shows
    // instead of running a fixed count.
    ASSERT_TRUE(StepUntil([&] { return QuestionnaireOpen(); }));
    EXPECT_EQ(PanelsOnStack(), 1u);

    ASSERT_TRUE(Ui().Click(kPage + kAnswers + "Myopia"));
    ASSERT_TRUE(Ui().Click(kPage + kDetails + "Myopia"));
    // The list item is reached only after the tap above has opened the dropdown.
    ASSERT_TRUE(Ui().Click(kPage + kDetails + "Myopia/Dropdown List/Item 2"));
    EXPECT_EQ(Ui().TextOf(kPage + kDetails + "Myopia/Label"), "300-600度");
    ASSERT_TRUE(Ui().Click(kPage + "ConditionObj/Body/ButSubmit"));
    ASSERT_TRUE(StepUntil([&] { return !QuestionnaireOpen(); }));
    EXPECT_TRUE(LogContains(kThanks));
    EXPECT_EQ(PanelsOnStack(), 0u);
    EXPECT_EQ(StoredLabels(phone), "近视,300-600度");

    // The next visit asks the backend again, which now knows the answer.
    ClearLogs();
    // The log was cleared first because the wait below looks for a line in it, and one left from
    // the first visit could end the wait too early.
    ASSERT_TRUE(Rt().LoadSceneNow("HomePage"));
    ASSERT_TRUE(StepUntil([&] { return LogContains("首页乐园"); }));
    RunFrames(3);
    ASSERT_TRUE(HomePageMgr::GetInstance().HomePageResult().has_value());
    // The flag means already answered: false opened the questionnaire on the first visit, true
    // keeps it closed on this one.
    EXPECT_TRUE(HomePageMgr::GetInstance().HomePageResult()->rivozoLabels);
    EXPECT_FALSE(QuestionnaireOpen());
}

}  // namespace
}  // namespace Lumora::Testing
