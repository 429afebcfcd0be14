// The scene-art helper: package pictures and sounds by name, stand-ins of the same world size when they are missing
// or damaged (and a warning for the damaged ones), and the hard-edged white silhouettes of the glasses modes.
#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/WavFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Engine::Color;
using Engine::Vector2;

// 40 x 20 pixels: a red left half, a right half whose alpha falls from opaque to empty across its columns.
std::vector<uint8_t> Picture() {
    // The alpha differs by column only, so a test can read one row and know the whole picture.
    auto texture = Engine::Texture2D::Create(40, 20, "Ball");
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Columns 0 to 19 are opaque. From there the alpha drops in 19 equal steps, from 1 at
            // column 20 to 0 at column 39.
            const float alpha = x < 20 ? 1.0f : 1.0f - static_cast<float>(x - 20) / 19.0f;
            texture->SetPixel(x, y, Color{x < 20 ? 1.0f : 0.2f, 0.0f, 0.4f, alpha});
        }
    }
    // The archive stores file bytes, so the picture is encoded here and has to be decoded again
    // before a test sees it.
    return Engine::EncodePng(*texture);
}

class SceneArtTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::AssetArchiveWriter writer;
        writer.Add("Ball.png", Engine::AssetType::Image, Picture());
        // Seven bytes, one fewer than a whole PNG signature: the name is found in the archive but
        // the decoding fails, which is not the same case as a missing name.
        writer.Add("Broken.png", Engine::AssetType::Image, {0x89, 'P', 'N', 'G', 1, 2, 3});
        const std::string wav = SilentWav(4000);
        writer.Add("Beep.wav", Engine::AssetType::Audio, std::vector<uint8_t>(wav.begin(), wav.end()));
        // A RIFF tag with a single byte after it is too short for a WAV header, so this sound is
        // found but cannot be read.
        writer.Add("Noise.wav", Engine::AssetType::Audio, {'R', 'I', 'F', 'F', 9});
        std::string error;
        auto archive =
            Engine::AssetArchive::Parse(std::make_shared<const std::vector<uint8_t>>(writer.Build()), &error);
        ASSERT_TRUE(archive) << error;
        // Only this scene gets the archive. The other one has no assets, so even "Ball" is missing
        // there.
        _packaged.SetAssets(archive);
    }

    // The scene's name matters: the test of damaged files looks for "Probe" in the log.
    Engine::Scene _packaged{"Probe", "Probe.scene", 0, 1};
    Engine::Scene _bare{"Bare", "Bare.scene", 1, 2};
};

TEST_F(SceneArtTest, AWorldSpriteIsItsWorldSizeWhateverItsPixelsAndAStandInMeasuresTheSame) {
    struct Case {
        const char* scene;
        const char* name;
        Vector2 size;
        bool packaged;
    };
    // The fixture's picture has 40 x 20 pixels, so the pixels per unit follow from the wanted
    // size: 40 / 4 = 10 in the first case and 40 / 0.4 = 100 in the second.
    const Case cases[] = {
        {"packaged", "Ball", {4.0f, 2.0f}, true},      // 10 pixels per unit
        {"packaged", "Ball", {0.4f, 0.2f}, true},      // 100 pixels per unit
        {"packaged", "Missing", {1.2f, 1.2f}, false},  // stand-in at 100 pixels per unit
        {"packaged", "Broken", {3.0f, 60.0f}, false},  // long: fewer pixels per unit, still 3 x 60 units
        {"bare", "Ball", {10.0f, 10.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + "/" + c.name);
        // Any scene text other than "bare" selects the packaged scene.
        const SceneArt art(std::string(c.scene) == "bare" ? _bare : _packaged);
        auto sprite = art.World(c.name, c.size, Color{0.1f, 0.6f, 0.3f, 1.0f});
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->Name(), c.name);
        const Vector2 world = sprite->WorldSize();
        if (c.packaged) {
            // This size comes from dividing pixels by pixels per unit, which may round, so the
            // comparison allows for a few last digits.
            EXPECT_FLOAT_EQ(world.x, c.size.x);
            EXPECT_FLOAT_EQ(world.y, c.size.y);
        } else {
            // Exact: the games measure lengths and colliders on their sprites.
            EXPECT_EQ(world, c.size);
        }
        EXPECT_EQ(sprite->Pivot(), Vector2(0.5f, 0.5f));
        const auto& texture = *sprite->Texture();
        EXPECT_LE(texture.Width() * texture.Height(), SceneArt::kMaxStandInArea);
        // Pixel (0, 0) is in the red half of the fixture's picture. That picture has no green at
        // all, so a green of 0.6 can only come from the colour handed to World().
        const Color corner = texture.GetPixel(0, 0);
        if (c.packaged) {
            EXPECT_EQ(texture.Width(), 40);
            EXPECT_FLOAT_EQ(corner.r, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(corner.g, 0.6f);
            EXPECT_FLOAT_EQ(corner.a, 1.0f);
        }
    }
}

// The order counts here, because the log keeps growing: the missing names must be tried while it
// is still empty, before a damaged file adds its line.
TEST_F(SceneArtTest, DamagedPicturesAndSoundsAreLoggedAndStoodInForWhileMissingOnesAreQuiet) {
    const SceneArt art(_packaged);
    EXPECT_TRUE(art.HasPicture("Ball"));
    EXPECT_FALSE(art.HasPicture("Missing"));
    EXPECT_EQ(art.Ui("Missing"), nullptr);
    EXPECT_EQ(art.Picture("Missing"), nullptr);
    EXPECT_TRUE(Logs().empty());

    // A damaged UI picture gives null, as a missing one does. The difference is the log line,
    // which names the file with its extension and the scene.
    EXPECT_EQ(art.Ui("Broken"), nullptr);
    EXPECT_EQ(LogCount("Broken.png"), 1u);
    EXPECT_TRUE(LogContains("Probe"));

    auto beep = art.Sound("Beep", 440.0f);
    EXPECT_EQ(beep->Name(), "Beep");
    EXPECT_NEAR(beep->Length(), 0.5, 1e-3);
    // The third argument is the length of the tone that stands in for the sound. Without it the
    // tone lasts kToneSeconds, as the missing sound below shows.
    auto noise = art.Sound("Noise", 440.0f, 0.3f);
    EXPECT_EQ(noise->Name(), "Noise");
    EXPECT_NEAR(noise->Length(), 0.3, 1e-3);
    EXPECT_EQ(LogCount("Noise.wav"), 1u);
    auto missing = art.Sound("Missing", 440.0f);
    EXPECT_NEAR(missing->Length(), SceneArt::kToneSeconds, 1e-3);
    // One line for Broken.png and one for Noise.wav; the missing sound has added none.
    EXPECT_EQ(Logs().size(), 2u);
}

TEST_F(SceneArtTest, AUiSpriteIsSlicedOnlyWhenGivenABorder) {
    const SceneArt art(_packaged);
    auto plain = art.Ui("Ball");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Border(), Engine::Vector4{});
    EXPECT_FLOAT_EQ(plain->PixelsPerUnit(), Engine::Sprite::kDefaultPixelsPerUnit);
    // The single number becomes the border on all four sides, and leaving it out gives a zero
    // border.
    auto sliced = art.Ui("Ball", 6.0f);
    ASSERT_TRUE(sliced);
    EXPECT_EQ(sliced->Border(), (Engine::Vector4{6.0f, 6.0f, 6.0f, 6.0f}));
}

TEST_F(SceneArtTest, ASilhouetteIsWhiteWithHardAlphaAndKeepsTheSpritesMeasure) {
    const SceneArt art(_packaged);
    auto sprite = art.World("Ball", {4.0f, 2.0f}, Color::white);
    auto white = SceneArt::Silhouette(sprite);
    ASSERT_TRUE(white);
    EXPECT_NE(white->Texture(), sprite->Texture()) << "the package's picture stays as drawn";
    EXPECT_EQ(white->WorldSize(), sprite->WorldSize());
    EXPECT_EQ(white->Name(), "Ball");
    int opaque = 0;
    int empty = 0;
    for (int x = 0; x < 40; ++x) {
        // Row 10 stands for every row, since the fixture's alpha does not change with y.
        const Engine::Color32 source = sprite->Texture()->GetPixel32(x, 10);
        const Engine::Color32 p = white->Texture()->GetPixel32(x, 10);
        EXPECT_EQ(p.r, 255);
        EXPECT_EQ(p.g, 255);
        EXPECT_EQ(p.b, 255);
        ASSERT_TRUE(p.a == 0 || p.a == 255) << "column " << x;
        // The cut lies at 128 of 255. Column 29 has alpha 10/19, about 134, and turns opaque;
        // column 30 has 9/19, about 121, and turns empty.
        EXPECT_EQ(p.a == 255, source.a >= 128) << "column " << x;
        (p.a == 255 ? opaque : empty) += 1;
    }
    // The cut leaves 30 opaque columns and 10 empty ones. More than 20 opaque means that part of
    // the fading half was kept, not just the solid half.
    EXPECT_GT(opaque, 20);
    EXPECT_GT(empty, 5);
    EXPECT_EQ(SceneArt::Silhouette(nullptr), nullptr);
}

}  // namespace
}  // namespace Lumora::Testing
