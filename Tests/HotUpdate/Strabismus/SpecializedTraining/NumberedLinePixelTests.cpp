/*
 * Reads back rendered pixels from a hidden window to check what each eye's half of the
 * split-screen training shows. SetUp attaches the window to the runtime and caches the skin bundle
 * before it enters the scene. The test then starts training for the right eye and counts lit
 * pixels twice, once during the countdown and once during the numbered pass.
 */
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_GM_VR.h"
#include "HotUpdate/Strabismus/SpecializedTraining/SpecializedTrainingScenes.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenCountdown.h"
#include "Tests/HotUpdate/Strabismus/SkinFixture.h"
#include "Tests/HotUpdate/Strabismus/SplitScreenWindow.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

namespace Lumora::Testing {
namespace {

class NumberedLinePixelsTest : public SceneTest {
protected:
    NumberedLinePixelsTest()
        : SceneTest(Stage{.Width = 1920, .Height = 1080, .Register = RegisterSpecializedTrainingScenes}) {}
    void SetUp() override {
        SceneTest::SetUp();
        // GTEST_SKIP returns from SetUp, so the scene is not entered and the test body does not
        // run, but TearDown still does.
        if (const std::string problem = Window.Open(Rt()); !problem.empty())
            GTEST_SKIP() << "no GL display: " << problem;
        CacheBundle("universalskin_fruit", SkinBundle(16));
        Enter(SpecializedTrainingScenes::kSplitScreen);
    }
    void TearDown() override {
        Window.Detach();
        SceneTest::TearDown();
    }
    SplitScreenWindow Window;
};

TEST_F(NumberedLinePixelsTest, BothHalvesShowTheCountdownAndOnlyTheTrainedEyesHalfThePass) {
    UiDriver::Find("UICanvas/PanelMain/DropdownEye")->GetComponent<Engine::Dropdown>()->SetValue(1);
    ASSERT_TRUE(Ui().Click("UICanvas/PanelMain/BtnPlay"));
    ASSERT_TRUE(Ui().Click("UICanvas/PanelEyeHint/BtnEyeStart"));
    auto* m = UiDriver::Find("Managers")->GetComponent<ST_GM_VR>();
    RunFor(m->SoundClips.WaitSeconds(SplitScreenCountdown::kPlaceVoice) + 1.0);
    const auto count = Window.LitInEachHalf();
    EXPECT_GT(count.first, 500) << "the count is for both eyes";
    EXPECT_GT(count.second, 500);
    // The count lasts 12 s and 1 s of it has already run, so this lands 1 s plus two and a half
    // picture intervals into the pass.
    RunFor(12.0 + m->SoundClips.WaitSeconds(ST_GMBase::kReadyVoice) + m->EveryImageTime * 2.5);
    const auto pass = Window.LitInEachHalf();
    EXPECT_EQ(pass.first, 0) << "the left eye is shut out";
    EXPECT_GT(pass.second, 100);
}

}  // namespace
}  // namespace Lumora::Testing
