// The product's main road as a parent and child walk it: boot, password login with the development account,
// the home page, the amblyopia catalogue, a ball-evasion course under the training timer, quitting the
// training, and back on the catalogue. Real server process, real content, real packages.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/View/BootScenes.h"
#include "Scripts/View/Shell/HotUpdateGaming.h"
#include "Scripts/View/Shell/HotUpdatePackage.h"
#include "Tests/App/RealServerFixture.h"
#include "Tests/Support/ShellProbe.h"
#include "Tests/Support/UiDriver.h"

#include <gtest/gtest.h>

namespace {

using Lumora::Testing::ShellProbe;
using Lumora::Testing::UiDriver;

const std::string kPhone = "13800000000";
const std::string kPassword = "road-test-9";
const std::string kForm = "LoginCanvas/LoginRegister/Form";
const std::string kCatalogue = "Catalogue/Amblyopiatrics";

class MainRoadTest : public Lumora::Testing::RealServerTest {
protected:
    bool Shown(const std::string& path) { return UiDriver::Shown(path); }
    // The scene is up and the loading panel is gone.
    bool Entered(const std::string& scene) { return ShellProbe::Entered(Rt(), scene); }
    void Click(const std::string& path) {
        ASSERT_TRUE(StepUntil([&] { return Shown(path); }, 15.0)) << path << " never showed";
        ASSERT_TRUE(Ui().Click(path)) << path;
    }
    void Type(const std::string& path, const std::string& text) { ASSERT_TRUE(Ui().Type(path, text)) << path; }
};

TEST_F(MainRoadTest, LoginHomeCatalogueCourseAndBack) {
    ASSERT_NO_FATAL_FAILURE(StartServer(kPhone + ":" + kPassword));
    ASSERT_TRUE(Rt().LoadSceneNow(BootScenes::kAppBoot));
    ASSERT_TRUE(StepUntil([&] { return Entered("LoginRegister"); }));

    // The privacy box of a first visit, then the password form.
    ASSERT_NO_FATAL_FAILURE(Click("LoginCanvas/LoginRegister/PolicyPop/Body/ButAgree"));
    ASSERT_NO_FATAL_FAILURE(Click(kForm + "/TabPassword"));
    ASSERT_NO_FATAL_FAILURE(Type(kForm + "/InputFieldPhone", kPhone));
    ASSERT_NO_FATAL_FAILURE(Type(kForm + "/PasswordRow/InputFieldPassword", kPassword));
    auto* consent = UiDriver::Find(kForm + "/Consent/TogglePolicy")->GetComponent<Engine::Toggle>();
    if (!consent->IsOn()) {
        ASSERT_NO_FATAL_FAILURE(Click(kForm + "/Consent/TogglePolicy"));
    }
    ASSERT_NO_FATAL_FAILURE(Click(kForm + "/ButLogin"));
    ASSERT_TRUE(StepUntil([&] { return Entered("HomePage"); })) << "the login did not reach the home page";
    EXPECT_TRUE(GameStatic::IsLogin);

    // A new account is asked the vision questionnaire first; the back key puts it away for now.
    const std::string questionnaire = "HomeCanvas/HomePage/ConditionObj";
    if (StepUntil([&] { return Shown(questionnaire); }, 3.0)) {
        Ui().PressKey(Engine::KeyCode::Escape);
        ASSERT_TRUE(StepUntil([&] { return !Shown(questionnaire); }, 3.0));
    }

    // The first tab's card (once its scale-in is over) enters the amblyopia catalogue.
    RunFor(1.0, 1.0 / 60.0);
    ASSERT_NO_FATAL_FAILURE(Click("HomeCanvas/HomePage/CenterCard/CenterIcon/0/ButEnter"));
    ASSERT_TRUE(StepUntil([&] { return Entered("Amblyopiatrics"); }));
    const std::string firstModule = kCatalogue + "/ModuleScroll/ModuleContent/Module0";
    ASSERT_NO_FATAL_FAILURE(Click(firstModule));
    ASSERT_NO_FATAL_FAILURE(Click(kCatalogue + "/TrainingGuid/Body/BtnClose"));  // a new module shows its guide

    // The first course of the first module is ball evasion; its card starts the training under the timer.
    ASSERT_NO_FATAL_FAILURE(Click(kCatalogue + "/TrainCourse/Body/CourseScroll/CourseContent/Course0/BtnTrain"));
    ASSERT_TRUE(StepUntil([&] { return Entered("BallEvasion"); })) << "the course did not load its game";
    EXPECT_EQ(GameStatic::Course.sceneName, "BallEvasion");
    EXPECT_EQ(GameStatic::PackageName, "Amblyopiatrics");
    RunFrames(30, 1.0 / 60.0);
    EXPECT_TRUE(HotUpdateCtr::Instance->Gaming->IsCounting());
    EXPECT_GT(HotUpdateCtr::Instance->Gaming->Timer(), 0.0f);

    // Quitting the training goes back to the catalogue that launched it.
    ASSERT_NO_FATAL_FAILURE(Click("Shell/Gaming/GameTime/ButQuitTrain"));
    ASSERT_TRUE(StepUntil([&] { return Entered("Amblyopiatrics"); }));
    EXPECT_FALSE(HotUpdateCtr::Instance->Gaming->IsCounting());
    EXPECT_TRUE(StepUntil([&] { return Shown(firstModule); })) << "the catalogue did not list its modules again";
}

}  // namespace
