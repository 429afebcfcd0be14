/*
 * Checks the video loader together with a real player: its four state objects, the raw image, the
 * player and the cache file. A cached video is opened from its file, an uncached one is downloaded
 * to that same path, and both end in the player's prepared or error event. Tests read the state
 * right after VideoLoading, then run frames until the loading object goes. Most use the scripted
 * client; those about streaming, cut downloads and hashed names use a local server. IsPlaying
 * decides whether a prepared video starts or waits for the play button.
 */
#include "Engine/Core/Log.h"
#include "Engine/Net/HttpRequest.h"
#include "Engine/UI/RawImage.h"
#include "Engine/Video/VideoPlayer.h"
#include "Scripts/Config/PathStatic.h"
#include "Tests/Scripts/Loaders/LoaderTest.h"
#include "Tests/Scripts/Loaders/MediaFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using Lumora::Testing::LoaderTest;
using Lumora::Testing::MediaFixtures;
using P = PathStatic::PersistentDataPath;

namespace {

class VideoLoaderTest : public LoaderTest {
protected:
    // The toast's first part. A failed download adds "Info:" and the video's name, which the
    // cut-off test uses to tell who reported the failure.
    static constexpr const char* kFailToast = "Video视频加载失败！\n";

    static std::string Url(const std::string& file) { return std::string(kCdn) + "/Video/" + file; }
    // `file` is the URL's last segment, so Url("help.mp4") and CachePath("help.mp4") belong
    // together.
    static std::string CachePath(const std::string& file) { return P::VIDEOFILE() + "/" + file; }

    Engine::VideoPlayer* Player() const { return VideoLoader->VideoPlayer.Get(); }
    Engine::RawImage* Screen() const { return VideoLoader->GetComponent<Engine::RawImage>(); }
    // Fail, loading, play and pause object, shown or not.
    std::string States() const {
        // Capital P is the play object and small p the pause object. "-L--" is loading, "----"
        // playing, "--P-" waiting or paused, "F---" failed, and "FLPp" a scene no load has
        // touched.
        return std::string(Shown(VideoLoader->VideoFail) ? "F" : "-") + (Shown(VideoLoader->VideoLoad) ? "L" : "-") +
               (Shown(VideoLoader->VideoPlay) ? "P" : "-") + (Shown(VideoLoader->VideoPause) ? "p" : "-");
    }
    // Frames until the loading object goes: the video was prepared, or failed. The player opens files on a
    // worker thread; the frame bound only keeps a broken build from hanging.
    bool WaitForPlayer() {
        // True only says that loading is over, for good or ill, so callers check States() or the
        // player next.
        return Pump([&] { return !Shown(VideoLoader->VideoLoad); }, 20000);
    }
    // Toasts (warnings) holding `text`; the error line of the same text is not counted.
    size_t Toasts(const std::string& text) const {
        return static_cast<size_t>(std::count_if(Logs().begin(), Logs().end(), [&](const Engine::LogMessage& m) {
            return m.type == Engine::LogType::Warning && m.text.find(text) != std::string::npos;
        }));
    }
};

TEST_F(VideoLoaderTest, AnEmptyUrlOnlyToastsAndTheRetryRepeatsIt) {
    VideoLoader->VideoLoading("训练说明", "");
    EXPECT_TRUE(LogContains("视频检测\n训练说明下载地址为空！"));
    // The objects are as Build left them, and the screen is still on: an empty URL stops the load
    // before it changes the view.
    EXPECT_EQ(States(), "FLPp");
    EXPECT_TRUE(Screen()->Enabled());
    EXPECT_EQ(VideoLoader->VideoUrl(), "");
    VideoLoader->ResterLoading();
    Settle();
    EXPECT_EQ(LogCount("视频检测\n训练说明下载地址为空！"), 2u);
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(VideoLoaderTest, ACachedVideoPlaysFromItsFileAtOnceOrWaitsForThePlayButton) {
    const std::string url = Url("help.mp4");
    WriteFile(CachePath("help.mp4"), MediaFixtures::Mp4());
    // Both passes use the same loader, so the second also shows that a new load takes a playing
    // video back to the loading state.
    for (bool playing : {true, false}) {
        SCOPED_TRACE(playing);
        VideoLoader->IsPlaying = playing;
        VideoLoader->VideoLoading("训练说明", url);
        EXPECT_EQ(States(), "-L--");
        // The screen is off while loading and comes back once the player is prepared.
        EXPECT_FALSE(Screen()->Enabled());
        EXPECT_TRUE(VideoLoader->IsLocal());
        EXPECT_EQ(Player()->Url(), CachePath("help.mp4"));

        ASSERT_TRUE(WaitForPlayer());
        EXPECT_TRUE(Player()->IsPrepared());
        EXPECT_TRUE(Screen()->Enabled());
        // The raw image shows the very texture that the player draws into.
        EXPECT_EQ(Screen()->Texture(), Player()->TargetTexture());
        EXPECT_EQ(Player()->IsPlaying(), playing);
        EXPECT_EQ(States(), playing ? "----" : "--P-");
    }
    EXPECT_EQ(Requests(), 0u);

    // Carries on from the second pass, where the video is prepared but waiting.
    VideoLoader->ButtonVideoPlay();
    EXPECT_TRUE(Player()->IsPlaying());
    EXPECT_EQ(States(), "----");
    VideoLoader->ButtonVideoPause();
    EXPECT_FALSE(Player()->IsPlaying());
    EXPECT_EQ(States(), "--P-");
}

TEST_F(VideoLoaderTest, ThreeLoadsMeetOnePreparedEventWithOnePauseAndOneErrorWithOneToast) {
    WriteFile(CachePath("help.mp4"), MediaFixtures::Mp4());
    for (int i = 0; i < 3; ++i) VideoLoader->VideoLoading("训练说明", Url("help.mp4"));
    // Loading again must not add another handler. With three of them, one event would run the
    // loader's reaction three times.
    EXPECT_EQ(Player()->Prepared.Count(), 1u);
    EXPECT_EQ(Player()->ErrorReceived.Count(), 1u);
    ASSERT_TRUE(WaitForPlayer());
    // IsPlaying was not set in this test, so the prepared video waits for the button.
    EXPECT_EQ(States(), "--P-");
    EXPECT_FALSE(Player()->IsPlaying());

    WriteFile(CachePath("broken.mp4"), "<html>gateway error</html>");
    for (int i = 0; i < 3; ++i) VideoLoader->VideoLoading("训练说明", Url("broken.mp4"));
    ASSERT_TRUE(WaitForPlayer());
    // A few more frames, so that a second toast for the same failure would have time to appear.
    RunFrames(3);
    EXPECT_EQ(States(), "F---");
    EXPECT_EQ(Toasts(kFailToast), 1u);
}

TEST_F(VideoLoaderTest, ADownloadedVideoIsPlayedFromItsCacheFileAndLaterLoadsNeedNoRequest) {
    const std::string url = Url("help.mp4");
    Fake->Reply(url, 200, MediaFixtures::Mp4());
    VideoLoader->IsPlaying = true;
    VideoLoader->VideoLoading("训练说明", url);
    EXPECT_EQ(States(), "-L--");
    // Read before a frame runs, while the cache file does not exist yet.
    EXPECT_FALSE(VideoLoader->IsLocal());
    ASSERT_EQ(Requests(), 1u);
    // The download is aimed at the cache path itself, the same one the player opens below.
    EXPECT_EQ(Fake->Requests()[0].DownloadTo, CachePath("help.mp4"));

    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(States(), "----");
    // The loader turns local once its download has ended well.
    EXPECT_TRUE(VideoLoader->IsLocal());
    EXPECT_EQ(Player()->Url(), CachePath("help.mp4"));
    EXPECT_TRUE(Player()->IsPlaying());
    EXPECT_EQ(ReadFile(CachePath("help.mp4")), MediaFixtures::Mp4());

    ChangeScene();
    // The scene change made a new loader, so the flag has to be set again.
    VideoLoader->IsPlaying = true;
    VideoLoader->VideoLoading("训练说明", url);
    EXPECT_TRUE(VideoLoader->IsLocal());
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_TRUE(Player()->IsPlaying());
    EXPECT_EQ(Requests(), 1u);
}

TEST_F(VideoLoaderTest, AFailedDownloadShowsTheFailObjectDeletesNothingAndTheRetryLoadsAgain) {
    // A cached video played first: the failure of the next, uncached one must not take its file.
    WriteFile(CachePath("first.mp4"), MediaFixtures::Mp4());
    VideoLoader->VideoLoading("第一段", Url("first.mp4"));
    ASSERT_TRUE(WaitForPlayer());

    const std::string url = Url("help.mp4");
    Fake->Reply(url, 404, "not here");
    VideoLoader->IsPlaying = true;
    VideoLoader->VideoLoading("训练说明", url);
    Settle();
    EXPECT_EQ(States(), "F---");
    // The first video played without a toast, so the one counted here belongs to the failed
    // download.
    EXPECT_EQ(Toasts(kFailToast), 1u);
    EXPECT_FALSE(Exists(CachePath("help.mp4")));
    EXPECT_TRUE(Exists(CachePath("first.mp4")));
    EXPECT_FALSE(Player()->IsPlaying());

    Fake->Reply(url, 200, MediaFixtures::Mp4());
    // The retry reuses the URL and the IsPlaying flag of the failed load, so the video starts by
    // itself.
    VideoLoader->ResterLoading();
    EXPECT_EQ(States(), "-L--");
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(States(), "----");
    EXPECT_TRUE(Player()->IsPlaying());
    // The 404 and the retry.
    EXPECT_EQ(Fake->CountFor(url), 2u);
}

TEST_F(VideoLoaderTest, ACachedVideoThatFailsToPlayIsDeletedAndTheRetryDownloadsAndCachesItAgain) {
    const std::string url = Url("help.mp4");
    WriteFile(CachePath("help.mp4"), "<html>gateway error</html>");
    Fake->Reply(url, 200, MediaFixtures::Mp4());
    VideoLoader->IsPlaying = true;
    VideoLoader->VideoLoading("训练说明", url);
    // Being local is decided by the file's presence, not by its content, so the bad file is handed
    // to the player.
    EXPECT_TRUE(VideoLoader->IsLocal());
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(States(), "F---");
    // The file has to go, or the retry would find it and fail the same way without ever asking the
    // network.
    EXPECT_FALSE(Exists(CachePath("help.mp4")));
    EXPECT_EQ(Toasts(kFailToast), 1u);
    EXPECT_TRUE(LogContains(kFailToast));
    EXPECT_EQ(Requests(), 0u);

    VideoLoader->ResterLoading();
    // The request is out before a frame has run. It is asserted because the next line indexes the
    // list.
    ASSERT_EQ(Requests(), 1u);
    EXPECT_EQ(Fake->Requests()[0].DownloadTo, CachePath("help.mp4"));
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(States(), "----");
    EXPECT_TRUE(Player()->IsPlaying());
    EXPECT_EQ(ReadFile(CachePath("help.mp4")), MediaFixtures::Mp4());
}

TEST_F(VideoLoaderTest, OnlyTheLatestLoadStartsThePlayer) {
    const std::string slow = Url("slow.mp4");
    Fake->Reply(slow, 200, MediaFixtures::Mp4());
    WriteFile(CachePath("cached.mp4"), MediaFixtures::Mp4());

    // Only the slow download is held. The cached video is prepared before the release, so the late
    // download meets a player already in use.
    Fake->SetHold(true);
    VideoLoader->VideoLoading("慢", slow);
    Fake->SetHold(false);
    VideoLoader->VideoLoading("快", Url("cached.mp4"));
    ASSERT_TRUE(WaitForPlayer());
    Fake->ReleaseHeld();
    Settle();
    // The late download must not point the player at slow.mp4.
    EXPECT_EQ(Player()->Url(), CachePath("cached.mp4"));
    EXPECT_EQ(VideoLoader->VideoUrl(), Url("cached.mp4"));
    // Cached for the next load of it all the same.
    EXPECT_TRUE(Exists(CachePath("slow.mp4")));

    // Nor does a download that ends after its scene has gone touch the new scene's player.
    Fake->SetHold(true);
    VideoLoader->VideoLoading("慢", Url("other.mp4"));
    ChangeScene();
    Fake->SetHold(false);
    Fake->ReleaseHeld();
    Settle();
    // The new scene's player was never given a URL, and its objects are as Build left them.
    EXPECT_EQ(Player()->Url(), "");
    EXPECT_EQ(States(), "FLPp");
}

TEST_F(VideoLoaderTest, ReleaseStopsThePlayerAndLetsGoOfItsPicture) {
    WriteFile(CachePath("help.mp4"), MediaFixtures::Mp4());
    VideoLoader->IsPlaying = true;
    VideoLoader->VideoLoading("训练说明", Url("help.mp4"));
    ASSERT_TRUE(WaitForPlayer());
    ASSERT_TRUE(Player()->IsPlaying());

    // Release undoes the whole set-up: playback, preparation, URL and target texture, and the raw
    // image's hold on that texture.
    VideoLoader->VideoRelease();
    EXPECT_FALSE(Player()->IsPlaying());
    EXPECT_FALSE(Player()->IsPrepared());
    EXPECT_EQ(Player()->Url(), "");
    EXPECT_EQ(Player()->TargetTexture(), nullptr);
    EXPECT_EQ(Screen()->Texture(), nullptr);

    // A download still on its way no longer starts the released player.
    Fake->Reply(Url("late.mp4"), 200, MediaFixtures::Mp4());
    Fake->SetHold(true);
    VideoLoader->VideoLoading("训练说明", Url("late.mp4"));
    Fake->SetHold(false);
    // Called while the download is held, so what is released here is a start still to come, not a
    // running player.
    VideoLoader->VideoRelease();
    Fake->ReleaseHeld();
    Settle();
    EXPECT_EQ(Player()->Url(), "");
    // Release does not call off the download, whose file is kept for a later load.
    EXPECT_TRUE(Exists(CachePath("late.mp4")));
}

TEST_F(VideoLoaderTest, AUrlWithoutAUsableLastSegmentIsCachedUnderAHashOfTheWholeUrl) {
    // A real local server takes the place of the scripted client, so the loader streams over HTTP.
    auto& server = UseLoopback();
    server.Script("/Video/*", Engine::LoopbackReply::Text(200, MediaFixtures::Mp4()));
    // The first URL ends in a slash and has no last segment. The other two have a last segment of
    // over 300 characters, longer than common file systems allow for a name, and differ only in
    // their signature.
    const std::vector<std::string> urls = {
        server.Url("/Video/course/"),
        server.Url("/Video/help.mp4?Expires=1798358687&Signature=" + std::string(300, 'a')),
        server.Url("/Video/help.mp4?Expires=1798358687&Signature=" + std::string(300, 'b')),
    };
    std::vector<std::string> files;
    for (const std::string& url : urls) {
        // Cut to 60 characters to keep a failure message readable.
        SCOPED_TRACE(url.substr(0, 60));
        VideoLoader->IsPlaying = true;
        VideoLoader->VideoLoading("训练说明", url);
        ASSERT_TRUE(WaitForPlayer());
        EXPECT_EQ(States(), "----");
        EXPECT_TRUE(Player()->IsPlaying());
        // It plays while it downloads: the cache file is whole once the download has ended.
        ASSERT_TRUE(Pump([&] { return VideoLoader->IsLocal(); }, 20000));
        // The path is taken from the player, so the test need not work out the hash itself.
        const std::string path = Player()->Url();
        EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(P::VIDEOFILE()));
        // 32 characters of hash and four of extension, 36 in all.
        EXPECT_EQ(std::filesystem::path(path).filename().string().size(), 32u + 4u) << path;
        EXPECT_EQ(ReadFile(path), MediaFixtures::Mp4());
        files.push_back(path);
    }
    EXPECT_NE(files[0], files[1]);
    // The two URLs are alike up to the signature, so this shows that the hash covers the query
    // too.
    EXPECT_NE(files[1], files[2]) << "two signed URLs are two cache files";
    // The count is taken after all three downloads, so even one more request by the load below
    // would show.
    const size_t hits = server.TotalHits();
    VideoLoader->VideoLoading("训练说明", urls[1]);
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(Player()->Url(), files[1]);
    EXPECT_EQ(server.TotalHits(), hits) << "played from its hashed cache file";
}

TEST_F(VideoLoaderTest, AVideoPlaysWhileItDownloadsFromTheContentServerAndIsCachedWhenWhole) {
    auto& server = UseLoopback();
    const std::string mp4 = MediaFixtures::Mp4();
    Engine::LoopbackReply slow = Engine::LoopbackReply::Text(200, mp4);
    slow.ContentType = "video/mp4";
    // The rate follows the file's size, so the download lasts long enough for the player to be
    // ready before it ends. The check for a missing cache file below depends on that.
    slow.BytesPerSecond = static_cast<double>(mp4.size()) / 4.0;  // four seconds for the whole file
    server.Script("/Video/slow.mp4", slow);
    VideoLoader->IsPlaying = true;
    VideoLoader->VideoLoading("训练说明", server.Url("/Video/slow.mp4"));
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(States(), "----");
    EXPECT_TRUE(Player()->IsPlaying());
    EXPECT_FALSE(Exists(CachePath("slow.mp4"))) << "the player started before the download ended";
    // The player already goes by the cache path, though no file of that name exists yet.
    EXPECT_EQ(Player()->Url(), CachePath("slow.mp4"));
    ASSERT_TRUE(Pump([&] { return Exists(CachePath("slow.mp4")); }, 20000));
    EXPECT_EQ(ReadFile(CachePath("slow.mp4")), mp4);
    // A separate wait, since the file can appear some frames before the loader counts itself
    // local.
    ASSERT_TRUE(Pump([&] { return VideoLoader->IsLocal(); }, 2000));
    // One hit for both playing and caching: the player does not send a request of its own.
    EXPECT_EQ(server.HitCount("/Video/slow.mp4"), 1u);
}

TEST_F(VideoLoaderTest, ADownloadCutOffHalfwayShowsTheFailObjectOnceAndCachesNothing) {
    auto& server = UseLoopback();
    const std::string mp4 = MediaFixtures::Mp4();
    // The first answer stops halfway, past the index and the first frames; the next is whole.
    int answers = 0;
    // The handler refers to `answers` and `mp4` in this test body, so it must not be called after
    // the test returns.
    server.Get("/Video/cut.mp4", [&](const Engine::LoopbackRequest&) {
        Engine::LoopbackReply reply = Engine::LoopbackReply::Text(200, mp4);
        reply.ContentType = "video/mp4";
        // The counter is compared before it goes up: 0 == 0 cuts the first answer, 1 == 0 leaves
        // the second whole.
        reply.CutInMiddle = answers++ == 0;
        return reply;
    });
    VideoLoader->IsPlaying = true;
    VideoLoader->VideoLoading("训练说明", server.Url("/Video/cut.mp4"));
    // Waits for the fail object, not with WaitForPlayer: the first half can be enough to prepare
    // the player, which would hide the loading object before the failure.
    ASSERT_TRUE(Pump([&] { return Shown(VideoLoader->VideoFail); }, 20000));
    // The download and the player can each report the break, so a few frames are given for a
    // second report to arrive.
    RunFrames(10);
    EXPECT_EQ(States(), "F---");
    EXPECT_FALSE(Player()->IsPlaying());
    EXPECT_FALSE(Screen()->Enabled());
    EXPECT_EQ(Toasts(kFailToast), 1u) << "the download's failure and the player's are one failure";
    EXPECT_EQ(Toasts(std::string(kFailToast) + "Info:训练说明"), 1u) << "told in the download's words";
    // A leftover part would be as harmful as a cut cache file, so the whole folder is checked and
    // not just cut.mp4.
    EXPECT_TRUE(FilesBelow(P::VIDEOFILE()).empty()) << "neither the cache file nor the part of it";

    VideoLoader->ResterLoading();
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(States(), "----");
    EXPECT_TRUE(Player()->IsPlaying());
    // The video plays before it is whole, so the file is compared only once the loader is local.
    ASSERT_TRUE(Pump([&] { return VideoLoader->IsLocal(); }, 20000));
    EXPECT_EQ(ReadFile(CachePath("cut.mp4")), mp4);
}

}  // namespace
