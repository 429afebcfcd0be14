// Bringing a package up to date the way a scene change does, against the content server role of lumora-server:
// what the updater hears (versions, progress texts, the bar, the finish), what is stored, and each failure's
// reason.
#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/AssetPackageSystem.h"
#include "Engine/Assets/PackageWriter.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Platform/Settings.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/IUpdater.h"
#include "Scripts/Tools/AssetPackageTool.h"
#include "Scripts/Tools/UtilityTool.h"
#include "Tests/App/ContentServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// PublishFocus publishes under this path and the offline test asks the package for it, so both
// sides must use the same string.
const std::string kScene = "HotUpdate/Myopia/Focus.scene";

// Keeps messages, bar values and versions in three separate lists, each in the order the calls
// came, so a test can check the order within one list but not between lists. Finishes tells "no
// finish" apart from "finished with false", which FinishResult alone cannot do because it starts
// as false.
class RecordingUpdater : public IUpdater {
public:
    void OnMessage(const std::string& msg) override { Messages.push_back(msg); }
    void OnProgress(float progress) override { Progress.push_back(progress); }
    void OnVersion(const std::string& ver) override { Versions.push_back(ver); }
    void OnUpdateFinish(bool result, const std::optional<std::string>& error) override {
        ++Finishes;
        FinishResult = result;
        FinishError = error;
    }

    std::vector<std::string> Messages;
    std::vector<float> Progress;
    std::vector<std::string> Versions;
    int Finishes = 0;
    bool FinishResult = false;
    std::optional<std::string> FinishError;
};

// Runs the update task on a component and waits for it to end.
class Runner : public Engine::Component {
public:
    // The package name is taken by value because a coroutine keeps its parameters across
    // suspensions, and a reference could outlive the caller's string. The updater is only a
    // pointer, so it must live until the task has ended.
    Engine::Routine Run(std::string package, IUpdater* updater) {
        co_await AssetPackageTool::UpdatePackage(std::move(package), updater);
        Done = true;
    }
    // Set once the awaited task comes back, whether the update worked or not. It means "ended",
    // never "succeeded".
    bool Done = false;
};

// The helpers are public because the arrange functions in kFailures are not members and call
// PublishFocus through a reference.
class PackageUpdateFlowTest : public Lumora::Testing::ContentServerTest {
public:
    // One scene made of `files` archives, each with one distinct text of `bytes` characters.
    void PublishFocus(const std::string& version, int files = 1, const std::string& salt = "") {
        // The salt goes in front of the text of every file, so publishing again with another salt
        // changes all the archives of the scene. The letter wraps after 26 files, where the part
        // number in the entry name still keeps the archives apart.
        std::vector<std::vector<uint8_t>> archives;
        for (int i = 0; i < files; ++i) {
            archives.push_back(Archive(
                {{"part" + std::to_string(i) + ".txt", salt + std::string(1000, static_cast<char>('a' + i % 26))}}));
        }
        Publish("Myopia", version, {{kScene, archives}});
    }

    // The result says only that the task ended within StepUntil's limit. A failed update returns
    // true as well, so callers look at Finishes, the log or Stored for the outcome. Each call
    // makes its own runner, so Done from an earlier run cannot end the wait early.
    bool Update(RecordingUpdater& updater, const std::string& package = "Myopia") {
        auto* runner = Engine::GameObject::Create("runner")->AddComponent<Runner>();
        runner->StartCoroutine(runner->Run(package, &updater));
        Engine::Handle<Runner> handle(runner);
        return StepUntil([&] { return handle->Done; });
    }

    // The key is the package name with a suffix, "MyopiaGameVersion" for the default package. An
    // empty result means that no version has been recorded.
    static std::string Stored(const std::string& package = "Myopia") {
        return Engine::Prefs::GetString(package + "GameVersion");
    }
};

TEST_F(PackageUpdateFlowTest, NewVersionDownloadsThenUpToDateOnlyChecks) {
    PublishFocus("v1", 2);
    RecordingUpdater first;
    ASSERT_TRUE(Update(first));
    EXPECT_EQ(first.Versions, std::vector<std::string>{"v1"});
    ASSERT_EQ(first.Finishes, 1);
    EXPECT_TRUE(first.FinishResult);
    EXPECT_FALSE(first.FinishError);
    EXPECT_EQ(Stored(), "v1");
    // Per file a count and a bar value, then the finish at a full bar.
    EXPECT_EQ(first.Messages.front(), "资源正在加载1/2");
    EXPECT_EQ(first.Messages.back(), "正在解压资源中，请耐心等待！");
    EXPECT_FLOAT_EQ(first.Progress.back(), 1.0f);

    // The server still offers v1 and its files are already on the device, so no file count may
    // appear: exactly one message and one full bar value are expected.
    RecordingUpdater second;
    ASSERT_TRUE(Update(second));
    EXPECT_EQ(second.Messages, std::vector<std::string>{"正在解压资源中，请耐心等待！"});
    EXPECT_EQ(second.Progress, std::vector<float>{1.0f});
    EXPECT_EQ(second.Finishes, 1);

    // A new version: only its changed file comes down, and it becomes the stored version.
    PublishFocus("v2", 2, "changed");
    RecordingUpdater third;
    ASSERT_TRUE(Update(third));
    EXPECT_EQ(third.Versions, std::vector<std::string>{"v2"});
    EXPECT_EQ(Stored(), "v2");
    EXPECT_EQ(third.Messages.front(), "资源正在加载1/2");
}

TEST_F(PackageUpdateFlowTest, ProgressCountsFilesAndRoundsTheBar) {
    PublishFocus("v1", 12);
    RecordingUpdater updater;
    ASSERT_TRUE(Update(updater));
    EXPECT_NE(std::find(updater.Messages.begin(), updater.Messages.end(), "资源正在加载3/12"), updater.Messages.end());
    // Each value must already be a whole number of hundredths. An unrounded 1/12 (0.0833) would be
    // compared with 0.08 and fail.
    for (float p : updater.Progress) EXPECT_FLOAT_EQ(p, std::nearbyint(p * 100.0f) / 100.0f);

    EXPECT_FLOAT_EQ(AssetPackageTool::Progress(1, 8), 0.12f);  // 0.125: halves go to even
    // 37.5 lies between 37 and 38 and goes up to the even 38, while 12.5 above goes down to 12.
    // Together the two cases rule out a rule that sends every half up or every half down.
    EXPECT_FLOAT_EQ(AssetPackageTool::Progress(3, 8), 0.38f);  // 0.375
    // With no files the division would be 0/0, so this case has to give an empty bar rather than
    // NaN.
    EXPECT_FLOAT_EQ(AssetPackageTool::Progress(0, 0), 0.0f);
}

TEST_F(PackageUpdateFlowTest, OfflineUsesTheStoredCompleteVersion) {
    PublishFocus("v1");
    RecordingUpdater online;
    ASSERT_TRUE(Update(online));
    // Stopped only after a complete run, so the version is recorded and the files are on the
    // device before the server goes away.
    StopServer();

    RecordingUpdater offline;
    ASSERT_TRUE(Update(offline));
    // With no server to ask, the version reported here can come only from what the first run
    // stored.
    EXPECT_EQ(offline.Versions, std::vector<std::string>{"v1"});
    EXPECT_EQ(offline.Finishes, 1);
    EXPECT_EQ(offline.Messages.back(), "正在解压资源中，请耐心等待！");
    auto package = Engine::AssetPackageSystem::GetPackage("Myopia");
    // A finish call alone would not show that the content can be used, so the scene's assets are
    // looked up as well.
    EXPECT_NE(package->SceneAssets(kScene), nullptr);
}

// One way to make an update fail. The name becomes part of the test name, so it must be unique and
// made of characters that GoogleTest accepts there. arrange is a plain function pointer, so its
// lambdas cannot capture anything. The reason starts with the line break that follows the heading
// in the log.
struct FailureCase {
    const char* name;
    void (*arrange)(PackageUpdateFlowTest&);
    const char* reason;
};

class PackageUpdateFailureTest : public PackageUpdateFlowTest, public ::testing::WithParamInterface<FailureCase> {};

// Removes the first data file found and leaves the manifest files alone. Directory order is
// unspecified, so a case using this must not depend on which file goes.
void RemoveOneDataFile(PackageUpdateFlowTest& t, const fs::path& folder) {
    (void)t;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() == ".lmar") {
            fs::remove(e.path());
            return;
        }
    }
}

// The reasons mark the stage that failed: the first two cases stop at the manifest, the last two
// at the package's files.
const FailureCase kFailures[] = {
    {"OfflineNothingStored", [](PackageUpdateFlowTest& t) { t.StopServer(); }, "\n线上资源清单文件请求失败！"},
    {"BadSignature",
     [](PackageUpdateFlowTest& t) {
         t.PublishFocus("v1");
         // Only the signature is overwritten, after publishing, so the manifest itself is still
         // the one that was published. The temporary stream closes at the end of the statement, so
         // the file is complete before the update starts.
         std::ofstream(t.PackageFolder("Myopia") / "manifest_v1.sig") << std::string(128, '0');
     },
     "\n线上资源清单文件请求失败！"},
    {"MissingFile",
     [](PackageUpdateFlowTest& t) {
         // Two files, so one can still be fetched: a partly available package has to fail as a
         // whole.
         t.PublishFocus("v1", 2);
         RemoveOneDataFile(t, t.PackageFolder("Myopia"));
     },
     "\n线上服务器资源请求失败！"},
    {"HashMismatch",
     [](PackageUpdateFlowTest& t) {
         t.PublishFocus("v1");
         for (const auto& e : fs::directory_iterator(t.PackageFolder("Myopia"))) {
             // Same size, other bytes: only the hash can tell.
             if (e.path().extension() == ".lmar") {
                 std::ofstream(e.path(), std::ios::binary) << std::string(fs::file_size(e.path()), 'x');
             }
         }
     },
     "\n线上服务器资源请求失败！"},
};

// A failure reaches the updater as no finish call at all, not as a finish with false, so the
// reason is read from the log. The stored version must stay empty, or a package that never
// completed would count as present.
TEST_P(PackageUpdateFailureTest, GivesItsReasonAndNoFinish) {
    GetParam().arrange(*this);
    RecordingUpdater updater;
    ASSERT_TRUE(Update(updater));
    EXPECT_EQ(updater.Finishes, 0);
    EXPECT_TRUE(LogContains(std::string("Myopia资源包裹:") + GetParam().reason));
    EXPECT_EQ(Stored(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, PackageUpdateFailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& tested) { return tested.param.name; });

TEST_F(PackageUpdateFlowTest, OfflineWithStoredVersionButMissingPieces) {
    PublishFocus("v1");
    RecordingUpdater online;
    ASSERT_TRUE(Update(online));
    StopServer();
    // The steps below go from less to more damage. The data files go first while the manifest
    // stays, then the whole folder; the other way round, the first case would have no manifest to
    // load.
    const fs::path cache = AssetPackageTool::CacheRoot("Myopia");

    // Files gone from the device: the manifest loads but the content is not all there.
    Engine::AssetPackageSystem::Clear();
    for (const auto& e : fs::recursive_directory_iterator(cache)) {
        if (e.path().extension() == ".lmar") fs::remove(e.path());
    }
    RecordingUpdater missingFiles;
    ASSERT_TRUE(Update(missingFiles));
    EXPECT_EQ(missingFiles.Finishes, 0);
    EXPECT_TRUE(LogContains("Myopia资源包裹:\n尝试加载本地资源清单内容失败！"));

    // The manifest itself gone.
    Engine::AssetPackageSystem::Clear();
    fs::remove_all(cache);
    RecordingUpdater missingManifest;
    ASSERT_TRUE(Update(missingManifest));
    EXPECT_EQ(missingManifest.Finishes, 0);
    // This reason differs from the earlier one only in naming the file instead of the content, so
    // the message already logged above cannot satisfy this check.
    EXPECT_TRUE(LogContains("Myopia资源包裹:\n尝试加载本地资源清单文件失败！"));
}

// A download flushes the cache after it reports its end; once the packages are cleared nothing of it may still
// touch their folder, which can then go at once. Rounds, since the flush's thread may or may not have run yet.
TEST_F(PackageUpdateFlowTest, ClearedPackagesLeaveTheirFolderToBeRemoved) {
    // Every round publishes a new version with new texts, so each one has files to download and
    // therefore something to flush.
    for (int round = 1; round <= 5; ++round) {
        PublishFocus("v" + std::to_string(round), 3, std::to_string(round));
        RecordingUpdater updater;
        ASSERT_TRUE(Update(updater));
        ASSERT_EQ(updater.Finishes, 1);
        Engine::AssetPackageSystem::Clear();
        const fs::path cache = AssetPackageTool::CacheRoot("Myopia");
        for (const auto& e : fs::directory_iterator(cache)) {
            EXPECT_FALSE(e.path().filename().string().starts_with("unsynced-")) << "round " << round;
        }
        // The throwing overload is used on purpose: a file still being written into the folder
        // during removal can surface here as an exception.
        EXPECT_NO_THROW(fs::remove_all(cache)) << "round " << round;
    }
}

TEST_F(PackageUpdateFlowTest, FallbackBaseServesWhenTheMainBaseIsDown) {
    PublishFocus("v1");
    Engine::Settings app = Engine::Settings::Defaults();
    app.ContentBase = "http://127.0.0.1:9";  // nothing listens on the discard port
    app.ContentFallbackBase = Servers().Url();
    // These settings start from the defaults, so the test server's own public key has to be set
    // along with the addresses for its signed manifest to be accepted.
    app.PackagePublicKey = Servers().Keys().publicKeyHex;
    HttpsConfig::Apply(app);
    RecordingUpdater updater;
    ASSERT_TRUE(Update(updater));
    EXPECT_EQ(updater.Finishes, 1);
    EXPECT_EQ(Stored(), "v1");
}

// A bare base gets the platform, app version and package name appended. A base that already ends
// in that suffix must come back unchanged, not with the suffix doubled.
TEST_F(PackageUpdateFlowTest, PackageBaseFollowsTheServerLayout) {
    const std::string suffix = "/Package/" + UtilityTool::PlatformUtility::GetPlatform() + "/" +
                               UtilityTool::PlatformUtility::GetVersion() + "/Myopia";
    EXPECT_EQ(AssetPackageTool::PackageBase("http://h/Lumora", "Myopia"), "http://h/Lumora" + suffix);
    EXPECT_EQ(AssetPackageTool::PackageBase("http://h/Lumora" + suffix, "Myopia"), "http://h/Lumora" + suffix);
}

}  // namespace
