// The broaden-horizons videos through their real builder under the shell: which videos each form draws, one next
// video per end however often the training was started, none after the time is up, the eye and the prepared video,
// and the headset course's start.
#include "Engine/Core/Random.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsManager.h"
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsScenes.h"
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsVRManager.h"
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsVideo.h"
#include "Tests/HotUpdate/Myopia/MyopiaTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Lumora::Testing {
namespace {

// Plays the broaden-horizons scenes with scripted random draws, so that a test knows which video
// comes next, and raises the player's own events by hand instead of waiting for a video to load or
// end. The flat and headset forms have separate managers but share the LoadVideoUrl loader, whose
// address is what the tests compare. Scripted draws have to be pushed after the scene is entered
// and before the action that takes them, and cleared when some are left over. The headset tests
// also set the stored eye and automatic start before entering.
class BroadenHorizons : public MyopiaTest {
protected:
    BroadenHorizons()
        : MyopiaTest(RegisterBroadenHorizonsScenes,
                     Rows({BroadenHorizonsScenes::kFlat, BroadenHorizonsScenes::kVR, BroadenHorizonsScenes::kVRAuto},
                          "BroadenHorizons")) {}

    // Valid only while the flat scene is entered; the headset scenes are reached through VR()
    // instead.
    static BroadenHorizonsManager& Flat() {
        return *UiDriver::Find("BroadenHorizonsManager")->GetComponent<BroadenHorizonsManager>();
    }
    static BroadenHorizonsVRManager& VR() {
        return *UiDriver::Find("BroadenHorizonsVRManager")->GetComponent<BroadenHorizonsVRManager>();
    }
    // The hint panel comes before the start in both forms when they are opened by hand.
    void ToHint() { ASSERT_TRUE(Ui().Click("MyopiaCanvas/MainPanel/Topic1")); }
    void StartFlat() {
        ToHint();
        ASSERT_TRUE(Ui().Click("MyopiaCanvas/HintPanel/ButStart"));
    }
};

// The scripted 9 lies above both ranges and ends at the last video of each form: number 4 of five
// in the flat form, number 5 of six in the headset form. The scripted 0 gives the first.
TEST_F(BroadenHorizons, TheFlatFormDrawsFromTheFirstFiveVideosAndTheHeadsetFormFromAllSix) {
    struct Case {
        const char* Scene;
        double Drawn;
        int Number;
    };
    for (const Case c : {Case{BroadenHorizonsScenes::kFlat, 0, 0}, Case{BroadenHorizonsScenes::kFlat, 9, 4},
                         Case{BroadenHorizonsScenes::kVR, 9, 5}}) {
        SCOPED_TRACE(std::string(c.Scene) + " " + std::to_string(c.Number));
        Enter(c.Scene);
        Engine::Random::PushScripted(c.Drawn);
        LoadVideoUrl* loader = nullptr;
        if (std::string(c.Scene) == BroadenHorizonsScenes::kFlat) {
            StartFlat();
            loader = Flat().VideoPlayer.Get();
        } else {
            ToHint();
            // Calls the start directly, so the draw is made without waiting for the countdown.
            VR().StarRun();
            loader = VR().VideoPlayer.Get();
            EXPECT_TRUE(loader->IsPlaying);
        }
        EXPECT_EQ(loader->VideoUrl(), BroadenHorizonsVideo::Url(c.Number));
        // Spells the address out as well, so a change inside BroadenHorizonsVideo::Url cannot pass
        // unnoticed.
        EXPECT_EQ(loader->VideoUrl(), HttpsConfig::ResourceUrl + "/VideoPlayer/Myopia/BroadenHorizons-" +
                                          std::to_string(c.Number) + ".mp4");
        EXPECT_EQ(loader->VideoName(), "扩视野视频");
    }
}

// Counts draws to find out how often the end of a video is handled.
TEST_F(BroadenHorizons, EachEndOfAVideoLoadsOneMoreUntilTheTimeIsUp) {
    Enter(BroadenHorizonsScenes::kFlat);
    StartFlat();
    // Back to the hint and started again: the end is still heard once.
    ASSERT_TRUE(Ui().Click("MyopiaCanvas/VideoPlayingPanel/ButVideoBack"));
    ASSERT_TRUE(Ui().Click("MyopiaCanvas/HintPanel/ButStart"));
    LoadVideoUrl* loader = Flat().VideoPlayer.Get();
    // Two draws are offered for one end. Handled once, it takes 2 and leaves 3; a second listener
    // from the second start would take both and load video 3.
    Engine::Random::PushScripted({2, 3});
    loader->VideoPlayer->LoopPointReached.Invoke(*loader->VideoPlayer.Get());
    EXPECT_EQ(loader->VideoUrl(), BroadenHorizonsVideo::Url(2));
    EXPECT_EQ(Engine::Random::Global().ScriptedLeft(), 1u);
    Engine::Random::Global().ClearScripted();

    // Just past the 120 seconds of the training.
    RunFor(120.1);
    EXPECT_TRUE(UiDriver::Shown("MyopiaCanvas/OverPanel"));
    const std::string last = loader->VideoUrl();
    // The draw must stay untaken: comparing addresses alone would not notice a load that happened
    // to pick the same video.
    Engine::Random::PushScripted(1);
    loader->VideoPlayer->LoopPointReached.Invoke(*loader->VideoPlayer.Get());
    EXPECT_EQ(loader->VideoUrl(), last);
    EXPECT_EQ(Engine::Random::Global().ScriptedLeft(), 1u);
    Engine::Random::Global().ClearScripted();
}

// A prepared video sends the canvas back through the eye camera for one frame when both eyes
// train: world, CameraLeft, world. For eye 2 it stays on CameraRight throughout.
TEST_F(BroadenHorizons, APreparedVideoRefreshesTheCanvasForBothEyesOnly) {
    for (const int eye : {0, 2}) {
        SCOPED_TRACE(eye);
        Engine::Prefs::SetInt(VRCountController::kAutoKey, 1);
        Engine::Prefs::SetInt(VRCountController::kEyeKey, eye);
        Enter(BroadenHorizonsScenes::kVRAuto);
        // Lets the canvas settle first; with both eyes it reaches world space only after passing
        // through the eye camera.
        RunFrames(3);
        const std::string before = DrawnBy(CanvasAt("MyopiaCanvas"));
        EXPECT_EQ(before, eye == 0 ? "world" : "CameraRight");
        LoadVideoUrl* loader = VR().VideoPlayer.Get();
        loader->VideoPlayer->Prepared.Invoke(*loader->VideoPlayer.Get());
        Step();
        EXPECT_EQ(DrawnBy(CanvasAt("MyopiaCanvas")), eye == 0 ? "CameraLeft" : "CameraRight");
        Step();
        EXPECT_EQ(DrawnBy(CanvasAt("MyopiaCanvas")), before);
    }
}

// This scene is the last of the course, so its controller has nothing next and the end text
// announces leaving the headset mode.
TEST_F(BroadenHorizons, TheHeadsetCourseStartsStraightIntoTheVideosAndEndsTheCourse) {
    Engine::Prefs::SetInt(VRCountController::kAutoKey, 1);
    Enter(BroadenHorizonsScenes::kVRAuto);
    EXPECT_FALSE(UiDriver::Shown("MyopiaCanvas/MainPanel"));
    EXPECT_TRUE(UiDriver::Shown("MyopiaCanvas/StartPractice/VideoPanel"));
    EXPECT_TRUE(UiDriver::Shown("UICanvas2/Tip2"));
    EXPECT_TRUE(VR().AudioSource->IsPlaying());
    EXPECT_EQ(Ui().TextOf("MyopiaCanvas/StartPractice/Count"), "120");
    EXPECT_EQ(Controller().NextSceneName, VRCountController::AutoSceneType::End);
    RunFor(120.1);
    EXPECT_TRUE(UiDriver::Shown("MyopiaCanvas/OverPanel"));
    EXPECT_EQ(Ui().TextOf("MyopiaCanvas/OverPanel/Left/TextDes"), "本次训练已完成\n即将自动退出VR模式");
}

// The video panel has to stay hidden from the start tap until the training tip appears, and the
// eye chosen on the hint panel then decides the camera.
TEST_F(BroadenHorizons, ByHandTheHeadsetFormCountsDownBeforeTheVideos) {
    Enter(BroadenHorizonsScenes::kVR);
    ToHint();
    EXPECT_TRUE(UiDriver::Shown("MyopiaCanvas/HintPanel/Hint1"));
    ASSERT_TRUE(Ui().Click("MyopiaCanvas/HintPanel/Eye1"));
    // The manager keeps the choice as a float; Eye1 gives 1, which leads to CameraLeft below.
    EXPECT_EQ(VR()._eyes, 1.0f);
    ASSERT_TRUE(Ui().Click("MyopiaCanvas/HintPanel/ButStart"));
    EXPECT_FALSE(UiDriver::Shown("MyopiaCanvas/StartPractice/VideoPanel"));
    ASSERT_TRUE(StepUntil([] { return UiDriver::Shown("UICanvas2/Tip2"); }, 60.0));
    EXPECT_TRUE(UiDriver::Shown("MyopiaCanvas/StartPractice/VideoPanel"));
    EXPECT_EQ(DrawnBy(CanvasAt("MyopiaCanvas")), "CameraLeft");
}

}  // namespace
}  // namespace Lumora::Testing
