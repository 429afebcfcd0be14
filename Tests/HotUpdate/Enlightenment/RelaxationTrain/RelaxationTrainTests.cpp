// The relaxation player through its real builder under the shell: the course's media by name ("米字操" without a
// course), audio and video never together, pausing and resuming at the same place, the slider's seeks, and the
// raster layer behind.
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Net/FakeHttpClient.h"
#include "Engine/Net/IHttpClient.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Enlightenment/RelaxationTrain/RelaxationTrainScenes.h"
#include "HotUpdate/Enlightenment/RelaxationTrain/RelaxationTrainView.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Model/SingletonManager/AudioDataManager.h"
#include "Scripts/Tools/UtilityTool.h"
#include "Tests/Scripts/Loaders/MediaFixtures.h"
#include "Tests/Support/ShellScreenTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Lumora::Testing {
namespace {

const std::string kRoot = "RelaxationCanvas/TrainingPanel";
const char* const kRow = R"({"ChinaSceneName":"放松训练","SceneName":"RelaxationTrain","PackageName":"RelaxationTrain",
    "SceneFilePath":"RelaxationTrain.scene","SubcontractingName":"RelaxationTrain","type":"Enlightenment"})";
constexpr float kClipSeconds = 180.0f;

class RelaxationPlayer : public ShellScreenTest {
protected:
    RelaxationPlayer() : ShellScreenTest({.Register = RegisterRelaxationTrainScenes}, kRow) {}

    void SetUp() override {
        ShellScreenTest::SetUp();
        UtilityTool::FileUtility::CreateDirectory(PathStatic::PersistentDataPath::VIDEOFILE());
        Http = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
        Engine::IHttpClient::SetCurrent(Http.get());
    }
    void TearDown() override {
        Engine::IHttpClient::SetCurrent(nullptr);
        Http.reset();
        ShellScreenTest::TearDown();
    }

    // The course's video cached and its audio in the audio cache, then the scene entered.
    void Open(const std::string& name) {
        UtilityTool::FileUtility::WriteAllText(PathStatic::PersistentDataPath::VIDEOFILE() + "/" + name + ".mp4",
                                               MediaFixtures::Mp4());
        AudioDataManager::GetInstance().AddAudio(RelaxationTrainView::AudioUrl(name),
                                                 Engine::AudioClip::CreateSilent(name, kClipSeconds, 8000));
        Enter(RelaxationTrainScenes::kRelaxationTrain);
        Step();
    }
    static RelaxationTrainView& View() { return *UiDriver::Find(kRoot)->GetComponent<RelaxationTrainView>(); }
    static Engine::AudioSource& Audio() { return *View().AudioPlayer->AudioSource.Get(); }
    static Engine::VideoPlayer& Video() { return *View().LoadVideo->VideoPlayer.Get(); }
    static Engine::Toggle& AudioToggle() { return *View().ToggleAudio.Get(); }
    static Engine::Slider& Slider() { return *View().SliderAudio.Get(); }
    bool WaitForVideo() {
        return StepUntil([] { return Video().IsPlaying(); }, 20.0);
    }
    // The video started on entry, then paused as its pause button does.
    void PauseVideo() {
        ASSERT_TRUE(WaitForVideo());
        View().LoadVideo->ButtonVideoPause();
        ASSERT_FALSE(Video().IsPlaying());
    }
    std::string TimeText() const { return Ui().TextOf(kRoot + "/AudioCard/TextTime"); }
    void ToggleAudioByHand() { ASSERT_TRUE(Ui().Click(kRoot + "/AudioCard/ToggleAudio")); }

    std::unique_ptr<Engine::FakeHttpClient> Http;
};

TEST_F(RelaxationPlayer, WithoutACourseItPlaysTheDefaultAndWithOneTheCoursesMedia) {
    Open("米字操");
    EXPECT_EQ(View().NameUrl(), "米字操");
    EXPECT_EQ(View().LoadVideo->VideoUrl(), RelaxationTrainView::VideoUrl("米字操"));
    EXPECT_TRUE(WaitForVideo());
    EXPECT_FALSE(Audio().IsPlaying());

    GameStatic::Course.name = "眼球操";
    Open("眼球操");
    EXPECT_EQ(View().NameUrl(), "眼球操");
    EXPECT_EQ(View().LoadVideo->VideoUrl(), RelaxationTrainView::VideoUrl("眼球操"));
    EXPECT_EQ(Ui().TextOf(kRoot + "/TitleCard/Title"), "眼球操");
    ToggleAudioByHand();
    RunFrames(2);
    EXPECT_EQ(View().AudioPlayer->AudioUrl(), RelaxationTrainView::AudioUrl("眼球操"));
}

TEST_F(RelaxationPlayer, AudioAndVideoNeverPlayTogether) {
    Open("米字操");
    ASSERT_TRUE(WaitForVideo());
    // The audio on: the video pauses.
    ToggleAudioByHand();
    RunFrames(2);
    EXPECT_TRUE(Audio().IsPlaying());
    EXPECT_FALSE(Video().IsPlaying());
    EXPECT_EQ(Slider().MaxValue(), kClipSeconds);
    // The video's play button: the audio pauses and its toggle goes off.
    ASSERT_TRUE(Ui().Click(kRoot + "/Video/BtnPlay"));
    ASSERT_TRUE(WaitForVideo());
    RunFrames(2);
    EXPECT_FALSE(Audio().IsPlaying());
    EXPECT_FALSE(AudioToggle().IsOn());
}

TEST_F(RelaxationPlayer, PausedAtOneAndAHalfMinutesTheAudioResumesThere) {
    Open("米字操");
    PauseVideo();
    ToggleAudioByHand();
    RunFor(90.0);
    EXPECT_NEAR(Audio().Time(), 90.0f, 0.1f);
    EXPECT_EQ(TimeText(), "01:30/03:00");
    ToggleAudioByHand();  // off
    EXPECT_FALSE(Audio().IsPlaying());
    RunFor(5.0);
    ToggleAudioByHand();  // on again
    RunFrames(2);
    EXPECT_TRUE(Audio().IsPlaying());
    EXPECT_NEAR(Audio().Time(), 90.0f, 0.2f);
    EXPECT_EQ(TimeText(), "01:30/03:00");
}

TEST_F(RelaxationPlayer, MovingTheSliderSeeksAtOnceAndFollowingTheAudioDoesNot) {
    Open("米字操");
    PauseVideo();
    ToggleAudioByHand();
    RunFrames(2);
    Slider().SetValue(125.0f);
    EXPECT_NEAR(Audio().Time(), 125.0f, 0.01f);
    EXPECT_EQ(TimeText(), "02:05/03:00");
    // Following: the slider keeps up with the audio, which is never sought again by it.
    const Engine::NullAudioBackend::Voice* voice =
        Engine::NullAudioBackend::Default().FindVoice(Audio().CurrentVoice());
    ASSERT_NE(voice, nullptr);
    const int seeks = voice->seeks;
    RunFor(2.0);
    EXPECT_EQ(voice->seeks, seeks);
    EXPECT_NEAR(Audio().Time(), 127.0f, 0.1f);
    EXPECT_NEAR(Slider().Value(), Audio().Time(), 0.05f);
    // At or past the end, the seek stays inside the clip and the audio goes on.
    Slider().SetValue(kClipSeconds);
    EXPECT_LT(Audio().Time(), kClipSeconds);
    EXPECT_GT(Audio().Time(), kClipSeconds - 0.01f);
}

TEST_F(RelaxationPlayer, TheRasterLiesBehindAndBackGoesHome) {
    Open("米字操");
    ASSERT_NE(UiDriver::Find("RasterCanvas"), nullptr);
    EXPECT_LT(UiDriver::Find("RasterCanvas")->GetComponent<Engine::Canvas>()->SortingOrder,
              UiDriver::Find("RelaxationCanvas")->GetComponent<Engine::Canvas>()->SortingOrder);
    ASSERT_TRUE(Ui().Click(kRoot + "/TopBar/ButtonBackHome"));
    EXPECT_EQ(AssetPackageRequest::Instance->RequestedScene(), "HomePage");
}

}  // namespace
}  // namespace Lumora::Testing
