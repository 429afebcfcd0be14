// The scenes built from their package (the game's own recipe, rendered here) and without one: the pictures and
// sounds are the package's when it is there, and the game measures the same screen either way. The fire scene's
// own measures: tiled walls and fireballs that hurt only at the head.
#include "Engine/Assets/AssetArchive.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeCharactor.h"
#include "Tests/HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeTest.h"
#include "Tools/Content/AssetRenderer.h"
#include "Tools/Content/ContentRecipe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

const char* const kScenes[] = {"FingertipEscape", "EscapeFire", "BreakEncirclement"};

// The archive the content builder puts in each of the game's scene packages.
std::shared_ptr<const Engine::IAssetSource> PackageOfTheRecipe() {
    std::string error;
    const std::string path =
        std::string(LUMORA_SOURCE_ROOT) + "/HotUpdate/FineRivozo/FingertipEscape/FingertipEscape.content.json";
    auto recipe = Content::ContentRecipe::Load(path, "FingertipEscape.content.json", &error);
    EXPECT_TRUE(recipe) << error;
    if (!recipe) return nullptr;
    Engine::AssetArchiveWriter writer;
    for (const auto& asset : recipe->Assets) {
        auto bytes = Content::AssetRenderer::Render(asset, &error);
        EXPECT_TRUE(bytes) << asset.Name << ": " << error;
        if (!bytes) continue;
        writer.Add(asset.Name + "." + Content::ContentRecipe::ExtensionOf(asset.Kind),
                   Content::AssetRenderer::ArchiveType(asset.Kind), std::move(*bytes));
    }
    return Engine::AssetArchive::Parse(std::make_shared<const std::vector<uint8_t>>(writer.Build()), &error);
}

struct Measures {
    Engine::Vector2 Half;
    float Len, SafeRadius, SafeDistance, SafeBars;
    std::vector<Engine::Vector2> Sprites;

    friend bool operator==(const Measures&, const Measures&) = default;
};

class FingertipEscapeContentTest : public FingertipEscapeTest {
protected:
    Measures Take() {
        Measures m{Game().ScreenToWorldSizeDiv2,
                   Game().ObstacleLen,
                   Game().SafeRadius(),
                   Game().SafeDistance(),
                   Game().SafeObstaclesDistance(),
                   {}};
        for (const auto* list : {&Game().PlayerSpritesList, &Game().EnemySpritesList, &Game().EffectSpritesList}) {
            for (const auto& sprite : *list) {
                const Engine::Vector3 size = sprite->LocalBounds().Size();
                m.Sprites.push_back({size.x, size.y});
            }
        }
        return m;
    }
};

TEST_F(FingertipEscapeContentTest, ThePackagedPicturesAndSoundsAreUsedAndMeasureLikeTheStandIns) {
    const auto package = PackageOfTheRecipe();
    ASSERT_TRUE(package);
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        Enter(scene, package);
        const Measures packaged = Take();
        // Drawn figures have transparent corners; a stand-in is one colour throughout.
        for (const auto& sprite : Game().PlayerSpritesList) {
            EXPECT_EQ(sprite->Texture()->GetPixel32(0, 0).a, 0) << sprite->Name();
        }
        EXPECT_EQ(Game().EnemySpritesList[1]->Texture()->GetPixel32(0, 0).a, 0);
        ASSERT_EQ(Game().audioClips.size(), 5u);
        for (const auto& clip : Game().audioClips) {
            EXPECT_GT(clip->Length(), 0.05) << clip->Name();
            // The stand-in tones are exactly 0.12 s long.
            EXPECT_NE(clip->Samples(), Engine::AudioClip::CreateTone("", 0.12f, 440.0f)->Samples()) << clip->Name();
        }
        EXPECT_EQ(Game().audioClips[FingertipEscapeGameManager::kClipKeyGet]->Name(), "KeyGet");

        Enter(scene);
        EXPECT_EQ(Take(), packaged);
        EXPECT_NE(Game().PlayerSpritesList[0]->Texture()->GetPixel32(0, 0).a, 0);
    }
}

TEST_F(FingertipEscapeContentTest, TheFireSceneMeasuresItsTiledWallsAndItsFireballsHurtOnlyAtTheHead) {
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        const bool fire = std::string(scene) == "EscapeFire";
        Enter(scene);
        const auto* bar = Game().obstaclePre->GetComponent<Engine::SpriteRenderer>();
        // One bar spans the screen's height: in the fire scene as a tiled flame, elsewhere as one picture.
        EXPECT_FLOAT_EQ(Game().ObstacleLen, 19.2f);
        EXPECT_FLOAT_EQ(bar->Sprite()->LocalBounds().Size().y, fire ? 0.8f : 19.2f);

        StartPlaying();
        MakePlayerUntouchable();
        ASSERT_TRUE(RunUntil([&] { return !Game().EnemyExistsList().empty(); }, 30.0));
        const auto* launch = Game().EnemyExistsList().front()->GetComponent<Engine::BoxCollider2D>();
        EXPECT_FLOAT_EQ(launch->Offset().x, fire ? -launch->Size().y / 4.0f : 0.0f);
        if (const Engine::GameObject* chaser = Game().EnemyFollow()) {
            EXPECT_EQ(chaser->GetComponent<Engine::BoxCollider2D>()->Offset().x, 0.0f);
        }
    }
}

}  // namespace
}  // namespace Lumora::Testing
