/*
 * Checks AudioSource against a NullAudioBackend that keeps a record of the plays it was asked for
 * and a list of the voices still alive. A test sets up a source, moves the clock with Step or
 * RunFor, and compares the source's own IsPlaying and Time with what the backend holds. Records
 * show how a voice began, while FindVoice shows how later changes reached it. The clip lengths set
 * in the fixture decide the run times used in the tests.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Engine;

namespace {

class AudioSourceTest : public Lumora::Testing::EngineTest {
protected:
    // The base fixture is set up first, then the backend is switched to this test's own. Music
    // lasts 1 s and Click 0.5 s, which the timings below count on.
    void SetUp() override {
        EngineTest::SetUp();
        AudioBackend::SetCurrent(&Out);
        Music = AudioClip::CreateSilent("music", 1.0f, 8000);
        Click = AudioClip::CreateSilent("click", 0.5f, 8000);
    }

    // Play-on-awake is switched off so that nothing reaches the backend until the test itself
    // calls Play.
    AudioSource* MakeSource(const std::string& name, const Vector3& at = {}) {
        auto* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        auto* s = go->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(Music);
        return s;
    }

    // SetCurrent gets the address of this member, so it has to stay alive for as long as sources
    // play through it.
    NullAudioBackend Out;
    std::shared_ptr<AudioClip> Music;
    std::shared_ptr<AudioClip> Click;
};

TEST_F(AudioSourceTest, PlayRecordsWhatWasHeardAndStopsAtTheClipsEnd) {
    AudioListener::SetVolume(0.8f);
    auto* s = MakeSource("Speaker", {1, 2, 3});
    s->SetVolume(0.5f);
    // One default step of 0.02 s, which is the real time the record carries below.
    Step();
    s->Play();
    ASSERT_EQ(Out.Records().size(), 1u);
    const auto& r = Out.Records()[0];
    EXPECT_EQ(r.clipName, "music");
    EXPECT_EQ(r.sourceName, "Speaker");
    // The source volume times the listener volume: 0.5 x 0.8.
    EXPECT_FLOAT_EQ(r.volume, 0.4f);
    EXPECT_FALSE(r.loop);
    EXPECT_FALSE(r.oneShot);
    EXPECT_EQ(r.position, (Vector3{1, 2, 3}));
    EXPECT_DOUBLE_EQ(r.startOffset, 0.0);
    EXPECT_DOUBLE_EQ(r.realTime, 0.02);

    // The clip lasts 1 s, so 0.98 s leaves it just short of the end and one more 0.02 s step
    // finishes it.
    RunFor(0.98);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.98f, 1e-5f);
    Step();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.0f);
    EXPECT_EQ(Out.VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, LoopingPlaysPastTheEndAsOneVoice) {
    auto* s = MakeSource("Music");
    s->SetLoop(true);
    s->Play();
    RunFor(2.5);
    EXPECT_TRUE(s->IsPlaying());
    // Two full passes of the 1 s clip and half of a third: the time wraps, but no second play is
    // recorded.
    EXPECT_NEAR(s->Time(), 0.5f, 1e-4f);
    EXPECT_EQ(Out.PlayCount("music"), 1u);
    ASSERT_NE(Out.FindVoice(s->CurrentVoice()), nullptr);
    EXPECT_TRUE(Out.FindVoice(s->CurrentVoice())->desc.loop);
}

TEST_F(AudioSourceTest, OneShotsLayerOnTheSourceAndEndOnTheirOwn) {
    auto* s = MakeSource("Ui");
    s->SetVolume(0.8f);
    s->Play();
    RunFor(0.2);
    s->PlayOneShot(Click, 0.5f);
    auto shot = Out.RecordsOf("click");
    ASSERT_EQ(shot.size(), 1u);
    EXPECT_TRUE(shot[0].oneShot);
    // The one-shot's scale multiplies the source volume: 0.8 x 0.5.
    EXPECT_FLOAT_EQ(shot[0].volume, 0.4f);
    EXPECT_NEAR(s->Time(), 0.2f, 1e-5f);  // the main clip's time is its own

    // The click began at 0.2 s and lasts 0.5 s, so it ends at 0.7 s while the music has 0.3 s
    // left.
    RunFor(0.5);
    EXPECT_EQ(Out.FindVoice(shot[0].id), nullptr);
    EXPECT_TRUE(s->IsPlaying());
    RunFor(0.3);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, MuteAndListenerVolumeReachVoicesThatAlreadyPlay) {
    auto* s = MakeSource("Speaker");
    s->SetMute(true);
    s->Play();
    // A muted source still starts a voice, at volume zero, so unmuting can bring it up in
    // mid-play.
    EXPECT_EQ(Out.Records()[0].volume, 0.0f);
    s->SetMute(false);
    EXPECT_FLOAT_EQ(Out.FindVoice(s->CurrentVoice())->desc.volume, 1.0f);
    AudioListener::SetVolume(0.0f);  // the music toggle turned off
    EXPECT_EQ(Out.FindVoice(s->CurrentVoice())->desc.volume, 0.0f);
    AudioListener::SetVolume(1.0f);
    s->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(Out.FindVoice(s->CurrentVoice())->desc.volume, 0.3f);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndPlayResumesAPausedSource) {
    auto* s = MakeSource("Speaker");
    s->Play();
    RunFor(0.3);
    s->Pause();
    // A paused source reads as not playing yet keeps its voice, which is what lets it resume in
    // place.
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(Out.FindVoice(s->CurrentVoice())->paused);
    RunFor(2.0);
    EXPECT_NEAR(s->Time(), 0.3f, 1e-5f);
    s->UnPause();
    EXPECT_FALSE(Out.FindVoice(s->CurrentVoice())->paused);
    RunFor(0.2);
    EXPECT_NEAR(s->Time(), 0.5f, 1e-5f);
    // Play on a paused source goes on from 0.5 s with the same voice; the play count stays at one.
    s->Pause();
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.5f, 1e-5f);
    EXPECT_EQ(Out.PlayCount("music"), 1u);

    AudioListener::SetPause(true);
    RunFor(0.4);
    EXPECT_NEAR(s->Time(), 0.5f, 1e-5f);
    EXPECT_TRUE(Out.FindVoice(s->CurrentVoice())->paused);
}

TEST_F(AudioSourceTest, PlayTimeRunsOnRealTimeAndSeeksFromAStoppedSource) {
    auto* s = MakeSource("Speaker");
    Time::SetTimeScale(0.0f);
    // With no voice to seek, the time is kept and becomes the start offset of the next Play.
    s->SetTime(0.5f);
    s->Play();
    EXPECT_NEAR(Out.Records()[0].startOffset, 0.5, 1e-6);
    // The time scale is zero, yet the clip moves from 0.5 to 0.8 s.
    RunFor(0.3);
    EXPECT_NEAR(s->Time(), 0.8f, 1e-5f);
    s->SetTime(0.1f);
    EXPECT_NEAR(Out.FindVoice(s->CurrentVoice())->lastSeek, 0.1, 1e-6);
    s->Play();  // playing: starts over
    EXPECT_EQ(s->Time(), 0.0f);
    EXPECT_EQ(Out.PlayCount("music"), 2u);
    // Starting over adds a second record, but the first voice is gone.
    EXPECT_EQ(Out.VoiceCount(), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnceWhenFirstEnabledAndDisablingStops) {
    auto* go = GameObject::Create("Bgm");
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(Music);  // set after AddComponent, as builders do
    s->SetLoop(true);
    auto* quiet = MakeSource("Quiet");
    EXPECT_EQ(Out.Records().size(), 0u);
    // The automatic play waits for the first frame, which is why the clip and loop flag set after
    // AddComponent still count.
    Step();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FALSE(quiet->IsPlaying());
    EXPECT_EQ(Out.PlayCount("music"), 1u);
    go->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(Out.VoiceCount(), 0u);
    s->Play();  // refused while inactive
    EXPECT_EQ(Out.PlayCount("music"), 1u);
    EXPECT_TRUE(LogContains("cannot play"));
}

TEST_F(AudioSourceTest, PlayClipAtPointUsesATemporaryObjectThatGoesAfterTheClip) {
    AudioListener::SetVolume(0.5f);
    AudioSource* s = AudioSource::PlayClipAtPoint(Click, {4, 0, 0}, 0.6f);
    ASSERT_NE(s, nullptr);
    // The handle can be asked after the object is gone, when the raw pointer could not.
    Handle<GameObject> temp = s->GetGameObject()->GetHandle();
    const auto& r = Out.Records().back();
    EXPECT_EQ(r.clipName, "click");
    EXPECT_EQ(r.sourceName, "One shot audio");
    EXPECT_EQ(r.position, (Vector3{4, 0, 0}));
    EXPECT_FLOAT_EQ(r.volume, 0.3f);
    // 0.48 s is short of the 0.5 s click; the next 0.06 s carries it past the end.
    RunFor(0.48);
    EXPECT_TRUE(temp.Alive());
    RunFor(0.06);
    EXPECT_FALSE(temp.Alive());
    EXPECT_EQ(Out.VoiceCount(), 0u);
}

}  // namespace
