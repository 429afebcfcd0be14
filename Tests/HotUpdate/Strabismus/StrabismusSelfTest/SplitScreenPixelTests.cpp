/*
 * Runs the split-screen self-test in a real window and counts the lit pixels in the left and right
 * halves. The window is opened before the scene is entered; taps then start the right eye's run,
 * and simulated time carries it through the countdown into the run itself.
 */
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenCountdown.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSGameManagerVR.h"
#include "Tests/HotUpdate/Strabismus/SplitScreenWindow.h"
#include "Tests/HotUpdate/Strabismus/StrabismusSelfTest/StrabismusSelfTestTest.h"

#include <gtest/gtest.h>

namespace Lumora::Testing {
namespace {

// The split-screen self-test drawn by the window front end.
class SelfTestPixelsTest : public StrabismusSelfTestTest {
protected:
    void SetUp() override {
        StrabismusSelfTestTest::SetUp();
        // GTEST_SKIP returns from SetUp before the scene is entered, yet TearDown still runs, so
        // Detach also follows an Open that failed.
        if (const std::string problem = Window.Open(Rt()); !problem.empty())
            GTEST_SKIP() << "no GL display: " << problem;
        Enter("StrabismusSelfTestVR");
    }
    void TearDown() override {
        Window.Detach();
        StrabismusSelfTestTest::TearDown();
    }
    SplitScreenWindow Window;
};

TEST_F(SelfTestPixelsTest, BothHalvesShowTheWorldDuringTheCountdownAndOnlyTheTestedEyesHalfAfterIt) {
    auto& m = static_cast<SSGameManagerVR&>(Manager());
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionMain/BtnRightEye"));
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionGame/PanelEyeDirection/BtnStart"));
    RunFor(m.SoundClips.WaitSeconds(SplitScreenCountdown::kPlaceVoice) + 1.0);
    const auto during = Window.LitInEachHalf();
    EXPECT_GT(during.first, 1000);
    EXPECT_GT(during.second, 1000);

    // One second of the count has passed, so twelve more end a second beyond it.
    RunFor(12.0);
    const auto after = Window.LitInEachHalf();
    EXPECT_EQ(after.first, 0) << "the left eye is shut out";
    EXPECT_GT(after.second, 1000);
}

}  // namespace
}  // namespace Lumora::Testing
