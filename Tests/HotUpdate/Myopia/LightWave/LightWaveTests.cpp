// The light waves through their real builder under the shell: the rings a canvas holds, the circles' colours, the
// training time in both forms and the raster behind.
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Myopia/LightWave/LightWaveCircleItem.h"
#include "HotUpdate/Myopia/LightWave/LightWaveScenes.h"
#include "HotUpdate/Myopia/LightWave/LightWaveViewCircle.h"
#include "Scripts/View/UiKit.h"
#include "Tests/HotUpdate/Myopia/MyopiaTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace Lumora::Testing {
namespace {

// Rows for all three forms are registered, since the tests enter each of them. Rings and AllInside
// read the circles where they really lie, not the numbers the view computed them from.
class LightWave : public MyopiaTest {
protected:
    LightWave()
        : MyopiaTest(RegisterLightWaveScenes,
                     Rows({LightWaveScenes::kFlat, LightWaveScenes::kVR, LightWaveScenes::kVRAuto}, "LightWave")) {}

    // Looked up anew on each call, because several tests enter more than one scene.
    static LightWaveViewCircle& View() { return *UiDriver::Find("LightWaveView")->GetComponent<LightWaveViewCircle>(); }
    void StartByHand(int eye) {
        ASSERT_TRUE(Ui().Click("MyopiaCanvas/SelectEyePanel/Eye" + std::to_string(eye)));
        ASSERT_TRUE(Ui().Click("MyopiaCanvas/TrainTipPanel/ButStart"));
    }
    // Circles made, by ring radius.
    static std::map<int, int> Rings() {
        std::map<int, int> rings;
        for (const auto& circle : View().activeCircles) {
            // Handles whose object is gone are passed over, so only living circles count.
            if (!circle.Alive()) continue;
            const Engine::Vector2 p = UiKit::RectOf(circle.Get())->AnchoredPosition();
            // Anchored positions are measured from the middle, so the distance from zero is the
            // ring's radius. Rounding puts circles of one ring under one key despite float error.
            ++rings[static_cast<int>(std::lround(std::sqrt(p.x * p.x + p.y * p.y)))];
        }
        return rings;
    }
    static bool AllInside(const Engine::Rect& rect, float side) {
        // Tests the whole square of the given side around each centre, not the centre alone. An
        // empty list passes, and the handles are used unchecked, so it needs living circles.
        for (const auto& circle : View().activeCircles) {
            const Engine::Vector2 p = UiKit::RectOf(circle.Get())->AnchoredPosition();
            if (p.x - side / 2 < rect.XMin() || p.x + side / 2 > rect.XMax() || p.y - side / 2 < rect.YMin() ||
                p.y + side / 2 > rect.YMax())
                return false;
        }
        return true;
    }
};

TEST_F(LightWave, AFullHdCanvasHoldsEightRingsTheFirstOfSevenCirclesAndATinyOneStillThreeRings) {
    Enter(LightWaveScenes::kFlat);
    StartByHand(0);
    EXPECT_EQ(View().canvasRect.width, 1920.0f);
    EXPECT_EQ(View().canvasRect.height, 1080.0f);
    EXPECT_NEAR(View().maxScreenDistance, 1101.4f, 0.1f);
    const std::map<int, int> full = Rings();
    // The rings stand 50 apart, and the outermost radius of 500 stays below half the height, 540.
    // The counts fit one circle for every 130 units of ring, fraction dropped: 2π x 150 / 130 =
    // 7.2 gives 7, and 2π x 500 / 130 = 24.2 gives 24.
    EXPECT_EQ(full, (std::map<int, int>{
                        {150, 7}, {200, 9}, {250, 12}, {300, 14}, {350, 16}, {400, 19}, {450, 21}, {500, 24}}));
    EXPECT_TRUE(AllInside(View().canvasRect, View().circleSize));

    // A canvas of 320 x 260: (198 - 100) / 50 gives one ring, raised to three; of them only two circles of the
    // first ring lie wholly inside.
    Engine::Canvas* tiny = UiKit::ScreenCanvas("Tiny");
    // A world-space canvas keeps the size given to it next, where a screen canvas takes the
    // screen's.
    tiny->SetRenderMode(Engine::RenderMode::WorldSpace);
    UiKit::RectOf(tiny->GetGameObject())->SetSizeDelta({320.0f, 260.0f});
    View().targetCanvas = tiny;
    // Makes the pattern again on the new target; the training goes on from where it was.
    View().GeneratePattern();
    EXPECT_EQ(Rings(), (std::map<int, int>{{150, 2}}));
    EXPECT_TRUE(AllInside(View().canvasRect, View().circleSize));
    // Made again, only the new pattern's circles stay.
    Step();
    // Counts the items in the whole scene and not the view's list, so any of the 122 circles of
    // the first pattern left behind would show up. The step before gives destroyed objects the
    // frame they need to go.
    int live = 0;
    for (auto* item : Engine::FindObjectsOfType<LightWaveCircleItem>()) live += item->GetGameObject()->ActiveSelf();
    EXPECT_EQ(live, 2);
}

TEST_F(LightWave, EachCircleStartsInItsFirstColourAndTurnsThroughAllThree) {
    Enter(LightWaveScenes::kFlat);
    StartByHand(1);
    EXPECT_TRUE(UiDriver::Shown("MyopiaCanvas/TrainTipPanel") == false);
    // The pointer is kept across the runs below, which holds as long as the pattern is not made
    // again meanwhile.
    auto* item = View().activeCircles.front()->GetComponent<LightWaveCircleItem>();
    Step();
    EXPECT_EQ(item->image->Color(), item->Colors[0]);
    // The first entry is the index before any change. Three periods later it must have wrapped
    // from 2 back to 0.
    std::vector<int> seen{item->index};
    for (int i = 0; i < 3; ++i) {
        // One period per pass, so each pass should see exactly one change.
        RunFor(item->ChangeSeconds);
        seen.push_back(item->index);
        EXPECT_EQ(item->image->Color(), item->Colors[static_cast<size_t>(item->index)]);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(LightWave, TheEyeChoiceShowsItsTipAndTheFlatTrainingEndsAfterItsTime) {
    struct Case {
        int Eye;
        const char* Shown;
    };
    // Each eye gets a newly loaded scene, since choosing one leaves the selection page. The last
    // visit, with Eye2, stays open and is the training started below.
    for (const Case c : {Case{0, "TwoEyesGroup"}, Case{1, "LeftEyeGroup"}, Case{2, "RightEyeGroup"}}) {
        SCOPED_TRACE(c.Eye);
        Enter(LightWaveScenes::kFlat);
        ASSERT_TRUE(Ui().Click("MyopiaCanvas/SelectEyePanel/Eye" + std::to_string(c.Eye)));
        for (const char* group : {"TwoEyesGroup", "LeftEyeGroup", "RightEyeGroup"}) {
            // All three groups are checked for each eye, so a tip that wrongly stays on fails as
            // well.
            EXPECT_EQ(UiDriver::Shown(std::string("MyopiaCanvas/TrainTipPanel/") + group),
                      std::string(group) == c.Shown);
        }
    }
    ASSERT_TRUE(Ui().Click("MyopiaCanvas/TrainTipPanel/ButStart"));
    EXPECT_EQ(Ui().TextOf("MyopiaCanvas/PracticePanel/TimeCountText"), "120");
    // After 0.6 seconds 119.4 remain and 119 shows, so the text does not round up.
    RunFor(0.6);
    EXPECT_EQ(Ui().TextOf("MyopiaCanvas/PracticePanel/TimeCountText"), "119");
    // Brings the time to 119.8 seconds, just short of the end; the 0.3 after it goes past 120.
    RunFor(119.2);
    EXPECT_FALSE(UiDriver::Shown("MyopiaCanvas/OverPanel"));
    RunFor(0.3);
    EXPECT_TRUE(UiDriver::Shown("MyopiaCanvas/OverPanel"));
    ASSERT_TRUE(Ui().Click("MyopiaCanvas/OverPanel/Box/OverYes"));
    EXPECT_TRUE(UiDriver::Shown("MyopiaCanvas/SelectEyePanel"));
}

TEST_F(LightWave, TheSplitScreenTrainingCountsOnlyAfterItsCountdownAndLeadsOn) {
    Enter(LightWaveScenes::kVRAuto);
    EXPECT_EQ(Controller().NextSceneName, VRCountController::AutoSceneType::RelaxationVRAuto);
    StartByHand(2);
    // The eye is stored when the training is started by hand.
    EXPECT_EQ(Engine::Prefs::GetInt(VRCountController::kEyeKey, 0), 2);
    EXPECT_TRUE(View().activeCircles.empty());
    // Tip2 marks the end of the countdown. Up to here no circles may exist, and from here they
    // must.
    ASSERT_TRUE(StepUntil([] { return UiDriver::Shown("UICanvas2/Tip2"); }, 60.0));
    EXPECT_FALSE(View().activeCircles.empty());
    // Close to zero although the countdown has run, so its seconds are not taken from the
    // training's 120.
    EXPECT_LT(View().timer, 0.05f);
    // With eye 2 chosen, the canvas is drawn through the right camera alone.
    EXPECT_EQ(DrawnBy(CanvasAt("MyopiaCanvas")), "CameraRight");
    RunFor(120.1);
    EXPECT_TRUE(UiDriver::Shown("MyopiaCanvas/OverPanel"));
    EXPECT_EQ(Ui().TextOf("MyopiaCanvas/OverPanel/Right/TextDes"), "本次训练已完成\n即将进入翻转拍训练");
}

TEST_F(LightWave, WithIsAutoTheHeadsetSceneStartsStraightIntoTheRings) {
    // Set before entering, because the scene decides while it opens whether to skip the eye
    // choice. No button is pressed in this test.
    Engine::Prefs::SetInt(VRCountController::kAutoKey, 1);
    Enter(LightWaveScenes::kVR);
    EXPECT_FALSE(UiDriver::Shown("MyopiaCanvas/SelectEyePanel"));
    EXPECT_TRUE(UiDriver::Shown("MyopiaCanvas/PracticePanel"));
    EXPECT_FALSE(View().activeCircles.empty());
    EXPECT_EQ(Ui().TextOf("MyopiaCanvas/PracticePanel/TimeCountText"), "120");
}

TEST_F(LightWave, EveryFormShowsTheChosenRastersPictureBehindTheTraining) {
    ServeRaster();
    for (const char* scene : LightWaveScenes::kAll) {
        SCOPED_TRACE(scene);
        Enter(scene);
        StartByHand(0);
        // The long limit covers the countdown of the split-screen forms. Shown is asked first, so
        // the picture is only looked up once the canvas is up.
        ASSERT_TRUE(StepUntil([] { return UiDriver::Shown("RasterCanvas") && !RasterPicture().empty(); }, 60.0));
        EXPECT_EQ(RasterPicture(), "oblique_blackandwhite");
    }
}

}  // namespace
}  // namespace Lumora::Testing
