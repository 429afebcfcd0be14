/*
 * Runs the split-screen sharpness scene in a real window and counts lit pixels in the left and
 * right halves, so a picture missing for one eye shows up. The skin is cached before the scene is
 * entered, which lets the start button work without a download.
 */
#include "HotUpdate/Strabismus/SharpnessTraining/SH_GameManager_VR.h"
#include "HotUpdate/Strabismus/SharpnessTraining/SharpnessTrainingScenes.h"
#include "Tests/HotUpdate/Strabismus/SkinFixture.h"
#include "Tests/HotUpdate/Strabismus/SplitScreenWindow.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

namespace Lumora::Testing {
namespace {

class SharpnessPixelsTest : public SceneTest {
protected:
    SharpnessPixelsTest()
        : SceneTest(Stage{.Width = 1920, .Height = 1080, .Register = RegisterSharpnessTrainingScenes}) {}
    void SetUp() override {
        SceneTest::SetUp();
        // The window needs the runtime made by the base SetUp. Skipping returns from here, so the
        // scene isn't entered and the test body doesn't run, but gtest still calls TearDown.
        if (const std::string problem = Window.Open(Rt()); !problem.empty())
            GTEST_SKIP() << "no GL display: " << problem;
        CacheBundle("universalskin_fruit", SkinBundle(2));
        Enter(SharpnessTrainingScenes::kSplitScreen);
    }
    void TearDown() override {
        // The window is detached while the runtime it was opened on still exists.
        Window.Detach();
        SceneTest::TearDown();
    }
    SplitScreenWindow Window;
};

TEST_F(SharpnessPixelsTest, BothHalvesShowTheCountdownAndTheJumpingPicture) {
    ASSERT_TRUE(Ui().Click("UICanvas/PanelStart/BtnStart"));
    auto* m = UiDriver::Find("Managers")->GetComponent<SH_GameManager_VR>();
    RunFor(m->SoundClips.WaitSeconds(SH_GameManager_VR::kPlaceClip) + 1.0);
    const auto count = Window.LitInEachHalf();
    EXPECT_GT(count.first, 500);
    EXPECT_GT(count.second, 500);
    // This lands about a second into the first small picture. As a small one lasts 2 s and a large
    // one 3 s, readings 2.5 s apart fall at 1, 3.5, 6 and 8.5 s: small, large, small, large.
    RunFor(12.0 + m->SoundClips.WaitSeconds(SH_GameManager_VR::kStartClip));
    for (int jump = 0; jump < 4; ++jump) {
        const auto picture = Window.LitInEachHalf();
        EXPECT_GT(picture.first, 100) << jump;
        EXPECT_GT(picture.second, 100) << jump;
        RunFor(2.5);
    }
}

}  // namespace
}  // namespace Lumora::Testing
