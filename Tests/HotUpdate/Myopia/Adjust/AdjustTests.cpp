// The accommodation training through its real builder under the shell, and with it the split-screen course
// controller: the stored eye applied to the canvas, the countdown, the timer, the end panel's own countdown and the
// automatic step into the next headset training.
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Myopia/Adjust/AdjustManager.h"
#include "HotUpdate/Myopia/Adjust/AdjustScenes.h"
#include "HotUpdate/Myopia/MyopiaCommon/MyopiaLayout.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/ShellBoxes.h"
#include "Scripts/View/Shell/HotUpdatePackage.h"
#include "Tests/HotUpdate/Myopia/MyopiaTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Next = VRCountController::AutoSceneType;

// Path prefix of the panel that holds the growing picture and the timer text; child names are
// appended to it.
const std::string kGame = "MyopiaCanvas/PracticePanel/GamePanel";

// Enters the scenes by name and drives them through taps and simulated time. Controller() and
// CanvasAt() look into the running scene, so they are used after Enter(). Stored choices in Prefs
// carry from one Enter() to the next, which several tests rely on to set up the following scene.
class Adjust : public MyopiaTest {
protected:
    Adjust()
        : MyopiaTest(RegisterAdjustScenes,
                     Rows({AdjustScenes::kFlat, AdjustScenes::kVR, AdjustScenes::kVRAuto}, "Adjust")) {}

    static AssetPackageRequest& Switcher() { return *AssetPackageRequest::Instance.Get(); }
    // The package brought up to date, the scene the switcher was asked for opens (its package is the switcher's
    // business, tested with it).
    void FinishSceneChange(const std::string& scene) {
        // A fatal assertion in a helper returns from the helper only, so on a mismatch the scene
        // is not entered and the calling test goes on to its own checks.
        ASSERT_EQ(Switcher().RequestedScene(), scene);
        ShellBoxes::LoadScenePanelSet(false);
        Engine::Device::Current().SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
        Enter(scene);
    }
    // Needs an entered scene that has an AdjustManager; the lookup result is dereferenced without
    // a null check.
    static AdjustManager& Manager() { return *UiDriver::Find("AdjustManager")->GetComponent<AdjustManager>(); }
    void StartByHand() { ASSERT_TRUE(Ui().Click("MyopiaCanvas/SelectPanel/ButStart")); }
    // The training run out: the end panel shows.
    void RunTraining() {
        // The limit has to cover the introduction, the twelve-second countdown and the 120 seconds
        // of training. An automatic start uses less of it.
        ASSERT_TRUE(StepUntil([] { return UiDriver::Shown("MyopiaCanvas/OverPanel"); }, 300.0));
    }
    // The end panel exists once per eye half, so the same relative path is read under Left or
    // Right.
    std::string HalfText(const std::string& half, const std::string& path) const {
        return Ui().TextOf("MyopiaCanvas/OverPanel/" + half + "/" + path);
    }
};

// Covers the default of both eyes: the canvas passes through one eye camera on its way to world
// space, and the raster canvas has to follow it frame by frame.
TEST_F(Adjust, WithNoStoredEyeBothEyesSeeTheTrainingInWorldSpaceAfterTwoFrames) {
    Enter(AdjustScenes::kVR);
    EXPECT_FALSE(UiDriver::Shown("RasterCanvas"));
    StartByHand();
    EXPECT_TRUE(UiDriver::Shown("UICanvas2/Tip0"));
    // The wait stops in the very frame the training tip appears, which is what makes the
    // frame-by-frame record below start at a known point.
    ASSERT_TRUE(StepUntil([] { return UiDriver::Shown("UICanvas2/Tip2"); }, 60.0));
    EXPECT_TRUE(UiDriver::Shown("UICanvas2/Tip2/Left"));
    EXPECT_TRUE(UiDriver::Shown("UICanvas2/Tip2/Right"));
    // The frame the countdown ended in applied nothing yet; the next draws through an eye camera, the one after in
    // world space, in front of the left camera, where both eye cameras see it. The raster layer goes with it.
    std::vector<std::string> modes{DrawnBy(CanvasAt("MyopiaCanvas"))};
    // The list starts with the mode of the frame just reached, then gains one entry per step:
    // overlay, then CameraLeft after step 1, world after step 2, and world again after step 3,
    // which shows that the mode has settled.
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        modes.push_back(DrawnBy(CanvasAt("MyopiaCanvas")));
        EXPECT_EQ(DrawnBy(CanvasAt("RasterCanvas")), modes.back()) << frame;
    }
    EXPECT_EQ(modes, (std::vector<std::string>{"overlay", "CameraLeft", "world", "world"}));
    EXPECT_EQ(CanvasAt("MyopiaCanvas")->WorldCamera.Get(), Controller().CameraLeft.Get());
    EXPECT_TRUE(UiDriver::Shown("RasterCanvas"));
    EXPECT_EQ(Controller().eye, 0);
}

// The flat form is included here, so the raster may not depend on the split-screen controller. The
// lower sorting order is what puts the raster canvas behind the training.
TEST_F(Adjust, EveryFormShowsTheChosenRastersPictureBehindTheTraining) {
    ServeRaster();
    for (const char* scene : AdjustScenes::kAll) {
        SCOPED_TRACE(scene);
        Enter(scene);
        StartByHand();
        // Waits for both the canvas and its picture, since a visible canvas alone does not prove
        // that a picture has been set.
        ASSERT_TRUE(StepUntil([] { return UiDriver::Shown("RasterCanvas") && !RasterPicture().empty(); }, 60.0));
        EXPECT_EQ(RasterPicture(), "oblique_blackandwhite");
        EXPECT_LT(CanvasAt("RasterCanvas")->SortingOrder, CanvasAt("MyopiaCanvas")->SortingOrder);
    }
}

// A single eye takes no detour through other modes: the chosen camera already draws in the first
// training frame, and the tip half of the other eye is hidden.
TEST_F(Adjust, AChosenEyeAloneDrawsTheTrainingAndTheRasterFromTheTrainingsFirstFrame) {
    struct Case {
        int Eye;
        const char* Camera;
        const char* ShutHalf;
    };
    for (const Case c : {Case{1, "CameraLeft", "Right"}, Case{2, "CameraRight", "Left"}}) {
        SCOPED_TRACE(c.Eye);
        Enter(AdjustScenes::kVR);
        ASSERT_TRUE(Ui().Click("MyopiaCanvas/SelectPanel/Eye" + std::to_string(c.Eye)));
        // The tap on the eye button must reach the stored preference at once, before the training
        // is started.
        EXPECT_EQ(Engine::Prefs::GetInt(VRCountController::kEyeKey, 0), c.Eye);
        StartByHand();
        ASSERT_TRUE(StepUntil([] { return UiDriver::Shown("UICanvas2/Tip2"); }, 60.0));
        EXPECT_EQ(DrawnBy(CanvasAt("MyopiaCanvas")), c.Camera);
        EXPECT_EQ(DrawnBy(CanvasAt("RasterCanvas")), c.Camera);
        EXPECT_TRUE(UiDriver::Shown("RasterCanvas"));
        EXPECT_FALSE(UiDriver::Shown(std::string("UICanvas2/Tip2/") + c.ShutHalf));
        // A picture is already growing.
        EXPECT_NE(UiDriver::Find(kGame + "/ImageIcon")->GetComponent<Engine::Image>()->Sprite(), nullptr);
        // With both eyes the canvas would be in world space after two frames; five frames show
        // that a single eye stays on its own camera.
        RunFrames(5);
        EXPECT_EQ(DrawnBy(CanvasAt("MyopiaCanvas")), c.Camera);
    }
}

// Samples the countdown once a second and checks that number, circle and picture agree at each
// sample.
TEST_F(Adjust, TheCountdownShowsTwelveToOneOneASecondAfterTheIntroduction) {
    Enter(AdjustScenes::kVR);
    StartByHand();
    // The extra 0.01 s moves every later sample just past a change of number instead of onto it,
    // so rounding of the frame times cannot pick the neighbouring number.
    RunFor(Controller().PracticeAudios.front()->Length() + 0.01);
    EXPECT_FALSE(UiDriver::Shown("UICanvas2/Tip0"));
    EXPECT_TRUE(UiDriver::Shown("UICanvas2/Tip1"));
    for (int n = 12; n >= 1; --n) {
        SCOPED_TRACE(n);
        int shown = 0;
        // Counting the active numbers catches an old number left on beside the new one, which the
        // path check below would miss.
        for (const auto& num : Controller().Nums) shown += num->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(UiDriver::Shown("UICanvas2/Tip1/" + std::to_string(n)));
        // The circle empties in twelfths: full at 12, 0.25 at 3, and one twelfth at 1.
        EXPECT_FLOAT_EQ(Controller().CountDownCircle2->FillAmount(), static_cast<float>(n) / 12.0f);
        EXPECT_FALSE(UiDriver::Find(kGame + "/ImageIcon")->GetComponent<Engine::Image>()->Sprite());
        RunFor(1.0);
    }
    EXPECT_TRUE(UiDriver::Shown("UICanvas2/Tip2"));
}

// Follows one full cycle of the picture. Times count from the frame the training tip appears:
// checks fall at 0, 0.9, 1.1, 2.1 and 4.1 seconds.
TEST_F(Adjust, TheTimerShows120ThenCountsDownAndThePictureGrowsAndShrinksWithItsSounds) {
    Enter(AdjustScenes::kVR);
    EXPECT_EQ(Ui().TextOf(kGame + "/TextCountDown"), "120");
    StartByHand();
    ASSERT_TRUE(StepUntil([] { return UiDriver::Shown("UICanvas2/Tip2"); }, 60.0));
    EXPECT_EQ(Ui().TextOf(kGame + "/TextCountDown"), "120");
    Engine::Transform* icon = UiDriver::Find(kGame + "/ImageIcon")->GetTransform();
    EXPECT_NEAR(icon->LocalScale().x, Manager().Config.SmarDoScale, 0.01f);
    // At 0.9 s the first second is not over, so the text still reads 120; the next 0.2 s crosses
    // the boundary and it reads 119.
    RunFor(0.9);
    EXPECT_EQ(Ui().TextOf(kGame + "/TextCountDown"), "120");
    const Engine::Color color = icon->GetGameObject()->GetComponent<Engine::Image>()->Color();
    EXPECT_TRUE(color == Manager().color1 || color == Manager().color2);
    RunFor(0.2);
    EXPECT_EQ(Ui().TextOf(kGame + "/TextCountDown"), "119");
    // Now at 2.1 s: the picture has reached its large scale and only the growing sound has been
    // heard.
    RunFor(1.0);
    EXPECT_NEAR(icon->LocalScale().x, Manager().Config.BigDoScale, 0.01f);
    EXPECT_EQ(Heard("AdjustBig"), 1u);
    EXPECT_EQ(Heard("AdjustSmall"), 0u);
    RunFor(2.0);
    // Shrunk, and the next picture has begun growing.
    EXPECT_EQ(Heard("AdjustSmall"), 1u);
    EXPECT_LT(icon->LocalScale().x, Manager().Config.SmarDoScale + 0.2f);
}

// With no next scene the end panel still counts, but it must neither leave the scene nor close
// itself.
TEST_F(Adjust, AtTheEndWithNothingNextTheButtonCountsFiveToZeroAndNothingHappens) {
    Engine::Prefs::SetInt(VRCountController::kAutoKey, 0);
    Enter(AdjustScenes::kVR);
    ASSERT_EQ(Controller().NextSceneName, Next::End);
    StartByHand();
    RunTraining();
    for (const char* half : {"Left", "Right"}) {
        EXPECT_EQ(HalfText(half, "TextDes"), "本次训练已完成\n即将自动退出VR模式");
    }
    EXPECT_EQ(Heard("VREnd5"), 1u);
    EXPECT_EQ(DrawnBy(CanvasAt("MyopiaCanvas")), "overlay");
    EXPECT_FALSE(UiDriver::Shown("UICanvas2"));
    // Seven samples a second apart keep only changes of text: 5, 4, 3, 2, 1 and 0 give six
    // entries, and the seventh sample repeats 0, which shows that the count stops there.
    std::vector<std::string> counted;
    for (int i = 0; i < 7; ++i) {
        const std::string text = HalfText("Right", "OverYes/Text");
        if (counted.empty() || counted.back() != text) counted.push_back(text);
        EXPECT_EQ(HalfText("Left", "OverYes/Text"), text);
        RunFor(1.0);
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"是(5)", "是(4)", "是(3)", "是(2)", "是(1)", "是(0)"}));
    EXPECT_EQ(Rt().ActiveSceneName(), AdjustScenes::kVR);
    EXPECT_TRUE(UiDriver::Shown("MyopiaCanvas/OverPanel"));
    // The fallback of -1 tells a stored 0 from a key that is absent.
    EXPECT_EQ(Engine::Prefs::GetInt(VRCountController::kAutoKey, -1), 0);
}

// The next scene is set after Enter(), because entering a scene gives the controller its own
// value, which for this scene is End.
TEST_F(Adjust, SixSecondsAfterTheEndTheNextHeadsetTrainingStartsStraightIntoTraining) {
    Enter(AdjustScenes::kVR);
    Controller().NextSceneName = Next::AdjustVRAuto;
    StartByHand();
    RunTraining();
    EXPECT_EQ(HalfText("Left", "TextDes"), "本次训练已完成\n即将进入调节能力训练");
    // The checks at 5.9 s and 6.1 s bracket the moment of the request, so both an early and a late
    // change fail.
    RunFor(5.9);
    EXPECT_EQ(Switcher().RequestedScene(), "");
    RunFor(0.2);
    FinishSceneChange(AdjustScenes::kVRAuto);
    // This stored flag is what lets the next scene skip its menu and countdown.
    EXPECT_EQ(Engine::Prefs::GetInt(VRCountController::kAutoKey, 0), 1);
    EXPECT_FALSE(GameStatic::IsGameMain);
    // No menu and no countdown: the training tip and the picture at once.
    EXPECT_FALSE(UiDriver::Shown("MyopiaCanvas/MainPanel"));
    EXPECT_FALSE(UiDriver::Shown("MyopiaCanvas/SelectPanel"));
    EXPECT_TRUE(UiDriver::Shown(kGame));
    EXPECT_TRUE(UiDriver::Shown("UICanvas2/Tip2"));
    EXPECT_NE(UiDriver::Find(kGame + "/ImageIcon")->GetComponent<Engine::Image>()->Sprite(), nullptr);
}

// One stored flag is carried through three scene entries: a headset start, the flat form, and a
// headset start again that ends with the home button.
TEST_F(Adjust, IsAutoLeftOverStartsAnyHeadsetTrainingAtOnceUntilTheHomeButtonClearsIt) {
    Engine::Prefs::SetInt(VRCountController::kAutoKey, 1);
    Engine::Prefs::SetInt(VRCountController::kEyeKey, 2);
    Enter(AdjustScenes::kVR);
    EXPECT_FALSE(UiDriver::Shown("MyopiaCanvas/SelectPanel"));
    EXPECT_TRUE(UiDriver::Shown(kGame));
    EXPECT_EQ(DrawnBy(CanvasAt("MyopiaCanvas")), "CameraRight");
    // The flat form has no controller: it opens on its menu whatever is stored.
    GameStatic::IsGameMain = true;
    Enter(AdjustScenes::kFlat);
    EXPECT_TRUE(UiDriver::Shown("MyopiaCanvas/SelectPanel"));

    // No start tap is needed, as the flag is still 1 and the training begins on entry.
    Enter(AdjustScenes::kVR);
    RunTraining();
    ASSERT_TRUE(Ui().Click("MyopiaCanvas/OverPanel/Left/Home"));
    Step();
    Step();
    // Again -1 as the fallback, so the home button must really have written 0. The menu shown
    // below follows from that.
    EXPECT_EQ(Engine::Prefs::GetInt(VRCountController::kAutoKey, -1), 0);
    EXPECT_TRUE(GameStatic::IsGameMain);
    EXPECT_TRUE(UiDriver::Shown("MyopiaCanvas/SelectPanel"));
    EXPECT_FALSE(UiDriver::Shown(kGame));
}

// The button and the countdown can both lead to the next scene; once the button has asked, the
// countdown must stay silent.
TEST_F(Adjust, AfterTheYesButtonTheEndPanelsCountdownAsksTheSwitcherForNothingMore) {
    Enter(AdjustScenes::kVR);
    Controller().NextSceneName = Next::AdjustVRAuto;
    StartByHand();
    RunTraining();
    ASSERT_TRUE(Ui().Click("MyopiaCanvas/OverPanel/Left/OverYes"));
    EXPECT_EQ(Switcher().RequestedScene(), AdjustScenes::kVRAuto);
    // While the package update is on its way the countdown runs out; were it to move on as well, it would ask
    // for what the scene names by then.
    Controller().NextSceneName = Next::RelaxationVRAuto;
    // Seven seconds outlast the six after which the countdown would otherwise ask for a scene.
    RunFor(7.0);
    EXPECT_EQ(Switcher().RequestedScene(), AdjustScenes::kVRAuto);
}

// The flat form has no VRCountController, hence no countdown before the training and no end panel
// after it.
TEST_F(Adjust, TheFlatFormStartsAtOnceAndRunsWithoutATimer) {
    Enter(AdjustScenes::kFlat);
    EXPECT_EQ(UiDriver::Find("VRCountController"), nullptr);
    StartByHand();
    EXPECT_TRUE(UiDriver::Shown(kGame));
    EXPECT_NE(UiDriver::Find(kGame + "/ImageIcon")->GetComponent<Engine::Image>()->Sprite(), nullptr);
    // Runs past the 120 seconds that end a headset training. One grow and shrink cycle takes about
    // four seconds, so 130 s hold roughly 32 of them, and the limit of 30 leaves some room.
    RunFor(130.0);
    EXPECT_FALSE(UiDriver::Shown("MyopiaCanvas/OverPanel"));
    EXPECT_EQ(Ui().TextOf(kGame + "/TextCountDown"), "120");
    EXPECT_GE(Heard("AdjustSmall"), 30u);
}

// Walks the course by data alone, without playing it, and then enters its first scene to check
// that the controller agrees.
TEST_F(Adjust, TheHeadsetCourseChainsItsFourTrainingsThroughRowsOfTheSceneTableAndEnds) {
    // Reads the table from the source tree, not a test copy, so renaming or removing one of these
    // rows there fails this test.
    std::ifstream file(std::string(LUMORA_SOURCE_ROOT) + "/Resources/Tables/NativeSceneConfig.json");
    const nlohmann::json table = nlohmann::json::parse(file);
    std::set<std::string> rows;
    for (const auto& row : table["Configs"]) rows.insert(row["SceneName"].get<std::string>());
    std::vector<std::string> course{AdjustScenes::kVRAuto};
    // Each name gives the next enumerator, whose number is also the index of its name in
    // kSceneNames. Enumerators and names must therefore keep the same order; the bounds check
    // guards the lookup.
    for (Next next = MyopiaScene::NextOf(course.back()); next != Next::End; next = MyopiaScene::NextOf(course.back())) {
        ASSERT_LT(static_cast<size_t>(next), VRCountController::kSceneNames.size());
        course.push_back(VRCountController::kSceneNames[static_cast<size_t>(next)]);
        // Without this limit a course that leads back to an earlier scene would loop forever.
        ASSERT_LE(course.size(), 4u) << "the course runs round";
    }
    EXPECT_EQ(course, (std::vector<std::string>{"AdjustVRAuto", "LightWaveVRAuto", "RelaxationVRAuto",
                                                "BroadenHorizonsVRAuto"}));
    // The rows are a set, so a count of 1 means present and says nothing about duplicates in the
    // table.
    for (const std::string& scene : course) EXPECT_EQ(rows.count(scene), 1u) << scene;
    // Started by hand, a headset training ends the course.
    for (const char* scene : {"AdjustVR", "LightWaveVR", "RelaxationVR", "BroadenHorizonsVR"})
        EXPECT_EQ(MyopiaScene::NextOf(scene), Next::End) << scene;
    Enter(AdjustScenes::kVRAuto);
    EXPECT_EQ(Controller().NextSceneName, Next::LightWaveVRAuto);
}

// Both headset forms lead to the same flat form, while the flat form leads to the one started by
// hand.
TEST_F(Adjust, TheSwitchButtonAsksForTheOtherForm) {
    for (const auto& [from, to] :
         {std::pair{AdjustScenes::kFlat, AdjustScenes::kVR}, std::pair{AdjustScenes::kVR, AdjustScenes::kFlat},
          std::pair{AdjustScenes::kVRAuto, AdjustScenes::kFlat}}) {
        SCOPED_TRACE(from);
        // Every pass starts from the same landscape orientation, whatever the previous switch left
        // behind.
        Engine::Device::Current().SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
        Enter(from);
        ASSERT_TRUE(Ui().Click("MyopiaCanvas/MainPanel/ButSwitch"));
        EXPECT_EQ(Switcher().RequestedScene(), to);
        // There is no package to update here: the switcher's error box would take the next scene's taps.
        RunFrames(5);
        HotUpdateCtr::Instance->Package->PackageMessage->SetActive(false);
        ShellBoxes::LoadScenePanelSet(false);
    }
}

}  // namespace
}  // namespace Lumora::Testing
