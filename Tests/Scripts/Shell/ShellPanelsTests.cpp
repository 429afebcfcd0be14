/*
 * Checks the shell's panels as a user meets them: toast, quit box, loading panel, error box,
 * network and login boxes, and the window mode panel. Most tests start after the splash has gone,
 * open a panel through the controller or through ShellBoxes, tap its buttons by object path, and
 * then read texts, device calls and the requested scene. The timed tests rely on the fixed length
 * of a frame: they stop one frame before a limit, check, and take one more step.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/DeviceServices.h"
#include "Engine/UI/Image.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/Control/SetActiveRequest.h"
#include "Scripts/Control/ShellBoxes.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Scripts/View/Shell/HotUpdateWarmTip.h"
#include "Tests/Scripts/Shell/ShellFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Lumora::Testing::EngineTest;
using Lumora::Testing::ShellTest;

constexpr const char* kBar = "Shell/WarmTip/StatusBar";
constexpr const char* kBarText = "Shell/WarmTip/StatusBar/TextStatusBar";

// Past the splash, so the boxes under it take taps.
class ShellUpTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ctr = StartShell();
        // The splash covers the other boxes and would take their taps. The check that follows
        // wants its object destroyed, not merely hidden.
        RunFor(HotUpdateSystem::PowerOnSeconds);
        ASSERT_EQ(Find("Shell/System/PowerOn"), nullptr);
    }
    HotUpdateCtr* ctr = nullptr;
};

// ---------------------------------------------------------------- toast

TEST_F(ShellUpTest, ASecondToastReplacesTheTextAndBothGoWithTheFirstToastsTime) {
    OtherTool::TipWarning("第一条提示");
    EXPECT_TRUE(Shown(kBar));
    EXPECT_EQ(TextAt(kBarText), "第一条提示");
    RunFor(0.5);
    OtherTool::TipWarning("第二条提示");
    EXPECT_EQ(TextAt(kBarText), "第二条提示");
    // 0.5 s and 1.28 s make 1.78 s since the first toast, one frame of 20 ms short of its 1.8 s.
    // If the second toast had started a time of its own, the bar would stay until 2.3 s.
    RunFor(1.28);
    EXPECT_TRUE(Shown(kBar)) << "1780 ms after the first toast";
    EXPECT_EQ(TextAt(kBarText), "第二条提示");
    Step();
    EXPECT_FALSE(Shown(kBar)) << "1800 ms after the first toast";
    EXPECT_EQ(TextAt(kBarText), "");
    // Replacing the text on the bar loses no message: both toasts are in the log, once each.
    EXPECT_EQ(LogCount("第一条提示"), 1u);
    EXPECT_EQ(LogCount("第二条提示"), 1u);

    // The next toast after that is a fresh one with its own time.
    OtherTool::TipWarning("第三条提示");
    // A time left over from the earlier toasts would hide this one too soon, so it has to last its
    // full 1.8 s.
    RunFor(1.78);
    EXPECT_TRUE(Shown(kBar));
    Step();
    EXPECT_FALSE(Shown(kBar));
}

TEST_F(ShellUpTest, AToastWaitsOutAStoppedClock) {
    Engine::Time::SetTimeScale(0.0f);
    OtherTool::TipWarning("暂停中");
    // Ten seconds of frames with the time scale at zero use up none of the toast's time.
    RunFor(10.0);
    EXPECT_TRUE(Shown(kBar));
    Engine::Time::SetTimeScale(1.0f);
    // The full 1.8 s is still to run once the clock moves again.
    RunFor(1.78);
    EXPECT_TRUE(Shown(kBar));
    Step();
    EXPECT_FALSE(Shown(kBar));
}

// Uses the plain engine fixture, so no controller exists. The text must still be logged as a
// warning, and as the last line, so nothing about the absent shell may follow it.
TEST_F(EngineTest, TipWarningWithoutAShellOnlyLogs) {
    OtherTool::TipWarning("没有外壳");
    Step();
    ASSERT_FALSE(Logs().empty());
    EXPECT_EQ(Logs().back().type, Engine::LogType::Warning);
    EXPECT_EQ(Logs().back().text, "没有外壳");
    EXPECT_FALSE(HotUpdateCtr::Instance.Alive());
}

TEST_F(ShellUpTest, BackToLoginWhenNotLoggedInToastsAndEntersTheLoginScene) {
    // False means that the user was not logged in and has been sent to the login scene; true,
    // further down, means that the caller may go on.
    EXPECT_FALSE(OtherTool::IsBackLoginRegist());
    EXPECT_EQ(TextAt(kBarText), "需要登录才能查看呦！\n正在为你跳转登录界面！");
    EXPECT_EQ(AssetPackageRequest::Instance->RequestedScene(), "LoginRegister");

    GameStatic::IsLogin = true;
    // Longer than the 1.8 s of the first toast, so a bar seen below could only come from a new
    // one.
    RunFor(2.0);
    // Replaces the requested scene, so a second redirect to the login scene would be noticed.
    AssetPackageRequest::Instance->UpdatePackage("HomePage");
    EXPECT_TRUE(OtherTool::IsBackLoginRegist());
    EXPECT_FALSE(Shown(kBar));
    EXPECT_EQ(AssetPackageRequest::Instance->RequestedScene(), "HomePage");
}

// ---------------------------------------------------------------- quit box

struct QuitScaleCase {
    Engine::ScreenOrientation orientation;
    float scale;
};

class QuitBoxTest : public ShellUpTest, public ::testing::WithParamInterface<QuitScaleCase> {};

TEST_P(QuitBoxTest, DrawnSmallerInLandscapeLeftAndItsButtonsQuitOrClose) {
    // The orientation is set before the box opens, so the box already has it when its scale is
    // read.
    Device().SetOrientation(GetParam().orientation);
    Back();
    ASSERT_TRUE(Shown("Shell/System/AndroidQuit"));
    // The scale is on the first child, the body of the box, and not on the AndroidQuit object.
    const Engine::Vector3 s = Find("Shell/System/AndroidQuit")->GetTransform()->GetChild(0)->LocalScale();
    EXPECT_EQ(s, (Engine::Vector3{GetParam().scale, GetParam().scale, GetParam().scale}));

    EXPECT_TRUE(Ui().Click("Shell/System/AndroidQuit/Body/BtnCancel"));
    EXPECT_FALSE(Shown("Shell/System/AndroidQuit"));
    EXPECT_EQ(Device().QuitCount(), 0);
    // Despite its name this call opens the quit box, which Cancel has just hidden.
    ctr->LoginExpiredPanelSet();
    EXPECT_TRUE(Ui().Click("Shell/System/AndroidQuit/Body/BtnConfirm"));
    // Confirming must reach both the device and the runtime, while Cancel left the device's count
    // at zero.
    EXPECT_EQ(Device().QuitCount(), 1);
    EXPECT_TRUE(Rt().QuitRequested());
}

// Only LandscapeLeft shrinks the box. LandscapeRight is in the table to show that it keeps the
// full size.
INSTANTIATE_TEST_SUITE_P(Orientations, QuitBoxTest,
                         ::testing::Values(QuitScaleCase{Engine::ScreenOrientation::LandscapeLeft, 0.4f},
                                           QuitScaleCase{Engine::ScreenOrientation::Portrait, 1.0f},
                                           QuitScaleCase{Engine::ScreenOrientation::LandscapeRight, 1.0f}));

// ---------------------------------------------------------------- loading panel

TEST_F(ShellUpTest, LoadingPanelTakesOnlyNonEmptyTextsAndNonZeroProgress) {
    // Looks the bar up at every call, so each check reads the fill as it is at that moment.
    auto fill = [] {
        return Find("Shell/Package/LoadSceneAsync/ProgressBack/ProgressBar")
            ->GetComponent<Engine::Image>()
            ->FillAmount();
    };
    constexpr const char* kProgress = "Shell/Package/LoadSceneAsync/TextProgress";
    constexpr const char* kVersion = "Shell/Package/LoadSceneAsync/TextVersion";

    ctr->LoadScenePanelSet(true);
    EXPECT_TRUE(Shown("Shell/Package/LoadSceneAsync"));
    // The arguments are the message, the course name and version joined by a comma, and the
    // progress. An empty text or a zero leaves the old value alone, so these two calls together
    // fill the whole panel.
    ctr->SetVersionProgressInfo("资源正在加载3/12", "", 0.25f);
    ctr->SetVersionProgressInfo("", "视力训练,2.0.1", 0.0f);
    EXPECT_EQ(TextAt(kProgress), "资源正在加载3/12");
    EXPECT_FLOAT_EQ(fill(), 0.25f);
    EXPECT_EQ(TextAt(kVersion), "课程名称：视力训练\n版本信息：2.0.1");

    // With nothing to set, everything shown before has to stay as it was.
    ctr->SetVersionProgressInfo("", "", 0.0f);
    EXPECT_EQ(TextAt(kProgress), "资源正在加载3/12");
    EXPECT_FLOAT_EQ(fill(), 0.25f);
    EXPECT_EQ(TextAt(kVersion), "课程名称：视力训练\n版本信息：2.0.1");

    // A version without its second piece shows an empty version rather than failing.
    ctr->SetVersionProgressInfo("", "家庭作业", 0.0f);
    EXPECT_EQ(TextAt(kVersion), "课程名称：家庭作业\n版本信息：");

    // Showing again starts the bar and the message over; the version stays until the next one arrives.
    ctr->LoadScenePanelSet(false);
    EXPECT_FALSE(Shown("Shell/Package/LoadSceneAsync"));
    ctr->LoadScenePanelSet(true);
    // A zero handed to SetVersionProgressInfo is ignored, so the bar can return to zero only by
    // showing the panel again.
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    EXPECT_EQ(TextAt(kProgress), "");
    EXPECT_EQ(TextAt(kVersion), "课程名称：家庭作业\n版本信息：");
}

// ---------------------------------------------------------------- package error box

TEST_F(ShellUpTest, ErrorBoxExitQuitsAndTeacherOpensTheServiceLink) {
    // The caller's title and content are not displayed. The box has fixed texts of its own, which
    // the next checks expect.
    ctr->PackageLogError("标题不显示", "内容不显示");
    EXPECT_TRUE(Shown("Shell/Package/PackageMessage"));
    EXPECT_EQ(TextAt("Shell/Package/PackageMessage/Body/Title"), "资源加载失败");
    EXPECT_EQ(TextAt("Shell/Package/PackageMessage/Body/Content"), "请检查网络后重试");

    EXPECT_TRUE(Ui().Click("Shell/Package/PackageMessage/Body/BtnTeacher"));
    ASSERT_EQ(Device().OpenUrlCalls().size(), 1u);
    EXPECT_EQ(Device().OpenUrlCalls()[0], HttpsConfig::ServiceUrl);
    EXPECT_TRUE(Shown("Shell/Package/PackageMessage")) << "the box stays until exit or reload";
    // Asking the teacher must not end the program; only the exit button does that.
    EXPECT_EQ(Device().QuitCount(), 0);

    EXPECT_TRUE(Ui().Click("Shell/Package/PackageMessage/Body/BtnExit"));
    EXPECT_EQ(Device().QuitCount(), 1);
}

TEST_F(ShellUpTest, ReloadHidesTheBoxAndRepeatsTheLastSceneChange) {
    // No scene has this name, so each attempt leaves one log line. Counting those lines shows
    // whether the reload button really repeats the change.
    AssetPackageRequest::Instance->UpdatePackage("没有这个场景");
    const size_t lookups = LogCount("检查该版本没有此课程");
    ASSERT_EQ(lookups, 1u);
    ctr->PackageLogError("", "");
    EXPECT_TRUE(Ui().Click("Shell/Package/PackageMessage/Body/BtnReload"));
    EXPECT_FALSE(Shown("Shell/Package/PackageMessage"));
    // The second line comes from the button. The name was kept as the requested scene although its
    // first attempt had failed.
    EXPECT_EQ(LogCount("检查该版本没有此课程"), 2u);
    EXPECT_EQ(AssetPackageRequest::Instance->RequestedScene(), "没有这个场景");

    // Without a scene switcher the button only hides the box.
    Engine::Destroy(AssetPackageRequest::Instance.Get());
    // The switcher is destroyed with the frame, and only then does the button have nothing to
    // call.
    Step();
    ctr->PackageLogError("", "");
    EXPECT_TRUE(Ui().Click("Shell/Package/PackageMessage/Body/BtnReload"));
    EXPECT_FALSE(Shown("Shell/Package/PackageMessage"));
    // The count stays at two, so no further attempt was made.
    EXPECT_EQ(LogCount("检查该版本没有此课程"), 2u);
}

// ---------------------------------------------------------------- system boxes

TEST_F(ShellUpTest, NetworkBoxesOpenThroughShellBoxes) {
    ShellBoxes::WaitLoadActiveSet(true);
    EXPECT_TRUE(Shown("Shell/System/WaitWeb"));
    ShellBoxes::WaitLoadActiveSet(false);
    EXPECT_FALSE(Shown("Shell/System/WaitWeb"));

    ShellBoxes::OpenDateRequest();
    EXPECT_EQ(TextAt("Shell/System/DateRequest/Body/Text"), "请求失败，请稍后重试");
    EXPECT_TRUE(Ui().Click("Shell/System/DateRequest/Body/BtnConfirm"));
    EXPECT_FALSE(Shown("Shell/System/DateRequest"));

    ShellBoxes::OpenNotReachable();
    EXPECT_TRUE(Shown("Shell/WarmTip/NotReachable"));
    // This box is put on the panel stack, which is what lets the back key close it.
    EXPECT_EQ(SetActiveRequest::Instance->Count(), 1u);
    EXPECT_EQ(TextAt("Shell/WarmTip/NotReachable/Body/Text"), "网络连接失败，请检查网络设置");

    // The error report's text is written even while the log text is hidden, and cleared after its time.
    ShellBoxes::ShowLogText("Error日志", 15.0);
    EXPECT_EQ(TextAt("Shell/WarmTip/TextLogToScreen"), "Error日志");
    RunFor(10.0);
    ShellBoxes::ShowLogText("第二条", 15.0);
    // 10 s and 14.98 s make 24.98 s since the first text. That one's 15 s ended long ago without
    // clearing the second, whose own time runs out at 25 s. A toast works the other way round and
    // keeps the first one's time.
    RunFor(14.98);
    EXPECT_EQ(TextAt("Shell/WarmTip/TextLogToScreen"), "第二条");
    Step();
    EXPECT_EQ(TextAt("Shell/WarmTip/TextLogToScreen"), "");
}

TEST_F(ShellUpTest, EveryOtherPanelOpensThroughShellBoxes) {
    struct Case {
        const char* Name;
        std::function<void()> Open;
        const char* Panel;
    };
    // The panels must be closed when their turn comes, so no entry may open the panel of a later
    // one. They are left open, and the checks after the loop count on that for the loading panel.
    const Case cases[] = {
        {"toast", [] { ShellBoxes::StatusBarTip("提示"); }, kBar},
        {"scene change", [] { ShellBoxes::LoadScenePanelSet(true); }, "Shell/Package/LoadSceneAsync"},
        {"package error", [] { ShellBoxes::PackageLogError("", ""); }, "Shell/Package/PackageMessage"},
        {"course timer", [] { ShellBoxes::OpenGameTime(); }, "Shell/Gaming/GameTime"},
        {"quit box", [] { ShellBoxes::LoginExpiredPanelSet(); }, "Shell/System/AndroidQuit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this check a panel that was open from the start would pass.
        EXPECT_FALSE(Shown(c.Panel));
        c.Open();
        EXPECT_TRUE(Shown(c.Panel));
    }
    // True because the scene change entry has left the loading panel open.
    EXPECT_TRUE(ShellBoxes::LoadingScene());
    ShellBoxes::SetVersionProgressInfo("资源正在加载3/12", "视力训练,2.0.1", 0.0f);
    EXPECT_EQ(TextAt("Shell/Package/LoadSceneAsync/TextProgress"), "资源正在加载3/12");
    EXPECT_EQ(TextAt("Shell/Package/LoadSceneAsync/TextVersion"), "课程名称：视力训练\n版本信息：2.0.1");
    ShellBoxes::LoadScenePanelSet(false);
    EXPECT_FALSE(ShellBoxes::LoadingScene());

    // The reset before a scene load goes through the same handle.
    Engine::Time::SetTimeScale(0.0f);
    // The clock was stopped just before, so a time scale of 1 can only come from this reset.
    ShellBoxes::InitGlobalConfig();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(ShellUpTest, ErrorsReachTheLogTextOnceTheShellRunsAndIsLogTextShowsIt) {
    GameStatic::IsMyUserStatement = true;
    Engine::Log::Error("纹理解码失败");
    // Searches for the message instead of comparing the whole text, which may hold more than the
    // message.
    EXPECT_NE(TextAt("Shell/WarmTip/TextLogToScreen").find("纹理解码失败"), std::string::npos);
    // The error is written into the text object although it is hidden, so it can be read once the
    // text is shown.
    EXPECT_FALSE(Shown("Shell/WarmTip/TextLogToScreen"));
    ctr->WarmTip->IsLogText = true;
    // Called after the flag is changed, so that the log text's visibility is set from the new
    // value.
    ctr->WarmTip->InitWarmTipSet();
    EXPECT_TRUE(Shown("Shell/WarmTip/TextLogToScreen"));
}

TEST_F(ShellUpTest, LoginExpiredButtonLogsOutAndEntersTheLoginScene) {
    GameStatic::IsLogin = true;
    GameStatic::User_token = "token-1";
    GameStatic::User_phone = "13800000000";
    // Leaves an entry on the panel stack, so the count of zero below shows that logging out
    // empties it.
    HotUpdateCtr::Instance->OpenNotReachable();
    ShellBoxes::OpenLoginExpired();
    EXPECT_EQ(TextAt("Shell/System/LoginExpired/Body/Text"), "登录已过期，请重新登录");
    EXPECT_TRUE(Ui().Click("Shell/System/LoginExpired/Body/BtnConfirm"));
    EXPECT_FALSE(Shown("Shell/System/LoginExpired"));
    EXPECT_FALSE(GameStatic::IsLogin);
    // Logging out has to clear the stored user data as well as the flag, or the next login would
    // start with the old values.
    EXPECT_EQ(GameStatic::User_token, "");
    EXPECT_EQ(GameStatic::User_phone, "");
    EXPECT_EQ(SetActiveRequest::Instance->Count(), 0u);
    EXPECT_EQ(AssetPackageRequest::Instance->RequestedScene(), "LoginRegister");
}

TEST_F(ShellUpTest, LoadLocalSceneRebuildsTheScreenWithoutTheGlobalReset) {
    Rt().LoadScene(kOtherScene);
    Step();
    // The rebuilt scene has an object of the same name, so finding "Content" proves nothing alone.
    // The handle tells whether the old object is gone.
    Engine::Handle<Engine::GameObject> before(Find("Content"));
    ASSERT_TRUE(before.Alive());
    // The global reset would set this to 1, so a value of 0.5 after the reload shows that it was
    // not run.
    Engine::Time::SetTimeScale(0.5f);
    ctr->System->LoadLocalScene();
    Step();
    EXPECT_FALSE(before.Alive());
    EXPECT_NE(Find("Content"), nullptr);
    EXPECT_EQ(Rt().ActiveSceneName(), kOtherScene);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.5f);
    // The shell outlives both scene loads, and the controller must be the same object and not a
    // new one.
    EXPECT_EQ(HotUpdateCtr::Instance.Get(), ctr);
}

// ---------------------------------------------------------------- window mode

TEST_F(ShellUpTest, WindowModePanelOffersTheOtherModeAndSwitches) {
    // The height of 701 shows the order of the arithmetic: 701 / 3 = 233, doubled 466, while
    // doubling first would give 1402 / 3 = 467. The width gives 666 either way.
    Device().SetResolution(1000, 701, true);
    ctr->WindowsPanelSet();
    // In full screen only the button for window mode is offered, and the other way round below.
    EXPECT_TRUE(Shown("Shell/System/WindowsSet/Body/Window"));
    EXPECT_FALSE(Shown("Shell/System/WindowsSet/Body/FullScreen"));
    EXPECT_TRUE(Ui().Click("Shell/System/WindowsSet/Body/Window"));
    EXPECT_FALSE(Shown("Shell/System/WindowsSet"));
    EXPECT_FALSE(Device().FullScreen());
    // Each side divided by 3 with the remainder dropped, then doubled.
    EXPECT_EQ(Device().ScreenWidth(), 666);
    EXPECT_EQ(Device().ScreenHeight(), 466);

    ctr->WindowsPanelSet();
    EXPECT_FALSE(Shown("Shell/System/WindowsSet/Body/Window"));
    EXPECT_TRUE(Ui().Click("Shell/System/WindowsSet/Body/FullScreen"));
    EXPECT_FALSE(Shown("Shell/System/WindowsSet"));
    // The size of 1000 x 701 has to be remembered from before the change to a window, because by
    // now the device reports 666 x 466.
    EXPECT_TRUE(Device().FullScreen());
    EXPECT_EQ(Device().ScreenWidth(), 1000) << "back at the display's size, not the window's";
    EXPECT_EQ(Device().ScreenHeight(), 701);

    // The panel toggles; its close button hides it.
    ctr->WindowsPanelSet();
    // The second call hides the panel that the first one opened.
    ctr->WindowsPanelSet();
    EXPECT_FALSE(Shown("Shell/System/WindowsSet"));
    ctr->WindowsPanelSet();
    EXPECT_TRUE(Ui().Click("Shell/System/WindowsSet/Body/BtnClose"));
    EXPECT_FALSE(Shown("Shell/System/WindowsSet"));
}

TEST_F(ShellUpTest, FullScreenFromAWindowThatNeverWasFullUsesTheCurrentSize) {
    // The device starts in a window, so there is no earlier full-screen size to return to and 900
    // x 600 has to be kept.
    Device().SetResolution(900, 600, false);
    ctr->WindowsPanelSet();
    EXPECT_TRUE(Ui().Click("Shell/System/WindowsSet/Body/FullScreen"));
    EXPECT_TRUE(Device().FullScreen());
    EXPECT_EQ(Device().ScreenWidth(), 900);
    EXPECT_EQ(Device().ScreenHeight(), 600);
}

}  // namespace
