/*
 * Tests two in-memory caches, one for asset bundles read from the data folder and one for textures
 * keyed by URL. Both are reached through GetInstance, and in both the first entry under a key wins
 * until it is cleared. The bundle test writes archives to disk, looks them up through the manager,
 * then unloads them.
 */
#include "Engine/Assets/ImageDecoder.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Model/SingletonManager/BundleManager.h"
#include "Scripts/Model/SingletonManager/TextureDataManager.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class CachesTest : public Lumora::Testing::EngineTest {
protected:
    std::vector<uint8_t> Png(Engine::Color c) { return Engine::EncodePng(*Engine::Texture2D::Solid(2, 2, c)); }
    void WriteBundle(const std::string& name, const std::vector<uint8_t>& bytes) {
        // AppBoot does not run in this fixture and an ofstream creates no directories, so the
        // folder is made here.
        std::filesystem::create_directories(PathStatic::PersistentDataPath::BUNDLE());
        std::ofstream(PathStatic::PersistentDataPath::BUNDLE() + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(CachesTest, BundlesComeFromTheCacheFileAndListNamesAfterTheirLastSlash) {
    Engine::AssetArchiveWriter w;
    w.Add("Skins/Cat/cat.png", Engine::AssetType::Image, Png(Engine::Color::red));
    w.Add("Skins/Dog/dog.png", Engine::AssetType::Image, Png(Engine::Color::green));
    w.AddText("readme", "not a picture");
    WriteBundle("skin_pets", w.Build());
    WriteBundle("broken", {1, 2, 3});

    auto& m = BundleManager::GetInstance();
    EXPECT_FALSE(m.IsBundleFile("broken"));
    // From the bundle folder this path leads back to the valid file just written, yet it is
    // refused: a bundle is asked for by plain name.
    EXPECT_FALSE(m.IsBundleFile("../bundle/skin_pets"));
    // Failed lookups leave nothing registered.
    EXPECT_EQ(m.BundleDic().size(), 0u);
    auto names = m.GetBundleAllFileNames("skin_pets");
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{"cat.png", "dog.png", "readme"}));
    auto dog = m.GetBundleSprite("skin_pets", "dog.png");
    ASSERT_TRUE(dog);
    EXPECT_EQ(dog->Texture()->GetPixel(0, 0), Engine::Color::green);
    auto sprites = m.LoadAllSprites("skin_pets");
    ASSERT_TRUE(sprites);
    // Two of the three entries are pictures; the text entry is left out without failing the load.
    EXPECT_EQ(sprites->size(), 2u);
    // The entry exists, but it is text, so the result is null.
    EXPECT_EQ(m.GetBundleTexture("skin_pets", "readme"), nullptr);
    EXPECT_FALSE(m.GetBundleAllFileNames("nowhere"));
    EXPECT_TRUE(LogContains("Android平台；加载包名:nowhere"));

    // A downloaded bundle does not replace one already registered; unloading keeps pictures alive for users.
    Engine::AssetArchiveWriter other;
    other.Add("x.png", Engine::AssetType::Image, Png(Engine::Color::blue));
    m.AddBundleFile("skin_pets", Engine::AssetArchive::Parse(std::make_shared<std::vector<uint8_t>>(other.Build())));
    // The newcomer holds a single entry, so a count of three means the first archive still
    // answers.
    EXPECT_EQ(m.GetBundleAllFileNames("skin_pets")->size(), 3u);
    m.UnloadBundle();
    EXPECT_TRUE(m.BundleDic().empty());
    // The sprite was taken before the unload and holds its own share of the texture.
    EXPECT_EQ(dog->Texture()->GetPixel(1, 1), Engine::Color::green);
    EXPECT_EQ(BundleManager::BundleUrl("https://cdn/Lumora", BundleFolder::Common, "Android", "skin_pets"),
              "https://cdn/Lumora/Bundle/Common/Android/skin_pets");
}

TEST_F(CachesTest, TextureCacheKeepsTheFirstPictureOfAUrl) {
    auto& t = TextureDataManager::GetInstance();
    auto a = Engine::Texture2D::Solid(1, 1, Engine::Color::red);
    auto b = Engine::Texture2D::Solid(1, 1, Engine::Color::blue);
    t.AddTexture("http://x/a.png", a);
    t.AddTexture("http://x/a.png", b);
    // The handles are compared, not the pixels, so this is the very texture added first.
    EXPECT_EQ(t.GetTexture("http://x/a.png"), a);
    EXPECT_TRUE(LogContains("已检查出相同图片地址:\nhttp://x/a.png"));
    // Clearing an unknown URL must leave the others alone; the call without an argument empties
    // the cache.
    t.ClearTexture("http://x/none.png");
    EXPECT_TRUE(t.ContainsKey("http://x/a.png"));
    t.ClearTexture();
    EXPECT_FALSE(t.ContainsKey("http://x/a.png"));
}

}  // namespace
