#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/Text.h"
#include "Tests/Engine/UI/UiTest.h"

#include <gtest/gtest.h>

namespace Lumora::Testing {
namespace {
using Engine::Color;
using Engine::Vector2;

class TextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        text = MakeRect("Label", canvas->GetTransform(), {300, 200})->GetGameObject()->AddComponent<Engine::Text>();
        text->SetFontSize(20);
    }
    float WidthOf(const std::string& s) {
        text->SetText(s);
        return text->PreferredWidth();
    }
    Engine::Canvas* canvas = nullptr;
    Engine::Text* text = nullptr;
};

TEST_F(TextTest, FontIsTheRealCjkFont) {
    ASSERT_TRUE(Engine::Font::Default().IsLoaded()) << "the CJK font file is part of the build machine's packages";
    EXPECT_TRUE(Engine::Font::Default().HasGlyph(U'视'));
    EXPECT_TRUE(Engine::Font::Default().HasGlyph(U'A'));
}

TEST_F(TextTest, PreferredWidthComesFromGlyphMetrics) {
    const float one = WidthOf("视");
    const float two = WidthOf("视力");
    const float narrow = WidthOf("iiii");
    const float wide = WidthOf("WWWW");
    // CJK ideographs are full-width: about one em each at 20 px, the same for every ideograph.
    EXPECT_NEAR(one, 20.0f, 2.0f);
    EXPECT_FLOAT_EQ(two, 2 * one);
    EXPECT_FLOAT_EQ(WidthOf("训练"), two);
    // Proportional Latin: real advances, not a fixed estimate.
    EXPECT_LT(narrow, wide);
    EXPECT_GT(narrow, 0.0f);
    // Growing the text grows the width; the widest line counts; a bigger size scales it.
    EXPECT_GT(WidthOf("视力训练"), two);
    EXPECT_FLOAT_EQ(WidthOf("视力\n视"), two);
    text->SetFontSize(40);
    EXPECT_FLOAT_EQ(WidthOf("视力"), 2 * two);
    // Bold glyphs are drawn wider.
    text->SetFontSize(20);
    EXPECT_GT(WidthOf("<b>视力</b>"), two);
}

TEST_F(TextTest, WrapsToTheRectAndHeightCountsLines) {
    const float lineHeight = Engine::Font::Default().LineHeight(20);
    text->SetText("视力");
    EXPECT_FLOAT_EQ(text->PreferredHeight(), lineHeight);
    // 300 px holds fifteen 20 px ideographs; twenty wrap onto a second line.
    text->SetText(std::string("视力视力视力视力视力视力视力视力视力视力"));
    EXPECT_EQ(text->Layout().Lines.size(), 2u);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 2 * lineHeight);
    EXPECT_LE(text->Layout().Lines[0].Width, 300.0f);
    // Latin wraps at spaces, never inside a word that fits on a line.
    text->SetText("training the eyes every day with games");
    for (const auto& line : text->Layout().Lines) EXPECT_LE(line.Width, 300.0f);
    text->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->Layout().Lines.size(), 1u);
}

TEST_F(TextTest, BestFitShrinksToFit) {
    Rect(text)->SetSizeDelta({100, 30});
    text->SetText("视力训练视力训练");
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextRange(8, 40);
    const int size = text->ResolvedFontSize();
    EXPECT_LT(size, 20);
    EXPECT_LE(text->Layout().Height, 30.0f);
    EXPECT_GE(size, 8);
}

TEST_F(TextTest, RichTextIsStrippedAndExposedAsColouredRuns) {
    text->SetColor(Color::white);
    text->SetText("得分<color=#FF0000>98</color>分<b>好</b><size=30>!</size><color=yellow>x</color><foo>");
    EXPECT_EQ(text->PlainText(), "得分98分好!x<foo>");
    const auto runs = text->Runs();
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].Text, "得分");
    EXPECT_EQ(runs[0].Color, Color::white);
    EXPECT_EQ(runs[1].Text, "98");
    EXPECT_EQ(runs[1].Color, Color::red);
    EXPECT_EQ(runs[2].Text, "分");
    EXPECT_TRUE(runs[3].Bold);
    EXPECT_EQ(runs[4].Size, 30);
    EXPECT_EQ(runs[5].Text, "x");
    EXPECT_EQ(runs[5].Color, Color::yellow);
    EXPECT_EQ(runs[6].Text, "<foo>");
    EXPECT_EQ(runs[6].Color, Color::white);

    // Stray closing tags and tags left open are literal or run to the end.
    EXPECT_EQ(Engine::RichText::Strip("a</b>c"), "a</b>c");
    EXPECT_EQ(Engine::RichText::Strip("<color=#00FF00>open"), "open");
    // An unknown colour is no tag, so its closing tag has nothing to close either.
    EXPECT_EQ(Engine::RichText::Strip("<color=nothing>x</color>"), "<color=nothing>x</color>");
    text->SetSupportRichText(false);
    EXPECT_EQ(text->PlainText(), text->GetText());
}

TEST_F(TextTest, ImageFillClampsAndNativeSizeFollowsPixelsPerUnit) {
    Engine::Image* image = MakeImage("Picture", canvas->GetTransform(), {10, 10});
    const float amounts[][2] = {{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {3.0f, 1.0f}};
    for (const auto& a : amounts) {
        image->SetFillAmount(a[0]);
        EXPECT_EQ(image->FillAmount(), a[1]) << a[0];
    }

    auto texture = Engine::Texture2D::Solid(256, 128, Color::white);
    image->SetSprite(Engine::Sprite::Create(texture, {0, 0, 200, 100}, {0.5f, 0.5f}, 100));
    image->SetNativeSize();
    EXPECT_EQ(Rect(image)->Rect().Size(), (Vector2{200, 100}));
    EXPECT_FLOAT_EQ(image->PreferredWidth(), 200);

    // A canvas whose reference is 50 pixels per unit shows 100-ppu sprites at half their pixel size... doubled.
    auto* scaler = canvas->GetGameObject()->AddComponent<Engine::CanvasScaler>();
    scaler->ReferencePixelsPerUnit = 200;
    scaler->UpdateCanvas();
    image->SetNativeSize();
    EXPECT_EQ(Rect(image)->Rect().Size(), (Vector2{400, 200}));

    // Preserve aspect fits the 2:1 sprite inside a square rect.
    Rect(image)->SetSizeDelta({100, 100});
    image->SetPreserveAspect(true);
    EXPECT_EQ(image->DrawingRect(), (Engine::Rect{-50, -25, 100, 50}));

    auto* raw = MakeRect("Raw", canvas->GetTransform())->GetGameObject()->AddComponent<Engine::RawImage>();
    raw->SetTexture(texture);
    raw->SetUvRect({0, 0, 0.5f, 1});
    raw->SetNativeSize();
    EXPECT_EQ(Rect(raw)->Rect().Size(), (Vector2{128, 128}));
}

}  // namespace
}  // namespace Lumora::Testing
