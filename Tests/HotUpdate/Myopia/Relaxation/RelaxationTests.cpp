// The blur-flip relaxation through its real builder under the shell: the small and the large picture in turns, the
// chosen level's blur, the stored level, the training's end in the split-screen form and the raster behind it.
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Myopia/Relaxation/RelaxationManager.h"
#include "HotUpdate/Myopia/Relaxation/RelaxationScenes.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Tests/HotUpdate/Myopia/MyopiaTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Lumora::Testing {
namespace {

const std::string kGame = "MyopiaCanvas/PracticePanel/GamePanel";

class Relaxation : public MyopiaTest {
protected:
    Relaxation()
        : MyopiaTest(RegisterRelaxationScenes,
                     Rows({RelaxationScenes::kFlat, RelaxationScenes::kVR, RelaxationScenes::kVRAuto}, "Relaxation")) {}

    static RelaxationManager& Manager() {
        return *UiDriver::Find("RelaxationManager")->GetComponent<RelaxationManager>();
    }
    void StartByHand() { ASSERT_TRUE(Ui().Click("MyopiaCanvas/SelectPanel/ButStart")); }
    // "small", "big" or "" for what the training shows now.
    static std::string Showing() {
        const bool small = UiDriver::Shown(kGame + "/SmarIcon");
        const bool big = UiDriver::Shown(kGame + "/BigIcon");
        EXPECT_FALSE(small && big);
        return small ? "small" : big ? "big" : "";
    }
};

TEST_F(Relaxation, TheSmallPictureShowsThreeSecondsAndTheLargeOneFourInEveryCycleAfterTheFirst) {
    Enter(RelaxationScenes::kFlat);
    StartByHand();
    // Seconds after the start and what shows then: a first wait, then small 3 s, large 2 s and on through the next
    // wait, so each cycle of 7 s shows the small picture 3 s and the large one 4 s.
    struct Sample {
        double At;
        const char* Shows;
    };
    double now = 0.0;
    for (const Sample s : {Sample{1.9, ""}, Sample{2.1, "small"}, Sample{4.9, "small"}, Sample{5.1, "big"},
                           Sample{8.9, "big"}, Sample{9.1, "small"}, Sample{11.9, "small"}, Sample{12.1, "big"},
                           Sample{15.9, "big"}, Sample{16.1, "small"}}) {
        RunFor(s.At - now);
        now = s.At;
        EXPECT_EQ(Showing(), s.Shows) << s.At;
    }
    // Both show the same picture; the small one in the colour the blur is drawn in, one of the two.
    auto* small = UiDriver::Find(kGame + "/SmarIcon")->GetComponent<Engine::Image>();
    auto* big = UiDriver::Find(kGame + "/BigIcon")->GetComponent<Engine::Image>();
    EXPECT_EQ(small->Sprite(), big->Sprite());
    EXPECT_TRUE(small->Color() == Manager().color1 || small->Color() == Manager().color2);
    EXPECT_EQ(Manager().Material->Color(), small->Color());
    EXPECT_EQ(small->Material, Manager().Material);
}

TEST_F(Relaxation, TheChosenLevelSetsTheBlurAndIsStoredForTheNextTime) {
    struct Case {
        int Stored;  // -1: nothing stored
        int Chosen;  // -1: the dropdown as it opens
        int Level;
        float Blur;
    };
    for (const Case c : {Case{-1, -1, 0, 1.5f}, Case{2, -1, 2, 5.0f}, Case{2, 1, 1, 3.0f}}) {
        SCOPED_TRACE(c.Stored * 10 + c.Chosen);
        if (c.Stored < 0) {
            Engine::Prefs::DeleteKey(RelaxationManager::kStallKey);
        } else {
            Engine::Prefs::SetInt(RelaxationManager::kStallKey, c.Stored);
        }
        Enter(RelaxationScenes::kVR);
        if (c.Chosen >= 0) Manager().DropdownStall->SetValue(c.Chosen);
        EXPECT_FALSE(Engine::Prefs::HasKey(RelaxationManager::kStallKey) && c.Stored < 0);
        StartByHand();
        RunCountdown();
        EXPECT_EQ(Manager().DropdownStall->Value(), c.Level);
        EXPECT_EQ(Engine::Prefs::GetInt(RelaxationManager::kStallKey, -1), c.Level);
        EXPECT_FLOAT_EQ(Manager().Material->GetFloat("_BlurSize"), c.Blur);
    }
}

TEST_F(Relaxation, TheSplitScreenTrainingEndsAfterItsTimeAndThePicturesGoOnBeneath) {
    Enter(RelaxationScenes::kVR);
    EXPECT_EQ(Ui().TextOf(kGame + "/TextCountDown"), "120");
    StartByHand();
    ASSERT_TRUE(StepUntil([] { return UiDriver::Shown("UICanvas2/Tip2"); }, 60.0));
    RunFor(1.05);
    EXPECT_EQ(Ui().TextOf(kGame + "/TextCountDown"), "119");
    RunFor(118.8);
    EXPECT_FALSE(UiDriver::Shown("MyopiaCanvas/OverPanel"));
    RunFor(0.3);
    EXPECT_TRUE(UiDriver::Shown("MyopiaCanvas/OverPanel"));
    EXPECT_EQ(Ui().TextOf("MyopiaCanvas/OverPanel/Left/TextDes"), "本次训练已完成\n即将自动退出VR模式");
    const std::string before = Showing();
    RunFor(3.5);
    EXPECT_NE(Showing(), before);
}

TEST_F(Relaxation, TheHeadsetCourseEntersItStraightIntoTrainingAndItLeadsOn) {
    Engine::Prefs::SetInt(VRCountController::kAutoKey, 1);
    Enter(RelaxationScenes::kVRAuto);
    EXPECT_FALSE(UiDriver::Shown("MyopiaCanvas/SelectPanel"));
    EXPECT_TRUE(UiDriver::Shown("UICanvas2/Tip2"));
    EXPECT_EQ(Controller().NextSceneName, VRCountController::AutoSceneType::BroadenHorizonsVRAuto);
    RunFor(2.1);
    EXPECT_EQ(Showing(), "small");
}

TEST_F(Relaxation, TheButtonsLeadToTheOtherFormAndBackToTheCatalogue) {
    struct Case {
        const char* From;
        const char* Button;
        const char* To;
    };
    for (const Case c :
         {Case{RelaxationScenes::kFlat, "MyopiaCanvas/MainPanel/ButSwitch", RelaxationScenes::kVR},
          Case{RelaxationScenes::kVRAuto, "MyopiaCanvas/MainPanel/ButSwitch", RelaxationScenes::kFlat}}) {
        SCOPED_TRACE(c.From);
        Enter(c.From);
        ASSERT_TRUE(Ui().Click(c.Button));
        EXPECT_EQ(AssetPackageRequest::Instance->RequestedScene(), c.To);
        // No package to update here: the switcher's error box would take the next scene's taps.
        RunFrames(5);
        HotUpdateCtr::Instance->Package->PackageMessage->SetActive(false);
        ShellBoxes::LoadScenePanelSet(false);
    }
    Enter(RelaxationScenes::kFlat);
    Manager().OverNoBtnOnClick();
    EXPECT_EQ(AssetPackageRequest::Instance->RequestedScene(), "Myopia");
}

TEST_F(Relaxation, EveryFormShowsTheChosenRastersPictureBehindTheTraining) {
    ServeRaster();
    for (const char* scene : RelaxationScenes::kAll) {
        SCOPED_TRACE(scene);
        Enter(scene);
        StartByHand();
        ASSERT_TRUE(StepUntil([] { return UiDriver::Shown("RasterCanvas") && !RasterPicture().empty(); }, 60.0));
        EXPECT_EQ(RasterPicture(), "oblique_blackandwhite");
    }
}

}  // namespace
}  // namespace Lumora::Testing
