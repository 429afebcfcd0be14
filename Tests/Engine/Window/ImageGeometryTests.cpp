// The flat picture layouts, checked as geometry (no GL).
#include "Engine/Window/ImageGeometry.h"

#include <gtest/gtest.h>

namespace {

using Engine::FillMethod;
using Engine::ImageGeometry;
using Engine::Rect;
using Engine::Vector4;

// One fill to try: `amount` goes to the layout, `share` is the fraction of the rect's area that
// must come out. The two differ only where the amount is out of range: 1.5 must cover 1.0.
struct FillCase {
    FillMethod method;
    int origin;
    float amount;
    float share;
};

TEST(ImageGeometry, FilledLayoutsCoverTheirAmountOfANonSquareRect) {
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, 0.3f, 0.3f}, {FillMethod::Vertical, 1, 0.6f, 0.6f},
        {FillMethod::Radial90, 0, 0.5f, 0.5f},   {FillMethod::Radial90, 2, 1.0f, 1.0f},
        {FillMethod::Radial180, 3, 0.5f, 0.5f},  {FillMethod::Radial360, 1, 0.125f, 0.125f},
        {FillMethod::Radial360, 3, 0.5f, 0.5f},  {FillMethod::Radial360, 0, 1.0f, 1.0f},
        {FillMethod::Radial360, 0, 0.0f, 0.0f},  {FillMethod::Radial360, 0, 1.5f, 1.0f},
    };
    // An off-origin rect, x from -50 to 150 and y from -20 to 60, shows up a layout that drops the
    // offset. Being 200 x 80, it also shows that a radial share is not a true angle: a 45-degree
    // wedge from its centre would cover 0.2 or 0.05 of it, not the 0.125 expected.
    const Rect pos{-50, -20, 200, 80};
    for (const FillCase& c : cases) {
        for (bool clockwise : {true, false}) {
            ImageGeometry g;
            g.AddFilled(pos, {0, 0, 1, 1}, c.method, c.origin, c.amount, clockwise);
            // The direction moves the filled part but must not change its area.
            EXPECT_NEAR(g.Area() / (200.0f * 80.0f), c.share, 1e-4f)
                << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
            for (const auto& v : g.Vertices) {
                EXPECT_GE(v.Position.x, pos.XMin() - 1e-3f);
                EXPECT_LE(v.Position.x, pos.XMax() + 1e-3f);
                // Texture coordinates follow the position across the rect.
                EXPECT_NEAR(v.Uv.x, (v.Position.x - pos.x) / pos.width, 1e-4f);
                // With the unit square as picture area, y = 20 must read (20 + 20) / 80 = 0.5.
                EXPECT_NEAR(v.Uv.y, (v.Position.y - pos.y) / pos.height, 1e-4f);
            }
        }
    }
}

TEST(ImageGeometry, SlicedKeepsCornersAndShrinksThemWhenTheRectIsTooSmall) {
    ImageGeometry g;
    g.AddSliced({0, 0, 100, 50}, {0, 0, 1, 1}, {10, 10, 10, 10}, {0.1f, 0.1f, 0.1f, 0.1f}, true);
    // Nine quads of two triangles each; asserted because the vertex reads below rely on it.
    ASSERT_EQ(g.Indices.size(), 9u * 6u);
    EXPECT_NEAR(g.Area(), 100.0f * 50.0f, 1e-3f);
    // The first quad is the lower-left corner at its own size with its own part of the picture.
    EXPECT_FLOAT_EQ(g.Vertices[2].Position.x, 10.0f);
    EXPECT_FLOAT_EQ(g.Vertices[2].Position.y, 10.0f);
    EXPECT_FLOAT_EQ(g.Vertices[2].Uv.x, 0.1f);

    ImageGeometry hollow;
    hollow.AddSliced({0, 0, 100, 50}, {0, 0, 1, 1}, {10, 10, 10, 10}, {0.1f, 0.1f, 0.1f, 0.1f}, false);
    // Without the centre, its 80 x 30 is missing: 5000 - 2400 = 2600.
    EXPECT_NEAR(hollow.Area(), 100.0f * 50.0f - 80.0f * 30.0f, 1e-3f);

    // Two 10-unit borders need 20 units where there are 10. The area must still be 100, so
    // shrunken pieces may not overlap.
    ImageGeometry small;
    small.AddSliced({0, 0, 10, 10}, {0, 0, 1, 1}, {10, 10, 10, 10}, {0.1f, 0.1f, 0.1f, 0.1f}, true);
    EXPECT_NEAR(small.Area(), 100.0f, 1e-3f);
    for (const auto& v : small.Vertices) EXPECT_LE(v.Position.x, 10.0f + 1e-4f);
}

TEST(ImageGeometry, TiledRepeatsThePictureAndCutsTheLastTile) {
    ImageGeometry g;
    g.AddTiled({0, 0, 250, 100}, {0, 0, 1, 1}, {}, {}, {100, 100}, true);
    EXPECT_NEAR(g.Area(), 250.0f * 100.0f, 1e-2f);
    // Tiles 0-100, 100-200 and a half tile 200-250 that shows the left half of the picture.
    ASSERT_EQ(g.Vertices.size(), 3u * 4u);
    // At four vertices per quad, the third tile starts at 8, and 10 is its opposite corner.
    EXPECT_FLOAT_EQ(g.Vertices[8].Position.x, 200.0f);
    EXPECT_FLOAT_EQ(g.Vertices[10].Position.x, 250.0f);
    EXPECT_FLOAT_EQ(g.Vertices[10].Uv.x, 0.5f);

    // Unit tiles would take 100 million quads here; the cap bounds the vertex count.
    ImageGeometry tiny;
    tiny.AddTiled({0, 0, 10000, 10000}, {0, 0, 1, 1}, {}, {}, {1, 1}, true);
    EXPECT_LE(tiny.Vertices.size(), static_cast<size_t>(ImageGeometry::kMaxTiles) * 4u);
}

}  // namespace
