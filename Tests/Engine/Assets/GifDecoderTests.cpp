#include "Engine/Assets/GifDecoder.h"
#include "Tests/Engine/Assets/GifFixtures.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {
using namespace Engine;
using GifFixtures::FrameSpec;
using GifFixtures::GifSpec;
using GifFixtures::Rgb;
using GifFixtures::WriteGif;

using Rgba = std::array<uint8_t, 4>;

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgba kClear{0, 0, 0, 0};

Rgba Opaque(Rgb c) {
    return {c[0], c[1], c[2], 255};
}

// (x, y) counted from the top-left, as the file draws; frames store the bottom row first.
Rgba PixelAt(const GifAnimation& anim, int frame, int x, int y) {
    const auto& px = anim.Frames[static_cast<size_t>(frame)].Rgba;
    const size_t i = (static_cast<size_t>(anim.Height - 1 - y) * anim.Width + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

std::shared_ptr<GifAnimation> Decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
    std::string ignored;
    return GifDecoder::Decode(bytes, "test", error ? error : &ignored);
}

// Three 4 x 4 frames: red everywhere, then blue over the 2 x 2 middle, then green in the top-left corner.
GifSpec ThreeFrames() {
    GifSpec spec;
    spec.Width = 4;
    spec.Height = 4;
    spec.GlobalPalette = {kRed, kBlue, kGreen, kWhite};
    spec.Frames = {GifFixtures::Fill(0, 0, 4, 4, 0), GifFixtures::Fill(1, 1, 2, 2, 1),
                   GifFixtures::Fill(0, 0, 1, 1, 2)};
    return spec;
}

TEST(GifDecoder, FramesDelaysSizeAndLoopCount) {
    GifSpec spec = ThreeFrames();
    spec.LoopCount = 3;
    spec.Frames[0].DelayCs = 7;
    spec.Frames[1].DelayCs = 0;      // the common browser rule: 0 means 0.1 s
    spec.Frames[2].Control = false;  // no control block at all: 0.1 s too
    auto anim = Decode(WriteGif(spec).Bytes);
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->Name, "test");
    EXPECT_EQ(anim->Width, 4);
    EXPECT_EQ(anim->Height, 4);
    EXPECT_EQ(anim->LoopCount, 3);
    ASSERT_EQ(anim->Frames.size(), 3u);
    EXPECT_EQ(anim->Frames[0].DelayMs, 70);
    EXPECT_EQ(anim->Frames[1].DelayMs, 100);
    EXPECT_EQ(anim->Frames[2].DelayMs, 100);
    EXPECT_EQ(anim->TotalMs(), 270);
    for (const auto& f : anim->Frames) EXPECT_EQ(f.Rgba.size(), 4u * 4u * 4u);
}

TEST(GifDecoder, LoopBlock) {
    struct Case {
        int written;
        int read;
    } cases[] = {{0, 0}, {1, 1}, {65535, 65535}, {-1, GifAnimation::kPlayOnce}};
    for (const Case& c : cases) {
        GifSpec spec = ThreeFrames();
        spec.LoopCount = c.written;
        auto anim = Decode(WriteGif(spec).Bytes);
        ASSERT_TRUE(anim) << c.written;
        EXPECT_EQ(anim->LoopCount, c.read) << c.written;
    }
}

TEST(GifDecoder, DisposalDecidesWhatTheNextFrameStartsFrom) {
    struct Case {
        const char* name;
        int disposal;
        Rgba middle;  // a pixel of frame 1's rect, as frame 2 shows it
    } cases[] = {
        {"unspecified", 0, Opaque(kBlue)},
        {"keep", 1, Opaque(kBlue)},
        {"background", 2, kClear},
        {"previous", 3, Opaque(kRed)},
    };
    for (const Case& c : cases) {
        GifSpec spec = ThreeFrames();
        spec.Frames[1].Disposal = c.disposal;
        auto anim = Decode(WriteGif(spec).Bytes);
        ASSERT_TRUE(anim) << c.name;
        // Frame 1 itself always shows its own pixels over frame 0.
        EXPECT_EQ(PixelAt(*anim, 1, 1, 1), Opaque(kBlue)) << c.name;
        EXPECT_EQ(PixelAt(*anim, 1, 0, 0), Opaque(kRed)) << c.name;
        EXPECT_EQ(PixelAt(*anim, 2, 1, 1), c.middle) << c.name;
        EXPECT_EQ(PixelAt(*anim, 2, 2, 2), c.middle) << c.name;
        // Outside frame 1's rect nothing changes, and frame 2 draws its corner.
        EXPECT_EQ(PixelAt(*anim, 2, 3, 3), Opaque(kRed)) << c.name;
        EXPECT_EQ(PixelAt(*anim, 2, 0, 0), Opaque(kGreen)) << c.name;
    }
}

TEST(GifDecoder, PreviousDisposalRestoresOnlyAfterItsOwnFrame) {
    // Frame 0 disposes to background: its area is clear before frame 1; frame 1 (previous) then brings back that
    // clear canvas, not frame 0's red.
    GifSpec spec = ThreeFrames();
    spec.Frames[0].Disposal = 2;
    spec.Frames[1].Disposal = 3;
    auto anim = Decode(WriteGif(spec).Bytes);
    ASSERT_TRUE(anim);
    EXPECT_EQ(PixelAt(*anim, 1, 0, 0), kClear);
    EXPECT_EQ(PixelAt(*anim, 1, 1, 1), Opaque(kBlue));
    EXPECT_EQ(PixelAt(*anim, 2, 1, 1), kClear);
    EXPECT_EQ(PixelAt(*anim, 2, 0, 0), Opaque(kGreen));
}

TEST(GifDecoder, TransparentIndexLeavesTheCanvasShowing) {
    GifSpec spec;
    spec.Width = 2;
    spec.Height = 1;
    spec.GlobalPalette = {kRed, kBlue, kGreen, kWhite};
    // Frame 0: red and the transparent index; frame 1: transparent over the red, green over the clear pixel.
    FrameSpec f0 = GifFixtures::Fill(0, 0, 2, 1, 0);
    f0.Indices = {0, 3};
    f0.Transparent = 3;
    FrameSpec f1 = GifFixtures::Fill(0, 0, 2, 1, 0);
    f1.Indices = {1, 2};
    f1.Transparent = 1;
    spec.Frames = {f0, f1};
    auto anim = Decode(WriteGif(spec).Bytes);
    ASSERT_TRUE(anim);
    EXPECT_EQ(PixelAt(*anim, 0, 0, 0), Opaque(kRed));
    EXPECT_EQ(PixelAt(*anim, 0, 1, 0), kClear);
    EXPECT_EQ(PixelAt(*anim, 1, 0, 0), Opaque(kRed));
    EXPECT_EQ(PixelAt(*anim, 1, 1, 0), Opaque(kGreen));
}

TEST(GifDecoder, InterlacedRowsComeBackInOrderTopRowLast) {
    // Eleven rows, each its own colour, so every pass of the interlace shows up; orientation checked through the
    // raw buffer: the file's top row is the buffer's last row.
    GifSpec spec;
    spec.Width = 1;
    spec.Height = 11;
    for (int i = 0; i < 16; ++i) spec.GlobalPalette.push_back({static_cast<uint8_t>(i * 16), 0, 0});
    for (bool interlace : {false, true}) {
        FrameSpec f = GifFixtures::Fill(0, 0, 1, 11, 0);
        for (int y = 0; y < 11; ++y) f.Indices[static_cast<size_t>(y)] = static_cast<uint8_t>(y);
        f.Interlace = interlace;
        spec.Frames = {f};
        auto anim = Decode(WriteGif(spec).Bytes);
        ASSERT_TRUE(anim) << interlace;
        for (int y = 0; y < 11; ++y) EXPECT_EQ(PixelAt(*anim, 0, 0, y)[0], y * 16) << "row " << y << " " << interlace;
        EXPECT_EQ(anim->Frames[0].Rgba[10 * 4], 0);  // buffer's last row = the file's top row (index 0)
        EXPECT_EQ(anim->Frames[0].Rgba[0], 160);     // buffer's first row = the file's bottom row (index 10)
    }
}

TEST(GifDecoder, LocalPaletteWinsOverGlobalForItsFrameOnly) {
    GifSpec spec;
    spec.Width = 2;
    spec.Height = 1;
    spec.GlobalPalette = {kRed, kBlue};
    FrameSpec f0 = GifFixtures::Fill(0, 0, 1, 1, 1);
    FrameSpec f1 = GifFixtures::Fill(1, 0, 1, 1, 1);
    f1.LocalPalette = {kWhite, kGreen};
    FrameSpec f2 = GifFixtures::Fill(1, 0, 1, 1, 0);
    spec.Frames = {f0, f1, f2};
    auto anim = Decode(WriteGif(spec).Bytes);
    ASSERT_TRUE(anim);
    EXPECT_EQ(PixelAt(*anim, 0, 0, 0), Opaque(kBlue));
    EXPECT_EQ(PixelAt(*anim, 1, 1, 0), Opaque(kGreen));
    EXPECT_EQ(PixelAt(*anim, 2, 1, 0), Opaque(kRed));
    // Only a local palette: still fine.
    spec.GlobalPalette.clear();
    for (auto& f : spec.Frames) f.LocalPalette = {kWhite, kGreen};
    anim = Decode(WriteGif(spec).Bytes);
    ASSERT_TRUE(anim);
    EXPECT_EQ(PixelAt(*anim, 0, 0, 0), Opaque(kGreen));
}

// Twelve frames of every kind (disposals, transparency, interlace, local palettes, partial rects), shrinking and
// moving across a `width` x `height` canvas.
GifSpec EveryKindOfFrame(int width, int height) {
    GifSpec spec;
    spec.Width = width;
    spec.Height = height;
    spec.GlobalPalette = {kRed, kBlue, kGreen, kWhite};
    for (int i = 0; i < 12; ++i) {
        const int w = width - i * (width / 30), h = height - i * (height * 15 / 400);
        FrameSpec f = GifFixtures::Fill(i * 7 * width / 600, i * 5 * height / 400, w, h, static_cast<uint8_t>(i % 4));
        for (size_t p = 0; p < f.Indices.size(); ++p) f.Indices[p] = static_cast<uint8_t>((p * 7 + p / 13 + i) % 4);
        f.Disposal = i % 4;
        f.Transparent = i % 3 == 0 ? -1 : i % 4;
        f.Interlace = i % 2 == 1;
        if (i % 5 == 2) f.LocalPalette = {kWhite, kGreen, kRed, kBlue};
        spec.Frames.push_back(f);
    }
    return spec;
}

TEST(GifDecoder, SeveralThreadsGiveTheSameFramesAsOne) {
    // Big enough for the threaded path (1.9 million frame pixels), compared byte for byte with a one-thread decode.
    GifFixtures::WrittenGif gif = WriteGif(EveryKindOfFrame(600, 400));
    GifDecoder::Limits one;
    one.MaxThreads = 1;
    std::string error;
    auto sequential = GifDecoder::Decode(gif.Bytes, "one", &error, one);
    ASSERT_TRUE(sequential) << error;
    auto threaded = GifDecoder::Decode(gif.Bytes, "many", &error);
    ASSERT_TRUE(threaded) << error;
    ASSERT_EQ(threaded->Frames.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(threaded->Frames[i].Rgba, sequential->Frames[i].Rgba) << i;
        EXPECT_EQ(threaded->Frames[i].DelayMs, sequential->Frames[i].DelayMs) << i;
    }
    // Damaged LZW in a late frame: the same first failure whichever thread decoded it.
    for (size_t i = 1; i <= 3; ++i) gif.Bytes[gif.DataOffsets[9] + i] = 0xFF;
    std::string oneError;
    std::string manyError;
    EXPECT_FALSE(GifDecoder::Decode(gif.Bytes, "one", &oneError, one));
    EXPECT_FALSE(GifDecoder::Decode(gif.Bytes, "many", &manyError));
    EXPECT_NE(manyError.find("GIF frame 9:"), std::string::npos) << manyError;
    EXPECT_EQ(manyError, oneError);
}

TEST(GifDecoder, AnOpenedGifComposesTheSameFramesOneAtATime) {
    GifFixtures::WrittenGif gif = WriteGif(EveryKindOfFrame(60, 40));
    std::string error;
    auto decoded = GifDecoder::Decode(gif.Bytes, "whole", &error);
    ASSERT_TRUE(decoded) << error;
    auto opened = GifDecoder::Open(gif.Bytes, "opened", &error);
    ASSERT_TRUE(opened) << error;
    ASSERT_TRUE(opened->Streamed());
    EXPECT_EQ(opened->PixelBytes(), 0);
    EXPECT_EQ(opened->Width, decoded->Width);
    EXPECT_EQ(opened->Height, decoded->Height);
    EXPECT_EQ(opened->LoopCount, decoded->LoopCount);
    ASSERT_EQ(opened->Frames.size(), decoded->Frames.size());
    GifDecoder::Cursor cursor(opened);
    // Twice round, as a looping player goes, then a jump ahead and one back.
    std::vector<int> order;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 12; ++i) order.push_back(i);
    }
    order.insert(order.end(), {7, 2, 11});
    for (int i : order) {
        EXPECT_EQ(opened->Frames[static_cast<size_t>(i)].DelayMs, decoded->Frames[static_cast<size_t>(i)].DelayMs);
        const std::vector<uint8_t>* frame = cursor.Frame(i);
        ASSERT_TRUE(frame) << i;
        EXPECT_EQ(*frame, decoded->Frames[static_cast<size_t>(i)].Rgba) << i;
    }
    EXPECT_EQ(cursor.Frame(12), nullptr);
    EXPECT_EQ(GifDecoder::Cursor(decoded).Frame(0), nullptr);  // decoded whole: nothing to compose

    // Refused as Decode refuses it, with the same reason: damaged codes in a late frame, and a cap.
    for (size_t i = 1; i <= 3; ++i) gif.Bytes[gif.DataOffsets[9] + i] = 0xFF;
    std::string decodeError;
    std::string openError;
    EXPECT_FALSE(GifDecoder::Decode(gif.Bytes, "whole", &decodeError));
    EXPECT_FALSE(GifDecoder::Open(gif.Bytes, "opened", &openError));
    EXPECT_NE(openError.find("GIF frame 9:"), std::string::npos) << openError;
    EXPECT_EQ(openError, decodeError);
    GifDecoder::Limits few;
    few.MaxFrames = 5;
    EXPECT_FALSE(GifDecoder::Open(WriteGif(EveryKindOfFrame(60, 40)).Bytes, "opened", &openError, few));
    EXPECT_NE(openError.find("more than 5 frames"), std::string::npos) << openError;
}

// ---------------------------------------------------------------- caps

TEST(GifDecoder, CapsRefuseBeforeDecoding) {
    struct Case {
        const char* name;
        int width;
        int height;
        int frames;
        GifDecoder::Limits limits;
        const char* reason;
    };
    GifDecoder::Limits defaults;
    GifDecoder::Limits tight;
    tight.MaxPixels = 100;
    tight.MaxDecodedBytes = 3 * 4 * 4 * 4;  // three 4 x 4 frames
    const Case cases[] = {
        {"wider than 4096", 4097, 1, 1, defaults, "too large"},
        {"taller than 4096", 1, 4097, 1, defaults, "too large"},
        {"over the pixel cap", 11, 10, 1, tight, "too large"},
        {"more than 2000 frames", 1, 1, 2001, defaults, "more than 2000 frames"},
        // 64 MB a frame: the ninth would pass 512 MB. Nothing is allocated for it: the survey refuses first.
        {"over 512 MB decoded", 4096, 4096, 9, defaults, "more than 536870912 bytes"},
        {"over a lower byte cap", 4, 4, 4, tight, "more than 192 bytes"},
    };
    for (const Case& c : cases) {
        GifSpec spec;
        spec.Width = c.width;
        spec.Height = c.height;
        spec.GlobalPalette = {kRed, kBlue};
        for (int i = 0; i < c.frames; ++i) spec.Frames.push_back(GifFixtures::Fill(0, 0, 1, 1, 1));
        std::string error;
        auto anim = GifDecoder::Decode(WriteGif(spec).Bytes, "big", &error, c.limits);
        EXPECT_FALSE(anim) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    // Right at the caps it decodes.
    GifSpec spec;
    spec.Width = 1;
    spec.Height = 1;
    spec.GlobalPalette = {kRed, kBlue};
    for (int i = 0; i < 2000; ++i) spec.Frames.push_back(GifFixtures::Fill(0, 0, 1, 1, 1));
    auto anim = Decode(WriteGif(spec).Bytes);
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->Frames.size(), 2000u);
}

// ---------------------------------------------------------------- damaged input

TEST(GifDecoder, MalformedInputGivesAReason) {
    const GifFixtures::WrittenGif good = WriteGif(ThreeFrames());

    auto outside = good;  // frame 1 (2 x 2) moved to x = 3 on a 4-wide canvas
    outside.Bytes[outside.DescriptorOffsets[1] + 1] = 3;

    auto badLzw = good;  // codes past the table's end
    for (size_t i = 1; i <= 3; ++i) badLzw.Bytes[badLzw.DataOffsets[0] + i] = 0xFF;

    // giflib will not write a frame without any palette: drop the global one from a written file instead.
    std::vector<uint8_t> noPalette = good.Bytes;
    const size_t tableBytes = 3u << ((noPalette[10] & 7) + 1);
    noPalette[10] &= 0x7F;
    noPalette.erase(noPalette.begin() + 13, noPalette.begin() + 13 + static_cast<ptrdiff_t>(tableBytes));

    GifSpec noFrames = ThreeFrames();
    noFrames.Frames.clear();

    std::vector<uint8_t> noTrailer = good.Bytes;
    noTrailer.pop_back();

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a GIF"},
        {"PNG signature", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, "not a GIF"},
        {"header only", {'G', 'I', 'F', '8', '9', 'a'}, "truncated"},
        {"frame outside the canvas", outside.Bytes, "outside the 4 x 4 canvas"},
        {"bad LZW codes", badLzw.Bytes, "frame 0: the GIF image data is damaged (bad LZW codes)"},
        {"no palette", noPalette, "no palette"},
        {"no frames", WriteGif(noFrames).Bytes, "no frames"},
        {"no trailer", noTrailer, "truncated"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Decode(c.bytes, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(GifDecoder, EveryTruncationIsAnError) {
    GifSpec spec = ThreeFrames();
    spec.Frames[1].Interlace = true;
    const std::vector<uint8_t> bytes = WriteGif(spec).Bytes;
    ASSERT_TRUE(Decode(bytes));
    for (size_t n = 0; n < bytes.size(); ++n) {
        // A copy of exactly n bytes, so a read past the end shows up under the address sanitizer.
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(n));
        std::string error;
        EXPECT_FALSE(Decode(cut, &error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

TEST(GifDecoder, CorruptedBytesNeverCrash) {
    GifSpec spec = ThreeFrames();
    spec.Frames[2].LocalPalette = {kWhite, kGreen, kBlue};
    spec.Frames[2].Transparent = 1;
    spec.Frames[1].Disposal = 3;
    const std::vector<uint8_t> bytes = WriteGif(spec).Bytes;
    uint32_t x = 2463534242u;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    int decoded = 0;
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> damaged = bytes;
        const int flips = 1 + static_cast<int>(next() % 4);
        for (int i = 0; i < flips; ++i) {
            damaged[6 + next() % (damaged.size() - 6)] = static_cast<uint8_t>(next());
        }
        std::string error;
        auto anim = Decode(damaged, &error);
        if (!anim) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++decoded;
        // Whatever decodes is whole: every frame covers the canvas it claims.
        for (const auto& f : anim->Frames) {
            ASSERT_EQ(f.Rgba.size(), static_cast<size_t>(anim->Width) * anim->Height * 4);
        }
    }
    EXPECT_GT(decoded, 0);  // some flips land in pixels or delays and leave a valid file
}

class GifDecoderLog : public Lumora::Testing::EngineTest {};

TEST_F(GifDecoderLog, WithoutAnErrorStringTheReasonIsLogged) {
    EXPECT_FALSE(GifDecoder::Decode(std::vector<uint8_t>{1, 2, 3}, "junk.gif"));
    EXPECT_TRUE(LogContains("GIF junk.gif: the data is not a GIF"));
    EXPECT_TRUE(GifDecoder::IsGif(reinterpret_cast<const uint8_t*>("GIF87a"), 6));
    EXPECT_FALSE(GifDecoder::IsGif(reinterpret_cast<const uint8_t*>("GIF88a"), 6));
}

}  // namespace
