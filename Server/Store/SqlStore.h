#pragma once

#include "Server/Store/IStore.h"
#include "Server/Store/SqlConnection.h"
#include "Server/Store/TokenCache.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Lumora::Server {

// The store's logic written once in SQL that both engines accept (upserts with ON CONFLICT, RETURNING);
// an engine supplies its connections, its table definitions and its catalogue lock.
class SqlStore : public IStore {
public:
    ~SqlStore() override;

    std::optional<Account> FindAccountByPhone(const std::string& phone) override;
    std::optional<Account> FindAccountById(std::int64_t id) override;
    Account FindOrCreateAccount(const std::string& phone, std::int64_t now, bool& created) override;
    void SetPasswordHash(std::int64_t accountId, const std::string& hash) override;
    void SetDeviceInfo(std::int64_t accountId, const std::string& deviceInfo) override;
    void SetRivozoLabels(std::int64_t accountId, const std::string& labels) override;
    bool DeleteAccount(std::int64_t accountId) override;

    void AddToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t now,
                  std::int64_t expiresAt) override;
    std::optional<Account> FindAccountByToken(const std::string& tokenHash, std::int64_t now) override;
    void DeleteTokens(std::int64_t accountId) override;

    SendReservationResult ReserveSmsSend(const std::string& phone, const std::string& address, std::int64_t now,
                                         const SmsLimits& limits) override;
    void ReleaseSmsSend(const std::string& phone, const std::string& address) override;
    bool CountUnknownPhone(const std::string& address, std::int64_t now, const SmsLimits& limits) override;
    LoginGate BeginLogin(const std::string& phone, const std::string& address, std::int64_t now,
                         const LoginLimits& limits) override;
    void LoginSucceeded(const std::string& phone, const std::string& address, const LoginLimits& limits) override;
    void ClearLoginFailures(const std::string& phone) override;
    void PutSmsCode(const std::string& phone, const std::string& purpose, const std::string& codeHash, std::int64_t now,
                    std::int64_t expiresAt) override;
    CodeCheck ConsumeSmsCode(const std::string& phone, const std::string& purpose, const std::string& codeHash,
                             std::int64_t now, int maxAttempts) override;
    void DeleteSmsCode(const std::string& phone, const std::string& purpose) override;

    bool ReplaceCatalogue(const std::vector<CourseModuleRecord>& modules, const std::string& digest) override;
    std::vector<CourseModuleRecord> LoadCatalogue(int catalogueType) override;
    void Ping() override;

protected:
    SqlStore() = default;

    // Called by the engine once its connections are in the pool: creates the tables.
    void Migrate();
    void AddConnection(std::unique_ptr<SqlConnection> connection);
    // For an engine whose database only this process writes: token lookups are answered from memory until this
    // store next writes an account or its tokens.
    void KeepTokensInMemory();

    // Table definitions of the engine, run in order inside one transaction.
    virtual std::vector<std::string> SchemaStatements() const = 0;
    // A statement run first in the catalogue transaction so that two processes seeding at once take turns;
    // empty when the transaction itself already serialises writers.
    virtual std::string CatalogueLockStatement() const = 0;

private:
    class Lease;

    Lease Acquire();
    // Runs `work` in a transaction on one connection; rolls back and rethrows when it throws.
    void InTransaction(const std::function<void(SqlConnection&)>& work);
    // The same, committed only when `work` returns true.
    bool InTransactionIf(const std::function<bool(SqlConnection&)>& work);
    SqlRows Run(const std::string& sql, const std::vector<SqlParam>& params = {});
    // After a committed write to an account or its tokens.
    void AccountsChanged();

    // Idle connections in a few separately locked groups: one shared lock is what every request thread
    // would otherwise queue on.
    struct Shard {
        std::mutex Mutex;
        std::condition_variable Ready;
        std::vector<std::unique_ptr<SqlConnection>> Idle;
    };
    static constexpr size_t kMaxShards = 8;
    std::vector<std::unique_ptr<Shard>> _shards;
    size_t _added = 0;
    // Null unless the engine keeps tokens in memory.
    std::unique_ptr<TokenCache> _tokens;
};

}  // namespace Lumora::Server
