/*
 * Covers loading an animated GIF from a URL or its cached file and playing it on the loader's
 * success object. LoadGif gives a result that can be awaited and is true when its animation was
 * put on show; false covers failures and loads that were overtaken or lost their scene. Tests
 * prepare a reply or a cache file, start a load, and compare the visible objects through States
 * and the animation through Playing. Settle is needed before looking at cache files, since the
 * background download can outlast the awaited load.
 */
#include "Engine/Assets/GifPlayer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Net/HttpRequest.h"
#include "Engine/UI/Image.h"
#include "Scripts/Config/PathStatic.h"
#include "Tests/Scripts/Loaders/LoaderTest.h"
#include "Tests/Scripts/Loaders/MediaFixtures.h"

#include <gtest/gtest.h>

#include <string>

using Lumora::Testing::LoaderTest;
using Lumora::Testing::MediaFixtures;
using P = PathStatic::PersistentDataPath;

namespace {

class GifLoaderTest : public LoaderTest {
protected:
    static std::string Url(const std::string& file) { return std::string(kCdn) + "/Texture/Gif/HomePage/" + file; }
    // The cache keeps the last part of the URL as its file name, so tests pass the same name here
    // and to Url.
    static std::string CachePath(const std::string& file) { return P::TEXTUREFILE() + "/" + file; }
    // Three frames, which is where the /3 in the expected Playing texts comes from.
    static std::string ThreeFrames() {
        return MediaFixtures::Gif({Engine::Color::red, Engine::Color::green, Engine::Color::blue});
    }

    Engine::Image* ShownImage() const { return GifLoader->SuccessObj->GetComponent<Engine::Image>(); }
    // Counts the components themselves, so a second player left behind by mistake shows up, which
    // Player() would not reveal.
    size_t PlayersOnSuccess() const { return GifLoader->SuccessObj->GetComponents<Engine::GifPlayer>().size(); }
    // The animation the loader's player holds: its name and frame count, "" when none.
    std::string Playing() const {
        Engine::GifPlayer* player = GifLoader->Player();
        if (!player || !player->Animation()) return "";
        return player->Animation()->Name + "/" + std::to_string(player->Animation()->Frames.size());
    }
    // Success, fail and loading object, shown or not.
    std::string States() const {
        return std::string(Shown(GifLoader->SuccessObj) ? "S" : "-") + (Shown(GifLoader->FailObj) ? "F" : "-") +
               (Shown(GifLoader->LoadObj) ? "L" : "-");
    }
    // Switches the loader's own object and not SuccessObj, since hiding the loader is what
    // triggers the removal of its player.
    void SetLoaderShown(bool shown) { GifLoader->GetGameObject()->SetActive(shown); }
};

TEST_F(GifLoaderTest, AnEmptyUrlOnlyToastsAndTheRetryRepeatsIt) {
    // Shown beforehand to prove that an empty URL returns before any of the three objects is
    // touched.
    GifLoader->FailObj->SetActive(true);
    auto done = GifLoader->LoadGif("首页图标", "", 0.5f, false);
    ASSERT_TRUE(done.Done());
    EXPECT_FALSE(done.Value());
    EXPECT_TRUE(LogContains("Gif检测\n首页图标下载地址为空！"));
    EXPECT_EQ(States(), "-F-");
    EXPECT_EQ(PlayersOnSuccess(), 0u);
    EXPECT_EQ(GifLoader->GifUrl(), "");

    // The retry repeats the remembered name and empty URL, but hides the fail object first, so the
    // state goes from -F- to ---.
    GifLoader->ResetLoadGif();
    Settle();
    EXPECT_EQ(LogCount("Gif检测\n首页图标下载地址为空！"), 2u);
    EXPECT_EQ(States(), "---");
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(GifLoaderTest, ADownloadPlaysWhileItsFileIsCachedAndAfterASceneChangeTheFileIsReadWithoutARequest) {
    const std::string url = Url("GifPlayer0.gif");
    const std::string gif = ThreeFrames();
    Fake->Reply(url, 200, gif);

    auto done = GifLoader->LoadGif("首页图标", url, 1.0f, true);
    // The loading object appears within the call, before any frame has run.
    EXPECT_EQ(States(), "--L");
    EXPECT_TRUE(Await(done));
    EXPECT_EQ(States(), "S--");
    Engine::GifPlayer* player = GifLoader->Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetGameObject(), GifLoader->SuccessObj.Get());
    EXPECT_EQ(Playing(), "首页图标/3");
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(ShownImage()->Sprite(), player->CurrentSprite());
    EXPECT_TRUE(ShownImage()->PreserveAspect());
    // The file is streamed in the background while the bytes shown come from a second request of the URL.
    ASSERT_EQ(Requests(), 2u);
    EXPECT_EQ(Fake->Requests()[0].DownloadTo, CachePath("GifPlayer0.gif"));
    // No target file is set, so this reply stays in memory and is what gets decoded.
    EXPECT_TRUE(Fake->Requests()[1].DownloadTo.empty());
    Settle();
    EXPECT_EQ(ReadFile(CachePath("GifPlayer0.gif")), gif);

    // The file remains after the scene change, so the count of 2 requests must not grow.
    ChangeScene();
    EXPECT_TRUE(Await(GifLoader->LoadGif("首页图标", url, 1.0f, true)));
    EXPECT_EQ(States(), "S--");
    EXPECT_EQ(Playing(), "首页图标/3");
    EXPECT_EQ(Requests(), 2u);
}

TEST_F(GifLoaderTest, TheSpeedScalesTheFilesOwnFrameTiming) {
    const std::string url = Url("GifPlayer1.gif");
    // With the file already cached, no reply has to be set up and the test is about timing alone.
    WriteFile(CachePath("GifPlayer1.gif"), ThreeFrames());
    struct Case {
        float Speed;
        int FramesToSecondPicture;  // 20 ms frames against the file's 100 ms
    };
    // Each picture lasts 100 ms divided by the speed. Speed 1 needs 5 frames of 20 ms, and speed
    // 0.5 needs 200 ms or 10 frames. Speed 2 needs 50 ms, which falls between 2 and 3 frames, so
    // the change comes on the third.
    for (const Case& c : {Case{1.0f, 5}, Case{0.5f, 10}, Case{2.0f, 3}}) {
        SCOPED_TRACE(c.Speed);
        ASSERT_TRUE(Await(GifLoader->LoadGif("首页图标", url, c.Speed, true)));
        Engine::GifPlayer* player = GifLoader->Player();
        EXPECT_FLOAT_EQ(player->Speed(), c.Speed);
        // From the first picture again: the frames run while the load is awaited.
        player->Play(player->Animation());
        // Stops one frame short, so the picture must neither change early here nor late in the
        // Step below.
        RunFrames(c.FramesToSecondPicture - 1);
        EXPECT_EQ(player->CurrentFrame(), 0);
        Step();
        EXPECT_EQ(player->CurrentFrame(), 1);
    }
}

TEST_F(GifLoaderTest, TheRetryButtonLoadsAtSpeedOneWithThePlayerRemovedWhenHidden) {
    const std::string url = Url("GifPlayer2.gif");
    Fake->Reply(url, 404, "not here");
    // Starts at half speed with removal off, so that the retry can be seen to change both.
    EXPECT_FALSE(Await(GifLoader->LoadGif("首页图标", url, 0.5f, false)));
    Settle();
    EXPECT_EQ(States(), "-F-");
    EXPECT_FALSE(Exists(CachePath("GifPlayer2.gif")));

    // Removal off: hiding keeps the player.
    const Engine::Handle<Engine::GifPlayer> kept = GifLoader->Player();
    // The player is there even though the load failed, and the retry below reuses it.
    ASSERT_TRUE(kept.Alive());
    SetLoaderShown(false);
    Step();
    SetLoaderShown(true);
    EXPECT_TRUE(kept.Alive());
    EXPECT_EQ(GifLoader->Player(), kept.Get());

    Fake->Reply(url, 200, ThreeFrames());
    GifLoader->ResetLoadGif();
    EXPECT_EQ(States(), "--L");
    // The retry gives nothing to await here, so frames are run until the state changes, up to a
    // limit.
    ASSERT_TRUE(Pump([&] { return States() == "S--"; }, 200));
    EXPECT_EQ(GifLoader->Player(), kept.Get());
    EXPECT_FLOAT_EQ(kept->Speed(), 1.0f);
    EXPECT_EQ(Playing(), "首页图标/3");

    // The retry turned removal on.
    SetLoaderShown(false);
    // A removed player lives until the end of the frame, so a step has to pass before its handle
    // goes dead.
    Step();
    EXPECT_FALSE(kept.Alive());
    EXPECT_EQ(GifLoader->Player(), nullptr);
    EXPECT_EQ(PlayersOnSuccess(), 0u);
    EXPECT_EQ(ShownImage()->Sprite(), nullptr);
}

TEST_F(GifLoaderTest, AHiddenLoaderShownAgainReadsTheFileOntoANewPlayer) {
    const std::string url = Url("GifPlayer3.gif");
    Fake->Reply(url, 200, ThreeFrames());
    ASSERT_TRUE(Await(GifLoader->LoadGif("首页图标", url, 1.0f, true)));
    Settle();
    // Settled at two requests. The same number at the end proves that both later loads came from
    // the file.
    ASSERT_EQ(Requests(), 2u);
    const Engine::Handle<Engine::GifPlayer> first = GifLoader->Player();

    // Hidden and loaded in the same frame, as the shell's loading panel does: the removed player lingers until the
    // end of the frame, and the load must not take it.
    SetLoaderShown(false);
    auto hidden = GifLoader->LoadGif("首页图标", url, 0.5f, true);
    // A load on a hidden loader still runs to its end and reports success.
    EXPECT_TRUE(Await(hidden));
    Step();
    EXPECT_FALSE(first.Alive());
    const Engine::Handle<Engine::GifPlayer> second = GifLoader->Player();
    ASSERT_TRUE(second.Alive());
    // Exactly one player after the frame: the old one is gone and the load made its own.
    EXPECT_EQ(PlayersOnSuccess(), 1u);
    EXPECT_EQ(Playing(), "首页图标/3");

    SetLoaderShown(true);
    // Showing the loader again does not remove the player, so this load keeps the second one.
    EXPECT_TRUE(Await(GifLoader->LoadGif("首页图标", url, 0.5f, true)));
    EXPECT_EQ(GifLoader->Player(), second.Get());
    EXPECT_EQ(ShownImage()->Sprite(), second->CurrentSprite());
    EXPECT_EQ(Requests(), 2u);
}

TEST_F(GifLoaderTest, AFailedRequestShowsTheFailObject) {
    struct Case {
        int Status;
        std::string Body;
        bool FileLeft;  // the background download writes whatever a 2xx reply held
    };
    int n = 0;
    // The 404 fails as a request, whereas the HTML page arrives with status 200 and is found out
    // by decoding.
    for (const Case& c : {Case{404, "not here", false}, Case{200, "<html>gateway error</html>", true}}) {
        SCOPED_TRACE(c.Status);
        // A new name for each pass, broken0.gif and then broken1.gif, keeps the file left by one
        // case away from the other.
        const std::string file = "broken" + std::to_string(n++) + ".gif";
        Fake->Reply(Url(file), c.Status, c.Body);
        GifLoader->SuccessObj->SetActive(false);
        EXPECT_FALSE(Await(GifLoader->LoadGif("首页图标", Url(file), 1.0f, true)));
        Settle();
        EXPECT_EQ(States(), "-F-");
        EXPECT_EQ(Playing(), "");
        EXPECT_EQ(Exists(CachePath(file)), c.FileLeft);
        // Hidden again so that the next pass has to show it by itself.
        GifLoader->FailObj->SetActive(false);
    }
    EXPECT_TRUE(LogContains("not a GIF"));
}

TEST_F(GifLoaderTest, OnlyTheLatestLoadIsShown) {
    const std::string slow = Url("slow.gif");
    const std::string fast = Url("fast.gif");
    Fake->Reply(slow, 200, MediaFixtures::Gif({Engine::Color::red}));
    Fake->Reply(fast, 200, MediaFixtures::Gif({Engine::Color::blue, Engine::Color::green}));

    // The first load's requests are held and the second load's are not, so the older answer
    // arrives last.
    Fake->SetHold(true);
    auto first = GifLoader->LoadGif("慢", slow, 1.0f, true);
    Fake->SetHold(false);
    EXPECT_TRUE(Await(GifLoader->LoadGif("快", fast, 1.0f, true)));
    Fake->ReleaseHeld();
    // An overtaken load reports false even though its reply was a valid GIF.
    EXPECT_FALSE(Await(first));
    Settle();
    // Two frames belong to the fast GIF; the slow one has a single frame.
    EXPECT_EQ(Playing(), "快/2");
    // The remembered URL is that of the latest load, and the late arrival does not change it.
    EXPECT_EQ(GifLoader->GifUrl(), fast);
    // Its file is there for the next load all the same.
    EXPECT_TRUE(Exists(CachePath("slow.gif")));

    // A failure that arrives late does not cover the animation either.
    const std::string broken = Url("broken.gif");
    Fake->SetHold(true);
    auto failing = GifLoader->LoadGif("坏", broken, 1.0f, true);
    Fake->SetHold(false);
    EXPECT_TRUE(Await(GifLoader->LoadGif("快", fast, 1.0f, true)));
    Fake->ReleaseHeld();
    // Released after the newer animation is already playing, so its failure must not bring up the
    // fail object.
    EXPECT_FALSE(Await(failing));
    Settle();
    EXPECT_EQ(States(), "S--");
    EXPECT_EQ(Playing(), "快/2");
}

TEST_F(GifLoaderTest, ALoadEndingAfterItsSceneHasGoneTouchesNothing) {
    const std::string url = Url("GifPlayer4.gif");
    Fake->Reply(url, 200, ThreeFrames());
    Fake->SetHold(true);
    auto done = GifLoader->LoadGif("首页图标", url, 1.0f, true);
    // The scene goes while both the download and the request for the bytes are held.
    ChangeScene();
    Fake->SetHold(false);
    Fake->ReleaseHeld();
    EXPECT_FALSE(Await(done));
    Settle();
    EXPECT_EQ(States(), "---");
    EXPECT_EQ(PlayersOnSuccess(), 0u);
    // The file is written all the same, as that download does not depend on the scene.
    EXPECT_TRUE(Exists(CachePath("GifPlayer4.gif")));
}

TEST_F(GifLoaderTest, ACachedFileThatDoesNotDecodeIsDeletedAndDownloadedAgain) {
    const std::string gif = ThreeFrames();
    int n = 0;
    // Two kinds of damage: content that is no GIF at all, and a GIF cut in half, which still
    // begins correctly and so has to be caught further into decoding.
    for (const std::string& damaged : {std::string("<html>gateway error</html>"), gif.substr(0, gif.size() / 2)}) {
        SCOPED_TRACE(n);
        const std::string file = "GifPlayer" + std::to_string(5 + n++) + ".gif";
        WriteFile(CachePath(file), damaged);
        Fake->Reply(Url(file), 200, gif);
        // Requests add up over the passes, so each pass compares with its own starting count.
        const size_t before = Requests();
        EXPECT_TRUE(Await(GifLoader->LoadGif("首页图标", Url(file), 1.0f, true)));
        EXPECT_EQ(States(), "S--");
        EXPECT_EQ(Playing(), "首页图标/3");
        // The reload makes the usual pair, one request for the file and one for the bytes.
        EXPECT_EQ(Requests() - before, 2u);
        Settle();
        EXPECT_EQ(ReadFile(CachePath(file)), gif);
    }
    // One message for each damaged file, so neither was replaced silently.
    EXPECT_EQ(LogCount("Gif缓存文件损坏，重新下载:"), 2u);
}

}  // namespace
