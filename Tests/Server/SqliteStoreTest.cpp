// The embedded store: one store at a time on a database file, and token lookups (answered from memory) that see
// every write of the store at once.
#include "Server/Security/Secrets.h"
#include "Server/Store/SqliteStore.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace Lumora::Testing {
namespace {

using Server::Account;
using Server::SqliteStore;

constexpr std::int64_t kNow = 1'700'000'000;
constexpr std::int64_t kExpires = kNow + 3600;

TEST(SqliteStoreTest, OneStoreAtATimeOpensTheDatabase) {
    TempDir dir;
    const std::string path = (dir.Path() / "lumora-server.db").string();
    std::string error;
    std::unique_ptr<SqliteStore> first = SqliteStore::Open(path, 2, error);
    ASSERT_TRUE(first) << error;
    // A second store would answer tokens from a memory the first one's writes never reach.
    error.clear();
    EXPECT_FALSE(SqliteStore::Open(path, 2, error));
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    struct stat info {};
    ASSERT_EQ(::stat((path + ".lock").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    first.reset();
    std::unique_ptr<SqliteStore> second = SqliteStore::Open(path, 2, error);
    EXPECT_TRUE(second) << error;
}

TEST(SqliteStoreTest, TokenLookupsSeeEachWriteAtOnce) {
    struct Case {
        const char* Name;
        std::function<void(SqliteStore&, const Account&)> Write;
        // The lookup at `at` after the write: nullopt for a token that must be refused.
        std::function<void(const std::optional<Account>&)> Check;
        std::int64_t At = kNow;
    };
    const Case cases[] = {
        {"labels", [](SqliteStore& s, const Account& a) { s.SetRivozoLabels(a.Id, "远视"); },
         [](const std::optional<Account>& found) {
             ASSERT_TRUE(found);
             EXPECT_TRUE(found->HasRivozoLabels);
             EXPECT_EQ(found->RivozoLabels, "远视");
         }},
        {"password", [](SqliteStore& s, const Account& a) { s.SetPasswordHash(a.Id, "new-hash"); },
         [](const std::optional<Account>& found) {
             ASSERT_TRUE(found);
             EXPECT_EQ(found->PasswordHash, "new-hash");
         }},
        {"tokens deleted", [](SqliteStore& s, const Account& a) { s.DeleteTokens(a.Id); },
         [](const std::optional<Account>& found) { EXPECT_FALSE(found); }},
        {"account deleted", [](SqliteStore& s, const Account& a) { s.DeleteAccount(a.Id); },
         [](const std::optional<Account>& found) { EXPECT_FALSE(found); }},
        {"expired", [](SqliteStore&, const Account&) {},
         [](const std::optional<Account>& found) { EXPECT_FALSE(found); }, kExpires},
    };
    ASSERT_TRUE(Server::Secrets::Initialize());
    TempDir dir;
    std::string error;
    std::unique_ptr<SqliteStore> store = SqliteStore::Open((dir.Path() / "db").string(), 2, error);
    ASSERT_TRUE(store) << error;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        bool created = false;
        Account account = store->FindOrCreateAccount("1390000070" + std::to_string(n++), kNow, created);
        const std::string token = Server::Secrets::Sha256Hex(c.Name);
        store->AddToken(token, account.Id, kNow, kExpires);
        // Looked up twice first, so that the answer before the write is one kept in memory.
        for (int i = 0; i < 2; ++i) {
            std::optional<Account> before = store->FindAccountByToken(token, kNow);
            ASSERT_TRUE(before);
            EXPECT_EQ(before->Id, account.Id);
            EXPECT_FALSE(before->HasRivozoLabels);
        }
        c.Write(*store, account);
        c.Check(store->FindAccountByToken(token, c.At));
    }
}

}  // namespace
}  // namespace Lumora::Testing
