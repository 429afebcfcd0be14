#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Audio/AudioClip.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/WebRequestTasks.h"
#include "Tests/Scripts/Net/NetLayerTest.h"
#include "Tests/Support/WavFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Lumora::Testing::NetLayerTest;
using Lumora::Testing::SilentWav;
using P = PathStatic::PersistentDataPath;

namespace {

std::string AsText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Png() {
    // Tests compare cache files with a fresh call of this helper, so the encoder has to give the
    // same bytes each time. The width of 3 is what they look for after decoding.
    return AsText(Engine::EncodePng(*Engine::Texture2D::Solid(3, 2, Engine::Color::red)));
}

std::string BundleBytes() {
    // Holds one entry, Skins/cat.png, which tests look up to prove that the archive was really
    // parsed. As with Png(), repeated calls must give identical bytes.
    Engine::AssetArchiveWriter writer;
    writer.Add("Skins/cat.png", Engine::AssetType::Image,
               Engine::EncodePng(*Engine::Texture2D::Solid(2, 2, Engine::Color::green)));
    return AsText(writer.Build());
}

// 0.1 s of sound.
std::string Wav() {
    // The audio case below expects exactly these 800 samples back from the decoded clip.
    return SilentWav(800);
}

class WebRequestTasksTest : public NetLayerTest {
protected:
    // Counts callbacks rather than setting flags, so a callback that fires twice is caught as well
    // as one that never fires.
    struct Outcome {
        int successes = 0;
        int fails = 0;
    };

    // The callbacks hold a reference to outcome, so it must outlive the request; tests wait for
    // the operation before their Outcome leaves scope. No save path is given here, and tests that
    // need one set it on the returned record.
    std::shared_ptr<HttpFromConfig> Record(const std::string& url, Outcome& outcome) {
        return std::make_shared<HttpFromConfig>(
            "下载", url, [&outcome](HttpFromConfig&) { ++outcome.successes; },
            [&outcome](HttpFromConfig&) { ++outcome.fails; });
    }

    template <class T>
    void Await(const Engine::Completion<T>& done) {
        // A fatal assertion returns from this helper only. After a timeout the test is marked as
        // failed, but the caller carries on with its next line.
        ASSERT_TRUE(Pump([&] { return done.Done(); }));
    }
};

TEST_F(WebRequestTasksTest, StreamedDownloadsLandCompleteOrNotAtAll) {
    auto& server = UseLoopback();
    const std::string body(96 * 1024, 'v');
    Engine::LoopbackReply cut = Engine::LoopbackReply::Text(200, body);
    // The reply still announces status 200, so the failure has to be noticed from the broken
    // transfer and not from the status.
    cut.CutInMiddle = true;
    server.Script("/VideoPlayer/whole.mp4", Engine::LoopbackReply::Text(200, body));
    server.Script("/VideoPlayer/cut.mp4", cut);
    struct Case {
        std::string name, savePath;
        bool landed;
    };
    const std::vector<Case> cases = {
        {"whole.mp4", P::VIDEOFILE() + "/whole.mp4", true},
        {"cut.mp4", P::VIDEOFILE() + "/cut.mp4", false},
        {"missing.mp4", P::VIDEOFILE() + "/missing.mp4", false},
        // Outside every cache folder: refused before anything is sent.
        {"whole.mp4", DataPath() + "/elsewhere/whole.mp4", false},
    };
    // Traced for two rows: whole.mp4 gives one success, no fail and a file equal to body; cut.mp4
    // gives no success, one fail and no file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savePath);
        Outcome outcome;
        BackendHttp::DownFileDate(std::make_shared<HttpFromConfig>(
            "视频", server.Url("/VideoPlayer/" + c.name), c.savePath, [&](HttpFromConfig&) { ++outcome.successes; },
            [&](HttpFromConfig&) { ++outcome.fails; }));
        Settle();
        EXPECT_EQ(outcome.successes, c.landed ? 1 : 0);
        EXPECT_EQ(outcome.fails, c.landed ? 0 : 1);
        EXPECT_EQ(Exists(c.savePath), c.landed);
        if (c.landed) {
            EXPECT_EQ(ReadFile(c.savePath), body);
        }
    }
    // Listing the folder also catches leftovers under other names, such as a partial file from the
    // cut transfer, which the check on savePath alone would miss.
    EXPECT_EQ(FilesBelow(P::VIDEOFILE()), std::vector<std::string>{"whole.mp4"});
    // The refused path must not even have its parent folder created.
    EXPECT_FALSE(Exists(DataPath() + "/elsewhere"));
}

TEST_F(WebRequestTasksTest, TextAndPictureDownloadsWriteTheCacheOnlyWhenTheyAreUsable) {
    auto& fake = UseFake();
    fake.Reply("https://cdn.test/TextData/a.txt", 200, "用户协议");
    fake.Reply("https://cdn.test/TextData/gone.txt", 404, "not here");
    fake.Reply("https://cdn.test/Texture/red.png", 200, Png());
    // Status 200 with a body that is no picture: the request itself succeeds, so the fail callback
    // and the missing file must come from decoding.
    fake.Reply("https://cdn.test/Texture/fake.png", 200, "<html>not a picture</html>");

    Outcome text, gone, picture, garbage;
    auto textConfig =
        std::make_shared<HttpFromConfig>("协议", "https://cdn.test/TextData/a.txt", P::TEXTFILE() + "/a.txt",
                                         [&](HttpFromConfig&) { ++text.successes; });
    auto done = BackendHttp::GetTxtDate(textConfig);
    // Success is null here and the request fails, so only the fail callback is used. The
    // completion still finishes, with the value false.
    auto doneGone = BackendHttp::GetTxtDate(
        std::make_shared<HttpFromConfig>("协议", "https://cdn.test/TextData/gone.txt", P::TEXTFILE() + "/gone.txt",
                                         nullptr, [&](HttpFromConfig&) { ++gone.fails; }));
    auto pictureConfig = Record("https://cdn.test/Texture/red.png", picture);
    // Record() leaves the save path unset, and it has to be in place before GetTextureDate starts.
    pictureConfig->SavePath = P::TEXTUREFILE() + "/red.png";
    BackendHttp::GetTextureDate(pictureConfig);
    auto garbageConfig = Record("https://cdn.test/Texture/fake.png", garbage);
    garbageConfig->SavePath = P::TEXTUREFILE() + "/fake.png";
    BackendHttp::GetTextureDate(garbageConfig);
    Settle();

    ASSERT_TRUE(done.Done());
    EXPECT_TRUE(done.Value());
    EXPECT_EQ(textConfig->TextContent, "用户协议");
    EXPECT_EQ(ReadFile(P::TEXTFILE() + "/a.txt"), "用户协议");
    ASSERT_TRUE(doneGone.Done());
    EXPECT_FALSE(doneGone.Value());
    EXPECT_EQ(gone.fails, 1);
    EXPECT_FALSE(Exists(P::TEXTFILE() + "/gone.txt"));

    EXPECT_EQ(picture.successes, 1);
    ASSERT_TRUE(pictureConfig->Texture);
    EXPECT_EQ(pictureConfig->Texture->Width(), 3);
    EXPECT_EQ(ReadFile(P::TEXTUREFILE() + "/red.png"), Png());
    EXPECT_EQ(garbage.fails, 1);
    EXPECT_FALSE(Exists(P::TEXTUREFILE() + "/fake.png"));
    // Requests are listed in the order they were made: the two texts are 0 and 1, so 2 is red.png.
    // Picture downloads must carry the size limit for their body.
    EXPECT_EQ(fake.Requests()[2].MaxBodyBytes, BackendHttp::TextureBufferBytes);
}

TEST_F(WebRequestTasksTest, BundlesComeThroughTheBundleCache) {
    auto& server = UseLoopback();
    server.Script("/Bundle/Common/Android/skin_pets", Engine::LoopbackReply::Text(200, BundleBytes()));
    // If the second URL were ever downloaded, these bytes would not parse as a bundle, so a cache
    // miss could not go unnoticed.
    server.Script("/Other/skin_pets", Engine::LoopbackReply::Text(200, "different bytes"));
    // The cache file is named after the last URL segment; the server folders before it play no
    // part.
    const std::string cached = P::BUNDLE() + "/skin_pets";

    // Missing from the cache: downloaded into it first (the whole file, from its first byte), then read from it.
    Outcome first;
    auto config = Record(server.Url("/Bundle/Common/Android/skin_pets"), first);
    auto done = WebRequestTasks::GetBundle(config);
    Await(done);
    EXPECT_TRUE(done.Value());
    EXPECT_EQ(first.successes, 1);
    ASSERT_TRUE(config->Bundle);
    EXPECT_TRUE(config->Bundle->Has("Skins/cat.png"));
    // The record was created with the server URL; the operation rewrites it to the cache file it
    // finally read from.
    EXPECT_EQ(config->Url, "file://" + cached);
    EXPECT_EQ(ReadFile(cached), BundleBytes());
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Header("Range"), "bytes=0-");

    // Another URL with the same last segment is the same cache file: no traffic at all.
    Outcome second;
    auto again = Record(server.Url("/Other/skin_pets"), second);
    Await(WebRequestTasks::GetBundle(again));
    EXPECT_EQ(second.successes, 1);
    EXPECT_TRUE(again->Bundle);
    // Still the single hit from the first download, although this URL has a reply waiting.
    EXPECT_EQ(server.TotalHits(), 1u);

    // A download that fails leaves no file; the bundle is then asked for remotely, and fails there too.
    Outcome third;
    auto missing = Record(server.Url("/Bundle/Common/Android/skin_dogs"), third);
    Await(WebRequestTasks::GetBundle(missing));
    EXPECT_EQ(third.fails, 1);
    EXPECT_FALSE(missing->Bundle);
    EXPECT_EQ(missing->Url, server.Url("/Bundle/Common/Android/skin_dogs"));
    // One hit is the attempt to fill the cache and the other is the remote read that follows it.
    // Both get no scripted reply and fail, yet the fail callback above ran once.
    EXPECT_EQ(server.HitCount("/Bundle/Common/Android/skin_dogs"), 2u);
    EXPECT_EQ(FilesBelow(P::BUNDLE()), std::vector<std::string>{"skin_pets"});

    // A list of bundles is brought into the cache by itself, one after the other; a missing one is passed over.
    server.Script("/List/skin_a", Engine::LoopbackReply::Text(200, "A"));
    server.Script("/List/skin_c", Engine::LoopbackReply::Text(200, "C"));
    // Nothing is awaited here, so the test watches for the last file instead. The names are
    // handled in order, so once skin_c exists, skin_a and the missing skin_b have already been
    // dealt with.
    WebRequestTasks::GetBundleList(server.Url("/List/"), {"skin_a", "skin_b", "skin_c"});
    ASSERT_TRUE(Pump([&] { return Exists(P::BUNDLE() + "/skin_c"); }));
    EXPECT_EQ(ReadFile(P::BUNDLE() + "/skin_a"), "A");
    EXPECT_FALSE(Exists(P::BUNDLE() + "/skin_b"));
    EXPECT_TRUE(LogContains(server.Url("/Bundle/Common/Android/skin_dogs") + "下载地址失败: "));
    EXPECT_TRUE(LogContains("下载请求失败:Code:404,Info:下载网络协议错误,刷新网络连接"));
}

TEST_F(WebRequestTasksTest, ADamagedCachedCopyIsDroppedAndDownloadedAgainInTheSameRequest) {
    auto& server = UseLoopback();
    server.Script("/Bundle/Common/Android/skin_pets", Engine::LoopbackReply::Text(200, BundleBytes()));
    server.Script("/Texture/red.png", Engine::LoopbackReply::Text(200, Png()));
    server.Script("/Bundle/Common/Android/skin_junk", Engine::LoopbackReply::Text(200, "<html>gateway</html>"));
    const std::string bundle = BundleBytes();
    struct Case {
        const char* name;
        std::string path;       // below the server
        std::string cacheFile;  // where the damaged copy lies
        // The rows cover a file of the wrong kind, a bundle cut in half and the first 20 bytes of
        // a picture. Those 20 bytes still hold the PNG signature, so looking at the start of the
        // file is not enough to notice the damage.
        std::string damaged;
        bool picture;
    };
    const std::vector<Case> cases = {
        {"error page as a bundle", "/Bundle/Common/Android/skin_pets", P::BUNDLE() + "/skin_pets", "<html>502</html>",
         false},
        {"cut-off bundle", "/Bundle/Common/Android/skin_pets", P::BUNDLE() + "/skin_pets",
         bundle.substr(0, bundle.size() / 2), false},
        {"cut-off picture", "/Texture/red.png", P::TEXTUREFILE() + "/red.png", Png().substr(0, 20), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two rows share a cache file. The good copy that the first row leaves behind is
        // overwritten here, so the second row starts from damage again.
        ASSERT_TRUE(BackendHttp::WriteCacheFile(c.cacheFile, Bytes(c.damaged)));
        // Taken per row because hits add up on the shared path: the first bundle row goes from 0
        // to 1, the second from 1 to 2.
        const size_t hits = server.HitCount(c.path);
        Outcome outcome;
        auto config = Record(server.Url(c.path), outcome);
        if (c.picture) {
            Await(WebRequestTasks::GetTexture(config));
            EXPECT_TRUE(config->Texture);
        } else {
            Await(WebRequestTasks::GetBundle(config));
            ASSERT_TRUE(config->Bundle);
            EXPECT_TRUE(config->Bundle->Has("Skins/cat.png"));
        }
        EXPECT_EQ(outcome.successes, 1);
        // The damaged copy is handled inside the request: the caller sees one success and no fail
        // in between.
        EXPECT_EQ(outcome.fails, 0);
        EXPECT_EQ(server.HitCount(c.path), hits + 1);
        // The fresh download must have replaced the damaged copy, so that the next request can be
        // served from the cache.
        EXPECT_EQ(ReadFile(c.cacheFile), c.picture ? Png() : bundle);
        EXPECT_EQ(config->Url, "file://" + c.cacheFile);
        EXPECT_TRUE(LogContains("缓存文件损坏，重新下载:file://" + c.cacheFile));
    }

    // What the server sends is damaged too: one download, then the failure, and no copy is kept.
    ASSERT_TRUE(BackendHttp::WriteCacheFile(P::BUNDLE() + "/skin_junk", Bytes("also junk")));
    Outcome junk;
    auto config = Record(server.Url("/Bundle/Common/Android/skin_junk"), junk);
    Await(WebRequestTasks::GetBundle(config));
    EXPECT_EQ(junk.fails, 1);
    EXPECT_EQ(junk.successes, 0);
    // One hit, unlike the missing skin_dogs bundle with two: here the download itself went through
    // and its content was bad, so the same bytes are not fetched again.
    EXPECT_EQ(server.HitCount("/Bundle/Common/Android/skin_junk"), 1u);
    EXPECT_FALSE(Exists(P::BUNDLE() + "/skin_junk"));
}

TEST_F(WebRequestTasksTest, RefusedCacheNamesAreNeverWrittenOrDeleted) {
    auto& fake = UseFake();
    // One byte over the longest name the cache accepts.
    const std::string longName(OtherTool::MaxCacheNameBytes + 1, 'n');
    const std::string url = "https://cdn.test/TextData/" + longName;
    fake.Reply(url, 200, "still readable");

    Outcome outcome;
    auto config = Record(url, outcome);
    Await(WebRequestTasks::GetText(config));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(config->TextContent, "still readable");
    // Url stays remote because no cache file can stand for this name. The text is still delivered,
    // through a single request.
    EXPECT_EQ(config->Url, url);
    EXPECT_EQ(fake.Requests().size(), 1u);
    EXPECT_TRUE(FilesBelow(P::TEXTFILE()).empty());

    const std::string outside = DataPath() + "/outside.txt";
    // A reply is scripted although none should be fetched, so the refusal below cannot be
    // explained by a missing reply.
    fake.Reply("https://cdn.test/outside.txt", 200, "x");
    auto download = WebRequestTasks::DownloadFile("https://cdn.test/outside.txt", outside);
    Await(download);
    EXPECT_FALSE(download.Value());
    EXPECT_FALSE(Exists(outside));
    // Unchanged from the check above: the path is refused before a request goes out.
    EXPECT_EQ(fake.Requests().size(), 1u);

    // In order: a name that climbs to the parent folder, one with a line break, a path outside the
    // cache folders, a name over the length limit and an empty path.
    for (const std::string& path : {P::TEXTFILE() + "/..", P::TEXTFILE() + "/a\nb", DataPath() + "/x.txt",
                                    P::TEXTFILE() + "/" + longName, std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(BackendHttp::WriteCacheFile(path, {1, 2, 3}));
        EXPECT_FALSE(BackendHttp::DeleteCacheFile(path));
    }
    // The counter-check: with an acceptable name both calls succeed, so the refusals above come
    // from the paths and not from a cache folder that cannot be written.
    EXPECT_TRUE(BackendHttp::WriteCacheFile(P::TEXTFILE() + "/ok.txt", {'o', 'k'}));
    EXPECT_TRUE(BackendHttp::DeleteCacheFile(P::TEXTFILE() + "/ok.txt"));
}

TEST_F(WebRequestTasksTest, RecordOperationsFillTheirFieldOrFailWithTheirLine) {
    auto& fake = UseFake();
    fake.Reply("https://cdn.test/a.gif", 200, "GIF89a-bytes");
    fake.Reply("https://cdn.test/a.wav", 200, Wav());
    fake.Reply("https://cdn.test/a.png", 200, Png());
    fake.Reply("https://cdn.test/a.txt", 200, "正文");
    fake.Reply("https://cdn.test/api", 200, "plain reply");
    fake.Reply("https://cdn.test/b.wav", 200, "not a sound");

    using Op = Engine::Completion<bool> (*)(WebRequestTasks::Record);
    struct Case {
        std::string url;
        Op op;
        // Null marks a row that must fail. The loop derives the expected result and both callback
        // counts from it.
        std::function<bool(const HttpFromConfig&)> filled;
        std::string failLine;  // expected in the log when it fails
    };
    const std::vector<Case> cases = {
        {"https://cdn.test/a.gif", &WebRequestTasks::GetTextureGif,
         [](const HttpFromConfig& c) { return AsText(c.Byte) == "GIF89a-bytes"; }, ""},
        {"https://cdn.test/a.wav", &WebRequestTasks::GetAudioClip,
         [](const HttpFromConfig& c) { return c.Audio && c.Audio->Samples() == 800; }, ""},
        {"https://cdn.test/a.png", &WebRequestTasks::GetTexture,
         [](const HttpFromConfig& c) {
             // Pictures go through the cache, so besides the decoded texture the record must point
             // at the cached file.
             return c.Texture && c.Texture->Width() == 3 && c.Url == "file://" + P::TEXTUREFILE() + "/a.png";
         },
         ""},
        {"https://cdn.test/a.txt", &WebRequestTasks::GetText,
         [](const HttpFromConfig& c) { return c.TextContent == "正文" && c.Url.rfind("file://", 0) == 0; }, ""},
        {"https://cdn.test/api", &WebRequestTasks::Get,
         [](const HttpFromConfig& c) { return c.TextContent == "plain reply"; }, ""},
        {"https://cdn.test/b.wav", &WebRequestTasks::GetAudioClip, nullptr, "下载请求失败:not a sound"},
        {"https://cdn.test/none.gif", &WebRequestTasks::GetTextureGif, nullptr,
         "地址https://cdn.test/none.gif\n下载贴图文件失败:no scripted reply"},
        {"https://cdn.test/none.mp3", &WebRequestTasks::GetAudioClip, nullptr,
         "地址https://cdn.test/none.mp3\n下载音频文件失败:"},
        {"https://cdn.test/none", &WebRequestTasks::Get, nullptr, "下载请求失败:no scripted reply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Outcome outcome;
        auto config = Record(c.url, outcome);
        auto done = c.op(config);
        Await(done);
        // The completion's value and the callbacks must tell the same story: true with one
        // success, or false with one fail.
        EXPECT_EQ(done.Value(), c.filled != nullptr);
        EXPECT_EQ(outcome.successes, c.filled ? 1 : 0);
        EXPECT_EQ(outcome.fails, c.filled ? 0 : 1);
        if (c.filled) {
            EXPECT_TRUE(c.filled(*config));
        }
        if (!c.failLine.empty()) {
            EXPECT_TRUE(LogContains(c.failLine));
        }
    }

    // GetBundles hands the bundle over only as its result, after Success.
    fake.Reply("https://cdn.test/bundle", 200, BundleBytes());
    // Starts as true, so the check below also fails if the success callback never runs.
    bool resultReadyAtSuccess = true;
    // Shared and created up front because the callback needs to look at the completion, which is
    // only assigned once GetBundles has returned.
    auto result = std::make_shared<Engine::Completion<WebRequestTasks::Bundle>>();
    auto config = std::make_shared<HttpFromConfig>("包", "https://cdn.test/bundle",
                                                   [&](HttpFromConfig&) { resultReadyAtSuccess = result->Done(); });
    *result = WebRequestTasks::GetBundles(config);
    Await(*result);
    EXPECT_FALSE(resultReadyAtSuccess);
    ASSERT_TRUE(result->Value());
    EXPECT_TRUE(result->Value()->Has("Skins/cat.png"));
    // Unlike GetBundle, this operation leaves the record's own field empty.
    EXPECT_FALSE(config->Bundle);
}

TEST_F(WebRequestTasksTest, QueriesAndFormsAreEscapedFormStyle) {
    auto& fake = UseFake();
    fake.Reply("https://cdn.test/q", 200, "ok");
    Outcome outcome;
    auto config = Record("https://cdn.test/q", outcome);
    // A space becomes a plus sign, other reserved characters become lower-case hex, and text is
    // escaped byte by byte in UTF-8, so 小 turns into %e5%b0%8f. Hyphen, dot and underscore stay as
    // they are, and parameters keep the order given.
    Await(WebRequestTasks::GetWithParams(config, {{"name", "小 明"}, {"x", "&=?/%+#'\""}, {"k-1", "a.b_c"}}));
    ASSERT_EQ(fake.Requests().size(), 1u);
    EXPECT_EQ(fake.Requests()[0].Url,
              "https://cdn.test/q?name=%e5%b0%8f+%e6%98%8e&x=%26%3d%3f%2f%25%2b%23%27%22&k-1=a.b_c");
    EXPECT_EQ(outcome.successes, 1);

    fake.Reply("https://cdn.test/form", 200, "ok");
    auto posted = WebRequestTasks::PostForm(Record("https://cdn.test/form", outcome), {{"a", "1 2"}, {"b", "&"}});
    auto refused = WebRequestTasks::PostForm(Record("https://cdn.test/nowhere", outcome), {});
    Await(posted);
    Await(refused);
    // The result is an error text and not the reply body: the server said "ok", yet the value is
    // empty.
    EXPECT_EQ(posted.Value(), "");
    EXPECT_EQ(fake.Requests()[1].BodyText(), "a=1+2&b=%26");
    EXPECT_EQ(refused.Value(),
              "POST请求失败: no scripted reply for https://cdn.test/nowhere\nURL: https://cdn.test/nowhere");
    // The one success is from the GET above. Neither the accepted nor the refused form post ran a
    // callback.
    EXPECT_EQ(outcome.successes + outcome.fails, 1);
}

TEST_F(WebRequestTasksTest, PostJsonSucceedsOnEnvelopeCode200Only) {
    auto& fake = UseFake();
    // Sets up a logged-in user with a token; the request is then expected to carry the token
    // header and no other.
    GameStatic::IsLogin = true;
    GameStatic::User_token = "tok";
    struct Case {
        std::string path;
        int status;
        std::string body;
        bool success, loginExpired;
        std::string toast;
    };
    // The code inside the JSON decides, not the HTTP status alone: /zero arrives with status 200
    // but fails and shows its message. Status 401 wins the other way round, so /http401 counts as
    // an expired login although its body says 200.
    const std::vector<Case> cases = {
        {"/ok", 200, R"({"code":200,"message":"好"})", true, false, ""},
        {"/zero", 200, R"({"code":0,"message":"零不算成功"})", false, false, "零不算成功"},
        {"/expired", 200, R"({"code":401,"message":"x"})", false, true, ""},
        {"/http401", 401, R"({"code":200})", false, true, ""},
        {"/html", 200, "<html>busy</html>", false, false, "Code:200,Info:下载网络接收数据丢失,截图联系服务老师"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Calls pile up over the rows; clearing them makes front() and back() speak about this row
        // alone.
        Shell.Calls.clear();
        fake.Reply("https://backend.test/app" + c.path, c.status, c.body);
        Outcome outcome;
        auto config = Record("https://backend.test/app" + c.path, outcome);
        config->ToJson = R"({"a":1})";
        Await(WebRequestTasks::PostJson(config));
        EXPECT_EQ(outcome.successes, c.success ? 1 : 0);
        EXPECT_EQ(Shell.Count("LoginExpired"), c.loginExpired ? 1u : 0u);
        EXPECT_EQ(Shell.Calls.front(), "Spinner:on");
        // An expired login must have its box as the last call, so nothing the spinner does may
        // come after it. Other rows end by switching the spinner off.
        EXPECT_EQ(Shell.Calls.back(), c.loginExpired ? "LoginExpired" : "Spinner:off");
        if (!c.toast.empty()) {
            EXPECT_TRUE(LogContains(c.toast));
        }
        const auto& sent = fake.Requests().back();
        EXPECT_EQ(sent.ContentType, "application/json");
        EXPECT_EQ(sent.BodyText(), R"({"a":1})");
        EXPECT_EQ(sent.Headers.size(), 1u);
        EXPECT_EQ(sent.Headers[0].Name, "X-Authorization-Token");
    }
}

}  // namespace
