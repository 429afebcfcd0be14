/*
 * Checks the small helpers for best scores, cache paths, log lines and the login check. Score
 * tests enter a scene first, because the stored key is built from the scene's name. Path tests
 * hand in a URL and a file kind and look at both results: whether a cached file exists and the
 * path it has or would get. Shell tests read the captured log, so they depend on what was logged
 * before and clear it between steps.
 */
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Prefs.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Tools/OtherTool.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class HistoryScoreTest : public Lumora::Testing::EngineTest {
protected:
    void Enter(const std::string& scene) {
        // An empty scene is enough, since only its name matters: HistoryProbeA stores its best
        // under HistoryProbeAHistory.
        Engine::SceneRegistry::Register(scene, "Scenes/Tests/" + scene + ".scene", [](Engine::Scene&) {});
        ASSERT_TRUE(Rt().LoadSceneNow(scene));
    }
};

TEST_F(HistoryScoreTest, KeepsTheHigherScoreAndATieKeepsTheStoredOne) {
    Enter("HistoryProbeA");
    EXPECT_EQ(OtherTool::HistoryScore(5), "5");
    EXPECT_EQ(OtherTool::HistoryScore(3), "5");
    // The fallback of -1 tells a stored value from a missing key.
    EXPECT_EQ(Engine::Prefs::GetInt("HistoryProbeAHistory", -1), 5);
    EXPECT_EQ(OtherTool::HistoryScore(5), "5");
    EXPECT_EQ(OtherTool::HistoryScore(12), "12");
    EXPECT_EQ(Engine::Prefs::GetInt("HistoryProbeAHistory", -1), 12);
}

TEST_F(HistoryScoreTest, ZeroOrNegativeWithNothingStoredStoresNothing) {
    Enter("HistoryProbeA");
    for (int score : {0, -4}) {
        // The result is "0" for -4 too: a negative score is not echoed.
        EXPECT_EQ(OtherTool::HistoryScore(score), "0");
        EXPECT_FALSE(Engine::Prefs::HasKey("HistoryProbeAHistory"));
    }
}

TEST_F(HistoryScoreTest, EachSceneKeepsItsOwnBest) {
    Enter("HistoryProbeA");
    // Deliberately higher than the 7 that follows; with a key shared between scenes the second
    // call would return "40".
    OtherTool::HistoryScore(40);
    Enter("HistoryProbeB");
    EXPECT_EQ(OtherTool::HistoryScore(7), "7");
    EXPECT_EQ(Engine::Prefs::GetInt("HistoryProbeAHistory"), 40);
    EXPECT_EQ(Engine::Prefs::GetInt("HistoryProbeBHistory"), 7);
}

class IsFileExistsTest : public Lumora::Testing::EngineTest {};

TEST_F(IsFileExistsTest, EachKindHasItsFolderAndUnknownKindsUseOtherFile) {
    // The last two rows are values outside the enum, which must fall back to a folder and not
    // fail.
    const struct {
        DownloadFileType kind;
        const char* folder;
    } cases[] = {{DownloadFileType::TEXTUREFILE, "texturefile"},
                 {DownloadFileType::AUDIOFILE, "audiofile"},
                 {DownloadFileType::VIDEOFILE, "videofile"},
                 {DownloadFileType::TEXTFILE, "textfile"},
                 {DownloadFileType::BUNDLE, "bundle"},
                 {static_cast<DownloadFileType>(99), "otherfile"},
                 {static_cast<DownloadFileType>(-1), "otherfile"}};
    for (const auto& c : cases) {
        std::string savePath;
        EXPECT_FALSE(OtherTool::IsFileExists("https://cdn.example/a/b/clip.mp4", c.kind, savePath));
        // The path is filled in although the result is false, so a caller learns where the
        // download should go.
        EXPECT_EQ(savePath, DataPath() + "/" + c.folder + "/clip.mp4");
    }
}

TEST_F(IsFileExistsTest, TheQueryBelongsToTheFileName) {
    fs::create_directories(DataPath() + "/texturefile");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // lookup.
    std::ofstream(DataPath() + "/texturefile/pic.png") << "x";
    std::string savePath;
    // pic.png exists, but the query makes this a different file name, so it does not count as
    // cached.
    EXPECT_FALSE(OtherTool::IsFileExists("https://h/img/pic.png?v=2", DownloadFileType::TEXTUREFILE, savePath));
    EXPECT_EQ(savePath, DataPath() + "/texturefile/pic.png?v=2");

    std::ofstream(savePath) << "x";
    EXPECT_TRUE(OtherTool::IsFileExists("https://h/img/pic.png?v=2", DownloadFileType::TEXTUREFILE, savePath));
    EXPECT_TRUE(OtherTool::IsFileExists("https://h/img/pic.png", DownloadFileType::TEXTUREFILE, savePath));
}

TEST_F(IsFileExistsTest, AUrlEndingInSlashGivesTheFolderPathAndFalse) {
    fs::create_directories(DataPath() + "/audiofile");
    std::string savePath;
    // The last segment is empty, and the folder itself exists but is no file.
    EXPECT_FALSE(OtherTool::IsFileExists("https://h/audio/", DownloadFileType::AUDIOFILE, savePath));
    EXPECT_EQ(savePath, DataPath() + "/audiofile/");
}

TEST_F(IsFileExistsTest, AFolderAtThePathIsNotACachedFile) {
    // Creates a directory that is itself called notes.txt, so a bare existence check would wrongly
    // say yes.
    fs::create_directories(DataPath() + "/textfile/notes.txt");
    std::string savePath;
    EXPECT_FALSE(OtherTool::IsFileExists("https://h/notes.txt", DownloadFileType::TEXTFILE, savePath));
}

TEST_F(IsFileExistsTest, NamesThatCannotBeCacheFilesGiveFalseAndAnEmptyPath) {
    const std::string refused[] = {"",
                                   "https://h/.",
                                   "https://h/..",
                                   "https://h/a\\..\\..\\x",
                                   std::string("https://h/a\x01b"),
                                   "https://h/a\nb",
                                   std::string("https://h/a\x7f"),
                                   "https://h/" + std::string(201, 'n')};
    for (const auto& url : refused) {
        // A leftover value shows that refusing a name also clears the path.
        std::string savePath = "stale";
        EXPECT_FALSE(OtherTool::IsFileExists(url, DownloadFileType::BUNDLE, savePath)) << url;
        EXPECT_EQ(savePath, "") << url;
    }
    std::string savePath;
    // 200 characters is the longest name accepted; 201 is refused above.
    OtherTool::IsFileExists("https://h/" + std::string(200, 'n'), DownloadFileType::BUNDLE, savePath);
    EXPECT_EQ(savePath, DataPath() + "/bundle/" + std::string(200, 'n'));
    // Leading dots are fine as long as the whole name is not "." or "..".
    EXPECT_TRUE(OtherTool::IsCacheableName("..x"));
    EXPECT_TRUE(OtherTool::IsCacheableName("图片.png"));
}

class OtherToolShellTest : public Lumora::Testing::EngineTest {};

TEST_F(OtherToolShellTest, TipWarningAndScoreLinesGoToTheLog) {
    OtherTool::TipWarning("检测手机号为空！");
    OtherTool::SendScoresMessage("score 12");
    ASSERT_EQ(Logs().size(), 2u);
    EXPECT_EQ(Logs()[0].type, Engine::LogType::Warning);
    EXPECT_EQ(Logs()[0].text, "检测手机号为空！");
    EXPECT_EQ(Logs()[1].type, Engine::LogType::Info);
    EXPECT_EQ(Logs()[1].text, "score 12");
}

TEST_F(OtherToolShellTest, IsBackLoginRegistToastsOnlyWhenLoggedOut) {
    EXPECT_FALSE(OtherTool::IsBackLoginRegist());
    EXPECT_TRUE(LogContains("需要登录才能查看呦！\n正在为你跳转登录界面！"));
    // Without this the toast from the logged-out call would still be in the log and break the
    // emptiness check.
    ClearLogs();
    GameStatic::IsLogin = true;
    EXPECT_TRUE(OtherTool::IsBackLoginRegist());
    EXPECT_TRUE(Logs().empty());
}

TEST(OtherToolTest, GetPlatSavePathIsAFileUrl) {
    // The third slash is the start of the absolute path.
    EXPECT_EQ(OtherTool::GetPlatSavePath("/data/texturefile/a.png"), "file:///data/texturefile/a.png");
}

}  // namespace
