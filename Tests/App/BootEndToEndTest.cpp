// The real boot: the boot scene with its shell and splash, then the first screen entered through a real package
// update from a lumora-server process (or nginx) serving content made by the content builder.
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Prefs.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/View/AppBoot.h"
#include "Scripts/View/BootScenes.h"
#include "Scripts/View/Shell/HotUpdatePackage.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Tests/App/RealServerFixture.h"

#include <gtest/gtest.h>

namespace {

class BootEndToEndTest : public Lumora::Testing::RealServerTest {};

TEST_F(BootEndToEndTest, SplashThenTheLoginScreenFromItsPackage) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_TRUE(Rt().LoadSceneNow(BootScenes::kAppBoot));

    // The splash holds for 4200 ms of game time, whatever the network does.
    RunFor(4.1, 1.0 / 60.0);
    EXPECT_EQ(Rt().ActiveSceneName(), BootScenes::kAppBoot);
    ASSERT_TRUE(HotUpdateCtr::Instance.Alive());
    EXPECT_TRUE(HotUpdateCtr::Instance->System->PowerOn.Alive());

    ASSERT_TRUE(StepUntil([&] { return Rt().ActiveSceneName() == "LoginRegister"; }));
    EXPECT_EQ(Engine::Prefs::GetString("LoginRegisterGameVersion"), PackageVersion("LoginRegister"));
    EXPECT_FALSE(HotUpdateCtr::Instance->System->PowerOn.Alive());  // the splash is shown once
    EXPECT_TRUE(HotUpdateCtr::Instance.Alive());                    // the shell came along
    RunFrames(2);
    EXPECT_FALSE(HotUpdateCtr::Instance->Package->LoadSceneAsync->ActiveSelf());
}

// At scale the content tree is served by a static server: nginx, with only the backend behind it.
TEST_F(BootEndToEndTest, TheLoginScreenFromItsPackageServedByNginx) {
    ASSERT_NO_FATAL_FAILURE(StartServer("", ContentFrom::Nginx));
    if (IsSkipped()) return;
    ASSERT_TRUE(Rt().LoadSceneNow(BootScenes::kAppBoot));
    ASSERT_TRUE(StepUntil([&] { return Rt().ActiveSceneName() == "LoginRegister"; }));
    EXPECT_EQ(Engine::Prefs::GetString("LoginRegisterGameVersion"), PackageVersion("LoginRegister"));
    RunFrames(2);
    EXPECT_FALSE(HotUpdateCtr::Instance->Package->LoadSceneAsync->ActiveSelf());
}

TEST_F(BootEndToEndTest, AStartSceneIsEnteredInsteadOfTheFirstScreen) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    AppBoot::SetStartScene("HomePage");
    ASSERT_TRUE(Rt().LoadSceneNow(BootScenes::kAppBoot));
    ASSERT_TRUE(StepUntil([&] { return Rt().ActiveSceneName() != BootScenes::kAppBoot; }));
    EXPECT_EQ(Rt().ActiveSceneName(), "HomePage");
    EXPECT_EQ(GameStatic::MainPackageName, "LoginRegister");  // the first screen is still the login
    EXPECT_EQ(Engine::Prefs::GetString("LoginRegisterGameVersion"), "");
}

}  // namespace
