// The saved login on its own: what the restore accepts, moves and deletes, and where a login is written.
#include "Engine/Platform/Prefs.h"
#include "Engine/Platform/ProtectedStorage.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

// Prefs and the protected store use this same key, so a test tells the two places apart only by
// which one it asks. Bound as a reference, so the string itself isn't read before the tests run.
const std::string& kKey = LoginRegistMgr::SavedLoginKey;

// Opens a store of its own on the data folder. The cases that never call SetProtectedStorage
// expect the manager to find what is written here, so the manager's default store has to use the
// same folder and key.
class SavedLogin : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a store that
        // failed to open.
        ASSERT_TRUE(_store.Open(DataPath()));
    }
    Engine::ProtectedStorage& Store() { return _store; }

private:
    Engine::ProtectedStorage _store;
};

TEST_F(SavedLogin, TheRestoreTakesReadableEntriesAndDeletesTheRest) {
    struct Case {
        const char* name;
        // Here and in clearEntry, nullopt means that the entry isn't written before the restore,
        // which differs from an entry with unusable content.
        std::optional<std::string> protectedEntry;
        std::optional<std::string> clearEntry;
        std::string token;  // empty: nobody logged in
        std::string phone;
        // What the protected store holds after the restore: the unchanged text of an accepted
        // entry, or nullopt when it was rejected or never there.
        std::optional<std::string> protectedAfter;
    };
    const std::string a = R"({"Token":"tok-a","Phone":"13800000001"})";
    const std::string b = R"({"Token":"tok-b","Phone":"13800000002"})";
    // An entry counts only if it is a JSON object with a non-empty text token and, where a phone
    // is given, a text phone. With both entries present, a is restored and b is dropped from the
    // prefs without replacing a.
    const std::vector<Case> cases = {
        {"protected entry", a, std::nullopt, "tok-a", "13800000001", a},
        {"clear-text entry is moved", std::nullopt, b, "tok-b", "13800000002", b},
        {"protected entry wins", a, b, "tok-a", "13800000001", a},
        {"no phone", R"({"Token":"tok-c"})", std::nullopt, "tok-c", "", R"({"Token":"tok-c"})"},
        {"not JSON", "{Token: tok", std::nullopt, "", "", std::nullopt},
        {"empty token", R"({"Token":"","Phone":"13800000001"})", std::nullopt, "", "", std::nullopt},
        {"no token", R"({"Phone":"13800000001"})", std::nullopt, "", "", std::nullopt},
        {"token not text", std::nullopt, R"({"Token":42,"Phone":"13800000001"})", "", "", std::nullopt},
        {"phone not text", R"({"Token":"tok-d","Phone":7})", std::nullopt, "", "", std::nullopt},
        {"not an object", R"(["tok-e"])", std::nullopt, "", "", std::nullopt},
        {"nothing saved", std::nullopt, std::nullopt, "", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::StaticReset::RunAll();  // a fresh process: no manager yet, logged out
        // The reset clears statics, not what is stored, so the previous case's entry has to be
        // deleted from both places by hand.
        Store().Delete(kKey);
        Engine::Prefs::DeleteKey(kKey);
        if (c.protectedEntry) {
            ASSERT_TRUE(Store().Set(kKey, *c.protectedEntry));
        }
        if (c.clearEntry) Engine::Prefs::SetString(kKey, *c.clearEntry);

        // Called for its side effect: the first call after a reset creates the manager, which
        // restores the login.
        LoginRegistMgr::GetInstance();
        EXPECT_EQ(GameStatic::IsLogin, !c.token.empty());
        EXPECT_EQ(GameStatic::User_token, c.token);
        EXPECT_EQ(GameStatic::User_phone, c.phone);
        EXPECT_EQ(Store().Get(kKey), c.protectedAfter);
        EXPECT_FALSE(Engine::Prefs::HasKey(kKey));  // nothing stays in the clear
    }
}

TEST_F(SavedLogin, AClearTextLoginStaysUntilItsMoveIntoProtectedStorageSucceeds) {
    const std::string b = R"({"Token":"tok-b","Phone":"13800000002"})";
    Engine::Prefs::SetString(kKey, b);
    // Moving the entry into this store fails, yet the login must still be restored from the clear
    // text, and that text must stay because it is the only copy left.
    Engine::ProtectedStorage unopened;  // a store that could not be opened on this run
    LoginRegistMgr::SetProtectedStorage(&unopened);
    LoginRegistMgr::GetInstance();
    EXPECT_EQ(GameStatic::User_token, "tok-b");
    EXPECT_EQ(Engine::Prefs::GetString(kKey), b);

    // The next run's store works: the entry moves and leaves the clear.
    Engine::StaticReset::RunAll();
    // The store has to be given before GetInstance, as the restore already runs inside that first
    // call.
    LoginRegistMgr::SetProtectedStorage(&Store());
    LoginRegistMgr::GetInstance();
    EXPECT_EQ(GameStatic::User_token, "tok-b");
    EXPECT_EQ(Store().Get(kKey), b);
    EXPECT_FALSE(Engine::Prefs::HasKey(kKey));
}

TEST_F(SavedLogin, ALoginIsWrittenEncryptedIntoTheStoreTheAppGave) {
    TempDir other;
    Engine::ProtectedStorage configured;
    ASSERT_TRUE(configured.Open(other.Str(), std::string(64, 'a')));
    // From here two stores exist, this one and the default in the data folder, so the checks below
    // can tell which one the login went to.
    LoginRegistMgr::SetProtectedStorage(&configured);
    ASSERT_TRUE(LoginRegistMgr::GetInstance().InitLoginRegist(
        R"({"code":200,"data":{"token":"tok-secret-42","uid":7,"phone":"13800000009","nickName":"用户0009"}})"));
    EXPECT_TRUE(GameStatic::IsLogin);
    EXPECT_EQ(GameStatic::User_token, "tok-secret-42");
    EXPECT_EQ(GameStatic::User_phone, "13800000009");
    // Only the token and the phone are saved; uid and nickName from the reply are left out.
    EXPECT_EQ(configured.Get(kKey), R"({"Token":"tok-secret-42","Phone":"13800000009"})");
    EXPECT_FALSE(Store().Has(kKey));  // not in the default store
    EXPECT_FALSE(Engine::Prefs::HasKey(kKey));
    // Reads the raw file, because Get hands back the readable text and would not show how it is
    // stored.
    std::ifstream file(configured.EntryPath(kKey), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Without this check a missing or unreadable file would give an empty string, and the search
    // below would pass without proving anything.
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("tok-secret-42"), std::string::npos);

    // Read back by the next process through the same store.
    Engine::StaticReset::RunAll();
    LoginRegistMgr::SetProtectedStorage(&configured);
    LoginRegistMgr::GetInstance();
    EXPECT_EQ(GameStatic::User_token, "tok-secret-42");
    LoginRegistMgr::GetInstance().DeleteMyUserInfoGameStatic();
    EXPECT_FALSE(configured.Has(kKey));
    // Checked last, so that it covers the log lines of the write, the restore and the deletion
    // together.
    for (const auto& line : Logs()) EXPECT_EQ(line.text.find("tok-secret-42"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace Lumora::Testing
