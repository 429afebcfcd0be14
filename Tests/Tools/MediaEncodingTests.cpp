/*
 * Checks that encoded media has the properties its recipe asked for. The GIF and WAV tests write
 * one asset as JSON, pass it through ParseAsset and RenderAsset, and examine the resulting bytes,
 * with ReadGif for the GIFs and with U16 and U32 for the WAV header. The palette and waveform
 * tests call PaletteQuantizer and SoundSynthesizer directly, where colours and samples can be
 * measured before any file format is involved.
 */
#include "Tests/Tools/GifReader.h"
#include "Tools/Content/AssetRenderer.h"
#include "Tools/Content/ContentRecipe.h"
#include "Tools/Content/PaletteQuantizer.h"
#include "Tools/Content/SoundSynthesizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using Lumora::Content::AssetRenderer;
using Lumora::Content::ContentRecipe;
using Lumora::Content::PaletteQuantizer;
using Lumora::Content::SoundSynthesizer;

namespace {

// Wraps the asset in the smallest recipe the tests need. A parse failure is recorded with its
// message and a default asset is returned, so the calling test goes on to its own checks.
ContentRecipe::Asset ParseAsset(const std::string& asset) {
    std::string error;
    auto r = ContentRecipe::Parse(R"({"scenes": ["S"], "assets": [)" + asset + "]}", "test", &error);
    EXPECT_TRUE(r) << error;
    return r ? r->Assets[0] : ContentRecipe::Asset{};
}

// On failure this returns no bytes, so callers assert on the decoded result or the size before
// they index into anything.
std::vector<uint8_t> RenderAsset(const std::string& asset) {
    std::string error;
    auto bytes = AssetRenderer::Render(ParseAsset(asset), &error);
    EXPECT_TRUE(bytes) << error;
    return bytes ? *bytes : std::vector<uint8_t>{};
}

// Reads little endian: the bytes 44 AC 00 00 give 0xAC44, which is 44100. The top byte is widened
// to unsigned first, because a value of 128 or more shifted by 24 does not fit an int.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(GifEncoding, AnimatedGifDecodesWithItsFramesDelaysAndColours) {
    const auto bytes = RenderAsset(R"({"name": "Spin", "type": "gif", "width": 40, "height": 20, "delay": 120,
        "background": "#FFFFFF", "frames": 6,
        "draw": [{"shape": "rect", "id": "bar", "x": 0, "y": 0, "width": 10, "height": 20, "color": "#FF0000"}],
        "animate": [{"id": "bar", "offset": {"from": [0, 0], "to": [30, 0]}}]})");
    const auto gif = Lumora::Testing::ReadGif(bytes);
    ASSERT_TRUE(gif.Ok);
    EXPECT_EQ(gif.Width, 40);
    EXPECT_EQ(gif.Height, 20);
    EXPECT_EQ(gif.FrameCount, 6);
    EXPECT_TRUE(gif.Loops);
    // Recipes give delays in milliseconds and GIF stores hundredths of a second, so 120 becomes 12
    // in each of the six frames.
    EXPECT_EQ(gif.DelaysCs, std::vector<int>(6, 12));
    // Few colours: the palette holds them exactly.
    EXPECT_EQ(gif.FirstFrame[5], (Engine::Color32{255, 0, 0, 255}));
    // Rows are 40 pixels long, so index 25 is x = 25 in the top row, to the right of the bar,
    // which covers x 0 to 9 in the first frame.
    EXPECT_EQ(gif.FirstFrame[25], (Engine::Color32{255, 255, 255, 255}));
}

TEST(GifEncoding, ClearPixelsBecomeTransparentAndOwnFramesKeepTheirDelay) {
    const auto bytes = RenderAsset(R"({"name": "Blink", "type": "gif", "width": 8, "height": 8, "loop": false,
        "draw": [{"shape": "rect", "x": 0, "y": 0, "width": 4, "height": 8, "color": "#00FF00"}],
        "frames": [{"delay": 200}, {"delay": 50, "background": "#0000FF"}]})");
    const auto gif = Lumora::Testing::ReadGif(bytes);
    ASSERT_TRUE(gif.Ok);
    EXPECT_EQ(gif.FrameCount, 2);
    EXPECT_FALSE(gif.Loops);
    EXPECT_EQ(gif.DelaysCs, (std::vector<int>{20, 5}));
    EXPECT_EQ(gif.FirstFrame[1], (Engine::Color32{0, 255, 0, 255}));
    // The first frame has no background and the rectangle ends at x = 3, so x = 6 in the top row
    // was never painted.
    EXPECT_EQ(gif.FirstFrame[6].a, 0);
}

TEST(GifEncoding, ManyColoursAreCutToAPaletteOf256) {
    std::map<uint32_t, uint64_t> histogram;
    // Builds 4096 distinct colours, 16 levels per channel in steps of 16, with counts from 1 to 3.
    // For example, i = 0x123 gives the key 0x302010.
    for (uint32_t i = 0; i < 4096; ++i) histogram[(i & 0xf) << 20 | ((i >> 4) & 0xf) << 12 | (i >> 8) << 4] = 1 + i % 3;
    PaletteQuantizer q(histogram, 256);
    EXPECT_EQ(q.Palette().size(), 256u);
    // Every colour maps to a palette entry near it.
    for (const auto& [rgb, count] : histogram) {
        const auto& c = q.Palette()[q.IndexOf(rgb)];
        EXPECT_LE(std::abs(c.r - static_cast<int>(rgb >> 16)), 48);
        EXPECT_LE(std::abs(c.b - static_cast<int>(rgb & 0xff)), 48);
    }
    // Same input, same palette.
    EXPECT_EQ(PaletteQuantizer(histogram, 256).Palette(), q.Palette());
}

TEST(SoundEncoding, WavHeaderAndLengthMatchTheParts) {
    const auto wav = RenderAsset(R"({"name": "Ding", "type": "sound", "parts": [
        {"type": "tone", "frequency": 440, "duration": 0.25},
        {"type": "sweep", "from": 300, "to": 900, "curve": "exponential", "duration": 0.25}]})");
    // 0.5 s at 44100 samples a second. At two bytes a sample that is 44100 bytes of data, so the
    // file is 44144 bytes long and its RIFF size field, which leaves out the first 8 bytes, holds
    // 44136.
    const uint32_t samples = 22050;  // the second part follows the first: 0.5 s
    ASSERT_EQ(wav.size(), 44 + samples * 2);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(U32(wav, 4), 36 + samples * 2);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1);  // PCM
    EXPECT_EQ(U16(wav, 22), 1);  // mono
    EXPECT_EQ(U32(wav, 24), 44100u);
    EXPECT_EQ(U32(wav, 28), 88200u);
    EXPECT_EQ(U16(wav, 32), 2);
    EXPECT_EQ(U16(wav, 34), 16);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(U32(wav, 40), samples * 2);
}

TEST(SoundEncoding, SoundsAreAudibleBoundedAndSeeded) {
    auto noise = [](int seed) {
        return SoundSynthesizer::Render(ParseAsset(R"({"name": "N", "type": "sound", "duration": 0.2, "parts": [
            {"type": "noise", "duration": 0.1, "volume": 1, "seed": )" +
                                                   std::to_string(seed) + "}]}")
                                            .Audio);
    };
    const auto a = noise(7);
    // 0.2 s of sound is 8820 samples, and the 0.1 s noise part fills the first 4410 of them. The
    // size is asserted because the loops below index by it.
    ASSERT_EQ(a.size(), 8820u);
    EXPECT_EQ(a, noise(7));
    EXPECT_NE(a, noise(8));
    int peak = 0;
    for (size_t i = 0; i < 4410; ++i) peak = std::max(peak, std::abs(static_cast<int>(a[i])));
    EXPECT_GT(peak, 10000);
    // Silence after the part, up to the sound's own length.
    for (size_t i = 4410; i < a.size(); ++i) ASSERT_EQ(a[i], 0) << i;

    const auto chime = SoundSynthesizer::Render(
        ParseAsset(R"({"name": "C", "type": "sound", "parts": [{"type": "chime", "frequency": 880, "duration": 0.5,
                       "volume": 1}]})")
            .Audio);
    // Compares the peaks of the first and last 2000 samples, about 45 ms each, to show that the
    // chime dies away.
    int early = 0, late = 0;
    for (size_t i = 0; i < 2000; ++i) early = std::max(early, std::abs(static_cast<int>(chime[i])));
    for (size_t i = chime.size() - 2000; i < chime.size(); ++i)
        late = std::max(late, std::abs(static_cast<int>(chime[i])));
    // The floor of 1 keeps the test meaningful when the tail is fully silent: the start must still
    // peak above 10.
    EXPECT_GT(early, 10 * std::max(late, 1));
}

}  // namespace
