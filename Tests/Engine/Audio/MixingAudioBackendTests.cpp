#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/MixingAudioBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace {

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
    std::vector<float> out(2000);
    int frames = 0;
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
        EXPECT_EQ(SoundingFrames(mixer, c.deviceRate), c.expectedFrames);
    }
    MixingAudioBackend mixer;
    VoiceId looped = mixer.Play(Voice(Constant(1, 8000, 100, {0.1f}), 1.0f, 1.0f, true));
    std::vector<float> out(2000);
    mixer.Mix(out.data(), 1000, 2, 8000);
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    mixer.SetPaused(looped, true);
    mixer.Mix(out.data(), 1000, 2, 8000);
    EXPECT_EQ(out[0], 0.0f);
    mixer.Stop(looped);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

}  // namespace
