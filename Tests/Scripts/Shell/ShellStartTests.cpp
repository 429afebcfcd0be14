/*
 * Drives the shell, the object that owns the boxes and the splash, from its creation through scene
 * loads to its destruction. The tests bring it up by loading a scene or through StartShell,
 * advance frames with Step or RunFor, then read the object tree and the static handles. The shell
 * can be reached both through HotUpdateCtr::Instance and through ShellBoxes, and several tests
 * check that the two name the same object. Loading runs the creation steps at once, while
 * first-frame work such as removing a second shell needs a Step.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/Control/SetActiveRequest.h"
#include "Scripts/Control/ShellBoxes.h"
#include "Scripts/View/BootScenes.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Tests/Scripts/Shell/ShellFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lumora::Testing::ShellTest;

// Skips empty slots and objects already marked for destruction, so a duplicate on its way out is
// not counted. Activity is not looked at, so a hidden object counts too.
size_t CountNamed(const std::string& name) {
    size_t n = 0;
    for (auto& go : Engine::Runtime::Current()->Objects()) {
        if (go && !go->IsDestroyPending() && go->Name() == name) ++n;
    }
    return n;
}

TEST_F(ShellTest, EnteringTheBootSceneAgainLeavesTheFirstShellAloneAcrossLaterLoads) {
    RegisterBootScenes();
    ASSERT_TRUE(Rt().LoadSceneNow(BootScenes::kAppBoot));
    Step();
    HotUpdateCtr* first = HotUpdateCtr::Instance.Get();
    ASSERT_NE(first, nullptr);
    SetActiveRequest* firstStack = SetActiveRequest::Instance.Get();
    AssetPackageRequest* firstSwitcher = AssetPackageRequest::Instance.Get();
    ASSERT_TRUE(firstStack && firstSwitcher);
    EXPECT_EQ(first->GetGameObject()->GetScene(), Rt().PersistentScene());

    // The first shell sits in the persistent scene and survives this load, so the boot scene
    // builds a second one beside it.
    ASSERT_TRUE(Rt().LoadSceneNow(BootScenes::kAppBoot));
    // The new copy registered itself while it was built; its first frame hands everything back and removes it.
    EXPECT_NE(HotUpdateCtr::Instance.Get(), first);
    Step();
    // The counts show that one of the two shells went; the pointers saved before the second load
    // show that it was the newcomer.
    EXPECT_EQ(Rt().FindObjectsOfType<HotUpdateCtr>(true).size(), 1u);
    EXPECT_EQ(CountNamed("Shell"), 1u);
    EXPECT_EQ(HotUpdateCtr::Instance.Get(), first);
    EXPECT_EQ(SetActiveRequest::Instance.Get(), firstStack);
    EXPECT_EQ(AssetPackageRequest::Instance.Get(), firstSwitcher);
    EXPECT_EQ(ShellBoxes::Current(), static_cast<IShellBoxes*>(first));
    // Only the first shell's splash runs.
    EXPECT_EQ(CountNamed("PowerOn"), 1u);

    // Unlike LoadSceneNow, this load is checked only after a Step has carried it out.
    Rt().LoadScene(kOtherScene);
    Step();
    EXPECT_EQ(Rt().ActiveSceneName(), kOtherScene);
    EXPECT_EQ(HotUpdateCtr::Instance.Get(), first);
    EXPECT_TRUE(Shown("Shell"));
}

TEST_F(ShellTest, ADestroyedShellUnregistersItsBoxes) {
    HotUpdateCtr* shell = StartShell();
    ASSERT_EQ(ShellBoxes::Current(), static_cast<IShellBoxes*>(shell));
    // The object goes during the Step, so the shell pointer must not be used after it.
    Engine::Destroy(shell->GetGameObject());
    Step();
    EXPECT_EQ(ShellBoxes::Current(), nullptr);
    // Emptying the log first ties the "(no shell)" text to the one call that follows.
    ClearLogs();
    ShellBoxes::OpenNotReachable();
    EXPECT_TRUE(LogContains("(no shell)"));
}

TEST_F(ShellTest, ShellBoxesReachTheShellFromItsCreationAndDoNothingWithoutOne) {
    EXPECT_EQ(ShellBoxes::Current(), nullptr);
    ClearLogs();
    ShellBoxes::LoadScenePanelSet(true);
    ShellBoxes::StatusBarTip("无人接收");
    ShellBoxes::OpenGameTime();
    EXPECT_FALSE(ShellBoxes::LoadingScene());
    // These calls stay silent without a shell, whereas OpenNotReachable in the test above logs
    // "(no shell)".
    EXPECT_FALSE(LogContains("(no shell)"));

    // Right after its creation steps, before its first frame, the shell is the one reached.
    ASSERT_TRUE(Rt().LoadSceneNow(kShellScene));
    ASSERT_NE(ShellBoxes::Current(), nullptr);
    EXPECT_EQ(ShellBoxes::Current(), static_cast<IShellBoxes*>(HotUpdateCtr::Instance.Get()));
    ShellBoxes::LoadScenePanelSet(true);
    EXPECT_TRUE(ShellBoxes::LoadingScene());
}

TEST_F(ShellTest, AtStartOnlyTheSplashIsShown) {
    StartShell();
    EXPECT_TRUE(Shown("Shell/System/PowerOn"));
    EXPECT_TRUE(Shown("Shell/System/PowerOn/GifPlayer"));
    for (const char* hidden : {"Shell/Gaming/GameTime", "Shell/Package/LoadSceneAsync", "Shell/Package/PackageMessage",
                               "Shell/System/WaitWeb", "Shell/System/DateRequest", "Shell/System/LoginExpired",
                               "Shell/System/AndroidQuit", "Shell/System/WindowsSet", "Shell/WarmTip/NotReachable",
                               "Shell/WarmTip/StatusBar", "Shell/WarmTip/TextLogToScreen"}) {
        // Find returns a box even while it is hidden, so a box absent from the tree fails here and
        // is not taken for a hidden one.
        ASSERT_NE(Find(hidden), nullptr) << hidden;
        EXPECT_FALSE(Shown(hidden)) << hidden;
    }
    HotUpdateCtr* ctr = HotUpdateCtr::Instance.Get();
    EXPECT_TRUE(ctr->Package.Alive() && ctr->System.Alive() && ctr->WarmTip.Alive() && ctr->Gaming.Alive());
}

TEST_F(ShellTest, SplashGoesAfter4200MsOfGameTimeAndWaitsWhileTimeStands) {
    StartShell();
    // These 2.0 s count, the 3.0 s at scale 0 add nothing, and 2.18 s more make 4.18 s of game
    // time. The closing Step brings the last 20 ms to 4.20 s, when the splash is removed from the
    // tree and not just hidden.
    RunFor(2.0);
    Engine::Time::SetTimeScale(0.0f);
    RunFor(3.0);
    EXPECT_TRUE(Shown("Shell/System/PowerOn"));
    Engine::Time::SetTimeScale(1.0f);
    RunFor(2.18);
    EXPECT_TRUE(Shown("Shell/System/PowerOn")) << "4180 ms of game time";
    Step();
    EXPECT_EQ(Find("Shell/System/PowerOn"), nullptr) << "4200 ms of game time";
    EXPECT_EQ(Find("GifPlayer"), nullptr);
}

TEST_F(ShellTest, ShellBoxesDrawAboveAndTakeTapsFromEveryScreenCanvas) {
    StartShell();
    // The splash stays up until this much game time has passed, so it has to run out before the
    // taps.
    RunFor(HotUpdateSystem::PowerOnSeconds);
    // A screen with a high sorting order and a full-screen button.
    auto* screen = Engine::GameObject::CreateWith<Engine::RectTransform>("Screen");
    screen->AddComponent<Engine::Canvas>()->SortingOrder = 5000;
    auto* button = Engine::GameObject::CreateWith<Engine::RectTransform>("Full", screen->GetTransform());
    // Covering the whole screen puts this button behind the confirm button as well, so a box drawn
    // too low would lose its tap to it.
    static_cast<Engine::RectTransform*>(button->GetTransform())->Stretch();
    button->AddComponent<Engine::Image>();
    int screenTaps = 0;
    // The lambda refers to the local counter, so the button may be clicked only while this test
    // body runs.
    button->AddComponent<Engine::Button>()->OnClick.Add([&] { ++screenTaps; });
    Step();

    HotUpdateCtr::Instance->OpenDateRequest();
    EXPECT_TRUE(Ui().Click("Shell/System/DateRequest/Body/BtnConfirm"));
    EXPECT_FALSE(Shown("Shell/System/DateRequest"));
    EXPECT_EQ(screenTaps, 0);
    // The same button takes the tap once the box is closed, so the zero above came from the box
    // covering it.
    EXPECT_TRUE(Ui().Click("Screen/Full"));
    EXPECT_EQ(screenTaps, 1);

    // A toast stays readable over any open box.
    HotUpdateCtr::Instance->LoginExpiredPanelSet();
    HotUpdateCtr::Instance->StatusBarTip("提示");
    // No frame passes between opening the boxes and reading DrawOrder, so the order is brought up
    // to date by hand. The smaller number is drawn earlier and lies beneath.
    Engine::Graphic::EnsureDrawOrder();
    const auto* quitBody = Find("Shell/System/AndroidQuit/Body")->GetComponent<Engine::Image>();
    const auto* toast = Find("Shell/WarmTip/StatusBar")->GetComponent<Engine::Image>();
    EXPECT_TRUE(quitBody->DrawOrder() < toast->DrawOrder());
}

}  // namespace
