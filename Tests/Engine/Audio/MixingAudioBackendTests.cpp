/*
 * Pulls blocks of samples straight from MixingAudioBackend and checks them against sums done by
 * hand. Clips hold a constant level per channel, so volume, channel folding and silence can be
 * read from single samples. Lengths are measured by mixing until the voice count falls to zero,
 * since a voice ends only as output is pulled.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/MixingAudioBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace {

// Repeats one frame, given as one value per channel, so that the expected level is the same
// wherever in the clip a sample is taken.
std::shared_ptr<AudioClip> Constant(int channels, int rate, int frames, std::vector<float> frame) {
    std::vector<float> data;
    for (int f = 0; f < frames; ++f) data.insert(data.end(), frame.begin(), frame.end());
    return AudioClip::Create("dc", channels, rate, std::move(data));
}

VoiceDesc Voice(std::shared_ptr<AudioClip> clip, float volume = 1.0f, float pitch = 1.0f, bool loop = false) {
    VoiceDesc d;
    d.clip = std::move(clip);
    d.volume = volume;
    d.pitch = pitch;
    d.loop = loop;
    return d;
}

// Frames the voice sounds for before the mixer drops it, pulled in blocks of 1000 output frames.
int SoundingFrames(MixingAudioBackend& mixer, int rate) {
    // Room for 1000 stereo frames of interleaved samples.
    std::vector<float> out(2000);
    int frames = 0;
    // The frame limit ends the loop for a voice that would never finish. The count grows by whole
    // blocks, so a voice that ends inside a block is rounded up to the next 1000.
    while (mixer.VoiceCount() > 0 && frames < 1000000) {
        mixer.Mix(out.data(), 1000, 2, rate);
        frames += 1000;
    }
    return frames;
}

TEST(MixingAudioBackendTest, MixesAtVolumeAndFoldsChannels) {
    MixingAudioBackend mixer;
    mixer.Play(Voice(Constant(1, 8000, 8000, {0.8f}), 0.5f));
    mixer.Play(Voice(Constant(2, 8000, 8000, {0.2f, -0.2f})));
    std::vector<float> stereo(8);
    mixer.Mix(stereo.data(), 4, 2, 8000);
    EXPECT_FLOAT_EQ(stereo[0], 0.6f);  // 0.8 x 0.5 + left 0.2
    EXPECT_FLOAT_EQ(stereo[1], 0.2f);  // 0.8 x 0.5 + right -0.2
    std::vector<float> mono(4);
    mixer.Mix(mono.data(), 4, 1, 8000);
    EXPECT_FLOAT_EQ(mono[0], 0.4f);  // the stereo clip averages to 0
}

TEST(MixingAudioBackendTest, ResamplesPitchesLoopsAndPauses) {
    struct Case {
        float pitch;
        int deviceRate;
        int expectedFrames;
    };
    // A one-second clip at 8 kHz.
    for (Case c : {Case{1.0f, 8000, 8000}, Case{1.0f, 16000, 16000}, Case{2.0f, 16000, 8000}}) {
        MixingAudioBackend mixer;
        mixer.Play(Voice(Constant(1, 8000, 8000, {0.1f}), 1.0f, c.pitch));
        // Output frames are clip frames x device rate / clip rate / pitch: 8000 x 16000 / 8000 / 2
        // = 8000 in the last case.
        EXPECT_EQ(SoundingFrames(mixer, c.deviceRate), c.expectedFrames);
    }
    MixingAudioBackend mixer;
    VoiceId looped = mixer.Play(Voice(Constant(1, 8000, 100, {0.1f}), 1.0f, 1.0f, true));
    std::vector<float> out(2000);
    mixer.Mix(out.data(), 1000, 2, 8000);
    // 1000 frames run through the 100-frame clip ten times, and looping keeps the voice.
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    mixer.SetPaused(looped, true);
    mixer.Mix(out.data(), 1000, 2, 8000);
    // The buffer is reused, so a zero here also shows that Mix overwrites the previous block when
    // nothing sounds.
    EXPECT_EQ(out[0], 0.0f);
    mixer.Stop(looped);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(MixingAudioBackendTest, AFillingClipSoundsWhatHasArrivedAndKeepsTimeThroughWhatHasNot) {
    // Stereo at 8 kHz, 100 frames long, of which only the first 10 are in when it starts.
    auto clip = AudioClip::CreateFilling("video sound", 2, 8000, 100);
    ASSERT_NE(clip, nullptr);
    const std::vector<float> first(20, 0.25f);
    ASSERT_TRUE(clip->Append(first.data(), 10));
    MixingAudioBackend mixer;
    mixer.Play(Voice(clip));
    std::vector<float> out(40);
    // Asks for 20 frames when 10 are in, so the second half of the block has no data behind it.
    mixer.Mix(out.data(), 20, 2, 8000);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 8 + 1], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 12], 0.0f) << "frames not yet in are silence, never stale memory";
    EXPECT_FLOAT_EQ(out[2 * 19 + 1], 0.0f);

    // The rest arrives; the voice went on at its own pace and plays from frame 20.
    const std::vector<float> rest(190, -0.5f);
    // 10 frames are in and 95 more are offered: 90 fit, and the false return reports the rest.
    EXPECT_FALSE(clip->Append(rest.data(), 95)) << "five frames past the stated length are dropped";
    EXPECT_EQ(clip->Ready(), 100);
    mixer.Mix(out.data(), 20, 2, 8000);
    EXPECT_FLOAT_EQ(out[0], -0.5f);
    // 40 frames have been pulled, so the remaining 60 end within the first block of 1000.
    EXPECT_EQ(SoundingFrames(mixer, 8000), 1000) << "ends at its stated length, frame 100";
}

}  // namespace
