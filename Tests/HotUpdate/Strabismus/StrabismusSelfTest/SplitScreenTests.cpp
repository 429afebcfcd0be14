/*
 * Checks which eye's camera draws the world while a self-test run counts down and once it has
 * begun. Taps start a run, simulated time moves it on, and the tests read the manager's cameras,
 * timer sprite and point sprites between steps. The times add up along a test: the placing voice,
 * twelve counted seconds, then the run, so changing one wait shifts the checks after it.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenCountdown.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSGameManagerVR.h"
#include "Tests/HotUpdate/Strabismus/StrabismusSelfTest/StrabismusSelfTestTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Lumora::Testing {
namespace {

class SelfTestSplitScreenTest : public StrabismusSelfTestTest {
protected:
    void SetUp() override {
        StrabismusSelfTestTest::SetUp();
        Enter("StrabismusSelfTestVR");
    }
    static SSGameManagerVR& VR() { return static_cast<SSGameManagerVR&>(Manager()); }
    static std::string TimerSprite() {
        const auto& sprite = VR().TimerRenderer->Sprite();
        return sprite ? sprite->Name() : "<none>";
    }
    static int Mask(const Engine::Handle<Engine::Camera>& camera) { return camera->CullingMask(); }
    // Taken from the clip itself, so the waits below follow the voice if its length changes.
    static double PlaceSeconds() { return VR().SoundClips.WaitSeconds(SplitScreenCountdown::kPlaceVoice); }
};

TEST_F(SelfTestSplitScreenTest, BothEyesSeeTheCountdownThenOnlyTheTestedEyeSeesTheRun) {
    SSGameManagerVR& m = VR();
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionMain/BtnRightEye"));
    // Heard gives a running count, so it is read before the tap and the checks compare against
    // that number plus one.
    const size_t place = Heard(SplitScreenCountdown::kPlaceVoice), twelve = Heard("12");
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionGame/PanelEyeDirection/BtnStart"));
    EXPECT_EQ(Heard(SplitScreenCountdown::kPlaceVoice), place + 1);
    EXPECT_EQ(TimerSprite(), "start");
    EXPECT_EQ(Mask(m.LCamera), 1);
    EXPECT_EQ(Mask(m.RCamera), 1);

    RunFor(PlaceSeconds() + 0.05);
    EXPECT_EQ(TimerSprite(), "12");
    EXPECT_EQ(Heard("12"), twelve + 1);
    // This lands 11.05 s into the count, where 12 - 11 = 1 is showing; one more second passes its
    // end.
    RunFor(11.0);
    EXPECT_EQ(TimerSprite(), "1");
    EXPECT_EQ(Mask(m.LCamera), 1) << "both eyes through the whole count";
    EXPECT_EQ(Mask(m.RCamera), 1);

    const size_t ready = Heard(SSGameManagerBase::kReadyVoice);
    RunFor(1.0);
    // A culling mask of 0 leaves the camera no layer to draw, which blanks the left eye; mask 1
    // keeps the first layer.
    EXPECT_EQ(Mask(m.LCamera), 0);
    EXPECT_EQ(Mask(m.RCamera), 1);
    EXPECT_EQ(Heard(SSGameManagerBase::kReadyVoice), ready + 1);
    EXPECT_EQ(m.TimerRenderer->Sprite(), m.TimeMangerList[0]);

    const size_t end = Heard("右眼斜视方向结束VR");
    // The run is already about 0.05 s old, so its full length ends just past its last step.
    RunFor(DirectionRunSeconds());
    EXPECT_TRUE(Ui().IsVisible("UICanvas/PanelDirectionGame/PanelDirectionTest"));
    EXPECT_EQ(Heard("右眼斜视方向结束VR"), end + 1);
    EXPECT_EQ(Mask(m.LCamera), 0) << "the masks stay until the next run";
}

TEST_F(SelfTestSplitScreenTest, TheDegreeRunShowsThePointsInTheTestedEyesViewAfterItsCountdown) {
    SSGameManagerVR& m = VR();
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionMain/BtnLeftEye"));
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionGame/PanelEyeDirection/BtnStart"));
    RunFor(PlaceSeconds() + 12.0 + DirectionRunSeconds() + 0.1);
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionGame/PanelDirectionTest/Hours/Hour3"));
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionGame/PanelDirectionTest/BtnDirectionTestOver"));
    ASSERT_TRUE(Ui().Click("UICanvas/PanelLevelGame/EyelLevel/BtnStart"));
    EXPECT_FALSE(m.LevelToggleObg->ActiveInHierarchy());
    EXPECT_EQ(Mask(m.LCamera), 1);
    EXPECT_EQ(Mask(m.RCamera), 1);
    EXPECT_TRUE(m.TimerRenderer->Enabled());

    RunFor(PlaceSeconds() + 12.0 + 0.05);
    EXPECT_EQ(Mask(m.LCamera), 1);
    EXPECT_EQ(Mask(m.RCamera), 0);
    EXPECT_TRUE(m.LevelToggleObg->ActiveInHierarchy());
    EXPECT_FALSE(m.TimerRenderer->Enabled());
    EXPECT_EQ(m.LevelToggles[0]->Sprite(), m.Xuanzhong);
    EXPECT_EQ(m.LevelToggles[1]->Sprite(), m.WeiXunZhong);

    // The 9-3 line through the middle, from 9 to 3, inside the left eye's view.
    const Engine::Camera& eye = *m.LCamera;
    // The orthographic size is half the view's height, so times the aspect it gives half the
    // width. Comparing with plus and minus that value takes the camera to stand at x = 0.
    const float halfWidth = eye.OrthographicSize() * eye.Aspect();
    const Engine::Vector3 first = m.LevelToggles[0]->GetTransform()->Position();
    const Engine::Vector3 last = m.LevelToggles[12]->GetTransform()->Position();
    EXPECT_LT(first.x, last.x);
    EXPECT_NEAR(first.y, last.y, 1e-3f);
    EXPECT_GT(first.x, -halfWidth);
    EXPECT_LT(last.x, halfWidth);

    // After the ready voice and one extra 5 s wait the selection moves on every 5 s, so two
    // further steps bring it to index 2.
    RunFor(m.SoundClips.WaitSeconds(SSGameManagerBase::kReadyVoice) + 5.0 + 5.0 * 2 + 0.1);
    EXPECT_EQ(m.LevelToggles[2]->Sprite(), m.Xuanzhong);
    EXPECT_EQ(m.LevelToggles[0]->Sprite(), m.WeiXunZhong);
    // Ten more steps make twelve after the extra wait, which finishes the run and brings up the
    // number choice.
    RunFor(5.0 * 10);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/PanelLevelTest"));
    EXPECT_FALSE(m.LevelToggleObg->ActiveInHierarchy());
}

}  // namespace
}  // namespace Lumora::Testing
