/*
 * Compares float colours, their 8-bit form and their text and HSV forms with hand-computed values.
 * Float arithmetic is compared exactly, while several parse and HSV results go through Color32
 * first, where rounding to a byte absorbs small float errors. Parsing is judged by both the
 * returned flag and the colour left in the output argument.
 */
#include "Engine/Core/Math/Color.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(ColorTests, ArithmeticAndLerp) {
    // Alpha takes part like the other channels and sums are not clamped, so two opaque colours add
    // up to alpha 2.
    EXPECT_EQ(Color::red + Color::green, (Color{1, 1, 0, 2}));
    EXPECT_EQ((Color::white * Color{0.5f, 0.25f, 1, 1}), (Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(Color::white * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Color::white / 2.0f, 0.5f * Color::white);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    // With t = 2 each colour channel gives 0 + (1 - 0) * 2 = 2, while alpha stays 1 because both
    // ends hold 1.
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::white, 2.0f), (Color{2, 2, 2, 1}));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color::gray);
    EXPECT_EQ((Color{1, 0, 0}), Color::red);
    // Exact equality: the smallest difference counts.
    EXPECT_NE(Color::gray, (Color{0.5f, 0.5f, 0.50000006f, 1}));
}

TEST(ColorTests, Color32ConversionRoundsAndClamps) {
    // 0.5 * 255 = 127.5 goes up to 128; 1.5 and -0.2 end at 255 and 0 instead of wrapping.
    EXPECT_EQ(Color32::FromColor(Color{0.5f, 1.5f, -0.2f, 1}), (Color32{128, 255, 0, 255}));
    EXPECT_EQ(Color32::FromColor(Color{0.2f, 0.998f, 0.001f, 0}), (Color32{51, 254, 0, 0}));
    EXPECT_EQ((Color32{255, 0, 51, 255}).ToColor(), (Color{1, 0, 0.2f, 1}));
    for (int v = 0; v < 256; ++v) {
        auto b = static_cast<uint8_t>(v);
        EXPECT_EQ(Color32::FromColor((Color32{b, b, b, b}).ToColor()), (Color32{b, b, b, b}));
    }
}

TEST(ColorTests, ParseHtmlStrings) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // Short forms double each digit: #F80 reads as FF 88 00, so the 8 becomes 136. Without alpha
    // digits the colour is opaque.
    for (Case c : {Case{"#FF0000", {255, 0, 0, 255}},
                   {"#00ff0080", {0, 255, 0, 128}},
                   {"#F80", {255, 136, 0, 255}},
                   {"#1234", {17, 34, 51, 68}},
                   {"red", {255, 0, 0, 255}},
                   {"Orange", {255, 165, 0, 255}},
                   {"grey", {128, 128, 128, 255}},
                   {"gray", {128, 128, 128, 255}},
                   {"clear", {0, 0, 0, 0}},
                   {"magenta", {255, 0, 255, 255}},
                   {"cyan", {0, 255, 255, 255}}}) {
        Color out = Color::black;
        ASSERT_TRUE(TryParseHtmlString(c.text, out)) << c.text;
        EXPECT_EQ(out.ToColor32(), c.expected) << c.text;
    }
    Color yellow;
    ASSERT_TRUE(TryParseHtmlString("yellow", yellow));
    // Named yellow is not pure 255, 255, 0; its hex form is FFEB04.
    EXPECT_EQ(yellow, Color::yellow);
    Color white;
    ASSERT_TRUE(TryParseHtmlString("white", white));
    EXPECT_EQ(white, Color::white);

    // Rejected text must leave the output alone, so it starts as blue and is compared again
    // afterwards.
    for (const char* bad : {"", "#", "#12", "#12345", "#GG0000", "FF0000", "purple", "#FF00000"}) {
        Color out = Color::blue;
        EXPECT_FALSE(TryParseHtmlString(bad, out)) << bad;
        EXPECT_EQ(out, Color::blue) << bad;
    }
}

TEST(ColorTests, HtmlStringsAndHsv) {
    EXPECT_EQ(ToHtmlStringRGB(Color::yellow), "FFEB04");
    EXPECT_EQ(ToHtmlStringRGBA(Color{0, 0.5f, 1, 0}), "0080FF00");
    float h, s, v;
    Color::RGBToHSV(Color{0, 0.5f, 1, 1}, h, s, v);
    EXPECT_EQ(Color::HSVToRGB(h, s, v).ToColor32(), (Color32{0, 128, 255, 255}));
    EXPECT_EQ(Color::HSVToRGB(0.0f, 1.0f, 1.0f), Color::red);
}

}  // namespace
}  // namespace Engine
