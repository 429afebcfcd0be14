/*
 * Checks the picture loader through the scene: which of its three objects is shown, which texture
 * it puts up, and what stays in memory and on disk. A picture can come from the texture manager,
 * keyed by URL, from a cache file named after the URL's last segment, or from a request. The tests
 * look at the state right after LoadImage to see what happened inside the call, then let frames
 * run with Settle and look again. Held replies let a newer load or a scene change overtake an
 * older download.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Image.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Model/SingletonManager/TextureDataManager.h"
#include "Tests/Scripts/Loaders/LoaderTest.h"

#include <gtest/gtest.h>

#include <string>

using Lumora::Testing::LoaderTest;
using P = PathStatic::PersistentDataPath;

namespace {

class PictureLoaderTest : public LoaderTest {
protected:
    // Null when the success object has no image or no sprite yet. It returns the sprite's own
    // texture, so comparing pointers tells a shared texture from an equal copy.
    std::shared_ptr<Engine::Texture2D> ShownTexture() const {
        auto* image = Picture->SuccessObj->GetComponent<Engine::Image>();
        return image && image->Sprite() ? image->Sprite()->Texture() : nullptr;
    }
    // Clear stands for "no picture", so a missing texture fails the comparison instead of
    // crashing. The fixtures are of one colour, so a single pixel is enough.
    Engine::Color ShownColor() const {
        auto texture = ShownTexture();
        return texture ? texture->GetPixel(0, 0) : Engine::Color::clear;
    }
    // Success, fail and loading object, shown or not.
    std::string States() const {
        // "S--" is a picture shown, "--L" a load under way, "-F-" a failure, and "SFL" a scene no
        // load has touched.
        return std::string(Shown(Picture->SuccessObj) ? "S" : "-") + (Shown(Picture->FailObj) ? "F" : "-") +
               (Shown(Picture->LoadObj) ? "L" : "-");
    }
    static TextureDataManager& Cache() { return TextureDataManager::GetInstance(); }
};

TEST_F(PictureLoaderTest, AnEmptyUrlOnlyToastsAndTheRetryRepeatsIt) {
    // The fail object is left showing, as after an earlier failure. The load with an empty URL
    // leaves it up, while the retry hides it and puts nothing in its place.
    Picture->SuccessObj->SetActive(false);
    Picture->LoadObj->SetActive(false);
    Picture->LoadImage("课程封面", "");
    EXPECT_TRUE(LogContains("图片检测\n课程封面下载地址为空！"));
    EXPECT_EQ(States(), "-F-");
    EXPECT_EQ(Picture->ImgUrl(), "");
    Picture->ResetLoadImage();
    Settle();
    // One toast from the first call and one from the retry.
    EXPECT_EQ(LogCount("图片检测\n课程封面下载地址为空！"), 2u);
    EXPECT_EQ(States(), "---");
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(PictureLoaderTest, ADownloadIsCachedInMemoryThenReadFromItsFileAfterASceneChange) {
    const std::string url = std::string(kCdn) + "/Course/cover.png";
    Fake->Reply(url, 200, Png(Engine::Color::red, 3, 2));

    Picture->LoadImage("课程封面", url);
    // Read before a frame runs: the loading object is already up when LoadImage returns.
    EXPECT_EQ(States(), "--L");
    Settle();
    EXPECT_EQ(States(), "S--");
    // An assertion, because the next check dereferences the texture.
    ASSERT_TRUE(ShownTexture());
    // A width of 3 sets this picture apart from the 2 x 2 default.
    EXPECT_EQ(ShownTexture()->Width(), 3);
    EXPECT_EQ(Cache().GetTexture(url), ShownTexture());
    EXPECT_EQ(ReadFile(P::TEXTUREFILE() + "/cover.png"), Png(Engine::Color::red, 3, 2));
    EXPECT_EQ(Requests(), 1u);

    // Same scene: the very texture from memory, no request.
    const auto first = ShownTexture();
    Picture->LoadImage("课程封面", url);
    EXPECT_EQ(States(), "S--");
    // The same pointer, not just an equal picture, so nothing was decoded again.
    EXPECT_EQ(ShownTexture(), first);

    // After a scene change the memory cache is empty: the file is read at once, and cached again.
    ChangeScene();
    EXPECT_FALSE(Cache().ContainsKey(url));
    Picture->LoadImage("课程封面", url);
    // There is no Settle before this check, so the file must have been read inside the call.
    EXPECT_EQ(States(), "S--");
    EXPECT_EQ(ShownColor(), Engine::Color::red);
    EXPECT_TRUE(Cache().ContainsKey(url));

    // Another URL with the same last segment is the same cache file.
    Picture->LoadImage("另一封面", std::string(kCdn) + "/Other/cover.png");
    // No reply is scripted for this URL, so the red picture comes from the cover.png already on
    // disk, and the request count below stays at 1.
    EXPECT_EQ(ShownColor(), Engine::Color::red);
    Settle();
    EXPECT_EQ(Requests(), 1u);
}

TEST_F(PictureLoaderTest, AFailedDownloadShowsTheFailObjectAndTheRetryButtonLoadsAgain) {
    const std::string url = std::string(kCdn) + "/Course/late.png";
    Fake->Reply(url, 404, "not here");
    Picture->LoadImage("课程封面", url);
    Settle();
    EXPECT_EQ(States(), "-F-");
    // If the error body were kept as a file, the retry would find it there instead of asking the
    // network.
    EXPECT_FALSE(Exists(P::TEXTUREFILE() + "/late.png"));
    EXPECT_FALSE(Cache().ContainsKey(url));

    Fake->Reply(url, 200, Png(Engine::Color::green));
    Picture->ResetLoadImage();
    EXPECT_EQ(States(), "--L");
    Settle();
    EXPECT_EQ(States(), "S--");
    EXPECT_EQ(ShownColor(), Engine::Color::green);
    // The failed request and the retry.
    EXPECT_EQ(Fake->CountFor(url), 2u);
}

TEST_F(PictureLoaderTest, OnlyTheLatestLoadIsShownAndEachDownloadIsCachedUnderItsOwnUrl) {
    const std::string slow = std::string(kCdn) + "/Course/slow.png";
    const std::string fast = std::string(kCdn) + "/Course/fast.png";
    Fake->Reply(slow, 200, Png(Engine::Color::red));
    Fake->Reply(fast, 200, Png(Engine::Color::blue));

    // Hold is on only while the slow request is sent, so the fast one, though started later, is
    // answered first.
    Fake->SetHold(true);
    Picture->LoadImage("慢", slow);
    Fake->SetHold(false);
    Picture->LoadImage("快", fast);
    Settle();
    EXPECT_EQ(ShownColor(), Engine::Color::blue);

    // The older reply now arrives last and must not replace the blue picture.
    Fake->ReleaseHeld();
    Settle();
    EXPECT_EQ(ShownColor(), Engine::Color::blue);
    EXPECT_EQ(States(), "S--");
    EXPECT_EQ(Picture->ImgUrl(), fast);
    // Checked first because GetTexture's result is dereferenced below. The colours then show that
    // neither download was stored under the other's URL.
    ASSERT_TRUE(Cache().ContainsKey(slow));
    EXPECT_EQ(Cache().GetTexture(slow)->GetPixel(0, 0), Engine::Color::red);
    EXPECT_EQ(Cache().GetTexture(fast)->GetPixel(0, 0), Engine::Color::blue);

    // A failure that arrives late does not cover the picture either.
    const std::string broken = std::string(kCdn) + "/Course/broken.png";
    Fake->SetHold(true);
    Picture->LoadImage("坏", broken);
    Fake->SetHold(false);
    // This URL is in the memory cache by now, so the picture is up before the held request is let
    // go.
    Picture->LoadImage("快", fast);
    Fake->ReleaseHeld();
    Settle();
    EXPECT_EQ(States(), "S--");
}

TEST_F(PictureLoaderTest, ADownloadEndingAfterItsSceneHasGoneTouchesNothing) {
    const std::string url = std::string(kCdn) + "/Course/cover.png";
    Fake->Reply(url, 200, Png(Engine::Color::red));
    Fake->SetHold(true);
    Picture->LoadImage("课程封面", url);
    // The loader that sent the held request goes with its scene, so the reply arrives with no
    // loader to receive it.
    ChangeScene();
    Fake->SetHold(false);
    Fake->ReleaseHeld();
    Settle();
    // All three objects are as Build left them, so the old download reached none of them.
    EXPECT_EQ(States(), "SFL");
    // The new scene's cache is not filled by the old scene's download; its file is there for the next load.
    EXPECT_FALSE(Cache().ContainsKey(url));
    EXPECT_TRUE(Exists(P::TEXTUREFILE() + "/cover.png"));
}

TEST_F(PictureLoaderTest, ACachedFileThatIsNoPictureIsDownloadedAgain) {
    const std::string url = std::string(kCdn) + "/Course/cover.png";
    // The file has the right name but cannot be decoded, so its mere presence must not count as a
    // hit.
    WriteFile(P::TEXTUREFILE() + "/cover.png", "<html>gateway error</html>");
    Fake->Reply(url, 200, Png(Engine::Color::green));
    Picture->LoadImage("课程封面", url);
    // Checked before Settle, since the download writes a new file under the same name.
    EXPECT_FALSE(Exists(P::TEXTUREFILE() + "/cover.png"));
    Settle();
    EXPECT_EQ(States(), "S--");
    EXPECT_EQ(ShownColor(), Engine::Color::green);
    EXPECT_EQ(ReadFile(P::TEXTUREFILE() + "/cover.png"), Png(Engine::Color::green));
    EXPECT_EQ(Requests(), 1u);
}

}  // namespace
