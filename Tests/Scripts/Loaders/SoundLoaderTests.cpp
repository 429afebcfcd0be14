/*
 * Checks the sound loader by the clip its audio source plays, the value its completion gives and
 * the requests it makes. A clip can come from the audio manager, from a cache file or from the
 * URL; in the last case one request fills the file and another brings the clip. The fixtures
 * differ in length, so the number of playing samples tells which one was loaded. Await runs frames
 * until a completion is done, and Settle lets background downloads end before files are checked.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Net/HttpRequest.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Model/SingletonManager/AudioDataManager.h"
#include "Tests/Scripts/Loaders/LoaderTest.h"

#include <gtest/gtest.h>

#include <string>

using Lumora::Testing::LoaderTest;
using P = PathStatic::PersistentDataPath;

namespace {

class SoundLoaderTest : public LoaderTest {
protected:
    // Fetched through the handle at each call, because ChangeScene replaces the source.
    Engine::AudioSource* Source() const { return Sound->AudioSource.Get(); }
    // The playing clip's length in samples, 0 when nothing plays.
    int64_t PlayingSamples() const {
        return Source()->IsPlaying() && Source()->Clip() ? Source()->Clip()->Samples() : 0;
    }
};

TEST_F(SoundLoaderTest, AnEmptyUrlToastsAndPlaysNothing) {
    EXPECT_FALSE(Await(Sound->LoadAudio("故事", "")));
    EXPECT_TRUE(LogContains("音频检测\n故事下载地址为空！"));
    EXPECT_EQ(PlayingSamples(), 0);
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(SoundLoaderTest, AClipInTheAudioCachePlaysAtOnce) {
    const std::string url = std::string(kCdn) + "/Audio/story.wav";
    // Half a second at 8000 samples a second is 4000 samples, the count expected below.
    AudioDataManager::GetInstance().AddAudio(url, Engine::AudioClip::CreateSilent("story", 0.5f, 8000));
    auto done = Sound->LoadAudio("故事", url);
    // No frame has run, so a cached clip completes the load inside the call.
    ASSERT_TRUE(done.Done());
    EXPECT_TRUE(done.Value());
    EXPECT_EQ(PlayingSamples(), 4000);
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(SoundLoaderTest, ADownloadPlaysFromTheUrlAndLaterLoadsPlayTheCachedFile) {
    const std::string url = std::string(kCdn) + "/Audio/story.wav";
    Fake->Reply(url, 200, Wav(800));
    EXPECT_TRUE(Await(Sound->LoadAudio("故事", url)));
    EXPECT_EQ(PlayingSamples(), 800);
    // The file is streamed in the background while the clip itself comes from a second request of the URL.
    ASSERT_EQ(Requests(), 2u);
    // The file's request goes out first and names its target; the clip's request names none.
    EXPECT_EQ(Fake->Requests()[0].DownloadTo, P::AUDIOFILE() + "/story.wav");
    EXPECT_TRUE(Fake->Requests()[1].DownloadTo.empty());
    // The clip may play before the file is written, so the file is checked only after this.
    Settle();
    EXPECT_EQ(ReadFile(P::AUDIOFILE() + "/story.wav"), Wav(800));
    // The loader leaves the audio cache to the parts that fill it.
    EXPECT_FALSE(AudioDataManager::GetInstance().ContainsKey(url));

    ChangeScene();
    Sound->LoadAudio("故事", url);
    // The file is played inside the call, without Await, and the request count stays at 2.
    EXPECT_EQ(PlayingSamples(), 800);
    EXPECT_EQ(Requests(), 2u);
}

TEST_F(SoundLoaderTest, AFailedLoadPlaysNothingAndLeavesNoFileSoTheNextLoadDownloads) {
    const std::string url = std::string(kCdn) + "/Audio/story.wav";
    Fake->Reply(url, 404, "not here");
    EXPECT_FALSE(Await(Sound->LoadAudio("故事", url)));
    // Lets the background file request end as well, so the check for a missing file is not made
    // too early.
    Settle();
    EXPECT_EQ(PlayingSamples(), 0);
    EXPECT_FALSE(Exists(P::AUDIOFILE() + "/story.wav"));

    Fake->Reply(url, 200, Wav(800));
    EXPECT_TRUE(Await(Sound->LoadAudio("故事", url)));
    EXPECT_EQ(PlayingSamples(), 800);
}

TEST_F(SoundLoaderTest, ACachedFileThatIsNoSoundIsDownloadedAgain) {
    const std::string url = std::string(kCdn) + "/Audio/story.wav";
    WriteFile(P::AUDIOFILE() + "/story.wav", "<html>gateway error</html>");
    Fake->Reply(url, 200, Wav(1600));
    EXPECT_TRUE(Await(Sound->LoadAudio("故事", url)));
    // The planted file is no WAV, so 1600 samples must come from the reply.
    EXPECT_EQ(PlayingSamples(), 1600);
    Settle();
    EXPECT_EQ(ReadFile(P::AUDIOFILE() + "/story.wav"), Wav(1600));
}

TEST_F(SoundLoaderTest, OnlyTheLatestLoadStartsItsClip) {
    const std::string slow = std::string(kCdn) + "/Audio/slow.wav";
    const std::string fast = std::string(kCdn) + "/Audio/fast.wav";
    Fake->Reply(slow, 200, Wav(800));
    Fake->Reply(fast, 200, Wav(2400));
    // Requests sent by the first load wait here, while the second load is answered normally.
    Fake->SetHold(true);
    auto first = Sound->LoadAudio("慢", slow);
    Fake->SetHold(false);
    EXPECT_TRUE(Await(Sound->LoadAudio("快", fast)));
    Fake->ReleaseHeld();
    // The overtaken load still completes, with false. Were it left pending, Await would fail after
    // its frame limit.
    EXPECT_FALSE(Await(first));
    // 2400 samples is the fast clip; 800 would mean that the late one had taken over.
    EXPECT_EQ(PlayingSamples(), 2400);
    EXPECT_EQ(Sound->AudioUrl(), fast);
}

}  // namespace
