// The package steps as the scene switcher drives them (version, manifest, downloader, scene), against two
// loopback servers serving a folder made by PackageWriter: "main" and "fallback".
#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/AssetPackage.h"
#include "Engine/Assets/AssetPackageSystem.h"
#include "Engine/Assets/PackageWriter.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Net/CurlHttpClient.h"
#include "Engine/Net/LoopbackServer.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/Ports.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Scenes are known by these strings throughout: Publish lists them in the manifest, and
// SceneAssets and LoadScene look them up.
const std::string kBall = "HotUpdate/Myopia/Ball.scene";
const std::string kStar = "HotUpdate/Myopia/Star.scene";

// Builds an archive in memory with one text entry per pair. Other texts give other bytes, and so
// another file name from FileNameOf.
std::vector<uint8_t> Archive(const std::vector<std::pair<std::string, std::string>>& texts) {
    AssetArchiveWriter w;
    for (const auto& [name, text] : texts) w.AddText(name, text);
    return w.Build();
}

// Files are named by the hash of their content. This lets a test find an archive on the server or
// in the cache without reading the manifest.
std::string FileNameOf(const std::vector<uint8_t>& archive) {
    return Sha256Hex(archive) + "." + PackageWriter::kArchiveExtension;
}

// Binary mode keeps the bytes as they are, so the text can be hashed, signed or written back. A
// file that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// next line already sees the new content.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string AsText(const std::shared_ptr<const std::vector<uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

// A port that none of this test's servers uses, for bases that must not answer.
int ClosedPort() {
    return Lumora::Testing::FreeLoopbackPort();
}

// How Open differs from the plain case. Tests fill it with designated initializers, which must
// follow the order of these members.
struct OpenOptions {
    std::string App = "1.0.0";
    std::string Cache = "Main";  // folder under <data>/packages
    std::string MainBase;        // empty: the main server
    std::string FallbackBase;    // empty: the fallback server
};

// Runs two servers over the same Content folder, so a file spoiled or removed there is spoiled on
// both. Each server keeps its own request log, which shows which base was asked and how often. A
// typical test publishes a version, opens a package, clears the logs and then counts what the next
// action requests.
class PackageTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Keys = PackageSigner::Generate();
        Content = _contentDir.Path() / "out";
        // The routes are in place before either server starts.
        Serve(Main);
        Serve(Fallback);
        ASSERT_TRUE(Main.Start());
        ASSERT_TRUE(Fallback.Start());
        CurlHttpClientOptions options;
        // Above the downloader's own limit, so that limit is what the tests see.
        options.MaxConcurrent = 32;
        options.LogRequests = false;
        Http = std::make_unique<CurlHttpClient>(Rt().GetMainLoop(), options);
    }

    void TearDown() override {
        // The client was given the runtime's main loop and talks to both servers, so it goes
        // first, while they are all still there.
        Http.reset();
        Main.Stop();
        Fallback.Stop();
        // The registry is static; scenes registered by one test would otherwise still be there in
        // the next.
        SceneRegistry::Clear();
        EngineTest::TearDown();
    }

    // Serves <Content>/<name> under /pkg/; data files wait DataDelaySeconds first.
    void Serve(LoopbackServer& server) {
        server.Get("/pkg/*", [this](const LoopbackRequest& r) {
            // Cuts off the five characters of "/pkg/", so "/pkg/version.txt" becomes
            // "version.txt".
            std::string name = r.Path.substr(5);
            std::error_code ec;
            // Only plain files directly inside Content are served. The error_code overload keeps a
            // file system error from throwing inside the handler.
            if (name.empty() || name.find('/') != std::string::npos || !fs::is_regular_file(Content / name, ec))
                return LoopbackReply::Text(404, "no such file");
            LoopbackReply reply = LoopbackReply::Text(200, ReadText(Content / name));
            reply.ContentType = "application/octet-stream";
            // Read for each request, so a test can set the delay while the servers are running.
            if (name.ends_with(".lmar")) reply.DelaySeconds = DataDelaySeconds.load();
            return reply;
        });
    }

    std::string CacheRoot(const std::string& cache) const { return (Data().Path() / "packages" / cache).string(); }

    // Returns an initialised package named "Main". A failed Initialize is reported with EXPECT
    // because a fatal assertion cannot be used in a function that returns a value, so the package
    // is returned in that case too.
    std::shared_ptr<AssetPackage> Open(OpenOptions o = {}) {
        auto package = AssetPackageSystem::CreatePackage("Main");
        AssetPackage::InitParams params;
        params.MainBase = o.MainBase.empty() ? Main.Url("/pkg") : o.MainBase;
        params.FallbackBase = o.FallbackBase.empty() ? Fallback.Url("/pkg") : o.FallbackBase;
        params.CacheRoot = CacheRoot(o.Cache);
        params.AppVersion = o.App;
        // The public half of the key that Publish signs with; a manifest signed with another key
        // is refused.
        params.PublicKeyHex = Keys.publicKeyHex;
        params.Http = Http.get();
        PackageResult r = Await(package->Initialize(params));
        EXPECT_TRUE(r.Ok()) << r.Message;
        return package;
    }

    // As after an app restart: the registry starts empty, the cache folder is what the last run left.
    std::shared_ptr<AssetPackage> Restart(OpenOptions o = {}) {
        // Without this, CreatePackage would hand back the package already registered as "Main",
        // with its state still in memory.
        AssetPackageSystem::Clear();
        return Open(std::move(o));
    }

    // Looks for a port on each call, so two calls in one initializer need not give the same base.
    static std::string Offline() { return "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/pkg"; }

    template <class T>
    T Await(Completion<T> c) {
        // Keeps the runtime running while it waits, since the client works through the main loop
        // and a plain blocking wait could hold up the very result it waits for. The number bounds
        // the wait, so a completion that never comes ends as a failed test.
        bool done = Rt().RunUntil(
            [&] {
                if (c.Done()) return true;
                // Gives the network real time between polls, so the bound is not used up by an
                // idle loop.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            60000);
        EXPECT_TRUE(done) << "never completed";
        // Value is read only once the completion is done. After a timeout the caller gets a
        // default result, and the test has already been marked as failed.
        return done ? c.Value() : T{};
    }

    // The switcher's online path: version, manifest of that version, then whatever is missing.
    PackageResult Update(AssetPackage& package, PackageDownloader* downloader = nullptr) {
        // Stops at the first step that fails and returns its result, so a caller sees the error of
        // that step.
        PackageVersionResult v = Await(package.RequestVersion());
        if (!v.Ok()) return v;
        PackageResult m = Await(package.UpdateManifest(v.Version));
        if (!m.Ok()) return m;
        PackageDownloader d = package.CreateDownloader();
        // Hands out a copy before the download begins. Its totals count the files missing at this
        // point and stay readable after they have been stored.
        if (downloader) *downloader = d;
        return Await(d.Begin());
    }

    // Writes a signed package into the folder that both servers read. An ASSERT in here leaves
    // only this helper, not the test that called it.
    void Publish(const std::string& version,
                 const std::vector<std::pair<std::string, std::vector<std::vector<uint8_t>>>>& scenes) {
        PackageWriter writer("Main", version, "1.0.0");
        for (const auto& [path, archives] : scenes) writer.AddScene(path, archives);
        std::string error;
        ASSERT_TRUE(writer.Write(Content.string(), Keys.secretKeyHex, &error)) << error;
    }

    // Version 1: two scenes sharing one archive (three files). Version 2 changes the star's own archive only.
    void PublishV1() { Publish("1", {{kBall, {BallArchive, SharedArchive}}, {kStar, {StarV1, SharedArchive}}}); }
    void PublishV2() { Publish("2", {{kBall, {BallArchive, SharedArchive}}, {kStar, {StarV2, SharedArchive}}}); }
    void Republish() {
        // Empties the folder first, so nothing spoiled by an earlier case is left.
        fs::remove_all(Content);
        PublishV1();
    }

    // Counts requests for archives whatever the reply was, so a 404 under /pkg/ counts as well.
    // Paths outside /pkg/ are left out.
    static size_t DataHits(const LoopbackServer& server) {
        size_t n = 0;
        for (const auto& r : server.Requests()) n += r.Path.starts_with("/pkg/") && r.Path.ends_with(".lmar") ? 1 : 0;
        return n;
    }
    static size_t Hits(const LoopbackServer& server, const std::string& file) {
        return server.HitCount("/pkg/" + file);
    }

    // Tests call this just before the step they measure, so earlier requests do not count.
    void ClearHits() {
        Main.ClearLog();
        Fallback.ClearLog();
    }

    // The ball and both stars use the entry name "title" with different texts, so the text read
    // back tells which archive it came from.
    const std::vector<uint8_t> BallArchive = Archive({{"title", "ball"}, {"speed", "3"}});
    const std::vector<uint8_t> StarV1 = Archive({{"title", "star v1"}});
    const std::vector<uint8_t> StarV2 = Archive({{"title", "star v2"}});
    const std::vector<uint8_t> SharedArchive = Archive({{"shared", "common sprites"}});

    PackageSigner::KeyPair Keys;
    // The handlers read from this folder at the time of a request, so anything published or
    // spoiled while the servers run takes effect at once.
    fs::path Content;
    // Atomic because a test may set it while a server's handlers are reading it.
    std::atomic<double> DataDelaySeconds{0.0};
    LoopbackServer Main;
    LoopbackServer Fallback;
    // A pointer, so that TearDown can destroy the client before the servers stop.
    std::unique_ptr<CurlHttpClient> Http;

private:
    Lumora::Testing::TempDir _contentDir;
};

// Runs the whole update three times: on an empty cache, again on the same package, and once more
// after a restart.
TEST_F(PackageTest, UpToDatePackageDownloadsNothingTheSecondTime) {
    PublishV1();
    auto package = Open();
    PackageDownloader first;
    PackageResult r = Update(*package, &first);
    ASSERT_TRUE(r.Ok()) << r.Message;
    // The two scenes name four archives, but the shared one is a single file and is fetched once.
    EXPECT_EQ(first.TotalDownloadCount(), 3);
    EXPECT_EQ(DataHits(Main), 3u);
    EXPECT_EQ(DataHits(Fallback), 0u);
    EXPECT_TRUE(package->IsComplete());
    EXPECT_EQ(package->ActiveVersion(), "1");
    // The version and the manifest must get past any cache; data files are immutable and need no stamp.
    for (const auto& request : Main.Requests()) {
        bool fresh = request.Query.starts_with("t=") && request.Query.size() > 2;
        // Holds in both directions: a data file with a stamp fails just as a version or manifest
        // request without one does.
        EXPECT_EQ(fresh, !request.Path.ends_with(".lmar")) << request.Path << "?" << request.Query;
    }

    ClearHits();
    PackageDownloader second;
    r = Update(*package, &second);
    ASSERT_TRUE(r.Ok()) << r.Message;
    // The downloader compares the manifest with the cache, so an update with nothing missing
    // succeeds with an empty list.
    EXPECT_EQ(second.TotalDownloadCount(), 0);
    EXPECT_EQ(DataHits(Main), 0u);

    // After a restart too; the verified manifest of a known version comes from the cache.
    package = Restart();
    // Cleared after the restart, so only the requests of the update itself are counted.
    ClearHits();
    r = Update(*package, &second);
    ASSERT_TRUE(r.Ok()) << r.Message;
    EXPECT_EQ(second.TotalDownloadCount(), 0);
    EXPECT_EQ(Main.HitCount("/pkg/version.txt"), 1u);
    EXPECT_EQ(Main.HitCount("/pkg/manifest_1.json"), 0u);
    EXPECT_EQ(DataHits(Main), 0u);
}

TEST_F(PackageTest, NewVersionDownloadsOnlyTheChangedFiles) {
    PublishV1();
    auto package = Open();
    ASSERT_TRUE(Update(*package).Ok());
    // Published while the package stays open, as a release during a running session would be.
    PublishV2();
    ClearHits();

    PackageDownloader d;
    PackageResult r = Update(*package, &d);
    ASSERT_TRUE(r.Ok()) << r.Message;
    // Fatal, because the next line reads the first element of the list.
    ASSERT_EQ(d.TotalDownloadCount(), 1);
    EXPECT_EQ(d.Files()[0].name, FileNameOf(StarV2));
    EXPECT_EQ(d.TotalDownloadBytes(), StarV2.size());
    EXPECT_EQ(Hits(Main, FileNameOf(StarV2)), 1u);
    EXPECT_EQ(DataHits(Main), 1u);
    EXPECT_EQ(package->ActiveVersion(), "2");
    auto assets = package->SceneAssets(kStar);
    ASSERT_TRUE(assets);
    // The title comes from the archive just fetched and the shared text from one stored with
    // version 1, so a scene's assets span old and new files.
    EXPECT_EQ(AsText(assets->Read("title")), "star v2");
    EXPECT_EQ(AsText(assets->Read("shared")), "common sprites");
}

// Each case runs twice on one cache folder: first online, to leave a certain state on disk, then
// with both bases dead, to see what that state is still good for.
TEST_F(PackageTest, OfflineFallsBackToTheStoredVersionsCachedManifest) {
    PublishV1();
    struct Case {
        const char* name;
        std::function<void(AssetPackage&, const fs::path& cache)> online;  // what the last online run left
        PackageError manifest;                                             // LoadCachedManifest("1")
        int missing;                                                       // files a downloader then wants
    };
    const std::vector<Case> cases = {
        {"complete", [&](AssetPackage& p, const fs::path&) { ASSERT_TRUE(Update(p).Ok()); }, PackageError::None, 0},
        {"a file lost",
         [&](AssetPackage& p, const fs::path& cache) {
             ASSERT_TRUE(Update(p).Ok());
             // Removes the star's own archive only, so the ball scene stays complete.
             fs::remove(cache / "files" / FileNameOf(StarV1));
         },
         PackageError::None, 1},
        {"manifest only", [&](AssetPackage& p, const fs::path&) { ASSERT_TRUE(Await(p.UpdateManifest("1")).Ok()); },
         PackageError::None, 3},
        {"nothing cached", [](AssetPackage&, const fs::path&) {}, PackageError::NotCached, 0},
        {"manifest edited on disk",
         [&](AssetPackage& p, const fs::path& cache) {
             ASSERT_TRUE(Update(p).Ok());
             std::string json = ReadText(cache / "manifests" / "1.json");
             // Changes the first "Ball" to another word of the same length. The text is still
             // valid JSON, so it is the signature check that must notice.
             json.replace(json.find("Ball"), 4, "BALL");
             WriteText(cache / "manifests" / "1.json", json);
         },
         PackageError::BadSignature, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is named after the case, so cases share no cache. The temporary package lives
        // until the end of this statement, long enough for the callback.
        c.online(*Restart({.Cache = c.name}), CacheRoot(c.name));

        // Neither base can answer, so whatever succeeds from here on comes from the disk.
        auto package = Restart({.Cache = c.name, .MainBase = Offline(), .FallbackBase = Offline()});
        PackageVersionResult v = Await(package->RequestVersion());
        EXPECT_FALSE(v.Ok());
        EXPECT_EQ(v.Error, PackageError::Network) << v.Message;

        PackageResult m = package->LoadCachedManifest("1");
        EXPECT_EQ(m.Error, c.manifest) << m.Message;
        // A refused manifest must not become the active one; without it there is nothing to
        // download or read, so the case ends here.
        if (!m.Ok()) {
            EXPECT_EQ(package->ActiveManifest(), nullptr);
            continue;
        }
        PackageDownloader d = package->CreateDownloader();
        EXPECT_EQ(d.TotalDownloadCount(), c.missing);
        EXPECT_EQ(package->IsComplete(), c.missing == 0);
        auto assets = package->SceneAssets(kBall);
        // With one file missing (the star's) the ball can still be read. With all three missing,
        // SceneAssets has nothing to give.
        EXPECT_EQ(AsText(assets ? assets->Read("title") : nullptr), c.missing < 3 ? "ball" : "<none>");
    }
}

TEST_F(PackageTest, FilesComeFromTheFallbackWhenTheMainBaseFails) {
    PublishV1();
    struct Case {
        const char* name;
        // A function, so the base is worked out when its case runs; the dead port is looked for
        // just before it is used.
        std::function<std::string()> mainBase;
    };
    const std::vector<Case> cases = {
        {"main refuses connections", [] { return Offline(); }},
        {"main answers 404", [&] { return Main.Url("/elsewhere"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearHits();
        auto package = Restart({.Cache = c.name, .MainBase = c.mainBase()});
        PackageResult r = Update(*package);
        ASSERT_TRUE(r.Ok()) << r.Message;
        EXPECT_EQ(package->ActiveVersion(), "1");
        // The version request falls back as well, not only the data files.
        EXPECT_EQ(Fallback.HitCount("/pkg/version.txt"), 1u);
        EXPECT_EQ(DataHits(Fallback), 3u);
        // In the 404 case the main server is asked, but under /elsewhere, which DataHits does not
        // count.
        EXPECT_EQ(DataHits(Main), 0u);
        EXPECT_TRUE(package->IsComplete());
    }
}

// Spoils one of three files in different ways and checks the error kind, the number of tries and
// that nothing of the file stays in the cache.
TEST_F(PackageTest, ABadOrMissingFileFailsAfterFourTriesAtEachBaseAndIsNotCached) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> spoil;  // done to the star's file on both servers
        PackageError error;
    };
    const std::vector<Case> cases = {
        {"missing", [](const fs::path& f) { fs::remove(f); }, PackageError::Network},
        {"same size, other bytes",
         [](const fs::path& f) {
             std::string bytes = ReadText(f);
             // Flips some bits of the last byte. The size stays right, so only the hash can show
             // the damage.
             bytes.back() ^= 0x5a;
             WriteText(f, bytes);
         },
         PackageError::BadFile},
        {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); }, PackageError::BadFile},
        {"longer", [](const fs::path& f) { WriteText(f, ReadText(f) + "tail"); }, PackageError::BadFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Republish();
        const std::string star = FileNameOf(StarV1);
        // One change is enough for both servers, so the fallback cannot rescue the file.
        c.spoil(Content / star);
        ClearHits();
        auto package = Restart({.Cache = c.name});
        // Fetches the manifest alone, so all three files are still missing when the downloader is
        // made.
        ASSERT_TRUE(Await(package->UpdateManifest("1")).Ok());
        PackageDownloader d = package->CreateDownloader();
        std::vector<std::string> errors;
        d.OnError([&](const std::string& file, const std::string& error) {
            errors.push_back(file);
            EXPECT_FALSE(error.empty());
        });
        PackageResult r = Await(d.Begin());
        EXPECT_EQ(r.Error, c.error) << r.Message;
        // The callback reports the star's file once, after its last try, not once per attempt.
        EXPECT_EQ(errors, std::vector<std::string>{star});
        // One try plus three more, each asking the main base and then the fallback.
        EXPECT_EQ(Hits(Main, star), 4u);
        EXPECT_EQ(Hits(Fallback, star), 4u);
        EXPECT_FALSE(fs::exists(fs::path(CacheRoot(c.name)) / "files" / star));
        // No partial download may be left behind, whichever way the file was bad.
        EXPECT_TRUE(fs::is_empty(fs::path(CacheRoot(c.name)) / "tmp"));
        EXPECT_FALSE(package->IsComplete());
        // A scene is available only when all its files are. The ball's two archives were stored in
        // spite of the failure, so the package is usable in part.
        EXPECT_EQ(package->SceneAssets(kStar), nullptr);
        EXPECT_NE(package->SceneAssets(kBall), nullptr);
    }
}

// Each case spoils the published manifest or its signature, then expects nothing active, nothing
// cached and nothing to download.
TEST_F(PackageTest, AManifestWithoutAValidSignatureIsRefused) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
        PackageError error;
    };
    const fs::path json = "manifest_1.json", sig = "manifest_1.sig";
    const std::vector<Case> cases = {
        {"no signature", [&] { fs::remove(Content / sig); }, PackageError::BadSignature},
        {"signature of other bytes", [&] { WriteText(Content / sig, PackageSigner::Sign("other", Keys.secretKeyHex)); },
         PackageError::BadSignature},
        {"signed with another key",
         [&] {
             // A well-formed signature over the right bytes; only the key is wrong.
             WriteText(Content / sig,
                       PackageSigner::Sign(ReadText(Content / json), PackageSigner::Generate().secretKeyHex));
         },
         PackageError::BadSignature},
        {"signature not hex", [&] { WriteText(Content / sig, "<html>gateway</html>"); }, PackageError::BadSignature},
        {"manifest edited after signing",
         [&] {
             std::string text = ReadText(Content / json);
             // The offset 8 is the length of the searched text, so the digit lands in front of the
             // first size: 57 would become 157. The JSON still parses.
             text.insert(text.find("\"size\": ") + 8, "1");
             WriteText(Content / json, text);
         },
         PackageError::BadSignature},
        {"no manifest", [&] { fs::remove(Content / json); }, PackageError::Network},
        {"signed manifest of another version",
         [&] {
             // Signed with the right key and copied together with its signature, so the signature
             // check passes. What is wrong is the version inside, hence BadManifest and not
             // BadSignature.
             Publish("0", {{kBall, {BallArchive}}});
             fs::copy_file(Content / "manifest_0.json", Content / json, fs::copy_options::overwrite_existing);
             fs::copy_file(Content / "manifest_0.sig", Content / sig, fs::copy_options::overwrite_existing);
         },
         PackageError::BadManifest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Republish();
        c.spoil();
        auto package = Restart({.Cache = c.name});
        PackageResult r = Await(package->UpdateManifest("1"));
        EXPECT_EQ(r.Error, c.error) << r.Message;
        EXPECT_EQ(package->ActiveManifest(), nullptr);
        // Checks come before storing: a refused manifest on disk could be picked up later by
        // LoadCachedManifest.
        EXPECT_TRUE(fs::is_empty(fs::path(CacheRoot(c.name)) / "manifests"));
        EXPECT_EQ(package->CreateDownloader().TotalDownloadCount(), 0);
        // The list of missing files is empty here, yet Begin must fail; success would look like a
        // finished update.
        EXPECT_FALSE(Await(package->CreateDownloader().Begin()).Ok());
    }
}

TEST_F(PackageTest, VersionTextIsCheckedBeforeItBecomesAUrlOrPath) {
    PublishV1();
    struct Case {
        std::string text;
        std::string version;  // empty: refused
    };
    // The last text begins with a UTF-8 byte order mark and has spaces, a CR LF and a second line.
    // Only the trimmed first line counts as the version.
    const std::vector<Case> cases = {
        {"../x", ""}, {"a/b", ""}, {"", ""},   {"<html>", ""},
        {"1 2", ""},  {"..", ""},  {"7", "7"}, {"\xEF\xBB\xBF 1.2-b_3 \r\nnext line", "1.2-b_3"},
    };
    auto package = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One package handles all the texts in turn, so a refused version must not get in the way
        // of the next request.
        WriteText(Content / "version.txt", c.text);
        PackageVersionResult v = Await(package->RequestVersion());
        if (c.version.empty()) {
            EXPECT_EQ(v.Error, PackageError::BadVersion) << v.Message;
        } else {
            EXPECT_TRUE(v.Ok()) << v.Message;
            EXPECT_EQ(v.Version, c.version);
        }
    }
    // A version handed in by the caller is checked the same way, before any request or file access.
    ClearHits();
    EXPECT_EQ(Await(package->UpdateManifest("../x")).Error, PackageError::BadVersion);
    EXPECT_EQ(package->LoadCachedManifest("../x").Error, PackageError::BadVersion);
    // Shows that the refused version caused no request at all, not merely a failed one.
    EXPECT_EQ(Main.TotalHits() + Fallback.TotalHits(), 0u);
}

TEST_F(PackageTest, ProgressCountsFilesAndBytesAfterEachFile) {
    std::vector<std::vector<uint8_t>> archives;
    std::vector<uint64_t> sizes;
    for (int i = 0; i < 12; ++i) {
        // Length and letter differ for each archive (1000 to 4663 characters), so each gets its
        // own file name and a size of its own to recognise it by.
        archives.push_back(Archive({{"blob", std::string(1000 + 333 * i, static_cast<char>('a' + i))}}));
        sizes.push_back(archives.back().size());
    }
    Publish("1", {{kBall, archives}});
    auto package = Open();
    ASSERT_TRUE(Await(package->UpdateManifest("1")).Ok());
    PackageDownloader d = package->CreateDownloader();
    ASSERT_EQ(d.TotalDownloadCount(), 12);
    uint64_t total = 0;
    for (uint64_t s : sizes) total += s;
    EXPECT_EQ(d.TotalDownloadBytes(), total);

    std::vector<uint64_t> steps;
    int lastCount = 0;
    uint64_t lastBytes = 0;
    // The callback receives running totals. The captured locals outlive the download because Await
    // returns only after it has ended or the wait has run out.
    d.OnUpdate([&](int count, int files, uint64_t bytes, uint64_t totalBytes) {
        // Files are reported one by one, so the count goes up by exactly one each time even though
        // downloads overlap.
        EXPECT_EQ(count, lastCount + 1);
        EXPECT_EQ(files, 12);
        EXPECT_EQ(totalBytes, total);
        // The downloader's own counter is already up to date when the callback runs.
        EXPECT_EQ(d.DownloadedCount(), count);
        steps.push_back(bytes - lastBytes);
        lastCount = count;
        lastBytes = bytes;
    });
    ASSERT_TRUE(Await(d.Begin()).Ok());
    EXPECT_EQ(lastCount, 12);
    EXPECT_EQ(lastBytes, total);
    // Each step adds exactly one file's size.
    std::sort(steps.begin(), steps.end());
    // Files may finish in any order, so both lists are sorted before they are compared.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(steps, sizes);
}

TEST_F(PackageTest, NoMoreDownloadsInFlightThanAllowed) {
    std::vector<std::vector<uint8_t>> archives;
    // The texts differ so that there are 30 files; equal archives would share one name.
    for (int i = 0; i < 30; ++i) archives.push_back(Archive({{"n", std::to_string(i)}}));
    Publish("1", {{kBall, archives}});
    // Keeps each reply open for a while, so parallel requests really overlap at the server.
    DataDelaySeconds = 0.1;
    for (int limit : {10, 3}) {
        SCOPED_TRACE(limit);
        // A fresh cache for each limit, so the second round fetches all 30 files again.
        auto package = Restart({.Cache = "limit" + std::to_string(limit)});
        ASSERT_TRUE(Await(package->UpdateManifest("1")).Ok());
        // The first round peaks at 6 or more, which would break the bound of 3 in the second, so
        // the log starts afresh.
        ClearHits();
        PackageDownloader d = package->CreateDownloader(limit);
        ASSERT_TRUE(Await(d.Begin()).Ok());
        EXPECT_EQ(DataHits(Main), 30u);
        // Together with the lower bound, the peak must be 6 to 10 for limit 10, and 2 or 3 for
        // limit 3.
        EXPECT_LE(Main.MaxConcurrent(), limit);
        // Held-back replies overlap, so a downloader that went one by one would show here.
        EXPECT_GE(Main.MaxConcurrent(), limit / 2 + 1);
    }
}

TEST_F(PackageTest, CancelEndsTheDownloadAndKeepsWhatWasStored) {
    PublishV1();
    // Much longer than the three frames below take, so the data files are still under way when the
    // download is cancelled.
    DataDelaySeconds = 5;
    auto package = Open();
    ASSERT_TRUE(Await(package->UpdateManifest("1")).Ok());
    PackageDownloader d = package->CreateDownloader();
    Completion<PackageResult> done = d.Begin();
    RunFrames(3);
    EXPECT_TRUE(d.IsRunning());
    d.Cancel();
    // No frame runs after Cancel, so the completion must be done by the time it returns. Fatal,
    // because the value is read next.
    ASSERT_TRUE(done.Done());
    EXPECT_EQ(done.Value().Error, PackageError::Cancelled);
    EXPECT_FALSE(d.IsRunning());
    // Nothing had arrived yet, so the package still lacks its files.
    EXPECT_FALSE(package->IsComplete());
}

TEST_F(PackageTest, AnAppVersionChangeDropsCachedManifestsButKeepsTheFiles) {
    PublishV1();
    auto package = Open({.App = "1.0.0"});
    ASSERT_TRUE(Update(*package).Ok());

    package = Restart({.App = "1.0.0"});
    EXPECT_TRUE(package->LoadCachedManifest("1").Ok()) << "the same app keeps its manifests";

    package = Restart({.App = "1.1.0"});
    // The manifest of version 1 was on disk a moment ago; opening with another app version has
    // removed it.
    EXPECT_EQ(package->LoadCachedManifest("1").Error, PackageError::NotCached);
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(CacheRoot("Main")) / "files"), fs::directory_iterator{}),
              3);

    ClearHits();
    PackageDownloader d;
    PackageResult r = Update(*package, &d);
    ASSERT_TRUE(r.Ok()) << r.Message;
    // Manifest and signature are fetched again although the version is the same.
    EXPECT_EQ(Main.HitCount("/pkg/manifest_1.json"), 1u);
    EXPECT_EQ(Main.HitCount("/pkg/manifest_1.sig"), 1u);
    // The files are named by their content, so the new manifest finds them all in the cache.
    EXPECT_EQ(d.TotalDownloadCount(), 0);
    EXPECT_EQ(DataHits(Main), 0u);
}

TEST_F(PackageTest, AfterAnUncleanEndEveryCachedFileIsCheckedAgainstItsHash) {
    PublishV1();
    auto package = Open();
    ASSERT_TRUE(Update(*package).Ok());
    // As a process killed mid-download leaves it: its session marker, and a file whose bytes never reached the
    // disk whole (the size is right, so only the hash can tell).
    const fs::path root = CacheRoot("Main");
    // Must be there before the restart, as the check of the cached files happens while the package
    // is being opened.
    WriteText(root / "unsynced-0badc0de-1", "");
    const fs::path star = root / "files" / FileNameOf(StarV1);
    std::string bytes = ReadText(star);
    // Flips a single bit in the middle of the file.
    bytes[bytes.size() / 2] ^= 0x20;
    WriteText(star, bytes);

    package = Restart();
    // The damaged file is gone right after opening, before a manifest has been loaded.
    EXPECT_FALSE(fs::exists(star));
    // The marker is removed once the check has been made.
    EXPECT_FALSE(fs::exists(root / "unsynced-0badc0de-1"));
    ASSERT_TRUE(package->LoadCachedManifest("1").Ok());
    PackageDownloader d = package->CreateDownloader();
    // The two intact files passed the check and are not fetched again.
    ASSERT_EQ(d.TotalDownloadCount(), 1);
    EXPECT_EQ(d.Files()[0].name, FileNameOf(StarV1));
    ASSERT_TRUE(Await(d.Begin()).Ok());
    EXPECT_TRUE(package->IsComplete());
}

TEST_F(PackageTest, ASceneLoadsFromThePackageWithItsAssets) {
    PublishV1();
    std::string seenTitle, seenShared;
    // The builder runs inside LoadScene and finds the scene's assets ready to read. It captures
    // locals of this test, so the scene must not be loaded after the test body has ended.
    SceneRegistry::Register("Ball", kBall, [&](Scene& scene) {
        seenTitle = AsText(scene.Assets()->Read("title"));
        seenShared = AsText(scene.Assets()->Read("shared"));
        // The object's name contains text from the archive, so finding it later shows that the
        // builder ran with the right content.
        GameObject::Create("Ball:" + seenTitle);
    });
    // Has a builder but no entry in the manifest, the reverse of the star scene further down.
    SceneRegistry::Register("Stray", "HotUpdate/Myopia/Stray.scene", [](Scene&) {});
    auto package = Open();
    ASSERT_TRUE(Update(*package).Ok());

    PackageResult r = Await(package->LoadScene(kBall, Rt()));
    ASSERT_TRUE(r.Ok()) << r.Message;
    EXPECT_EQ(Rt().ActiveSceneName(), "Ball");
    EXPECT_EQ(seenTitle, "ball");
    EXPECT_EQ(seenShared, "common sprites");
    EXPECT_NE(GameObject::Find("Ball:ball"), nullptr);

    // Not in the manifest, in the manifest without a builder, a builder that fails, a file not cached.
    EXPECT_EQ(Await(package->LoadScene("HotUpdate/Myopia/Stray.scene", Rt())).Error, PackageError::SceneNotFound);
    // Has to run before the registration below: the star is in the manifest, but so far nothing
    // can build it.
    EXPECT_EQ(Await(package->LoadScene(kStar, Rt())).Error, PackageError::SceneNotFound);
    // An exception from a builder must come back as an error of LoadScene and not escape to the
    // caller.
    SceneRegistry::Register("Broken", kStar, [](Scene&) { throw std::runtime_error("no"); });
    EXPECT_EQ(Await(package->LoadScene(kStar, Rt())).Error, PackageError::SceneLoadFailed);
    // Comes last because the star cannot load afterwards. Its throwing builder is still
    // registered, so NotCached shows that the files are checked before the builder runs.
    fs::remove(fs::path(CacheRoot("Main")) / "files" / FileNameOf(StarV1));
    EXPECT_EQ(Await(package->LoadScene(kStar, Rt())).Error, PackageError::NotCached);
}

TEST_F(PackageTest, SystemKeepsOnePackagePerNameAndADefault) {
    auto a = AssetPackageSystem::CreatePackage("Main");
    auto b = AssetPackageSystem::CreatePackage("Games");
    ASSERT_TRUE(a && b);
    // Asking for a known name gives back the same object, not a second package.
    EXPECT_EQ(AssetPackageSystem::CreatePackage("Main"), a);
    EXPECT_EQ(AssetPackageSystem::GetPackage("Games"), b);
    EXPECT_EQ(AssetPackageSystem::GetPackage("Other"), nullptr);
    // A name with path parts is refused with null.
    EXPECT_EQ(AssetPackageSystem::CreatePackage("../x"), nullptr);
    // The list keeps the order of creation.
    EXPECT_EQ(AssetPackageSystem::Packages(), (std::vector<std::shared_ptr<AssetPackage>>{a, b}));
    // Creating packages does not make any of them the default; that takes an explicit call, which
    // returns false for an unknown name.
    EXPECT_EQ(AssetPackageSystem::DefaultPackage(), nullptr);
    EXPECT_FALSE(AssetPackageSystem::SetDefaultPackage("Other"));
    EXPECT_TRUE(AssetPackageSystem::SetDefaultPackage("Main"));
    EXPECT_EQ(AssetPackageSystem::DefaultPackage(), a);

    // A package that is not initialised refuses every step with the same clear kind.
    EXPECT_EQ(Await(b->RequestVersion()).Error, PackageError::NotInitialized);
    EXPECT_EQ(Await(b->UpdateManifest("1")).Error, PackageError::NotInitialized);
    EXPECT_EQ(b->LoadCachedManifest("1").Error, PackageError::NotInitialized);
    // A downloader can be had even from this package; the refusal arrives as the result of Begin.
    EXPECT_EQ(Await(b->CreateDownloader().Begin()).Error, PackageError::NotInitialized);

    AssetPackage::InitParams bad;
    // A well-formed URL whose scheme is not HTTP.
    bad.MainBase = "ftp://127.0.0.1/pkg";
    bad.CacheRoot = CacheRoot("bad");
    bad.PublicKeyHex = Keys.publicKeyHex;
    bad.Http = Http.get();
    EXPECT_EQ(Await(b->Initialize(bad)).Error, PackageError::InvalidArgument);
    // The base is put right before the key is spoiled, so the second refusal is not caused by the
    // scheme again.
    bad.MainBase = Main.Url("/pkg");
    // Valid hex, but only two bytes long.
    bad.PublicKeyHex = "abcd";
    EXPECT_EQ(Await(b->Initialize(bad)).Error, PackageError::InvalidArgument);
    // Two failed attempts leave the package as uninitialised as it was before.
    EXPECT_FALSE(b->IsInitialized());
}

}  // namespace
