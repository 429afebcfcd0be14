/*
 * Feeds AudioClip::Decode with sounds built in memory or encoded through FFmpeg, and checks
 * format, length and sample values against what the fixtures put in. Damaged input must give a
 * null clip with a reason, while overlong input is shortened and logged. The last test covers
 * clips generated without any file. Expected values depend on the byte layout, tone and amplitude
 * chosen in AudioFixtures, so a change there has to be matched here.
 */
#include "Engine/Audio/AudioClip.h"
#include "Tests/Engine/Audio/AudioFixtures.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using AudioClipTest = Lumora::Testing::EngineTest;

TEST_F(AudioClipTest, DecodesHandWrittenWavFormatsWithTheirLengthsAndSampleValues) {
    struct Case {
        int channels, rate, bits, frames;
        double seconds;
    };
    // Length is frames divided by rate, for example 11025 / 44100 = 0.25 s. Frames count once for
    // all channels, so the stereo case holds 44100 values but reports 22050 samples.
    const Case cases[] = {
        {1, 8000, 8, 4000, 0.5},
        {2, 22050, 16, 22050, 1.0},
        {1, 44100, 16, 11025, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bit, " + std::to_string(c.channels) + " ch");
        // Left channel +0.5, right -0.25: checks channel order, sign and the 8-bit offset.
        auto bytes = AudioFixtures::MakeWav(c.channels, c.rate, c.bits, c.frames,
                                            [](int, int ch) { return ch == 0 ? 0.5f : -0.25f; });
        std::string error;
        auto clip = AudioClip::Decode(bytes, "voice", &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->Name(), "voice");
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.rate);
        EXPECT_EQ(clip->Samples(), c.frames);
        EXPECT_DOUBLE_EQ(clip->Length(), c.seconds);
        // Both tolerances are a little more than one quantization step: about 1/128 = 0.0078 for 8
        // bits and 1/32768 = 0.00003 for 16 bits.
        const float tolerance = c.bits == 8 ? 0.01f : 0.0001f;
        EXPECT_NEAR(clip->Data()[0], 0.5f, tolerance);
        // Data is interleaved, so index 1 is the right channel of the first frame only in stereo;
        // in mono it is the second frame.
        if (c.channels == 2) {
            EXPECT_NEAR(clip->Data()[1], -0.25f, tolerance);
        }
    }
}

TEST_F(AudioClipTest, DecodesOggVorbisAndMp3MadeByAnEncoder) {
    struct Case {
        const char* container;
        std::vector<const char*> encoders;
        int rate, channels;
        double seconds;
        double tolerance;  // MP3 frames and encoder priming round the length
    };
    // An MP3 frame lasts about 26 ms at both rates (1152 / 44100 and 576 / 22050), so the MP3
    // tolerances allow roughly two and three frames of padding.
    const Case cases[] = {
        {"ogg", {"libvorbis", "vorbis"}, 44100, 2, 1.5, 0.01},
        {"mp3", {"libmp3lame", "libshine"}, 44100, 1, 2.0, 0.06},
        {"mp3", {"libmp3lame", "libshine"}, 22050, 2, 1.0, 0.08},
    };
    Lumora::Testing::TempDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.container);
        // The counter keeps the two MP3 cases in separate files, f1.mp3 and f2.mp3.
        auto bytes = AudioFixtures::Encode((dir.Path() / ("f" + std::to_string(n++) + "." + c.container)).string(),
                                           c.container, c.encoders, c.rate, c.channels, c.seconds);
        // Encode returns nothing when no listed encoder exists or a step fails. The skip ends the
        // whole test, so later cases do not run either.
        if (bytes.empty()) GTEST_SKIP() << "this FFmpeg build cannot encode " << c.container;
        std::string error;
        auto clip = AudioClip::Decode(bytes, "music", &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.rate);
        EXPECT_NEAR(clip->Length(), c.seconds, c.tolerance);
        float peak = 0.0f;
        for (float s : clip->Data()) peak = std::max(peak, std::fabs(s));
        // Encode writes a sine of amplitude 0.4; the margin leaves room for lossy coding.
        EXPECT_NEAR(peak, 0.4f, 0.1f);  // the tone survived, not silence or noise
    }
}

TEST_F(AudioClipTest, RefusesGarbageAndDamagedFilesWithAReason) {
    auto wav = AudioFixtures::MakeWav(1, 8000, 16, 100, [](int, int) { return 0.1f; });
    std::vector<uint8_t> twelveBit = wav;
    // Only the low byte of the little-endian field is changed; the high byte is already 0. The
    // offset holds only while MakeWav keeps its LIST chunk in front of "fmt ".
    twelveBit[46] = 12;  // bits per sample: after RIFF (12), the LIST chunk (12) and 22 bytes of fmt
    std::vector<uint8_t> headerOnly(wav.begin(), wav.begin() + 12);
    std::vector<uint8_t> noSamples = AudioFixtures::MakeWav(1, 8000, 16, 0, [](int, int) { return 0.0f; });
    std::vector<uint8_t> random(4000);
    // A fixed formula gives the same bytes on every run. The values stay within 0 to 250, so 0xFF,
    // the first byte of an MPEG sync word, cannot turn up by chance.
    for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<uint8_t>((i * 7919 + 13) % 251);
    auto prefixed = [&](std::vector<uint8_t> head) {
        head.insert(head.end(), random.begin(), random.end());
        return head;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The last three cases carry a plausible signature, so recognizing the start of a file must
    // not be enough to accept it. The ID3 header declares a 10-byte tag, which covers the first
    // ten junk bytes.
    const Case cases[] = {
        {"empty", {}},
        {"random bytes", random},
        {"RIFF header without chunks", headerOnly},
        {"12-bit WAV", twelveBit},
        {"WAV without samples", noSamples},
        {"Ogg signature then junk", prefixed({'O', 'g', 'g', 'S'})},
        {"ID3 tag then junk", prefixed({'I', 'D', '3', 3, 0, 0, 0, 0, 0, 10})},
        {"MPEG sync then junk", prefixed({0xFF, 0xFB, 0x90, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop so that a message from an earlier case cannot satisfy the
        // check.
        std::string error;
        EXPECT_EQ(AudioClip::Decode(c.bytes, "bad", &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(AudioClipTest, CutsDecodingAtThirtyMinutes) {
    // At 1 Hz, 2000 frames are 2000 seconds: past the cap without a large file.
    auto bytes = AudioFixtures::MakeWav(1, 1, 8, 2000, [](int, int) { return 0.0f; });
    auto clip = AudioClip::Decode(bytes, "long");
    ASSERT_NE(clip, nullptr);
    // 1800 seconds at 1 Hz are 1800 frames; the remaining 200 are dropped and the clip stays
    // usable.
    EXPECT_EQ(clip->Samples(), 1800);
    EXPECT_DOUBLE_EQ(clip->Length(), AudioClip::kMaxSeconds);
    EXPECT_TRUE(LogContains("longer than 30 minutes"));
}

TEST_F(AudioClipTest, GeneratedClipsHaveTheAskedLength) {
    auto silent = AudioClip::CreateSilent("s", 0.75f, 8000);
    auto tone = AudioClip::CreateTone("t", 0.5f, 1000.0f, 8000);
    // Exact comparison works because both lengths are exact in binary and give whole frame counts:
    // 0.75 * 8000 = 6000 and 0.5 * 8000 = 4000.
    EXPECT_DOUBLE_EQ(silent->Length(), 0.75);
    EXPECT_DOUBLE_EQ(tone->Length(), 0.5);
    EXPECT_FLOAT_EQ(tone->Data()[2], 0.5f);  // a quarter period of 1 kHz at 8 kHz: the crest
}

}  // namespace
