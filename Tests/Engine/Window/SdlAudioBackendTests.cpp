// Sound through SDL's device, with SDL's file-writing driver standing in for a sound card.
#include "Engine/Audio/AudioClip.h"
#include "Engine/Window/SdlAudioBackend.h"
#include "Tests/Support/TempDir.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace Lumora::Testing {
namespace {

// Waits (bounded) for the device thread to have written `frames`; the condition, not the time, is checked.
bool WaitForFrames(const Engine::SdlAudioBackend& out, int64_t frames) {
    for (int i = 0; i < 500 && out.FramesMixed() < frames; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return out.FramesMixed() >= frames;
}

std::vector<float> ReadFloats(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

TEST(SdlAudioBackend, PlaysVoicesThroughTheDeviceAndSilenceOtherwise) {
    TempDir dir;
    const auto file = dir.Path() / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    Engine::SdlAudioBackend out;
    if (!out.Open(8000, 1, 256)) GTEST_SKIP() << "SDL's disk audio driver is not available: " << out.Error();
    ASSERT_GT(out.Rate(), 0);
    ASSERT_GE(out.Channels(), 1);

    ASSERT_TRUE(WaitForFrames(out, 512));
    const int64_t silentUntil = out.FramesMixed();
    Engine::VoiceDesc voice;
    voice.clip = Engine::AudioClip::CreateTone("beep", 0.5f, 440.0f, 8000, 0.5f);
    voice.volume = 1.0f;
    const Engine::VoiceId id = out.Play(voice);
    EXPECT_NE(id, 0u);
    // The driver runs as fast as it can, so many buffers may pass before Play returns: the voice is certain to be
    // in the mix only from the count read after it.
    const int64_t playing = out.FramesMixed();
    ASSERT_TRUE(WaitForFrames(out, playing + 2048));
    out.Close();

    const std::vector<float> samples = ReadFloats(file);
    ASSERT_GE(samples.size(), static_cast<size_t>(2048 * out.Channels()));
    float loudestBefore = 0.0f, loudestAfter = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const size_t frame = i / static_cast<size_t>(out.Channels());
        float& loudest = static_cast<int64_t>(frame) < silentUntil ? loudestBefore : loudestAfter;
        loudest = std::max(loudest, std::fabs(samples[i]));
    }
    EXPECT_EQ(loudestBefore, 0.0f);
    EXPECT_GT(loudestAfter, 0.3f);
    EXPECT_LE(loudestAfter, 0.5001f);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
}  // namespace Lumora::Testing
