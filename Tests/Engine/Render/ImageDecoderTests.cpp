/*
 * Checks that PNG and JPEG bytes become RGBA textures with the bottom row first, and that bad
 * input is refused with a readable reason. The helpers build small pictures in memory with libjpeg
 * or the engine's own encoder, then cut, damage or relabel them. Decoding returns null on failure
 * and writes the reason to the caller's error string, or to the log when none is given. Both file
 * formats store the top row first, so the tests compare rows from both ends to catch a missing
 * flip.
 */
#include "Engine/Assets/ImageDecoder.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
using namespace Engine;

enum class JpegKind { Rgb, Gray, Cmyk };

// A JPEG made here with libjpeg: the top half red (light grey), the bottom half blue (dark grey); rows in the file
// go top first. The CMYK one stores inverted inks the way Adobe files do: magenta on top, black below.
std::vector<uint8_t> MakeJpeg(int width, int height, JpegKind kind = JpegKind::Rgb) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates the output itself and grows it as needed.
    // The caller then owns it, hence the std::free below.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = kind == JpegKind::Gray ? 1 : (kind == JpegKind::Cmyk ? 4 : 3);
    cinfo.in_color_space = kind == JpegKind::Gray ? JCS_GRAYSCALE : (kind == JpegKind::Cmyk ? JCS_CMYK : JCS_RGB);
    // The defaults are chosen from in_color_space, so it must be set first, and the quality call
    // must come after or be overwritten.
    jpeg_set_defaults(&cinfo);
    // Quality 100 keeps the flat colours within the small tolerance the decoding test allows.
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const int n = cinfo.input_components;
    std::vector<uint8_t> row(static_cast<size_t>(width) * n);
    while (cinfo.next_scanline < cinfo.image_height) {
        // For a height of 16, file rows 0 to 7 are the top half.
        const bool top = cinfo.next_scanline < static_cast<JDIMENSION>(height / 2);
        for (int x = 0; x < width; ++x) {
            uint8_t* p = row.data() + x * n;
            switch (kind) {
                case JpegKind::Gray:
                    p[0] = top ? 200 : 40;
                    break;
                case JpegKind::Rgb:
                    p[0] = top ? 255 : 0;
                    p[1] = 0;
                    p[2] = top ? 0 : 255;
                    break;
                case JpegKind::Cmyk:
                    // Inverted inks mean 255 is no ink and 0 is full ink. On top only magenta is
                    // 0, which shows as (255, 0, 255); below only black is 0, which shows as (0,
                    // 0, 0).
                    p[0] = 255;
                    p[1] = top ? 0 : 255;
                    p[2] = 255;
                    p[3] = top ? 255 : 0;
                    break;
            }
        }
        JSAMPROW r = row.data();
        // Writing a row advances next_scanline, which is what ends the loop.
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    // Finishing flushes the last bytes and sets the final out and size, so the copy below must
    // wait for it.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}

// Rewrites the size in the JPEG's frame header (SOF0), leaving the rest alone.
std::vector<uint8_t> WithJpegSize(std::vector<uint8_t> bytes, int width, int height) {
    // The bound keeps i + 8, the last byte written, inside the data.
    for (size_t i = 0; i + 8 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            // After the two marker bytes come a two-byte length and one byte of precision, so
            // height starts at offset 5 and width at 7. Both are stored high byte first: 9000 is
            // 0x2328, written as 0x23, 0x28.
            bytes[i + 5] = static_cast<uint8_t>(height >> 8);
            bytes[i + 6] = static_cast<uint8_t>(height);
            bytes[i + 7] = static_cast<uint8_t>(width >> 8);
            bytes[i + 8] = static_cast<uint8_t>(width);
            return bytes;
        }
    }
    ADD_FAILURE() << "no frame header";
    return bytes;
}

// The signature and an IHDR chunk claiming the size, and nothing after it.
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height}) {
        // PNG numbers are four bytes, high byte first: 9000 becomes 0, 0, 0x23, 0x28.
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
    }
    for (uint8_t v : {8, 6, 0, 0, 0}) b.push_back(v);  // 8-bit RGBA
    for (int i = 0; i < 4; ++i) b.push_back(0);        // CRC, never reached
    return b;
}

// Colour depends on position, so swapped axes or flipped rows change the result, and alpha is
// below 255 so that losing it shows. At 5 x 3 no channel wraps; at 64 x 64 red and green do, which
// does no harm where only the bytes matter.
std::shared_ptr<Texture2D> Pattern(int width, int height) {
    auto t = Texture2D::Create(width, height, "pattern");
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            t->SetPixel32(x, y,
                          Color32{static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60),
                                  static_cast<uint8_t>(255 - x), static_cast<uint8_t>(100 + x + y)});
        }
    }
    return t;
}

TEST(ImageDecoder, PngRoundTripsEveryPixelWithRowsBottomFirst) {
    auto source = Pattern(5, 3);
    std::vector<uint8_t> png = EncodePng(*source);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(ImageDecoder::DetectFormat(png.data(), png.size()), ImageFormat::Png);

    // Starts non-empty to show that a successful decode clears the string.
    std::string error = "stale";
    auto decoded = DecodeImage(png, "round trip", &error);
    ASSERT_NE(decoded, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(decoded->Name(), "round trip");
    EXPECT_EQ(decoded->Width(), 5);
    EXPECT_EQ(decoded->Height(), 3);
    EXPECT_EQ(decoded->PixelData(), source->PixelData());

    // Read independently, the file's first row is the texture's top row.
    png_image image;
    // libpng's simplified API expects a zeroed struct with the version set before the first call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // Reading the header fills in the file's own format. The wanted one is set after that and
    // before PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> topFirst(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, topFirst.data(), 0, nullptr));
    // In a texture 3 high, y 2 is the top row. Pixel x 1 takes bytes 4 to 7 of the file's first
    // row, in the order r, g, b, a.
    Color32 top = source->GetPixel32(1, 2);
    EXPECT_EQ(topFirst[4], top.r);
    EXPECT_EQ(topFirst[5], top.g);
    EXPECT_EQ(topFirst[7], top.a);
}

TEST(ImageDecoder, JpegDecodesToRgbaWithRowsBottomFirst) {
    struct Case {
        const char* name;
        JpegKind kind;
        Color32 top, bottom;
    };
    const Case cases[] = {
        {"rgb", JpegKind::Rgb, {255, 0, 0, 255}, {0, 0, 255, 255}},
        {"gray", JpegKind::Gray, {200, 200, 200, 255}, {40, 40, 40, 255}},
        {"cmyk", JpegKind::Cmyk, {255, 0, 255, 255}, {0, 0, 0, 255}},
    };
    // JPEG is lossy, so colours may be off by 6. Alpha is not stored in the file and must match
    // exactly.
    auto near = [](Color32 a, Color32 b) {
        return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6 && a.a == b.a;
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> jpeg = MakeJpeg(16, 16, c.kind);
        EXPECT_EQ(ImageDecoder::DetectFormat(jpeg.data(), jpeg.size()), ImageFormat::Jpeg);
        std::string error;
        auto t = DecodeImage(jpeg, "photo", &error);
        ASSERT_NE(t, nullptr) << c.name << ": " << error;
        EXPECT_EQ(t->Width(), 16);
        EXPECT_EQ(t->Height(), 16);
        // Texture row 14 of 16 is file row 1, in the top half. Rows 14 and 1 both keep clear of
        // the seam in the middle, where compression blurs the colours.
        EXPECT_TRUE(near(t->GetPixel32(3, 14), c.top)) << c.name << " top " << t->GetPixel32(3, 14);
        EXPECT_TRUE(near(t->GetPixel32(3, 1), c.bottom)) << c.name << " bottom " << t->GetPixel32(3, 1);
    }
}

TEST(ImageDecoder, GreyAndRgbPngsComeOutAsOpaqueRgba) {
    for (png_uint_32 format : {png_uint_32{PNG_FORMAT_GRAY}, png_uint_32{PNG_FORMAT_RGB}}) {
        png_image image;
        std::memset(&image, 0, sizeof(image));
        image.version = PNG_IMAGE_VERSION;
        image.width = 2;
        image.height = 2;
        image.format = format;
        // With all bytes 90, the grey and the RGB picture must both decode to (90, 90, 90).
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image), 90);
        png_alloc_size_t size = 0;
        // The first call only measures. The second writes and sets size to the bytes used, to
        // which the buffer is then trimmed.
        ASSERT_TRUE(png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr));
        std::vector<uint8_t> bytes(size);
        ASSERT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr));
        bytes.resize(size);
        std::string error;
        auto t = DecodeImage(bytes, "plain", &error);
        ASSERT_NE(t, nullptr) << error;
        EXPECT_EQ(t->GetPixel32(1, 1), (Color32{90, 90, 90, 255}));
    }
}

TEST(ImageDecoder, RefusesTruncatedDamagedAndForeignData) {
    const std::vector<uint8_t> png = EncodePng(*Pattern(64, 64));
    const std::vector<uint8_t> jpeg = MakeJpeg(64, 64);
    // Keeps the first bytes only; keep must not exceed the size.
    auto cut = [](const std::vector<uint8_t>& b, size_t keep) {
        return std::vector<uint8_t>(b.begin(), b.begin() + keep);
    };
    std::vector<uint8_t> damagedPng = png;
    // The signature and IHDR chunk fill the first 33 bytes, so the header still reads and the
    // damage lies behind it. XOR with a non-zero value changes each of the 20 bytes.
    for (size_t i = 40; i < 60; ++i) damagedPng[i] ^= 0x5A;

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    // The "without its end" rows drop just the closing marker: the 12-byte IEND chunk of a PNG, or
    // the last 2 bytes of a JPEG. The picture data is whole, yet the file still counts as
    // truncated.
    const Case cases[] = {
        {"empty", {}, "no data"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG or JPEG"},
        {"png signature only", cut(png, 8), "truncated"},
        {"png cut in its header", cut(png, 20), "truncated"},
        {"png cut in half", cut(png, png.size() / 2), "PNG data is truncated"},
        {"png without its end", cut(png, png.size() - 12), "PNG data is truncated"},
        {"png damaged", damagedPng, "PNG data is damaged or truncated"},
        {"jpeg cut in its header", cut(jpeg, 40), "JPEG"},
        {"jpeg cut in half", cut(jpeg, jpeg.size() / 2), "truncated"},
        {"jpeg cut in its scan", cut(jpeg, jpeg.size() - 40), "JPEG data is truncated"},
        {"jpeg without its end", cut(jpeg, jpeg.size() - 2), "JPEG data is truncated"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(DecodeImage(c.bytes, c.name, &error), nullptr) << c.name;
        // The message must name the image as well as the reason, so a failed load can be traced to
        // its source.
        EXPECT_NE(error.find(std::string("image '") + c.name + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ImageDecoder, RefusesPicturesBeyondTheSizeLimits) {
    const std::vector<uint8_t> jpeg = MakeJpeg(16, 16);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Either side may break the limit, or the product may: 8000 x 4200 has both sides under 8192
    // but 33.6 million pixels. The header-only PNGs have no pixel data, so "too large" rather than
    // "truncated" shows that the size is checked first.
    const Case cases[] = {
        {"png too wide", EncodePng(*Texture2D::Create(8193, 1))}, {"png too tall", PngHeaderOnly(1, 9000)},
        {"png too many pixels", PngHeaderOnly(8000, 4200)},       {"jpeg too wide", WithJpegSize(jpeg, 9000, 16)},
        {"jpeg too many pixels", WithJpegSize(jpeg, 8000, 4200)},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(DecodeImage(c.bytes, c.name, &error), nullptr) << c.name;
        EXPECT_NE(error.find("too large"), std::string::npos) << c.name << ": " << error;
    }
    // The limits themselves are allowed.
    std::string error;
    // One column less than the refused 8193.
    auto edge = DecodeImage(EncodePng(*Texture2D::Create(8192, 2)), "edge", &error);
    ASSERT_NE(edge, nullptr) << error;
    EXPECT_EQ(edge->Width(), 8192);
}

using ImageDecoderLogTest = Lumora::Testing::EngineTest;

TEST_F(ImageDecoderLogTest, WithoutAnErrorStringTheReasonIsLogged) {
    // These three bytes match neither signature, and without an error pointer the same reason goes
    // to the log.
    EXPECT_EQ(DecodeImage({1, 2, 3}, "junk.png"), nullptr);
    EXPECT_TRUE(LogContains("image 'junk.png': not a PNG or JPEG picture"));
}

}  // namespace
