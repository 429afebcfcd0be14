#include "Engine/Assets/ImageDecoder.h"
#include "Tools/Content/ContentRecipe.h"
#include "Tools/Content/PictureRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

using Engine::Color32;
using Lumora::Content::ContentRecipe;
using Lumora::Content::PictureRenderer;
using Lumora::Content::RasterImage;

namespace {

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kInk{20, 40, 200, 255};

// A picture from recipe JSON (one asset), rendered.
RasterImage Draw(const std::string& draw, int width = 100, int height = 100, const std::string& background = "#FFFFFF",
                 const PictureRenderer::Changes* changes = nullptr) {
    const std::string json = R"({"scenes": ["S"], "assets": [{"name": "P", "type": "picture", "width": )" +
                             std::to_string(width) + R"(, "height": )" + std::to_string(height) +
                             R"(, "background": ")" + background + R"(", "draw": [)" + draw + "]}]}";
    std::string error;
    auto recipe = ContentRecipe::Parse(json, "test", &error);
    EXPECT_TRUE(recipe) << error;
    if (!recipe) return {};
    auto image = PictureRenderer::Render(recipe->Assets[0].Image, &error, changes);
    EXPECT_TRUE(image) << error;
    return image ? *image : RasterImage();
}

TEST(PictureRenderer, RectCoversExactlyItsPixels) {
    const RasterImage img = Draw(R"({"shape": "rect", "x": 10, "y": 20, "width": 30, "height": 5, "color": "#1428C8",
                                    "outline": {"color": "#FF0000", "width": 2}})");
    EXPECT_EQ(img.At(15, 22), kInk);
    EXPECT_EQ(img.At(25, 22), kInk);
    // The outline straddles the edge: one pixel each side.
    EXPECT_EQ(img.At(10, 22), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img.At(9, 22), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img.At(7, 22), kWhite);
    EXPECT_EQ(img.At(25, 27), kWhite);
    EXPECT_EQ(img.At(25, 17), kWhite);
}

TEST(PictureRenderer, CircleCentreIsFilledAndItsOutsideIsNot) {
    const RasterImage img = Draw(R"({"shape": "circle", "cx": 50, "cy": 50, "r": 20, "color": "#1428C8"})");
    EXPECT_EQ(img.At(50, 50), kInk);
    EXPECT_EQ(img.At(50, 31), kInk);
    EXPECT_EQ(img.At(50, 28), kWhite);
    // The corner of the bounding square lies outside the circle.
    EXPECT_EQ(img.At(33, 33), kWhite);
    // Antialiasing leaves a blend on the rim, not a hard step.
    const Color32 rim = img.At(64, 63);
    EXPECT_GT(rim.r, kInk.r);
    EXPECT_LT(rim.r, 255);
}

TEST(PictureRenderer, ShapeChangesMoveAShapeById) {
    PictureRenderer::Changes changes;
    changes["dot"].Offset = ContentRecipe::Point{30, 0};
    const RasterImage img = Draw(R"({"shape": "circle", "id": "dot", "cx": 30, "cy": 50, "r": 8, "color": "#1428C8"})",
                                 100, 100, "#FFFFFF", &changes);
    EXPECT_EQ(img.At(30, 50), kWhite);
    EXPECT_EQ(img.At(60, 50), kInk);
}

TEST(PictureRenderer, SquareGratingRepeatsEveryPeriodAlongItsAngle) {
    const Color32 a{0, 0, 0, 255}, b{255, 255, 255, 255};
    const RasterImage across = Draw(R"({"shape": "grating", "x": 0, "y": 0, "width": 100, "height": 100,
                                       "period": 20, "colors": ["#000000", "#FFFFFF"]})");
    for (int x : {0, 9, 20, 29, 85}) EXPECT_EQ(across.At(x, 50), a) << x;
    for (int x : {10, 19, 30, 75}) EXPECT_EQ(across.At(x, 50), b) << x;

    const RasterImage down = Draw(R"({"shape": "grating", "x": 0, "y": 0, "width": 100, "height": 100,
                                     "period": 20, "angle": 90, "colors": ["#000000", "#FFFFFF"]})");
    EXPECT_EQ(down.At(50, 5), a);
    EXPECT_EQ(down.At(50, 15), b);
    EXPECT_EQ(down.At(5, 15), b);

    // A sine grating runs from the first colour to the second over half a period.
    const RasterImage sine = Draw(R"({"shape": "grating", "x": 0, "y": 0, "width": 100, "height": 100,
                                     "wave": "sine", "period": 20, "colors": ["#000000", "#FFFFFF"]})");
    EXPECT_LT(sine.At(0, 50).r, 5);
    EXPECT_GT(sine.At(10, 50).r, 250);
    EXPECT_NEAR(sine.At(4, 50).r, 255 * (0.5 - 0.5 * std::cos(2 * M_PI * 4.5 / 20)), 1.0);
}

TEST(PictureRenderer, SpiralArmsLieOneGapApartAndWindClockwiseOutToTheirEnd) {
    // Two arms 40 px apart, stroke 16, leaving the centre to the right (arm 0) and to the left (arm 1).
    const RasterImage img =
        Draw(R"({"shape": "spiral", "cx": 100, "cy": 100, "radius": 90, "arms": 2, "gap": 40, "width": 16,
                 "color": "#1428C8"})",
             200, 200);
    // Every arm moves out by arms * gap = 80 px a turn, so along the ray to the right arm 0 crosses at 0 and 80 px
    // and arm 1 half a turn later, at 40 px; halfway between them lies the background.
    EXPECT_EQ(img.At(100, 100), kInk);
    for (int x : {140, 180}) EXPECT_EQ(img.At(x, 100), kInk) << x;
    for (int x : {120, 160}) EXPECT_EQ(img.At(x, 100), kWhite) << x;
    // Clockwise on screen: a quarter turn after leaving to the right, arm 0 is below the centre at 20 px, arm 1
    // above it.
    EXPECT_EQ(img.At(100, 120), kInk);
    EXPECT_EQ(img.At(100, 80), kInk);
    EXPECT_EQ(img.At(100, 140), kWhite);
    // No arm reaches past its radius (90 px plus half the stroke).
    for (int y = 0; y < 200; y += 5) {
        EXPECT_EQ(img.At(0, y), kWhite) << y;
        EXPECT_EQ(img.At(199, y), kWhite) << y;
    }
}

struct OptotypeCase {
    const char* optotype;
    const char* direction;
    double degrees;  // where the opening points, clockwise from +x
};

// Printed as bytes, the case would show its string pointers, which differ from build to build.
void PrintTo(const OptotypeCase& c, std::ostream* os) {
    *os << c.optotype << " " << c.direction;
}

class OptotypeOpening : public ::testing::TestWithParam<OptotypeCase> {};

TEST_P(OptotypeOpening, OpensTowardsItsDirection) {
    const auto& c = GetParam();
    const double s = 10;
    const RasterImage img =
        Draw(std::string(R"({"shape": "optotype", "optotype": ")") + c.optotype +
             R"(", "cx": 50, "cy": 50, "stroke": 10, "direction": ")" + c.direction + R"(", "color": "#1428C8"})");
    // In the E's own frame (prongs to +x) the gap between the top and middle prongs is at (2s, -s) and the back bar
    // behind it at (-2s, -s); the C's gap is at (2s, 0) and its far side at (-2s, 0).
    const double gy = std::string(c.optotype) == "E" ? -s : 0;
    const double a = c.degrees * M_PI / 180;
    auto at = [&](double x, double y) {
        const double px = 50 + x * std::cos(a) - y * std::sin(a);
        const double py = 50 + x * std::sin(a) + y * std::cos(a);
        return img.At(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)));
    };
    EXPECT_EQ(at(2 * s, gy), kWhite);
    EXPECT_EQ(at(-2 * s, gy), kInk);
}

INSTANTIATE_TEST_SUITE_P(Directions, OptotypeOpening,
                         ::testing::Values(OptotypeCase{"E", "right", 0}, OptotypeCase{"E", "down", 90},
                                           OptotypeCase{"E", "left", 180}, OptotypeCase{"E", "up", 270},
                                           OptotypeCase{"C", "right", 0}, OptotypeCase{"C", "upRight", 315},
                                           OptotypeCase{"C", "down", 90}, OptotypeCase{"C", "left", 180},
                                           OptotypeCase{"C", "downLeft", 135}),
                         [](const auto& tested) {
                             return std::string(tested.param.optotype) + "_" + tested.param.direction;
                         });

TEST(PictureRenderer, ChineseLabelDrawsGlyphsAroundItsAnchor) {
    const RasterImage img = Draw(R"({"shape": "text", "text": "视力训练", "x": 100, "y": 50, "size": 40,
                                    "color": "#1428C8"})",
                                 200, 100, "#00000000");
    int ink = 0;
    double sx = 0, sy = 0;
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            if (img.At(x, y).a < 128) continue;
            ++ink;
            sx += x;
            sy += y;
        }
    }
    ASSERT_GT(ink, 400);
    EXPECT_NEAR(sx / ink, 100, 6);
    EXPECT_NEAR(sy / ink, 50, 8);
    // Ink keeps the text colour; the rest stays transparent.
    EXPECT_EQ(img.At(2, 2).a, 0);
}

TEST(PictureRenderer, TextTheFontCannotDrawIsAnError) {
    std::string error;
    ContentRecipe::Picture p;
    p.Width = p.Height = 16;
    ContentRecipe::Shape t;
    t.Kind = ContentRecipe::ShapeKind::Text;
    t.Text = "\xF4\x8F\xBF\xBD";  // U+10FFFD, private use
    p.Shapes.push_back(t);
    EXPECT_FALSE(PictureRenderer::Render(p, &error));
    EXPECT_NE(error.find("no glyph for U+10FFFD"), std::string::npos) << error;
}

TEST(PictureRenderer, PngKeepsTheTopRowOnTop) {
    const RasterImage img =
        Draw(R"({"shape": "rect", "x": 0, "y": 0, "width": 4, "height": 1, "color": "#1428C8"})", 4, 3, "#00000000");
    auto texture = Engine::DecodeImage(img.EncodePng(), "p");
    ASSERT_TRUE(texture);
    // Textures count rows from the bottom.
    EXPECT_EQ(texture->GetPixel32(1, 2), kInk);
    EXPECT_EQ(texture->GetPixel32(1, 0).a, 0);
}

}  // namespace
