/*
 * Checks an encrypted store that keeps each named value in its own file under a protected folder,
 * with the key in protected.key beside it or passed to Open as hex text. The tests write entries
 * and then look at them from outside: through a second store on the same directory, as raw bytes,
 * or after changing the file. A value that cannot be verified has to read as missing, and its text
 * must not show up in the entry file or the log.
 */
#include "Engine/Platform/ProtectedStorage.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

using Engine::LogType;
using Engine::ProtectedStorage;
using Lumora::Testing::LogCapture;
using Lumora::Testing::TempDir;

namespace {

const std::string kLogin = "{\"Token\":\"tok-5f3a9c\",\"Phone\":\"13800138000\"}";
const std::string kHexKey = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class ProtectedStorageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(_store.Open(_dir.Str())); }

    TempDir _dir;
    ProtectedStorage _store;
};

TEST_F(ProtectedStorageTest, RoundTripsAndSurvivesReopen) {
    EXPECT_FALSE(_store.Has("MyUserAutomaticLogin"));
    EXPECT_EQ(_store.Get("MyUserAutomaticLogin"), std::nullopt);
    ASSERT_TRUE(_store.Set("MyUserAutomaticLogin", kLogin));
    ASSERT_TRUE(_store.Set("empty", ""));
    ASSERT_TRUE(_store.Set("中文名", "值🙂"));
    EXPECT_TRUE(_store.Has("MyUserAutomaticLogin"));
    EXPECT_EQ(_store.Get("MyUserAutomaticLogin"), kLogin);
    // An empty value is still a value and must differ from the nullopt of a missing entry.
    EXPECT_EQ(_store.Get("empty"), "");
    EXPECT_EQ(_store.Get("中文名"), "值🙂");

    ASSERT_TRUE(_store.Set("MyUserAutomaticLogin", "second"));
    ProtectedStorage again;
    ASSERT_TRUE(again.Open(_dir.Str()));
    EXPECT_EQ(again.Get("MyUserAutomaticLogin"), "second");

    // The deletion goes through one store and is seen by the other, so neither may answer from a
    // private copy of the entries.
    again.Delete("MyUserAutomaticLogin");
    EXPECT_FALSE(again.Has("MyUserAutomaticLogin"));
    EXPECT_EQ(_store.Get("MyUserAutomaticLogin"), std::nullopt);
    again.Delete("never there");
}

TEST_F(ProtectedStorageTest, FilesRevealNeitherValueNorNameAndNonceChangesPerWrite) {
    ASSERT_TRUE(_store.Set("MyUserAutomaticLogin", kLogin));
    std::string path = _store.EntryPath("MyUserAutomaticLogin");
    std::string first = ReadBytes(path);
    // ReadBytes returns an empty string when the file cannot be opened, and the searches below
    // would pass on that.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.find("tok-5f3a9c"), std::string::npos);
    EXPECT_EQ(first.find("13800138000"), std::string::npos);

    auto name = std::filesystem::path(path).filename().string();
    EXPECT_EQ(name.size(), 64u);
    EXPECT_EQ(name.find("Login"), std::string::npos);
    EXPECT_EQ(std::filesystem::path(path).parent_path(), _dir.Path() / "protected");

    // The same name and value are written again; the bytes must change, yet the new file must
    // replace the old one so that a single entry remains.
    ASSERT_TRUE(_store.Set("MyUserAutomaticLogin", kLogin));
    EXPECT_NE(ReadBytes(path), first);
    // No temp files are left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_dir.Path() / "protected"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ProtectedStorageTest, KeyFileIsOwnerOnlyAndKept) {
    std::string keyPath = _dir.Str() + "/protected.key";
    struct stat st {};
    ASSERT_EQ(stat(keyPath.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions, here read and write for the
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    std::string key = ReadBytes(keyPath);

    ProtectedStorage again;
    ASSERT_TRUE(again.Open(_dir.Str()));
    EXPECT_EQ(ReadBytes(keyPath), key);
}

TEST_F(ProtectedStorageTest, TamperedEntriesReadAsMissingWithAWarningThatHidesTheValue) {
    ASSERT_TRUE(_store.Set("MyUserAutomaticLogin", kLogin));
    std::string path = _store.EntryPath("MyUserAutomaticLogin");
    const std::string original = ReadBytes(path);

    struct Case {
        const char* what;
        std::string bytes;
    };
    // Flipping the lowest bit always changes the byte and keeps the length, so these cases test
    // content alone.
    auto flip = [&](size_t at) {
        std::string b = original;
        b[at] = static_cast<char>(b[at] ^ 0x01);
        return b;
    };
    const std::vector<Case> cases = {
        {"magic", flip(0)},
        {"nonce", flip(10)},
        {"tag", flip(30)},
        {"last ciphertext byte", flip(original.size() - 1)},
        {"truncated", original.substr(0, original.size() - 1)},
        {"header only", original.substr(0, 28)},
        {"empty", ""},
        {"appended", original + "x"},
    };
    for (const Case& c : cases) {
        WriteBytes(path, c.bytes);
        LogCapture log;
        EXPECT_EQ(_store.Get("MyUserAutomaticLogin"), std::nullopt) << c.what;
        EXPECT_TRUE(log.Contains(LogType::Warning, "MyUserAutomaticLogin")) << c.what;
        EXPECT_FALSE(log.AnyContains("tok-5f3a9c")) << c.what;
    }
    WriteBytes(path, original);
    EXPECT_EQ(_store.Get("MyUserAutomaticLogin"), kLogin);
}

TEST_F(ProtectedStorageTest, AnEntryMovedToAnotherNameIsRefused) {
    ASSERT_TRUE(_store.Set("a", "value of a"));
    ASSERT_TRUE(_store.Set("b", "value of b"));
    // Both entries use the same key and the copied bytes are intact, so the refusal has to come
    // from the name being part of what is verified.
    std::filesystem::copy_file(_store.EntryPath("a"), _store.EntryPath("b"),
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(_store.Get("b"), std::nullopt);
    EXPECT_EQ(_store.Get("a"), "value of a");
}

TEST_F(ProtectedStorageTest, AnotherKeyCannotRead) {
    ASSERT_TRUE(_store.Set("MyUserAutomaticLogin", kLogin));

    ProtectedStorage configured;
    ASSERT_TRUE(configured.Open(_dir.Str(), kHexKey));
    // Has succeeds under a different key, so neither it nor the file name may depend on the key,
    // while Get does.
    EXPECT_TRUE(configured.Has("MyUserAutomaticLogin"));
    EXPECT_EQ(configured.Get("MyUserAutomaticLogin"), std::nullopt);

    // A lost key file means a new key: the old entry is unreadable, not mistaken for data.
    std::filesystem::remove(_dir.Path() / "protected.key");
    ProtectedStorage fresh;
    ASSERT_TRUE(fresh.Open(_dir.Str()));
    EXPECT_EQ(fresh.Get("MyUserAutomaticLogin"), std::nullopt);
}

TEST(ProtectedStorageKeyFromSettings, WritesNoKeyFileAndReadsBackWithTheSameKey) {
    TempDir dir;
    {
        ProtectedStorage store;
        ASSERT_TRUE(store.Open(dir.Str(), kHexKey));
        ASSERT_TRUE(store.Set("MyUserAutomaticLogin", kLogin));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "protected.key"));

    std::string upper = kHexKey;
    // Hex digits mean the same in either case, so both spellings must give one key. The cast to
    // unsigned char is needed because toupper is undefined for negative values other than EOF.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ProtectedStorage store;
    ASSERT_TRUE(store.Open(dir.Str(), upper));
    EXPECT_EQ(store.Get("MyUserAutomaticLogin"), kLogin);
}

TEST(ProtectedStorageKeyFromSettings, RefusesMalformedKeysWithoutLoggingThem) {
    // The last two keys have the right length of 64 and fail on content alone: one holds a space,
    // which lenient number parsers skip, the other a colon, which follows 9 in ASCII.
    const std::vector<std::string> bad = {
        kHexKey.substr(0, 63),
        kHexKey + "00",
        "zz" + kHexKey.substr(2),
        kHexKey.substr(0, 62) + " 1",
        kHexKey.substr(0, 31) + ":" + kHexKey.substr(32),
    };
    for (const std::string& key : bad) {
        TempDir dir;
        LogCapture log;
        ProtectedStorage store;
        EXPECT_FALSE(store.Open(dir.Str(), key)) << key;
        EXPECT_FALSE(store.IsOpen());
        EXPECT_FALSE(store.Set("x", "y"));
        // Characters 4 to 23 are the same in all five keys, as the changes sit at the start, at
        // index 31 and at the end, so this search would find an echo of the key in each case.
        EXPECT_FALSE(log.AnyContains(key.substr(4, 20))) << key;
    }
}

TEST(ProtectedStorageKeyFile, ARejectedOrWrongSizedKeyFileFailsOpen) {
    TempDir dir;
    // The file holds five bytes instead of 32, and Open must fail rather than go on with a new
    // key.
    WriteBytes(dir.Str() + "/protected.key", "short");
    ProtectedStorage store;
    EXPECT_FALSE(store.Open(dir.Str()));
    EXPECT_EQ(store.Get("x"), std::nullopt);
}

}  // namespace
