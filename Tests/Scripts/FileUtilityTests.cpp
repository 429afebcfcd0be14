/*
 * Runs the file and hash helpers of UtilityTool against real files in a temporary directory. Each
 * test starts with an empty root folder, and a log listener gathers messages in logs, so a test
 * can check both what changed on disk and what was reported. Results are mostly checked with
 * std::filesystem and plain streams rather than with the helpers themselves, so a write and a read
 * that share a mistake cannot hide it. The hash tests compare text, byte, stream and file digests
 * of the same content.
 */
#include "Engine/Core/Log.h"
#include "Scripts/Tools/UtilityTool.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using File = UtilityTool::FileUtility;
using Hash = UtilityTool::HashUtility;

namespace {

class FileUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetConsoleEnabled(false);
        // The callback captures this, so it has to be removed again in TearDown before the fixture
        // is destroyed.
        _listener = Engine::Log::AddListener([this](const Engine::LogMessage& m) { logs.push_back(m); });
        // The extra cache level keeps paths such as root/../outside.png and rootX within the
        // temporary directory.
        root = _temp.Str() + "/cache";
        fs::create_directories(root);
    }
    void TearDown() override {
        Engine::Log::RemoveListener(_listener);
        Engine::Log::SetConsoleEnabled(true);
    }
    static std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
    // Reads in binary mode so that bytes arrive unchanged. A missing file also gives "", so tests
    // of absence use fs::exists instead.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string root;
    // Holds what was logged since SetUp or since a test last cleared it. Tests that check an exact
    // count depend on that.
    std::vector<Engine::LogMessage> logs;

private:
    Lumora::Testing::TempDir _temp;
    int _listener = 0;
};

TEST_F(FileUtilityTest, ReadsGiveEmptyOrNoneForAMissingFileAndWritesMakeTheFolders) {
    EXPECT_EQ(File::ReadAllText(root + "/missing.txt"), "");
    // Bytes come back as an optional, which tells a missing file from an empty one; the text read
    // gives "" for both.
    EXPECT_FALSE(File::ReadAllBytes(root + "/missing.bin").has_value());

    File::WriteAllText(root + "/a/b/t.txt", "训练\n");
    EXPECT_EQ(Read(root + "/a/b/t.txt"), "训练\n") << "UTF-8, no byte-order mark";
    EXPECT_EQ(File::ReadAllText(root + "/a/b/t.txt"), "训练\n");
    // Two bytes replace seven (two three-byte characters and a newline), so a write that did not
    // truncate would leave a tail behind.
    File::WriteAllBytes(root + "/a/b/t.txt", Bytes("xy"));
    EXPECT_EQ(File::ReadAllBytes(root + "/a/b/t.txt"), Bytes("xy")) << "replaces the file";
    File::WriteAllBytes(root + "/empty.bin", {});
    // An empty file must give a present but empty vector. An empty optional would compare unequal
    // here.
    EXPECT_EQ(File::ReadAllBytes(root + "/empty.bin"), std::vector<uint8_t>{});

    File::SaveFileStream(root + "/s", "f.bin", Bytes("abc"));
    EXPECT_EQ(Read(root + "/s/f.bin"), "abc");
}

TEST_F(FileUtilityTest, CreateDirectoryRefusesWhenSomethingElseIsThere) {
    File::CreateDirectory(root + "/x/y");
    // Repeating the call on an existing folder must not throw.
    File::CreateDirectory(root + "/x/y");
    EXPECT_TRUE(fs::is_directory(root + "/x/y"));
    std::ofstream(root + "/file") << "x";
    EXPECT_THROW(File::CreateDirectory(root + "/file"), std::exception);
    // Here the obstacle is a parent: a folder cannot be made below a regular file.
    EXPECT_THROW(File::CreateDirectory(root + "/file/below"), std::exception);
    EXPECT_THROW(File::CreateDirectory(""), std::invalid_argument);
}

TEST_F(FileUtilityTest, SizesAndDeletes) {
    File::WriteAllText(root + "/d/one.txt", "12345");
    File::WriteAllText(root + "/d/sub/two.txt", "123");
    EXPECT_EQ(File::GetFileSize(root + "/d/one.txt"), 5);
    // The folder size includes sub-folders: 5 bytes of one.txt plus 3 of sub/two.txt make 8.
    EXPECT_EQ(File::GetFolderSize(root + "/d"), 8);
    EXPECT_THROW(File::GetFileSize(root + "/none"), fs::filesystem_error);
    EXPECT_THROW(File::GetFolderSize(root + "/none"), fs::filesystem_error);

    File::DeleteAllFilesInFolder(root + "/d");
    EXPECT_FALSE(fs::exists(root + "/d/one.txt"));
    EXPECT_TRUE(fs::exists(root + "/d/sub/two.txt")) << "sub-folders stay";
    // One message for the single deleted file and one closing message. The assertion stops the
    // test before logs is indexed out of range.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].text, "已删除文件: " + root + "/d/one.txt");
    EXPECT_EQ(logs[1].text, "文件夹 " + root + "/d 下的所有文件已删除完毕");

    logs.clear();
    // A missing folder is logged as an error and does not throw, unlike the size queries above.
    File::DeleteAllFilesInFolder(root + "/none");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].type, Engine::LogType::Error);
    EXPECT_EQ(logs[0].text, "文件夹不存在: " + root + "/none");

    // Without write permission on sub, POSIX normally refuses to unlink two.txt from it, so
    // deleting the tree has to cope with that first.
    fs::permissions(root + "/d/sub", fs::perms::owner_read | fs::perms::owner_exec);
    File::DeleteDirectory(root + "/d");
    EXPECT_FALSE(fs::exists(root + "/d")) << "a read-only folder goes too";
    // Deleting a folder that is already gone must pass quietly.
    File::DeleteDirectory(root + "/d");
}

TEST_F(FileUtilityTest, FormatFileSize) {
    // The unit is chosen from the byte count before rounding. 1048575 is one short of a megabyte,
    // so it stays in KB, where 1023.999 rounds to 1024.00. Below 1024 the number is printed
    // without decimals.
    const struct {
        int64_t bytes;
        const char* text;
    } cases[] = {{0, "0 B"},
                 {1023, "1023 B"},
                 {1024, "1.00 KB"},
                 {1536, "1.50 KB"},
                 {1048575, "1024.00 KB"},
                 {1048576, "1.00 MB"},
                 {1073741824, "1.00 GB"},
                 {5368709120LL, "5.00 GB"}};
    for (const auto& c : cases) EXPECT_EQ(File::FormatFileSize(c.bytes), c.text) << c.bytes;
}

TEST_F(FileUtilityTest, IsInsideFolder) {
    fs::create_directories(root + "/sub");
    // This sibling begins with the same characters as root, so a plain string prefix comparison
    // would wrongly accept rootX/a.png.
    fs::create_directories(root + "X");
    // The path root/escape/a.png looks inside by its text, but leads to /tmp once the link is
    // followed.
    fs::create_symlink("/tmp", root + "/escape");
    // Paths are judged after . and .. are resolved, and they need not exist: a.png and sub/deep
    // are never created. The folder does not count as inside itself, however it is spelled, so
    // sub/.. is refused too.
    const struct {
        std::string path;
        bool inside;
    } cases[] = {{root + "/a.png", true},
                 {root + "/sub/../a.png", true},
                 {root + "/./sub/deep/a.png", true},
                 {root, false},
                 {root + "/", false},
                 {root + "/sub/..", false},
                 {root + "/../a.png", false},
                 {root + "X/a.png", false},
                 {root + "/escape/a.png", false},
                 {"", false},
                 {"/etc/passwd", false}};
    for (const auto& c : cases) EXPECT_EQ(File::IsInsideFolder(c.path, root), c.inside) << c.path;
    EXPECT_TRUE(File::IsInsideFolder(root + "/a.png", root + "/"));
    // An empty folder name contains nothing, so a missing setting cannot open up the whole disk.
    EXPECT_FALSE(File::IsInsideFolder(root + "/a.png", ""));
}

TEST_F(FileUtilityTest, GuardedWriteAndDeleteStayInsideTheirFolder) {
    EXPECT_TRUE(File::WriteAllBytesInside(root, root + "/pic.png", Bytes("png")));
    EXPECT_EQ(Read(root + "/pic.png"), "png");
    EXPECT_TRUE(File::WriteAllBytesInside(root, root + "/pic.png", Bytes("new")));
    EXPECT_EQ(Read(root + "/pic.png"), "new");
    // The single entry is pic.png after two writes, so neither write left another file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1) << "no temporary left";

    const std::string outside = root + "/../outside.png";
    EXPECT_FALSE(File::WriteAllBytesInside(root, outside, Bytes("x")));
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(File::WriteAllBytesInside(root, "", Bytes("x")));
    // This path names the folder itself and not a file in it.
    EXPECT_FALSE(File::WriteAllBytesInside(root, root + "/", Bytes("x")));

    // The file really exists now, so the false below comes from its location and not from its
    // absence.
    std::ofstream(outside) << "keep";
    EXPECT_FALSE(File::DeleteFileInside(root, outside));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_FALSE(File::DeleteFileInside(root, ""));
    EXPECT_TRUE(File::DeleteFileInside(root, root + "/pic.png"));
    EXPECT_FALSE(fs::exists(root + "/pic.png"));
    // The file is already gone, so a repeated delete reports false.
    EXPECT_FALSE(File::DeleteFileInside(root, root + "/pic.png"));
    fs::remove(outside);
}

TEST_F(FileUtilityTest, DigestsOfKnownTexts) {
    const struct {
        std::string text;
        const char* sha1;
        const char* md5;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12",
         "9e107d9d372bb6826bd81d3542a419d6"},
        {"训练", "796e01d5af5eefb96c4785280ccd3b4510bddb9a", "d8b16075c27a9a490379ee11f6d7fdad"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hash::StringSHA1(c.text), c.sha1);
        EXPECT_EQ(Hash::StringMD5(c.text), c.md5);
        EXPECT_EQ(Hash::BytesSHA1(Bytes(c.text)), c.sha1);
        EXPECT_EQ(Hash::BytesMD5(Bytes(c.text)), c.md5);
        // Digesting a stream reads it to its end, so each algorithm needs a fresh one.
        std::istringstream s1(c.text), s2(c.text);
        EXPECT_EQ(Hash::StreamSHA1(s1), c.sha1);
        EXPECT_EQ(Hash::StreamMD5(s2), c.md5);
        // The same file is rewritten on each pass, and its digest matches the text's because no
        // byte-order mark is added.
        File::WriteAllText(root + "/h.txt", c.text);
        EXPECT_EQ(Hash::FileSHA1(root + "/h.txt"), c.sha1);
        EXPECT_EQ(Hash::FileMD5(root + "/h.txt"), c.md5);
    }
    // Each byte gives two lower-case digits with its leading zero kept: 0x0f becomes 0f, not f.
    EXPECT_EQ(Hash::ToString({0x00, 0x0f, 0xa0, 0xff}), "000fa0ff");
    EXPECT_THROW(Hash::FileSHA1(root + "/none"), std::system_error);
    EXPECT_THROW(Hash::FileMD5(root + "/none"), std::system_error);
}

TEST_F(FileUtilityTest, StreamDigestCoversMoreThanOneReadBuffer) {
    // Long enough that hashing just a first chunk would give a different digest. The reference
    // values come from the in-memory functions, which the test above ties to known digests.
    const std::string big(200000, 'z');
    std::istringstream s(big);
    EXPECT_EQ(Hash::StreamSHA1(s), Hash::StringSHA1(big));
    File::WriteAllText(root + "/big.txt", big);
    EXPECT_EQ(Hash::FileMD5(root + "/big.txt"), Hash::BytesMD5(Bytes(big)));
}

}  // namespace
