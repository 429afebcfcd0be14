// The personal centre's requests against scripted replies: the set-password panel's code request goes out once
// through this screen, and failed requests leave everything as it was (the backend client's toast or box only).
#include "Engine/Core/GameObject.h"
#include "Engine/Net/HttpRequest.h"
#include "Engine/UI/Button.h"
#include "HotUpdate/Enlightenment/LoginRegister/LoginRegistCtr.h"
#include "HotUpdate/Enlightenment/PersonalCenter/PersonalCenterCtr.h"
#include "HotUpdate/Enlightenment/ScreenCommon/AgreementPolicy.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Tests/HotUpdate/Enlightenment/PersonalCenter/PersonalCenterFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

namespace P = PersonalPaths;

// Each test scripts a reply for a backend URL in the fake HTTP client, taps through the panels by
// object path, then runs a few frames so the reply reaches the screen before anything is checked.
// The reply has to be in place before the tap that sends the request. Results are read from the
// toast, the log, the login state and the recorded requests. The failed cancellations share one
// parameterized body, so a new failure reply needs just one more row.
class PersonalCentreRequests : public PersonalCenterFakeTest {
protected:
    // A fatal failure in the base SetUp returns from that function alone, so it is checked here
    // before the client is used. The login comes before Open because the set-password panel shows
    // the login's phone.
    void SetUp() override {
        PersonalCenterFakeTest::SetUp();
        if (HasFatalFailure()) return;
        FakeLogin();
        Open();
    }
    // Returns the body of the first request to the path; later ones are ignored. The marker text
    // tells a request that was not sent from one sent with an empty body.
    std::string BodyOf(const std::string& path) {
        for (const auto& r : Http->Requests()) {
            if (r.Url == Url(path)) return std::string(r.Body.begin(), r.Body.end());
        }
        return "<none>";
    }
    Engine::Button* CodeButton() { return UiDriver::Find(P::Panel.ButCode)->GetComponent<Engine::Button>(); }
    // The toggle has to be on before the confirm tap, or the screen refuses with a toast and sends
    // nothing. A failed ASSERT leaves this helper only, and the calling test carries on.
    void AgreeAndCancel() {
        ASSERT_TRUE(Ui().Click(P::CancelButton));
        ASSERT_TRUE(Ui().Click(P::CancelToggle));
        ASSERT_TRUE(Ui().Click(P::CancelConfirm));
        RunFrames(3);
    }
};

TEST_F(PersonalCentreRequests, TheSetPasswordPanelAsksForOneCodeThroughThisScreen) {
    // With no login controller alive, the code request can only come from the personal centre's
    // own side.
    ASSERT_FALSE(LoginRegistCtr::Instance.Alive());
    ASSERT_TRUE(Ui().Click(P::ChangePassword));
    ASSERT_TRUE(Shown(P::Panel.Root));
    EXPECT_TRUE(Shown(P::Panel.Root + "/Body/SetPasswordTitle"));
    EXPECT_EQ(Ui().TextOf(P::Panel.Phone), "13800000001");  // the login's phone

    Http->Reply(Url("/send_code"), 200, R"({"code":200,"msg":"","data":{}})");
    // Holding the reply keeps the request in flight, so the second tap lands while the first is
    // still unanswered.
    Http->SetHold(true);
    ASSERT_TRUE(Ui().Click(P::Panel.ButCode));
    EXPECT_FALSE(CodeButton()->Interactable());
    Ui().Click(P::Panel.ButCode);  // a second tap while the request runs
    EXPECT_EQ(Sent("/send_code"), 1u);
    Http->ReleaseHeld();
    RunFrames(3);
    EXPECT_EQ(BodyOf("/send_code"), R"({"phone":"13800000001","type":"2"})");
    EXPECT_EQ(Ui().TextOf(P::Panel.ButCode), "60");
    // Half a second more than the 60 the label starts from, so the countdown has run out and the
    // button is back to its first text.
    RunFor(60.5);
    EXPECT_EQ(Ui().TextOf(P::Panel.ButCode), "获取验证码");
    EXPECT_TRUE(CodeButton()->Interactable());
}

TEST_F(PersonalCentreRequests, AFailedCodeRequestLeavesTheButtonUsable) {
    // The HTTP status is 200 and the refusal sits in the body's code, so the screen must not start
    // the countdown on the status alone.
    Http->Reply(Url("/send_code"), 200, R"({"code":429,"msg":"验证码发送过于频繁，请58秒后再试"})");
    ASSERT_TRUE(Ui().Click(P::ChangePassword));
    ASSERT_TRUE(Ui().Click(P::Panel.ButCode));
    RunFrames(3);
    EXPECT_EQ(Toast(), "验证码发送过于频繁，请58秒后再试");
    EXPECT_EQ(Ui().TextOf(P::Panel.ButCode), "获取验证码");
    EXPECT_TRUE(CodeButton()->Interactable());
}

TEST_F(PersonalCentreRequests, AFailedPasswordChangeKeepsThePanelOpen) {
    Http->Reply(Url("/forget_password"), 200, R"({"code":1001,"msg":"验证码错误"})");
    ASSERT_TRUE(Ui().Click(P::ChangePassword));
    Enter(P::Panel.Code, "123456");
    Enter(P::Panel.Password, "fresh456");
    ASSERT_TRUE(Ui().Click(P::Panel.Confirm));
    RunFrames(3);
    EXPECT_EQ(Sent("/forget_password"), 1u);
    EXPECT_EQ(Toast(), "验证码错误");
    EXPECT_FALSE(LogContains("密码修改成功"));
    EXPECT_TRUE(Shown(P::Panel.Root));
}

struct FailedCancel {
    std::string Name;
    int Status;
    std::string Reply;
    // The login-expired box instead of a toast.
    bool ExpiredBox;
    // An empty text skips the toast check; the other checks still run.
    std::string Toast;
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the
// object's bytes.
void PrintTo(const FailedCancel& c, std::ostream* out) {
    *out << c.Name;
}

class FailedCancellation : public PersonalCentreRequests, public ::testing::WithParamInterface<FailedCancel> {};

TEST_P(FailedCancellation, LeavesTheAccountLoggedIn) {
    const FailedCancel& c = GetParam();
    Http->Reply(Url("/user_write_off"), c.Status, c.Reply);
    AgreeAndCancel();
    EXPECT_EQ(Sent("/user_write_off"), 1u);
    EXPECT_EQ(Shown(P::LoginExpired), c.ExpiredBox);
    if (!c.Toast.empty()) {
        EXPECT_EQ(Toast(), c.Toast);
    }
    EXPECT_FALSE(LogContains(PersonalCenterCtr::CancelledTip));
    EXPECT_TRUE(GameStatic::IsLogin);
    EXPECT_FALSE(GameStatic::User_token.empty());
    EXPECT_TRUE(SavedEntry().has_value());
    EXPECT_EQ(Rt().ActiveSceneName(), "PersonalCenter");
    // The login state alone would not reveal a switch that was asked for but not yet carried out,
    // so the requested scene is checked as well.
    EXPECT_NE(AssetPackageRequest::Instance->RequestedScene(), "LoginRegister");
}

// Covers an error code inside a 200 reply, the expired-login code, and an HTTP failure whose body
// is not JSON. The names become part of the test names, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Replies, FailedCancellation,
                         ::testing::Values(FailedCancel{"busy", 200, R"({"code":500,"msg":"服务器繁忙，请稍后重试"})",
                                                        false, "服务器繁忙，请稍后重试"},
                                           FailedCancel{"expired", 200,
                                                        R"({"code":401,"msg":"登录已失效，请重新登录"})", true, ""},
                                           FailedCancel{"http502", 502, "bad gateway", false, ""}),
                         [](const ::testing::TestParamInfo<FailedCancel>& tested) { return tested.param.Name; });

TEST_F(PersonalCentreRequests, TheCancellationNoticeIsTheLogoutText) {
    Http->Reply(AgreementPolicy::TextUrl(3), 200, "账号注销须知正文");
    ASSERT_TRUE(Ui().Click(P::CancelButton));
    ASSERT_TRUE(Ui().Click(P::CancelNotice));
    RunFrames(3);
    ASSERT_TRUE(Shown(P::Reader));
    EXPECT_TRUE(Shown(P::Reader + "/Body/Panel/注销须知"));
    EXPECT_EQ(Ui().TextOf(P::Reader + "/Body/Scroll/ContentText"), "账号注销须知正文");
    // The reader closes back onto the cancellation box.
    ASSERT_TRUE(Ui().Click(P::Reader + "/Body/ButClose"));
    EXPECT_TRUE(Shown(P::Cancel));
    EXPECT_EQ(PanelsOnStack(), 1u);
}

}  // namespace
}  // namespace Lumora::Testing
