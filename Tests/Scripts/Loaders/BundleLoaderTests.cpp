/*
 * Follows an asset bundle from its URL to the image that shows it. A load takes the bundle from
 * the BundleManager registry if it is there, otherwise from the cached file, and otherwise by
 * download. Tests set replies on Fake, start a load on Raster, let it finish with Settle, and then
 * look at the pixel colour, the registry, the cache file and the number of requests. A scene
 * change empties the registry but leaves the files, which is how the tests tell the two apart.
 */
#include "Engine/UI/Image.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Model/SingletonManager/BundleManager.h"
#include "Tests/Scripts/Loaders/LoaderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using Lumora::Testing::LoaderTest;
using P = PathStatic::PersistentDataPath;

namespace {

class BundleLoaderTest : public LoaderTest {
protected:
    // Replies are looked up by URL, so the reply and the load must both build it here.
    static std::string UrlOf(const std::string& abName) {
        return std::string(kCdn) + "/Bundle/Common/Android/" + abName;
    }
    // Each test bundle is made with one colour, so a single pixel tells which bundle is on show.
    // An image without a sprite gives clear.
    static Engine::Color ColorOn(const Engine::Handle<Engine::Image>& image) {
        const auto& sprite = image->Sprite();
        return sprite ? sprite->Texture()->GetPixel(0, 0) : Engine::Color::clear;
    }
    // Looks into the table directly, so asking does not start a load.
    static bool Registered(const std::string& abName) {
        return BundleManager::GetInstance().BundleDic().count(abName) > 0;
    }
};

TEST_F(BundleLoaderTest, AnEmptyUrlToastsAndGivesNone) {
    EXPECT_EQ(Await(Raster->BundleLoad("raster_grid", "")), nullptr);
    EXPECT_TRUE(LogContains("AB包检测:raster_grid\n下载地址为空！"));
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(BundleLoaderTest, ADownloadedBundleIsRegisteredThenTakenFromTheRegistryThenFromItsFile) {
    Fake->Reply(UrlOf("raster_grid"), 200, RasterBundle("raster_grid", Engine::Color::green));
    Raster->LoadABImage("raster_grid", UrlOf("raster_grid"), RasterA.Get());
    Settle();
    EXPECT_EQ(ColorOn(RasterA), Engine::Color::green);
    EXPECT_EQ(RasterA->Sprite()->Name(), "raster_grid");
    EXPECT_TRUE(Registered("raster_grid"));
    // A first download costs two requests, and the one made first streams to the cache file. Later
    // checks expect the count to stay at 2.
    ASSERT_EQ(Requests(), 2u);
    EXPECT_EQ(Fake->Requests()[0].DownloadTo, P::BUNDLE() + "/raster_grid");
    EXPECT_EQ(ReadFile(P::BUNDLE() + "/raster_grid"), RasterBundle("raster_grid", Engine::Color::green));

    // A different image asks for the same bundle, and the registry serves it without a request.
    Raster->LoadABImage("raster_grid", UrlOf("raster_grid"), RasterB.Get());
    Settle();
    EXPECT_EQ(ColorOn(RasterB), Engine::Color::green);
    EXPECT_EQ(Requests(), 2u);

    // This empties the registry, so the next load has to fall back on the cached file.
    ChangeScene();
    EXPECT_FALSE(Registered("raster_grid"));
    auto bundle = Raster->BundleLoad("raster_grid", UrlOf("raster_grid"));
    // Checked without running a frame: loading from the cached file completes within the call.
    ASSERT_TRUE(bundle.Done());
    EXPECT_NE(bundle.Value(), nullptr);
    EXPECT_TRUE(Registered("raster_grid"));
    Raster->LoadABImage("raster_grid", UrlOf("raster_grid"), RasterA.Get());
    Settle();
    EXPECT_EQ(ColorOn(RasterA), Engine::Color::green);
    EXPECT_EQ(Requests(), 2u);
}

TEST_F(BundleLoaderTest, ABundleThatCouldNotBeHadIsTriedAgainOnTheNextLoad) {
    // A picture already on show lets the test see that a failed load leaves it alone.
    const auto before = Engine::Sprite::FromTexture(Engine::Texture2D::Solid(1, 1, Engine::Color::blue));
    RasterA->SetSprite(before);
    Fake->Reply(UrlOf("raster_dots"), 404, "not here");
    Raster->LoadABImage("raster_dots", UrlOf("raster_dots"), RasterA.Get());
    Settle();
    EXPECT_TRUE(LogContains("资源检测:raster_dots\n下载地址失败！"));
    EXPECT_EQ(RasterA->Sprite(), before);
    EXPECT_FALSE(Registered("raster_dots"));
    // The body of a 404 must not be kept, or the next load would find it as a cached file.
    EXPECT_FALSE(Exists(P::BUNDLE() + "/raster_dots"));

    Fake->Reply(UrlOf("raster_dots"), 200, RasterBundle("raster_dots", Engine::Color::red));
    Raster->LoadABImage("raster_dots", UrlOf("raster_dots"), RasterA.Get());
    Settle();
    EXPECT_EQ(ColorOn(RasterA), Engine::Color::red);
    EXPECT_TRUE(Registered("raster_dots"));
    // Two requests for the failed load and two for the repeated one. The failure is not
    // remembered.
    EXPECT_EQ(Fake->CountFor(UrlOf("raster_dots")), 4u);
}

TEST_F(BundleLoaderTest, ACachedFileThatIsNoBundleIsDownloadedAgain) {
    // Puts an error page where the bundle belongs, so the load finds a file that it cannot use.
    WriteFile(P::BUNDLE() + "/raster_grid", "<html>gateway error</html>");
    Fake->Reply(UrlOf("raster_grid"), 200, RasterBundle("raster_grid", Engine::Color::green));
    Raster->LoadABImage("raster_grid", UrlOf("raster_grid"), RasterA.Get());
    Settle();
    EXPECT_EQ(ColorOn(RasterA), Engine::Color::green);
    // The bad file has been replaced, so later loads can use the cache again.
    EXPECT_EQ(ReadFile(P::BUNDLE() + "/raster_grid"), RasterBundle("raster_grid", Engine::Color::green));
}

TEST_F(BundleLoaderTest, EachImageShowsItsOwnLatestPicture) {
    Fake->Reply(UrlOf("raster_old"), 200, RasterBundle("raster_old", Engine::Color::red));
    Fake->Reply(UrlOf("raster_new"), 200, RasterBundle("raster_new", Engine::Color::green));
    Fake->Reply(UrlOf("raster_side"), 200, RasterBundle("raster_side", Engine::Color::blue));

    // One loader serves both images (the raster layer's way); A's first picture arrives last.
    Fake->SetHold(true);
    Raster->LoadABImage("raster_old", UrlOf("raster_old"), RasterA.Get());
    // Requests already made stay held, while those made from here on are answered at once. So
    // raster_new is shown before raster_old arrives.
    Fake->SetHold(false);
    Raster->LoadABImage("raster_new", UrlOf("raster_new"), RasterA.Get());
    Raster->LoadABImage("raster_side", UrlOf("raster_side"), RasterB.Get());
    Settle();
    Fake->ReleaseHeld();
    Settle();
    EXPECT_EQ(ColorOn(RasterA), Engine::Color::green);
    EXPECT_EQ(ColorOn(RasterB), Engine::Color::blue);
    // The overtaken bundle is still registered for later users.
    EXPECT_TRUE(Registered("raster_old"));
}

TEST_F(BundleLoaderTest, ABundleArrivingAfterItsSceneHasGoneIsNeitherShownNorRegistered) {
    Fake->Reply(UrlOf("raster_grid"), 200, RasterBundle("raster_grid", Engine::Color::green));
    Fake->SetHold(true);
    Raster->LoadABImage("raster_grid", UrlOf("raster_grid"), RasterA.Get());
    // The request is still held here, so its answer comes back to a scene that no longer exists.
    ChangeScene();
    Fake->SetHold(false);
    Fake->ReleaseHeld();
    Settle();
    EXPECT_FALSE(Registered("raster_grid"));
    EXPECT_EQ(RasterA->Sprite(), nullptr);
    // The download to disk finishes regardless of the scene, so the next load needs no request.
    EXPECT_TRUE(Exists(P::BUNDLE() + "/raster_grid"));
}

// A scene switch empties the bundle table as it begins, while the old scene still stands; a bundle that arrived just
// before still shows on the picture that asked for it, and nothing is reported missing, even with its file copy not
// yet in the cache (that download may end later).
TEST_F(BundleLoaderTest, ABundleShowsEvenWhenTheTableIsEmptiedBeforeItsPictureTakesIt) {
    Fake->Reply(UrlOf("raster_grid"), 200, RasterBundle("raster_grid", Engine::Color::green));
    Raster->LoadABImage("raster_grid", UrlOf("raster_grid"), RasterA.Get());
    bool emptied = false;
    // Goes one frame at a time to catch the gap between registering the bundle and showing it. The
    // limit of 600 frames keeps a failing load from hanging the test.
    for (int frame = 0; frame < 600 && !emptied; ++frame) {
        RunFrames(1);
        if (Registered("raster_grid") && RasterA->Sprite() == nullptr) {
            // With both the table entry and the file gone, the picture can get the bundle from
            // neither, so the load in progress must still hold it.
            BundleManager::GetInstance().UnloadBundle();
            std::filesystem::remove(P::BUNDLE() + "/raster_grid");
            emptied = true;
        }
    }
    // If the gap was never seen, the checks below would prove nothing, so the test fails here.
    ASSERT_TRUE(emptied) << "the picture took the bundle in the frame it was registered";
    Settle();
    EXPECT_EQ(ColorOn(RasterA), Engine::Color::green);
    EXPECT_FALSE(LogContains("加载AB包失败：Android平台；加载包名:raster_grid"));
}

}  // namespace
