// The headset form: the canvas drawn through the chosen eye's camera only, the introduction and the 12-second
// countdown before the first picture, the end panel; and the raster layer behind the training in both forms.
#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Canvas.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/View/Raster/RasterManager.h"
#include "Tests/HotUpdate/Enlightenment/AstiTrain/AstiTrainTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

namespace P = AstiPaths;

Engine::Canvas* CanvasAt(const std::string& path) {
    return UiDriver::Find(path)->GetComponent<Engine::Canvas>();
}

// An empty name stands for a canvas that is not drawn through a camera or whose camera is gone.
// The comparison in a test then fails with a readable value, and no dead camera is dereferenced.
std::string EyeCameraOf(const Engine::Canvas* canvas) {
    if (canvas->GetRenderMode() != Engine::RenderMode::ScreenSpaceCamera || !canvas->WorldCamera.Alive()) return "";
    return canvas->WorldCamera->GetGameObject()->Name();
}

class AstiVR : public AstiTrainTest {
protected:
    void Open() { Enter(AstiTrainScenes::kVR); }
    // Looks at each number's own active flag, not at its parents, and returns the object names,
    // which are the numbers themselves.
    static std::vector<std::string> ShownNums() {
        std::vector<std::string> shown;
        for (const auto& num : ManagerVR().Nums) {
            if (num->ActiveSelf()) shown.push_back(num->Name());
        }
        return shown;
    }
};

TEST_F(AstiVR, TheChosenEyesCameraAloneDrawsTheTrainingItsTipsAndTheRaster) {
    for (int eye : {0, 1}) {
        SCOPED_TRACE(eye);
        Open();
        EXPECT_FALSE(UiDriver::Shown("RasterCanvas"));
        ASSERT_TRUE(Ui().Click(P::Root + "/SelectEyesObj/Eye" + std::to_string(eye)));
        const std::string camera = eye == 0 ? "CameraLeft" : "CameraRight";
        // All three canvases have to be tied to the same eye camera. One left on another camera,
        // or drawn as an overlay, would put part of the training before the eye that should see
        // none of it.
        EXPECT_EQ(EyeCameraOf(CanvasAt("AstiCanvas")), camera);
        EXPECT_EQ(EyeCameraOf(CanvasAt("AstiCanvas2")), camera);
        EXPECT_EQ(EyeCameraOf(CanvasAt("RasterCanvas")), camera);
        EXPECT_TRUE(UiDriver::Shown("RasterCanvas"));
        EXPECT_TRUE(UiDriver::Shown("AstiCanvas2"));
        EXPECT_EQ(ManagerVR().EyeCamera()->GetGameObject()->Name(), camera);
    }
}

TEST_F(AstiVR, TheFirstPictureRunsOnlyAfterTheIntroductionAndTwelveCountedSeconds) {
    Open();
    Start(1, 0, 20);
    AstiTrainManagerVR& m = ManagerVR();
    // Taken after Start, so the checks in the countdown show that the announcement has not been
    // heard since.
    const size_t announced = Heard("RunClip0");
    EXPECT_TRUE(m.PracticeTips[0]->ActiveSelf());
    // Read once at 2.95 s, just before the introduction ends, and once at 3.05 s, just after it.
    // The countdown is then sampled 0.05 s into each of its seconds.
    RunFor(3.0 - 0.05);  // the introduction lasts as long as its clip
    EXPECT_TRUE(m.PracticeTips[0]->ActiveSelf());
    RunFor(0.1);
    EXPECT_FALSE(m.PracticeTips[0]->ActiveSelf());
    EXPECT_TRUE(m.PracticeTips[1]->ActiveSelf());
    // At 3.05 s the number is 12 and both circles are full; nine seconds later it is 3 and they
    // stand at 0.25. Only one number may be active at a time. The last pass ends at 15.05 s, when
    // the first picture has just been announced.
    for (int count = 12; count >= 1; --count) {
        EXPECT_EQ(ShownNums(), std::vector<std::string>{std::to_string(count)});
        EXPECT_FLOAT_EQ(m.CountDownCircle1->FillAmount(), count / 12.0f);
        EXPECT_FLOAT_EQ(m.CountDownCircle2->FillAmount(), count / 12.0f);
        EXPECT_EQ(Heard("RunClip0"), announced) << count;
        RunFor(1.0);
    }
    EXPECT_TRUE(m.PracticeTips[2]->ActiveSelf());
    EXPECT_FALSE(m.PracticeTips[1]->ActiveSelf());
    EXPECT_EQ(Heard("RunClip0"), announced + 1);
    EXPECT_EQ(ShownPicture(), 0);
}

TEST_F(AstiVR, TheLaterPicturesFollowAtOnceAndTheEndPanelOffersTheTrainingAgain) {
    Open();
    Start(0, 1, 5);
    RunFor(15.05);  // introduction and countdown
    // The countdown is not repeated between pictures: with another 12 seconds before the second
    // and third, the three would not fit into this time. The headset scene stays loaded at the
    // end, so the run is not cut short by a missing root.
    EXPECT_EQ(RunThrough(61.0), (std::vector<int>{0, 1, 3}));
    EXPECT_TRUE(UiDriver::Shown(P::Root + "/OverPanel"));
    EXPECT_FALSE(UiDriver::Shown(P::Practice));
    EXPECT_FALSE(UiDriver::Shown("AstiCanvas2"));
    EXPECT_GE(Heard("RunClip4"), 1u);
    // Here the training opens again only on this button, where the flat form does so by itself.
    ASSERT_TRUE(Ui().Click(P::Root + "/OverPanel/ButOverYes"));
    Step();
    EXPECT_EQ(Rt().ActiveSceneName(), AstiTrainScenes::kVR);
    EXPECT_TRUE(UiDriver::Shown(P::Root + "/SelectEyesObj"));
}

// The raster the user chose shows behind the training: its picture, from the content server, on the layer.
class AstiRaster : public AstiTrainTest {};

TEST_F(AstiRaster, BothFormsShowTheChosenRastersPictureOnTheLayer) {
    UseShipped("TextData/OldAllRasterData");
    UseShipped("Tables/RasterTypeConfig.json");
    Engine::AssetArchiveWriter writer;
    // A 2 by 2 white picture stands in for the pattern. It is packed as an archive because the
    // reply's body has to be one, and its entry carries the pattern name the sprite is checked for
    // below.
    writer.Add("Raster/oblique_blackandwhite", Engine::AssetType::Image,
               Engine::EncodePng(*Engine::Texture2D::Solid(2, 2, Engine::Color::white)));
    const auto bytes = writer.Build();
    Http->Reply(HttpsConfig::ResourceUrl + "/Bundle/Common/Android/oblique_blackandwhite", 200,
                std::string(bytes.begin(), bytes.end()));
    for (const char* scene : {AstiTrainScenes::kFlat, AstiTrainScenes::kVR}) {
        SCOPED_TRACE(scene);
        // Set before the scene is entered, so the choice is already there when the raster layer
        // comes up.
        GameStatic::RasterCNName = "粗斜纹黑白光栅向上运动慢";
        Enter(scene);
        // In the headset form the raster canvas stays hidden until an eye is chosen; the flat form
        // needs no choice to show it.
        if (std::string(scene) == AstiTrainScenes::kVR) {
            ASSERT_TRUE(Ui().Click(P::Root + "/SelectEyesObj/Eye1"));
        }
        // A few frames for the picture to be fetched and put on the slide before it is read.
        RunFrames(5);
        auto* manager = UiDriver::Find("RasterCanvas")->GetComponent<RasterManager>();
        EXPECT_EQ(manager->RasterConfig().RasterName, "crude_oblique_blackandwhite");
        Engine::Image* slide = UiDriver::Find("RasterCanvas/RasterArea/SlideRaster")->GetComponent<Engine::Image>();
        ASSERT_NE(slide->Sprite(), nullptr);
        // The coarse grade is the same pattern drawn larger.
        EXPECT_EQ(slide->Sprite()->Name(), "oblique_blackandwhite");
        // A canvas with a lower sorting order is drawn earlier, which keeps the raster behind the
        // training.
        EXPECT_LT(CanvasAt("RasterCanvas")->SortingOrder, CanvasAt("AstiCanvas")->SortingOrder);
    }
}

}  // namespace
}  // namespace Lumora::Testing
