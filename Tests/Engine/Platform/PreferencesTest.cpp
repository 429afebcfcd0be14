/*
 * Checks a typed key-value store, kept in memory or in an SQLite file, and the static facade in
 * front of it. One parameterized fixture runs the same bodies on both kinds of store, so they must
 * agree on round trips, type mismatches, key spelling and deletion. The plain tests cover what a
 * file adds: values after a reopen, after a killed process and after a failed Open. The facade
 * test changes process-wide state, so it clears the shared store first and detaches its own store
 * before that is destroyed.
 */
#include "Engine/Platform/Preferences.h"
#include "Engine/Platform/Prefs.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <limits>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using Engine::Preferences;
using Engine::Prefs;
using Lumora::Testing::LogCapture;
using Lumora::Testing::TempDir;

namespace {

// The same checks run against the in-memory store and a file store.
class PreferencesStore : public ::testing::TestWithParam<bool> {
protected:
    // The prefs folder is not created here, so Open has to make it. A failed assertion in SetUp
    // keeps the test body from running, so Store() never dereferences a null pointer.
    void SetUp() override {
        if (GetParam()) {
            _file = std::make_unique<Preferences>();
            ASSERT_TRUE(_file->Open(_dir.Str() + "/prefs/prefs.db"));
        } else {
            _memory = Preferences::OpenInMemory();
        }
    }
    Preferences& Store() { return _file ? *_file : *_memory; }

    TempDir _dir;
    std::unique_ptr<Preferences> _file;
    std::unique_ptr<Preferences> _memory;
};

TEST_P(PreferencesStore, TypedValuesRoundTripExactly) {
    Preferences& p = Store();
    for (int value : {0, 1, -1, INT_MAX, INT_MIN}) {
        p.SetInt("int", value);
        EXPECT_EQ(p.GetInt("int", 42), value);
    }
    // The comparison is exact, so 0.1f must come back unrounded and 1e-38f, which is below the
    // smallest normal float, must not be flushed to zero.
    for (float value :
         {0.0f, -0.5f, 1e-38f, std::numeric_limits<float>::max(), 0.1f, std::numeric_limits<float>::infinity()}) {
        p.SetFloat("float", value);
        EXPECT_EQ(p.GetFloat("float", 42.0f), value);
    }
    p.SetFloat("float", std::numeric_limits<float>::quiet_NaN());
    // NaN never equals itself, hence isnan; a fallback to the default 1.0f would fail it. SQLite
    // turns a NaN bound as a double into NULL, so a file store cannot count on a plain REAL value.
    EXPECT_TRUE(std::isnan(p.GetFloat("float", 1.0f)));
    // The explicit length 3 keeps the bytes after the NUL; without it the string would end at "a".
    // The empty string must come back as stored, not as the default.
    for (const std::string& value : {std::string(), std::string("plain"), std::string("a\0b", 3),
                                     std::string("{\"Token\":\"t\",\"Phone\":\"138\"}"), std::string(100000, 'x')}) {
        p.SetString("string", value);
        EXPECT_EQ(p.GetString("string", "default"), value);
    }
}

TEST_P(PreferencesStore, MissingAndMismatchedTypesGiveTheDefault) {
    Preferences& p = Store();
    EXPECT_EQ(p.GetInt("missing", 7), 7);
    EXPECT_EQ(p.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(p.GetString("missing", "d"), "d");
    EXPECT_EQ(p.GetInt("missing"), 0);
    EXPECT_EQ(p.GetString("missing"), "");

    p.SetInt("i", 5);
    p.SetFloat("f", 5.0f);
    p.SetString("s", "5");
    // The stored 5 could be converted to 5.0f or "5"; getting the default back shows that no such
    // conversion takes place.
    EXPECT_EQ(p.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(p.GetString("i", "d"), "d");
    EXPECT_EQ(p.GetInt("f", -1), -1);
    EXPECT_EQ(p.GetString("f", "d"), "d");
    EXPECT_EQ(p.GetInt("s", -1), -1);
    EXPECT_EQ(p.GetFloat("s", -1.0f), -1.0f);

    // A later write of another type replaces the value and its type.
    p.SetString("i", "now text");
    EXPECT_EQ(p.GetInt("i", -1), -1);
    EXPECT_EQ(p.GetString("i"), "now text");
}

TEST_P(PreferencesStore, KeysAreStoredVerbatim) {
    const std::vector<std::string> keys = {
        "Game1History",
        "game1history",
        "it's",
        "x\"; DROP TABLE preferences; --",
        "Robert'); DELETE FROM preferences;--",
        "a;b;c",
        "%_*?",
        "emoji 🙂👀",
        "弱视训练历史",
        "弱视训练",
        "",
        std::string("nul\0inside", 10),
        "nul",
        "../../etc/passwd",
    };
    Preferences& p = Store();
    // The writes all come before the first read, so two keys that the store confuses show up as a
    // wrong number. If "nul\0inside" (index 11, value 111) were cut at its NUL, the later write to
    // "nul" would make it read 112.
    for (size_t i = 0; i < keys.size(); ++i) p.SetInt(keys[i], static_cast<int>(i) + 100);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(p.HasKey(keys[i])) << i;
        EXPECT_EQ(p.GetInt(keys[i], -1), static_cast<int>(i) + 100) << i;
    }
    EXPECT_FALSE(p.HasKey("弱视"));
    EXPECT_FALSE(p.HasKey("GAME1HISTORY"));

    if (GetParam()) {
        // Only the database and its journal files exist: keys never become file names.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(_dir.Path())) {
            if (entry.is_regular_file()) names.insert(entry.path().filename().string());
        }
        // rfind with position 0 tests for a prefix, which also admits SQLite's prefs.db-wal and
        // prefs.db-shm.
        for (const std::string& name : names) EXPECT_EQ(name.rfind("prefs.db", 0), 0u) << name;
    }
}

TEST_P(PreferencesStore, HasDeleteKeyAndDeleteAll) {
    Preferences& p = Store();
    p.SetInt("a", 1);
    p.SetFloat("b", 2.0f);
    p.SetString("c", "3");
    EXPECT_TRUE(p.HasKey("a"));
    p.DeleteKey("a");
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_EQ(p.GetInt("a", -1), -1);
    p.DeleteKey("never there");
    EXPECT_TRUE(p.HasKey("b"));
    EXPECT_TRUE(p.HasKey("c"));

    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("b"));
    EXPECT_FALSE(p.HasKey("c"));
    p.SetInt("a", 4);
    EXPECT_EQ(p.GetInt("a"), 4);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferencesStore, ::testing::Values(false, true),
                         [](const auto& tested) { return tested.param ? "File" : "Memory"; });

TEST(Preferences, ValuesSurviveReopenInWriteAheadLogMode) {
    TempDir dir;
    std::string path = dir.Str() + "/a/b/prefs.db";
    {
        // The inner scope destroys the first store before the second opens, so the values below
        // have to come from disk.
        Preferences p;
        ASSERT_TRUE(p.Open(path));
        p.SetInt("MyopiaEye", 2);
        p.SetFloat("Game1Audio", 0.25f);
        p.SetString("Game1Skin", "森林");
        p.SetInt("deleted", 1);
        p.DeleteKey("deleted");
    }
    Preferences p;
    ASSERT_TRUE(p.Open(path));
    EXPECT_EQ(p.GetInt("MyopiaEye"), 2);
    EXPECT_EQ(p.GetFloat("Game1Audio"), 0.25f);
    EXPECT_EQ(p.GetString("Game1Skin"), "森林");
    EXPECT_FALSE(p.HasKey("deleted"));

    // WAL mode is a property of the file, so another connection sees it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text belongs to the statement, so it is compared before the finalize, which in turn must
    // come before the close.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(Preferences, WritesSurviveAProcessKilledRightAfterTheSetter) {
    TempDir dir;
    std::string path = dir.Str() + "/prefs.db";
    // The parent opens no database before the fork, because an SQLite connection must not be
    // carried into a child process.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences p;
        if (!p.Open(path)) _exit(3);
        p.SetString("MyUserAutomaticLogin", "{\"Token\":\"abc\"}");
        p.SetFloat("volume", 0.75f);
        p.SetInt("Game7HighScore", 1234);
        // SIGKILL cannot be caught, so no destructor or exit handler gets to flush anything and
        // the setters must already have written the values. Data handed to the kernel outlives the
        // process, so this does not stand in for a power cut.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Preferences p;
    ASSERT_TRUE(p.Open(path));
    EXPECT_EQ(p.GetInt("Game7HighScore", -1), 1234);
    EXPECT_EQ(p.GetFloat("volume", -1.0f), 0.75f);
    EXPECT_EQ(p.GetString("MyUserAutomaticLogin"), "{\"Token\":\"abc\"}");
}

TEST(Preferences, FailedOpenIsReportedAndTheStoreStaysUsable) {
    TempDir dir;
    std::string blocker = dir.Str() + "/file";
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        std::fclose(f);
    }

    LogCapture log;
    Preferences p;
    EXPECT_FALSE(p.Open(blocker + "/prefs.db"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, blocker));
    EXPECT_FALSE(p.IsOpen());
    // The write to the closed store is dropped, which is why the next read gives the default 9 and
    // not 1.
    p.SetInt("k", 1);
    EXPECT_EQ(p.GetInt("k", 9), 9);
    EXPECT_FALSE(p.HasKey("k"));

    // A file that is not a database is refused, not overwritten.
    std::string junk = dir.Str() + "/junk.db";
    {
        std::FILE* f = std::fopen(junk.c_str(), "w");
        std::fputs("this is not a database file, just some text that is long enough to matter", f);
        std::fclose(f);
    }
    EXPECT_FALSE(p.Open(junk));
}

TEST(Prefs, FacadeUsesTheInstanceOrAProcessWideMemoryStore) {
    Prefs::SetInstance(nullptr);
    Prefs::DeleteAll();
    Prefs::SetInt("facade", 3);
    EXPECT_EQ(Prefs::GetInt("facade"), 3);

    auto own = Preferences::OpenInMemory();
    // The test keeps ownership, so the facade must be switched back with SetInstance(nullptr)
    // before own is destroyed.
    Prefs::SetInstance(own.get());
    EXPECT_FALSE(Prefs::HasKey("facade"));
    Prefs::SetString("s", "v");
    Prefs::SetFloat("f", 1.5f);
    Prefs::Save();
    EXPECT_EQ(own->GetString("s"), "v");
    EXPECT_EQ(Prefs::GetFloat("f"), 1.5f);
    EXPECT_EQ(Prefs::GetString("missing", "d"), "d");
    Prefs::DeleteKey("s");
    EXPECT_FALSE(own->HasKey("s"));
    EXPECT_EQ(&Prefs::Instance(), own.get());

    Prefs::SetInstance(nullptr);
    EXPECT_EQ(Prefs::GetInt("facade"), 3);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("facade"));
}

}  // namespace
