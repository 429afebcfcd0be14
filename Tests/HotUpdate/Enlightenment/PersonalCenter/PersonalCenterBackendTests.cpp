// The personal centre against the real backend on loopback, with a test user logged in as the login screen does
// it: cancelling the account, logging out, changing the password through the shared panel, and the saved head
// and nickname on the home page.
#include "Engine/Core/GameObject.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Enlightenment/HomePage/HomePageView.h"
#include "HotUpdate/Enlightenment/LoginRegister/LoginRegistCtr.h"
#include "HotUpdate/Enlightenment/PersonalCenter/PersonalCenterCtr.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/SetActiveRequest.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"
#include "Server/Store/IStore.h"
#include "Tests/HotUpdate/Enlightenment/PersonalCenter/PersonalCenterFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

namespace P = PersonalPaths;

// Each test starts logged in, on the personal centre's screen, with the login saved.
class PersonalCentreWithBackend : public PersonalCenterBackendTest {
protected:
    void SetUp() override {
        PersonalCenterBackendTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the login would go on against a half-built setup.
        if (HasFatalFailure()) return;
        LoginAndOpen();
    }
    // What every way out of the login leaves: nobody logged in, nothing saved, no panel, the login screen.
    void ExpectLoggedOutOnTheLoginScreen() {
        EXPECT_FALSE(GameStatic::IsLogin);
        EXPECT_EQ(GameStatic::User_token, "");
        EXPECT_EQ(GameStatic::User_phone, "");
        // Both places are checked, the protected entry and the prefs, as a login left in either
        // could be restored at the next start.
        EXPECT_FALSE(SavedEntry().has_value());
        EXPECT_FALSE(Engine::Prefs::HasKey(LoginRegistMgr::SavedLoginKey));
        EXPECT_EQ(PanelsOnStack(), 0u);
        // The checks above come before this wait, so the login must already be cleared when the
        // change of scene has only been asked for.
        ASSERT_TRUE(WaitForScene("LoginRegister"));
        EXPECT_TRUE(LoginRegistCtr::Instance.Alive());
        EXPECT_FALSE(PersonalCenterCtr::Instance.Alive());
    }
    // Looks into the backend's own store, so the answer doesn't depend on what the app believes or
    // shows.
    bool AccountExists() { return Backend().Store().FindAccountByPhone(kPhone).has_value(); }
};

TEST_F(PersonalCentreWithBackend, CancellingWithTheAgreementDeletesTheAccountAndLogsOut) {
    // Copied now, because the logout empties User_token and the search through the logs still
    // needs the value.
    const std::string token = GameStatic::User_token;
    // Makes sure that the account is there to begin with; otherwise its absence at the end would
    // prove nothing.
    ASSERT_TRUE(AccountExists());
    ASSERT_TRUE(Ui().Click(P::CancelButton));
    ASSERT_TRUE(Ui().Click(P::CancelToggle));
    ASSERT_TRUE(Ui().Click(P::CancelConfirm));
    // The account is cancelled by a request, so frames have to run until the reply has cleared the
    // login. Only then are the toast and the store checked.
    ASSERT_TRUE(StepUntil([] { return !GameStatic::IsLogin; }));
    EXPECT_EQ(Toast(), "您已注销账号成功！\n感谢您的信任与陪伴！");
    EXPECT_FALSE(AccountExists());
    ExpectLoggedOutOnTheLoginScreen();
    const std::vector<std::string> asked = Asked();
    // Exactly one request, so neither the click nor the logout that follows sends a second.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/app/user_write_off"), 1);
    for (const auto& line : Logs()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
}

TEST_F(PersonalCentreWithBackend, LoggingOutClearsTheLoginTheSavedEntryAndTheStack) {
    ASSERT_TRUE(Ui().Click(P::QuitButton));
    ASSERT_TRUE(Shown(P::Quit));
    ASSERT_EQ(PanelsOnStack(), 1u);
    ASSERT_TRUE(Ui().Click(P::QuitConfirm));
    // Checked straight after the click, with no frames in between: logging out doesn't wait for a
    // reply, unlike cancelling the account.
    EXPECT_EQ(Toast(), "您已退出登录！\n感谢您的信任与陪伴！");
    ExpectLoggedOutOnTheLoginScreen();
    // Only the device forgets the login; the account stays.
    EXPECT_TRUE(AccountExists());
    // Code 200 means that the backend still accepts the old password.
    EXPECT_EQ(PasswordLoginCode(kPassword), 200);
}

TEST_F(PersonalCentreWithBackend, ThePasswordChangesThroughTheSharedPanelAndTheLoginStays) {
    // Kept for comparison: changing the password must leave the current login and its token
    // untouched.
    const std::string token = GameStatic::User_token;
    ASSERT_TRUE(Ui().Click(P::ChangePassword));
    ASSERT_TRUE(Shown(P::Panel.Root));
    EXPECT_EQ(Ui().TextOf(P::Panel.Phone), kPhone);
    ASSERT_TRUE(Ui().Click(P::Panel.ButCode));
    std::string code;
    // The code stays empty until the backend has sent a message to this phone, so the frames run
    // until one is there.
    ASSERT_TRUE(StepUntil([&] {
        code = Sms().LastCodeFor(kPhone);
        return !code.empty();
    }));
    // The message can be recorded before the app has received the reply to its request, and the
    // countdown is checked only after that reply.
    ASSERT_TRUE(WaitForReplies());
    RunFrames(2);
    // Two frames take far less than a second, so the countdown still shows its first value.
    EXPECT_EQ(Ui().TextOf(P::Panel.ButCode), "60");

    Enter(P::Panel.Code, code);
    Enter(P::Panel.Password, "fresh456");
    ASSERT_TRUE(Ui().Click(P::Panel.Confirm));
    // The panel closes by itself once the change has succeeded, which makes its disappearance the
    // sign to wait for.
    ASSERT_TRUE(StepUntil([&] { return !Shown(P::Panel.Root); }));
    EXPECT_EQ(Toast(), "密码修改成功\n请重新登录吧");
    // The old password is now refused with 1002 and the new one accepted with 200, so the change
    // really reached the backend.
    EXPECT_EQ(PasswordLoginCode(kPassword), 1002);
    EXPECT_EQ(PasswordLoginCode("fresh456"), 200);
    // Asked to log in again, but not logged out: the screen and the saved login stay.
    EXPECT_TRUE(GameStatic::IsLogin);
    EXPECT_EQ(GameStatic::User_token, token);
    EXPECT_TRUE(SavedEntry().has_value());
    // A change of scene takes some frames, so a wrongly started one would have a chance to show
    // before the scene name is compared.
    RunFrames(5);
    EXPECT_EQ(Rt().ActiveSceneName(), "PersonalCenter");
    EXPECT_EQ(PanelsOnStack(), 0u);
    const std::vector<std::string> asked = Asked();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/app/send_code"), 1);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/app/forget_password"), 1);
    // Neither the new password nor the code from the message may appear in the log.
    for (const auto& line : Logs()) {
        EXPECT_EQ(line.text.find("fresh456"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(code), std::string::npos) << line.text;
    }
}

TEST_F(PersonalCentreWithBackend, TheSavedHeadAndNicknameShowOnTheHomePage) {
    // The head and the name are both chosen before the single Save, and the screen is left only
    // after it.
    ASSERT_TRUE(Ui().Click(P::ChangeHeadButton));
    ASSERT_TRUE(Ui().Click(P::HeadChoice(3)));
    Enter(P::ChangeName, "小太阳");
    ASSERT_TRUE(Ui().Click(P::Save));
    ASSERT_TRUE(Ui().Click(P::BackHome));
    ASSERT_TRUE(WaitForScene("HomePage"));
    Engine::GameObject* page = UiDriver::Find("HomeCanvas/HomePage");
    // Stops here if the page isn't found, since the pointer is used on the next line.
    ASSERT_NE(page, nullptr);
    HomePageView* home = page->GetComponent<HomePageView>();
    EXPECT_EQ(Ui().TextOf("HomeCanvas/HomePage/Header/TextName"), "小太阳");
    // The choice's number is the index itself: choice 3 gives HeadIndex 3 and the sprite Heads[3],
    // with no shift by one.
    EXPECT_EQ(home->HeadIndex(), 3);
    EXPECT_EQ(home->ImageHead->Sprite(), home->Heads[3]);
}

}  // namespace
}  // namespace Lumora::Testing
