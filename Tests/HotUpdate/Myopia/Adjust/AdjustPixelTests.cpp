// The split-screen accommodation training read back from a window: the training, the raster layer behind it and the
// training tip reach the eyes the stored eye choice trains, and not one pixel reaches an eye that is shut out.
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Myopia/Adjust/AdjustScenes.h"
#include "Tests/HotUpdate/Myopia/MyopiaTest.h"
#include "Tests/HotUpdate/Strabismus/SplitScreenWindow.h"

#include <gtest/gtest.h>

namespace Lumora::Testing {
namespace {

class AdjustPixels : public MyopiaTest {
protected:
    AdjustPixels() : MyopiaTest(RegisterAdjustScenes, Rows({AdjustScenes::kVR}, "Adjust")) {}
    void SetUp() override {
        MyopiaTest::SetUp();
        if (const std::string problem = Window.Open(Rt()); !problem.empty())
            GTEST_SKIP() << "no GL display: " << problem;
        ServeRaster();
    }
    void TearDown() override {
        Window.Detach();
        MyopiaTest::TearDown();
    }
    SplitScreenWindow Window;
};

TEST_F(AdjustPixels, OnlyTheTrainedEyesHalvesShowTheTraining) {
    struct Case {
        int Eye;
        bool Left;
        bool Right;
    };
    for (const Case c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, true}}) {
        SCOPED_TRACE(c.Eye);
        Engine::Prefs::SetInt(VRCountController::kEyeKey, c.Eye);
        Enter(AdjustScenes::kVR);
        ASSERT_TRUE(Ui().Click("MyopiaCanvas/SelectPanel/ButStart"));
        RunCountdown();
        RunFor(1.0);
        const auto [left, right] = Window.LitInEachHalf();
        if (c.Left) {
            EXPECT_GT(left, 2000);
        } else {
            EXPECT_EQ(left, 0);
        }
        if (c.Right) {
            EXPECT_GT(right, 2000);
        } else {
            EXPECT_EQ(right, 0);
        }
    }
}

}  // namespace
}  // namespace Lumora::Testing
