/*
 * Plays the picture book scene through its buttons on a simulated clock, with a fake HTTP client
 * in place of the network. A test usually puts a silent narration in the audio cache, replaces the
 * timed events of the story's page, and only then chooses the story. From there, frames move the
 * narration on, its time fires the pending events, and the checks read the scene's objects and the
 * controller's pending list. The later tests cover the switch to the video, a failed download and
 * replies that arrive after another choice.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Net/FakeHttpClient.h"
#include "Engine/Net/IHttpClient.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/Video/VideoPlayer.h"
#include "HotUpdate/PictureBook/PictureBook/PictureBookConfig.h"
#include "HotUpdate/PictureBook/PictureBook/PictureBookCtr.h"
#include "HotUpdate/PictureBook/PictureBook/PictureBookSceneBuilder.h"
#include "HotUpdate/PictureBook/PictureBook/PictureBookScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Model/SingletonManager/AudioDataManager.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"
#include "Scripts/View/Raster/RasterManager.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

constexpr const char* kTessival = "https://content.test/Tessival";
constexpr const char* kStory = "RabbitFindsMom";
// The step of simulated time. Checks stay a few steps away from an event's time, because an event
// can only be noticed on a frame.
constexpr double kDt = 0.1;

class PictureBookTest : public SceneTest {
protected:
    PictureBookTest() : SceneTest(Stage{.Width = 1920, .Height = 1080, .Register = RegisterPictureBookScenes}) {}

    // The base comes first because the client is built on the runtime's main loop. The client and
    // the resource root are in place before the scene is entered, so nothing in the scene can run
    // without them.
    void SetUp() override {
        SceneTest::SetUp();
        Http = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
        Engine::IHttpClient::SetCurrent(Http.get());
        HttpsConfig::ResourceUrl2 = kTessival;
        Enter(PictureBookScenes::kBook);
    }
    // The global pointer is cleared before the client it points to is destroyed, and the client
    // goes before the base tears down the runtime whose loop it was given.
    void TearDown() override {
        Engine::IHttpClient::SetCurrent(nullptr);
        Http.reset();
        SceneTest::TearDown();
    }

    // Looked up on each call, so it stays right after a test enters the scene again. The book
    // scene must be open, since the result is not checked for null.
    static PictureBookCtr& M() { return *UiDriver::Find("Managers")->GetComponent<PictureBookCtr>(); }
    // A missing path is a fatal failure, but it only leaves this helper; the calling test carries
    // on.
    static void Press(const std::string& path) {
        Engine::GameObject* go = UiDriver::Find(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<Engine::Button>()->Press();
    }
    static Engine::GameObject* Picture(int i) {
        return UiDriver::Find(std::string("UICanvas/AudioPlayer/AudioChoose/") + kStory + "/Picture" +
                              std::to_string(i));
    }
    // Returns the live component, so assigning TimeClipConfigs changes the page itself. A test
    // that enters the scene again must set the events again.
    static PictureBookConfig& Page() {
        return *UiDriver::Find(std::string("UICanvas/AudioPlayer/AudioChoose/") + kStory)
                    ->GetComponent<PictureBookConfig>();
    }
    // The story's narration already heard once: the audio cache holds it, so choosing it starts at once.
    static void CacheNarration(float seconds) {
        AudioDataManager::GetInstance().AddAudio(PictureBookCtr::NarrationUrl(kStory),
                                                 Engine::AudioClip::CreateSilent(kStory, seconds));
    }
    // Starts from the main panel. When the chooser is already showing, tests press the story's
    // button alone.
    static void Choose() {
        Press("UICanvas/MainPanel/BtnRead");
        Press(std::string("UICanvas/ChoosePanel/") + kStory);
    }
    static bool Listening() { return UiDriver::Shown("UICanvas/AudioPlayer"); }
    // The scene opened again on its chooser.
    static bool BackOnTheChooser() {
        return !GameStatic::IsGameMain && UiDriver::Shown("UICanvas/ChoosePanel") &&
               !UiDriver::Shown("UICanvas/MainPanel");
    }
    // With a null object the event opens nothing and only marks a time, and a pause if asked for.
    static PictureBookConfig::TimeClip Event(float timer, Engine::GameObject* open, bool pause = false) {
        PictureBookConfig::TimeClip clip{.timer = timer, .IsPause = pause};
        if (open) clip.OpenObject.emplace_back(open);
        return clip;
    }

    // Owned here, while IHttpClient keeps only the raw pointer handed over in SetUp.
    std::unique_ptr<Engine::FakeHttpClient> Http;
};

TEST_F(PictureBookTest, PassedEventsFireOnePerFrameInTheirOrderAndEqualTimesUseTheFirstOfThatTime) {
    CacheNarration(6.0f);
    Page().TimeClipConfigs = {Event(1.0f, Picture(0)), Event(1.0f, Picture(2)), Event(1.0f, Picture(1))};
    // Only the second event closes Picture 0. If it used its own objects, Picture 0 would be
    // hidden at the end and Picture 2 shown; the checks below expect the opposite.
    Page().TimeClipConfigs[1].CloseObject.emplace_back(Picture(0));
    Choose();
    ASSERT_TRUE(Listening()) << "a cached narration opens the story at once";
    EXPECT_TRUE(UiDriver::Shown(std::string("UICanvas/AudioPlayer/AudioChoose/") + kStory));
    EXPECT_EQ(M().PendingTimes(), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    while (M().BookTime() <= 1.0f) RunFrames(1, kDt);
    // Three events are overdue at once, and the pending list shrinks by one a frame: 3, 2, 1, 0.
    EXPECT_EQ(M().PendingTimes().size(), 2u) << "the first frame past 1 s fires one event";
    EXPECT_TRUE(Picture(0)->ActiveSelf());
    RunFrames(1, kDt);
    EXPECT_EQ(M().PendingTimes().size(), 1u);
    EXPECT_FALSE(Picture(2)->ActiveSelf()) << "the second event of that time takes the first one's objects";
    RunFrames(1, kDt);
    EXPECT_TRUE(M().PendingTimes().empty());
    EXPECT_FALSE(Picture(1)->ActiveSelf());
    EXPECT_TRUE(Picture(0)->ActiveSelf());
}

TEST_F(PictureBookTest, TheBuiltStoryShowsItsPicturesInTurnAndEndsOnTheChooserWithItsNarration) {
    CacheNarration(12.0f);
    Choose();
    // The page's own events: the pictures at 0.5, 4 and 8 s, a pause after the second.
    RunFor(1.0, kDt);
    EXPECT_TRUE(Picture(0)->ActiveSelf());
    // 4.5 s in all, so the event at 4 s has fired and its pause holds the narration just after it.
    RunFor(3.5, kDt);
    EXPECT_TRUE(Picture(1)->ActiveSelf());
    EXPECT_FALSE(Picture(0)->ActiveSelf());
    EXPECT_FALSE(M().BookSource->IsPlaying()) << "the second picture waits for the child";
    // Ten more seconds would carry a running 12 s narration past its end, so the story still being
    // open proves that the pause holds.
    RunFor(10.0, kDt);
    EXPECT_TRUE(Listening());
    Press("UICanvas/AudioPlayer/BtnGoOn");
    // The narration goes on from about 4 s and reaches about 8.5 s, past the third picture's
    // event. The next 4 s take it past its end at 12 s.
    RunFor(4.5, kDt);
    EXPECT_TRUE(Picture(2)->ActiveSelf());
    EXPECT_FALSE(Picture(1)->ActiveSelf());
    RunFor(4.0, kDt);
    EXPECT_TRUE(BackOnTheChooser()) << "the narration's end with nothing pending";
}

TEST_F(PictureBookTest, WhenTheStoryEndsDependsOnTheNarrationAndThePendingEvents) {
    struct Case {
        const char* name;
        std::vector<PictureBookConfig::TimeClip> events;
        bool pauseAt1;  // the child pauses at 1 s
        // Counted from the choice of the story, so it includes the second before a pause.
        double runFor;
        bool ended;
    };
    // The rule behind the table: the story ends once the narration is not playing and no event is
    // pending. A pause therefore ends a story without events, while one unfired event keeps it
    // open however long it runs.
    const std::vector<Case> cases{
        {"no events: the end of the narration", {}, false, 3.2, true},
        {"no events: a pause ends it at once", {}, true, 1.3, true},
        {"events pending: a pause only waits", {Event(2.0f, nullptr)}, true, 8.0, false},
        {"the last event pauses: the next frame ends it", {Event(1.5f, nullptr, true)}, false, 1.8, true},
        {"an event at the narration's length never fires", {Event(3.0f, nullptr)}, false, 10.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is static, and a case that ends on the chooser leaves it false. It is set again
        // so that each case starts on the main panel, where Choose begins.
        GameStatic::IsGameMain = true;
        Enter(PictureBookScenes::kBook);
        CacheNarration(3.0f);
        Page().TimeClipConfigs = c.events;
        Choose();
        if (c.pauseAt1) {
            RunFor(1.0, kDt);
            Press("UICanvas/AudioPlayer/BtnPause");
        }
        // Takes off the second already run before the pause: 1.3 leaves 0.3 s, and 8.0 leaves 7 s.
        RunFor(c.runFor - (c.pauseAt1 ? 1.0 : 0.0), kDt);
        RunFrames(2, kDt);
        EXPECT_EQ(BackOnTheChooser(), c.ended);
        if (!c.ended) {
            EXPECT_TRUE(Listening());
            // Both cases that stay open have a single event, so one pending time means it has not
            // fired.
            EXPECT_EQ(M().PendingTimes().size(), 1u);
        }
    }
}

TEST_F(PictureBookTest, APausedStoryGoesOnFromWhereItStood) {
    CacheNarration(6.0f);
    Page().TimeClipConfigs = {Event(2.0f, Picture(0))};
    Choose();
    RunFor(1.5, kDt);
    Press("UICanvas/AudioPlayer/BtnPause");
    // Read after the pause, so the time can be compared exactly once 5 s have gone by.
    const float at = M().BookSource->Time();
    RunFor(5.0, kDt);
    EXPECT_FALSE(Picture(0)->ActiveSelf());
    EXPECT_FLOAT_EQ(M().BookTime(), at);
    Press("UICanvas/AudioPlayer/BtnGoOn");
    // 1.5 s and 0.4 s make 1.9 s, just short of the event at 2 s; the next 0.3 s take it to 2.2 s.
    RunFor(0.4, kDt);
    EXPECT_FALSE(Picture(0)->ActiveSelf());
    RunFor(0.3, kDt);
    EXPECT_TRUE(Picture(0)->ActiveSelf()) << "2 s of narration, 5 s of pause later";
}

TEST_F(PictureBookTest, TheVideoPutsTheRasterInFrontAndTheNarrationGoesOnBehindItAfterwards) {
    // No request is answered during this test; the narration comes from the cache.
    Http->SetHold(true);
    CacheNarration(6.0f);
    Page().TimeClipConfigs = {Event(4.0f, Picture(0))};
    Choose();
    RunFor(2.0, kDt);
    auto* raster = UiDriver::Find("RasterCanvas")->GetComponent<Engine::Canvas>();
    EXPECT_EQ(raster->SortingOrder, RasterManager::kBackSortingOrder) << "behind the pages";

    Press("UICanvas/AudioPlayer/BtnVideo");
    EXPECT_TRUE(UiDriver::Shown("UICanvas/VideoPlayer"));
    EXPECT_FALSE(Listening());
    EXPECT_EQ(raster->SortingOrder, RasterManager::kFrontSortingOrder);
    EXPECT_EQ(M().LoadVideoUrl->VideoUrl(), std::string(kTessival) + "/VideoPlayer/PictureBook/" + kStory + ".mp4");
    EXPECT_EQ(M().LoadVideoUrl->VideoName(), kStory);
    const float at = M().BookSource->Time();
    // Far longer than the 2 s left before the event, so it would have fired if the narration still
    // ran behind the video.
    RunFor(10.0, kDt);
    EXPECT_FALSE(Picture(0)->ActiveSelf()) << "no events while the video shows";

    Press("UICanvas/VideoPlayer/BtnAudio");
    EXPECT_TRUE(Listening());
    EXPECT_EQ(raster->SortingOrder, RasterManager::kBackSortingOrder);
    EXPECT_FLOAT_EQ(M().BookSource->Time(), at) << "the narration goes on from where it paused";
    // 2 s before the video and 2.2 s after it make 4.2 s, past the event at 4 s.
    RunFor(2.2, kDt);
    EXPECT_TRUE(Picture(0)->ActiveSelf());

    // Twice to the video, once to its end: the scene opens on the chooser, once.
    Press("UICanvas/AudioPlayer/BtnVideo");
    Press("UICanvas/VideoPlayer/BtnAudio");
    Press("UICanvas/AudioPlayer/BtnVideo");
    Engine::VideoPlayer& player = *M().LoadVideoUrl->VideoPlayer;
    // Raises the player's end event by hand, so no video has to be loaded or played through.
    player.LoopPointReached.Invoke(player);
    EXPECT_FALSE(UiDriver::Shown("UICanvas/VideoPlayer"));
    RunFrames(2, kDt);
    EXPECT_TRUE(BackOnTheChooser());
}

TEST_F(PictureBookTest, AFailedNarrationSaysSoAndTheStoryCanBeChosenAgain) {
    const std::string url = PictureBookCtr::NarrationUrl(kStory);
    EXPECT_EQ(url, std::string(kTessival) + "/AudioPlayer/PictureBook/" + kStory + ".mp3");
    Http->Reply(url, 404, "");
    Choose();
    RunFrames(10, kDt);
    EXPECT_TRUE(LogContains(PictureBookCtr::kAudioLost));
    EXPECT_TRUE(UiDriver::Shown("UICanvas/ChoosePanel"));
    EXPECT_FALSE(Listening());
    // One request in ten frames: a failure is not retried by itself.
    EXPECT_EQ(Http->CountFor(url), 1u);

    CacheNarration(4.0f);
    // The failure left the chooser open, so the story is pressed directly.
    Press(std::string("UICanvas/ChoosePanel/") + kStory);
    EXPECT_TRUE(Listening());
    EXPECT_EQ(Http->CountFor(url), 1u) << "the cached narration is not fetched again";
}

// A mono 16-bit WAV of silence, as the content server holds a narration.
std::string Wav(int samples, int rate = 8000) {
    std::string bytes;
    // Writes the lowest n bytes of v, lowest first, as RIFF needs: put(16000, 4) gives 80 3E 00
    // 00.
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // Two bytes a sample: 16000 samples, 2 s at the default rate, make 32000 bytes.
    const uint32_t data = static_cast<uint32_t>(samples) * 2;
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    put(36 + data, 4);
    bytes += "WAVEfmt ";
    // A 16-byte format chunk: PCM, one channel, the sample rate, then the bytes per second, which
    // are twice the rate. The next line adds the 2-byte frame and the 16 bits a sample.
    put(16, 4), put(1, 2), put(1, 2), put(static_cast<uint32_t>(rate), 4), put(static_cast<uint32_t>(rate) * 2, 4);
    put(2, 2), put(16, 2);
    bytes += "data";
    put(data, 4);
    bytes.append(data, '\0');
    return bytes;
}

TEST_F(PictureBookTest, ANarrationArrivingAfterAnotherStoryWasChosenStaysWithItsOwnStory) {
    const std::string first = PictureBookCtr::NarrationUrl(kStory);
    const std::string second = PictureBookCtr::NarrationUrl("StarBoat");
    // The two lengths, 2 s and 3 s, tell later which narration ended up where.
    Http->Reply(first, 200, Wav(8000 * 2));
    Http->Reply(second, 200, Wav(8000 * 3));
    // Holding the replies keeps the first story's request open while the second is chosen; both
    // are then let go together.
    Http->SetHold(true);
    Choose();
    Press("UICanvas/ChoosePanel/StarBoat");
    Http->ReleaseHeld();
    RunFrames(5, kDt);
    ASSERT_TRUE(Listening());
    EXPECT_EQ(M().ChooseName(), "StarBoat");
    EXPECT_NEAR(M().BookSource->Clip()->Length(), 3.0, 1e-6) << "the story chosen last plays its own narration";
    const AudioDataManager& cache = AudioDataManager::GetInstance();
    // Fatal, because the next check dereferences the cached clip.
    ASSERT_TRUE(cache.ContainsKey(first));
    EXPECT_NEAR(cache.GetTexture(first)->Length(), 2.0, 1e-6);
    EXPECT_NEAR(cache.GetTexture(second)->Length(), 3.0, 1e-6);
}

TEST_F(PictureBookTest, EveryStoryOfTheChooserHasItsPage) {
    // Goes through the scene builder's own list, so a story added there is checked without a
    // change here.
    for (const std::string& story : PictureBookSceneBuilder::Stories()) {
        EXPECT_NE(UiDriver::Find("UICanvas/ChoosePanel/" + story), nullptr) << story;
        Engine::GameObject* page = UiDriver::Find("UICanvas/AudioPlayer/AudioChoose/" + story);
        ASSERT_NE(page, nullptr) << story;
        EXPECT_FALSE(page->GetComponent<PictureBookConfig>()->TimeClipConfigs.empty());
    }
}

}  // namespace
}  // namespace Lumora::Testing
