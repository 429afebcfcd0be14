/*
 * Keeps accounts, login tokens, SMS codes, send budgets, login lockouts and the course catalogue
 * in SQL over a sharded pool of connections. A call borrows a connection as a Lease, for one
 * statement through Run or for a transaction through InTransactionIf, and the Lease gives it back
 * when destroyed. Limits and one-time codes rest on conditional statements whose RETURNING rows
 * tell whether the change happened, so the database settles races, also between processes. The
 * engine adds its connections, then migrates, and only then may threads share the store. Times
 * come from the caller in seconds.
 */
#include "Server/Store/SqlStore.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <map>
#include <utility>

namespace Lumora::Server {
namespace {

// Accepts a column only if the whole text is one integer: "42" gives 42, while "", "42x" and a
// value beyond 64 bits throw StoreError.
std::int64_t ToInt(const std::string& text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) throw StoreError("not an integer column: " + text);
    return value;
}

// Length of the phone budget's window. It runs from the first counted send, not from midnight.
constexpr std::int64_t kDaySeconds = 24 * 3600;
// ToAccount reads these by index, so the order here, in ToAccount and in the join of
// FindAccountByToken must change together.
constexpr const char* kAccountColumns = "id, phone, password_hash, rivozo_labels, labels_set, created_at";

// Expects the columns of kAccountColumns first; further columns are ignored. labels_set tells
// labels that were set to an empty text from labels never set.
Account ToAccount(const SqlRow& row) {
    Account account;
    account.Id = ToInt(row.at(0));
    account.Phone = row.at(1);
    account.PasswordHash = row.at(2);
    account.RivozoLabels = row.at(3);
    account.HasRivozoLabels = ToInt(row.at(4)) != 0;
    account.CreatedAt = ToInt(row.at(5));
    return account;
}

// One more send in the window of `key` in a budget table (rows whose window has passed are dropped first); false
// when the window is full. `table` and `keyColumn` are ours, never outside input.
bool CountSend(SqlConnection& db, const std::string& table, const std::string& keyColumn, const std::string& key,
               std::int64_t now, std::int64_t window, std::int64_t cap) {
    // The window is fixed and starts with its first send. With a window of 86400, a row started at
    // 1000 is dropped from 87400 on, and the next insert starts a new window with a count of 1.
    db.Query("DELETE FROM " + table + " WHERE window_start <= $1", {now - window});
    // The WHERE belongs to the update, so a full window changes nothing and returns no row. With a
    // cap of 3 and sends at 2, the update returns 3; the next call finds 3 < 3 false and gets an
    // empty result.
    SqlRows counted =
        db.Query("INSERT INTO " + table + " (" + keyColumn + ", window_start, sends) VALUES ($1, $2, 1) " +
                     "ON CONFLICT (" + keyColumn + ") DO UPDATE SET sends = " + table + ".sends + 1 " + "WHERE " +
                     table + ".sends < $3 RETURNING sends",
                 {key, now, cap});
    return !counted.empty();
}

}  // namespace

// A borrowed connection, held for as long as this object lives. It refers to a Shard of the store
// and so must not outlive the store.
class SqlStore::Lease {
public:
    Lease(Shard& home, std::unique_ptr<SqlConnection> connection) : _home(home), _connection(std::move(connection)) {}
    // Moving leaves the source with a null connection, which its destructor takes as nothing to
    // return; otherwise a connection would be handed back twice.
    Lease(Lease&& other) noexcept : _home(other._home), _connection(std::move(other._connection)) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Lease& operator=(Lease&&) = delete;
    ~Lease() {
        if (!_connection) return;
        {
            std::lock_guard<std::mutex> lock(_home.Mutex);
            // The connection goes back to the shard it was taken from, not to the home shard of
            // the thread, so the spread made by AddConnection stays. It returns after a failed
            // statement too.
            _home.Idle.push_back(std::move(_connection));
        }
        // Notifies after the lock is released, so the woken thread does not block on the mutex at
        // once.
        _home.Ready.notify_one();
    }
    SqlConnection& operator*() { return *_connection; }
    SqlConnection* operator->() { return _connection.get(); }

private:
    Shard& _home;
    std::unique_ptr<SqlConnection> _connection;
};

SqlStore::~SqlStore() = default;

// Gives each new connection its own shard until there are kMaxShards, then deals the rest out in
// turn. With ten connections and eight shards, the first two shards hold two each and the others
// one.
void SqlStore::AddConnection(std::unique_ptr<SqlConnection> connection) {
    // Called before the store is shared, so the shard list needs no lock of its own.
    if (_shards.size() < kMaxShards) _shards.push_back(std::make_unique<Shard>());
    Shard& shard = *_shards[_added++ % _shards.size()];
    std::lock_guard<std::mutex> lock(shard.Mutex);
    shard.Idle.push_back(std::move(connection));
}

// Blocks until a connection is free, without an overall timeout. The pool must hold at least one
// connection, since the slot is taken modulo the shard count. A thread that already holds a Lease
// should not call this again: with a single connection it would wait for itself forever.
SqlStore::Lease SqlStore::Acquire() {
    static std::atomic<size_t> nextSlot{0};
    // Each thread gets a fixed number on its first call, so threads spread over the shards and
    // start at the same one each time. With eight shards, thread 10 starts at shard 2.
    thread_local const size_t slot = nextSlot++;
    const size_t count = _shards.size();
    const size_t home = slot % count;
    for (;;) {
        // Starts at home and wraps around, so an idle connection in another shard is used before
        // waiting. Only one shard's mutex is held at a time.
        for (size_t i = 0; i < count; ++i) {
            Shard& shard = *_shards[(home + i) % count];
            std::lock_guard<std::mutex> lock(shard.Mutex);
            if (shard.Idle.empty()) continue;
            // Takes the most recently returned connection.
            std::unique_ptr<SqlConnection> connection = std::move(shard.Idle.back());
            shard.Idle.pop_back();
            return Lease(shard, std::move(connection));
        }
        // All busy: wait a moment for the home group, then look through all of them again.
        Shard& shard = *_shards[home];
        // A connection returned to another shard signals only that shard. The one-millisecond
        // limit makes this thread look there again instead of sleeping on its home shard.
        std::unique_lock<std::mutex> lock(shard.Mutex);
        shard.Ready.wait_for(lock, std::chrono::milliseconds(1), [&] { return !shard.Idle.empty(); });
    }
}

// For a single statement, which the database commits by itself. Two Run calls in a row may use
// different connections and other callers may act between them, so steps that belong together need
// InTransaction.
SqlRows SqlStore::Run(const std::string& sql, const std::vector<SqlParam>& params) {
    Lease connection = Acquire();
    return connection->Query(sql, params);
}

// An early return inside `work` still commits; only an exception undoes the changes.
void SqlStore::InTransaction(const std::function<void(SqlConnection&)>& work) {
    InTransactionIf([&](SqlConnection& db) {
        work(db);
        return true;
    });
}

// Statements in `work` must go through the connection passed in. Run would borrow a second
// connection, outside this transaction, and could wait forever in a pool that has only this one.
bool SqlStore::InTransactionIf(const std::function<bool(SqlConnection&)>& work) {
    Lease connection = Acquire();
    // Outside the try block, since there is nothing to roll back when Begin itself fails.
    connection->Begin();
    try {
        bool commit = work(*connection);
        if (commit) {
            // A commit that throws also lands in the handler below, so the caller sees the
            // exception and not a true result.
            connection->Commit();
        } else {
            connection->Rollback();
        }
        return commit;
    } catch (...) {
        try {
            connection->Rollback();
        } catch (const StoreError&) {
            // The connection is already broken; the first error is the one worth reporting.
        }
        throw;
    }
}

// One transaction for the whole list, so a lock statement at its start covers the statements after
// it.
void SqlStore::Migrate() {
    InTransaction([this](SqlConnection& db) {
        for (const std::string& statement : SchemaStatements()) db.Query(statement);
    });
}

std::optional<Account> SqlStore::FindAccountByPhone(const std::string& phone) {
    SqlRows rows = Run(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE phone = $1", {phone});
    if (rows.empty()) return std::nullopt;
    return ToAccount(rows.front());
}

std::optional<Account> SqlStore::FindAccountById(std::int64_t id) {
    SqlRows rows = Run(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE id = $1", {id});
    if (rows.empty()) return std::nullopt;
    return ToAccount(rows.front());
}

// Does not fail for a known phone: `created` is true only for the caller whose insert returned an
// id, and the row is then read in either case. The two statements share no transaction, so a
// deletion between them ends in the StoreError.
Account SqlStore::FindOrCreateAccount(const std::string& phone, std::int64_t now, bool& created) {
    // Two first logins of one phone at once: the unique phone makes one insert win, both read the same row.
    SqlRows inserted =
        Run("INSERT INTO accounts (phone, created_at) VALUES ($1, $2) ON CONFLICT (phone) DO NOTHING RETURNING id",
            {phone, now});
    created = !inserted.empty();
    std::optional<Account> account = FindAccountByPhone(phone);
    if (!account) throw StoreError("account vanished while it was being created");
    return *account;
}

void SqlStore::SetPasswordHash(std::int64_t accountId, const std::string& hash) {
    Run("UPDATE accounts SET password_hash = $2 WHERE id = $1", {accountId, hash});
    // Cached accounts carry the password hash, so they are dropped after the write.
    AccountsChanged();
}

// No AccountsChanged here: device_info is not among the columns copied into an Account, so a
// cached one does not become outdated.
void SqlStore::SetDeviceInfo(std::int64_t accountId, const std::string& deviceInfo) {
    Run("UPDATE accounts SET device_info = $2 WHERE id = $1", {accountId, deviceInfo});
}

void SqlStore::SetRivozoLabels(std::int64_t accountId, const std::string& labels) {
    // labels_set becomes 1 even for empty labels, which records that a choice was made.
    Run("UPDATE accounts SET rivozo_labels = $2, labels_set = 1 WHERE id = $1", {accountId, labels});
    AccountsChanged();
}

// Returns false if there was no such account; its tokens are removed even then. The phone has to
// come from RETURNING, because sms_codes is keyed by phone and the account row is already gone.
bool SqlStore::DeleteAccount(std::int64_t accountId) {
    bool deleted = false;
    InTransaction([&](SqlConnection& db) {
        SqlRows rows = db.Query("DELETE FROM accounts WHERE id = $1 RETURNING phone", {accountId});
        db.Query("DELETE FROM tokens WHERE account_id = $1", {accountId});
        if (rows.empty()) return;
        db.Query("DELETE FROM sms_codes WHERE phone = $1", {rows.front().at(0)});
        deleted = true;
    });
    // Comes after the commit. Invalidated any earlier, the cache could be refilled by a lookup
    // that still sees the old rows.
    AccountsChanged();
    return deleted;
}

void SqlStore::AddToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t now,
                        std::int64_t expiresAt) {
    // Expired tokens of the account go at its next login, so the table does not grow without bound.
    Run("DELETE FROM tokens WHERE account_id = $1 AND expires_at <= $2", {accountId, now});
    Run("INSERT INTO tokens (token_hash, account_id, created_at, expires_at) VALUES ($1, $2, $3, $4)",
        {tokenHash, accountId, now, expiresAt});
}

// Looks in the memory cache first if the engine uses one, then in the database. A token counts
// only while expires_at is later than `now`; an unknown and an expired token both give no account.
std::optional<Account> SqlStore::FindAccountByToken(const std::string& tokenHash, std::int64_t now) {
    // Taken before the SELECT and passed to Put. A generation read afterwards could already belong
    // to a write that this row does not reflect.
    const std::uint64_t generation = _tokens ? _tokens->Generation() : 0;
    if (_tokens) {
        if (std::optional<Account> known = _tokens->Find(tokenHash, now)) return known;
    }
    // One statement: this runs on every call that needs a login.
    SqlRows rows =
        Run("SELECT a.id, a.phone, a.password_hash, a.rivozo_labels, a.labels_set, a.created_at, t.expires_at "
            "FROM tokens t JOIN accounts a ON a.id = t.account_id "
            "WHERE t.token_hash = $1 AND t.expires_at > $2",
            {tokenHash, now});
    if (rows.empty()) return std::nullopt;
    Account account = ToAccount(rows.front());
    // Column 6 is expires_at, right after the six account columns, and lets the cache entry carry
    // the token's own expiry. Failed lookups are not stored.
    if (_tokens) _tokens->Put(tokenHash, account, ToInt(rows.front().at(6)), generation);
    return account;
}

// Ends all sessions of the account; the cache is cleared as well, or a removed token would still
// be answered from memory.
void SqlStore::DeleteTokens(std::int64_t accountId) {
    Run("DELETE FROM tokens WHERE account_id = $1", {accountId});
    AccountsChanged();
}

// Takes a connection through the pool like other calls and throws StoreError if the database does
// not answer the statement.
void SqlStore::Ping() {
    Run("SELECT 1");
}

// To be called before the store is shared, since _tokens is read without a lock. Writes by another
// process would not clear this cache, so it does not suit an engine that several processes use.
void SqlStore::KeepTokensInMemory() {
    _tokens = std::make_unique<TokenCache>();
}

void SqlStore::AccountsChanged() {
    if (_tokens) _tokens->Invalidate();
}

// Checks the pause between sends, then the phone's daily cap, then the address budget, and stops
// at the first refusal. Only Reserved commits; the caller can undo it with ReleaseSmsSend.
SendReservationResult SqlStore::ReserveSmsSend(const std::string& phone, const std::string& address, std::int64_t now,
                                               const SmsLimits& limits) {
    // Each count is one conditional upsert, so concurrent sends (in any process) cannot both slip through; the
    // transaction takes back the counts of a reservation refused at a later step.
    SendReservationResult result;
    InTransactionIf([&](SqlConnection& db) {
        // Claims the phone if its last send is at least the interval ago. With an interval of 60
        // and a last send at 100, a call at 130 compares 100 <= 70 and gets no row.
        SqlRows claimed = db.Query(
            "INSERT INTO sms_phone_sends (phone, last_sent) VALUES ($1, $2) "
            "ON CONFLICT (phone) DO UPDATE SET last_sent = excluded.last_sent "
            "WHERE sms_phone_sends.last_sent <= $3 RETURNING last_sent",
            {phone, now, now - limits.MinIntervalSeconds});
        if (claimed.empty()) {
            SqlRows last = db.Query("SELECT last_sent FROM sms_phone_sends WHERE phone = $1", {phone});
            // In that example the wait is 100 + 60 - 130 = 30 seconds. The result is raised to at
            // least 1, so a refusal never tells the caller to retry at once.
            std::int64_t retry = last.empty() ? 1 : ToInt(last.front().at(0)) + limits.MinIntervalSeconds - now;
            result = {SendReservation::TooSoon, std::max<std::int64_t>(retry, 1)};
            // Returning false rolls back. At the later steps this also restores last_sent, so a
            // send refused by a budget does not start a new pause.
            return false;
        }
        if (!CountSend(db, "code_phone_budget", "phone", phone, now, kDaySeconds, limits.DailyPerPhone)) {
            result = {SendReservation::DailyCap, 0};
            return false;
        }
        if (!CountSend(db, "code_address_budget", "address", address, now, limits.BudgetWindowSeconds,
                       limits.BudgetPerWindow)) {
            // The address is free again when its window ends, so the wait is counted from
            // window_start and not from the last send.
            SqlRows window = db.Query("SELECT window_start FROM code_address_budget WHERE address = $1", {address});
            std::int64_t retry = window.empty() ? 1 : ToInt(window.front().at(0)) + limits.BudgetWindowSeconds - now;
            result = {SendReservation::OverBudget, std::max<std::int64_t>(retry, 1)};
            return false;
        }
        result = {SendReservation::Reserved, 0};
        return true;
    });
    return result;
}

// Undoes a committed reservation: both budgets get one send back and the phone can be tried again
// at once. The `sends > 0` guard keeps a count from going negative, and a row already dropped is
// simply not matched.
void SqlStore::ReleaseSmsSend(const std::string& phone, const std::string& address) {
    InTransaction([&](SqlConnection& db) {
        db.Query("UPDATE code_address_budget SET sends = sends - 1 WHERE address = $1 AND sends > 0", {address});
        db.Query("UPDATE code_phone_budget SET sends = sends - 1 WHERE phone = $1 AND sends > 0", {phone});
        // The interval claimed began at least its length after the last send, so no earlier claim is lost.
        db.Query("DELETE FROM sms_phone_sends WHERE phone = $1", {phone});
    });
}

// Counts a request for an unknown phone against the address and returns false once the address has
// used up its budget. Misses have their own counter in the budget row, so they do not use up
// sends, but reaching the limit in either counter refuses here.
bool SqlStore::CountUnknownPhone(const std::string& address, std::int64_t now, const SmsLimits& limits) {
    Run("DELETE FROM code_address_budget WHERE window_start <= $1", {now - limits.BudgetWindowSeconds});
    SqlRows counted =
        Run("INSERT INTO code_address_budget (address, window_start, sends, misses) VALUES ($1, $2, 0, 1) "
            "ON CONFLICT (address) DO UPDATE SET misses = code_address_budget.misses + 1 "
            "WHERE code_address_budget.misses < $3 AND code_address_budget.sends < $3 RETURNING misses",
            {address, now, limits.BudgetPerWindow});
    return !counted.empty();
}

// Counts the attempt as a failure before the password is checked, so parallel guesses cannot run
// ahead of the counter; LoginSucceeded takes it back. Address and phone are counted under separate
// keys and thresholds, and a lock on either refuses the login.
LoginGate SqlStore::BeginLogin(const std::string& phone, const std::string& address, std::int64_t now,
                               const LoginLimits& limits) {
    // The doublings from the first lock to the longest one.
    std::int64_t doublings = 0;
    while (doublings < 40 && (limits.FirstLockSeconds << doublings) < limits.MaxLockSeconds) ++doublings;
    // One statement per key: the count and the lock it brings change together, and not at all while locked.
    static const std::string kFailures =
        "(CASE WHEN login_failures.last_attempt <= excluded.last_attempt - CAST($5 AS BIGINT) THEN 1 "
        "ELSE login_failures.failures + 1 END)";
    // $3 is the threshold, $4 the first lock, $5 the forget time, $6 the longest lock, $7 the
    // doublings. With threshold 5 and the locks above, the 5th failure locks for 60 seconds, the
    // 6th for 120, the 10th for 1920 and the 11th for 3600. A last attempt older than the forget
    // time restarts the count at 1. The insert branch needs its own CASE because a threshold of 1
    // locks on the first attempt. The SQL uses the old count throughout, so kFailures is repeated
    // and not read back.
    static const std::string kCount =
        "INSERT INTO login_failures (key, failures, last_attempt, locked_until) "
        "VALUES ($1, 1, CAST($2 AS BIGINT), CASE WHEN CAST($3 AS BIGINT) <= 1 "
        "THEN CAST($2 AS BIGINT) + CAST($4 AS BIGINT) ELSE 0 END) "
        "ON CONFLICT (key) DO UPDATE SET failures = " +
        kFailures + ", last_attempt = excluded.last_attempt, locked_until = CASE WHEN " + kFailures +
        " < CAST($3 AS BIGINT) THEN 0 WHEN " + kFailures +
        " - CAST($3 AS BIGINT) >= CAST($7 AS BIGINT) THEN excluded.last_attempt + CAST($6 AS BIGINT) "
        "ELSE excluded.last_attempt + (CAST($4 AS BIGINT) << CAST(" +
        kFailures +
        " - CAST($3 AS BIGINT) AS INTEGER)) END "
        "WHERE login_failures.locked_until <= excluded.last_attempt RETURNING failures";
    LoginGate gate;
    InTransactionIf([&](SqlConnection& db) {
        // Drops rows that are both forgotten and unlocked. A lock longer than the forget time must
        // keep its row, or it would end early.
        db.Query("DELETE FROM login_failures WHERE last_attempt <= $1 AND locked_until <= $2",
                 {now - limits.ForgetSeconds, now});
        // The prefixes keep an address and a phone with the same text apart in the one key column.
        // LoginSucceeded and ClearLoginFailures build the same keys.
        const std::pair<std::string, std::int64_t> keys[] = {{"a:" + address, limits.AddressFailures},
                                                             {"p:" + phone, limits.PhoneFailures}};
        for (const auto& [key, threshold] : keys) {
            SqlRows counted = db.Query(kCount, {key, now, threshold, limits.FirstLockSeconds, limits.ForgetSeconds,
                                                limits.MaxLockSeconds, doublings});
            // No row means the key is still locked, as the update requires locked_until <= now.
            // The attempt does not prolong the lock.
            if (counted.empty()) {
                SqlRows lock = db.Query("SELECT locked_until FROM login_failures WHERE key = $1", {key});
                std::int64_t retry = lock.empty() ? 1 : ToInt(lock.front().at(0)) - now;
                gate = {false, std::max<std::int64_t>(retry, 1)};
                // Rolls back, so if the phone is locked, the address count just made is taken back
                // too.
                return false;
            }
        }
        return true;
    });
    return gate;
}

// Expects a BeginLogin that let this attempt through. The phone starts afresh, but the address
// loses only the one failure counted for this attempt, so one good login does not wipe out its
// failures on other phones.
void SqlStore::LoginSucceeded(const std::string& phone, const std::string& address, const LoginLimits& limits) {
    InTransaction([&](SqlConnection& db) {
        db.Query("DELETE FROM login_failures WHERE key = $1", {"p:" + phone});
        // Both expressions see the old count. With a threshold of 10, a count of 10 becomes 9 and
        // the lock set by this attempt is lifted; 12 becomes 11 and keeps its lock.
        db.Query(
            "UPDATE login_failures SET failures = failures - 1, "
            "locked_until = CASE WHEN failures - 1 < CAST($2 AS BIGINT) THEN 0 ELSE locked_until END "
            "WHERE key = $1 AND failures > 0",
            {"a:" + address, limits.AddressFailures});
    });
}

// Clears the phone's count and lock only; failures counted for an address stay.
void SqlStore::ClearLoginFailures(const std::string& phone) {
    Run("DELETE FROM login_failures WHERE key = $1", {"p:" + phone});
}

// A phone has one code per purpose: a new one replaces the old and starts with no failed attempts.
void SqlStore::PutSmsCode(const std::string& phone, const std::string& purpose, const std::string& codeHash,
                          std::int64_t now, std::int64_t expiresAt) {
    // Removes expired codes of all phones, not just this one, which keeps the table small without
    // a separate cleanup.
    Run("DELETE FROM sms_codes WHERE expires_at <= $1", {now});
    Run("INSERT INTO sms_codes (phone, purpose, code_hash, expires_at, attempts) VALUES ($1, $2, $3, $4, 0) "
        "ON CONFLICT (phone, purpose) DO UPDATE SET code_hash = excluded.code_hash, "
        "expires_at = excluded.expires_at, attempts = 0",
        {phone, purpose, codeHash, expiresAt});
}

// Checks and uses up a code. Each wrong try is counted, and after `maxAttempts` of them even the
// right code is refused: with 3, the fourth call gives Exhausted whatever code it brings.
CodeCheck SqlStore::ConsumeSmsCode(const std::string& phone, const std::string& purpose, const std::string& codeHash,
                                   std::int64_t now, int maxAttempts) {
    const std::int64_t limit = maxAttempts;
    // Check and removal are one statement, so of two requests with the same right code only one
    // gets the row and is accepted.
    SqlRows taken =
        Run("DELETE FROM sms_codes WHERE phone = $1 AND purpose = $2 AND code_hash = $3 AND expires_at > $4 "
            "AND attempts < $5 RETURNING phone",
            {phone, purpose, codeHash, now, limit});
    if (!taken.empty()) return CodeCheck::Accepted;
    // Reached only if the code was not taken. It counts the try if a live code with attempts left
    // exists.
    SqlRows counted =
        Run("UPDATE sms_codes SET attempts = attempts + 1 WHERE phone = $1 AND purpose = $2 AND expires_at > $3 "
            "AND attempts < $4 RETURNING attempts",
            {phone, purpose, now, limit});
    if (!counted.empty()) return CodeCheck::Wrong;
    // Only tells the refusals apart. An expired code may also show up as Missing, because
    // PutSmsCode sweeps expired rows.
    SqlRows left = Run("SELECT expires_at FROM sms_codes WHERE phone = $1 AND purpose = $2", {phone, purpose});
    if (left.empty()) return CodeCheck::Missing;
    return ToInt(left.front().at(0)) <= now ? CodeCheck::Expired : CodeCheck::Exhausted;
}

void SqlStore::DeleteSmsCode(const std::string& phone, const std::string& purpose) {
    Run("DELETE FROM sms_codes WHERE phone = $1 AND purpose = $2", {phone, purpose});
}

// Rewrites the whole catalogue unless the stored digest equals `digest`, and returns whether it
// did. As one transaction, a failure such as a duplicate course id leaves the old catalogue and
// digest in place.
bool SqlStore::ReplaceCatalogue(const std::vector<CourseModuleRecord>& modules, const std::string& digest) {
    bool replaced = false;
    InTransaction([&](SqlConnection& db) {
        std::string lock = CatalogueLockStatement();
        // Must come before the digest is read. Otherwise two processes could both see the old
        // digest and both rewrite the tables.
        if (!lock.empty()) db.Query(lock);
        SqlRows stored = db.Query("SELECT value FROM meta WHERE key = 'catalogueDigest'");
        if (!stored.empty() && stored.front().at(0) == digest) return;
        db.Query("DELETE FROM courses");
        db.Query("DELETE FROM course_modules");
        std::map<int, std::int64_t> positions;
        for (const CourseModuleRecord& module : modules) {
            const std::int64_t type = module.CatalogueType;
            // Numbers the modules separately for each type, from 0 and without gaps: types 1, 2, 1
            // get positions 0, 0, 1. LoadCatalogue uses these numbers as indexes.
            const std::int64_t position = positions[module.CatalogueType]++;
            db.Query(
                "INSERT INTO course_modules (module_type, position, module_name, cover_img, audio, "
                "training_guide_img) VALUES ($1, $2, $3, $4, $5, $6)",
                {type, position, module.ModuleName, module.CoverImg, module.Audio, module.TrainingGuideImg});
            std::int64_t coursePosition = 0;
            for (const CourseRecord& course : module.Courses) {
                db.Query(
                    "INSERT INTO courses (id, module_type, module_position, position, name, scene_name, video, "
                    "cover_img, images_texts, train_time, course_type) "
                    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)",
                    {course.Id, type, position, coursePosition++, course.Name, course.SceneName, course.Video,
                     course.CoverImg, course.ImagesTexts, course.TrainTime, course.Type});
            }
        }
        // Stored in the same transaction as the rows it describes, so a matching digest means that
        // those rows were committed.
        db.Query(
            "INSERT INTO meta (key, value) VALUES ('catalogueDigest', $1) "
            "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
            {digest});
        replaced = true;
    });
    return replaced;
}

// Reads the modules of one type, then its courses, and joins them in memory. An unknown type gives
// an empty list.
std::vector<CourseModuleRecord> SqlStore::LoadCatalogue(int catalogueType) {
    const std::int64_t type = catalogueType;
    std::vector<CourseModuleRecord> modules;
    // Catalogue reads are cached by the caller and rare, so they take no transaction; a course whose module
    // position is unknown (a reseed between the two reads) is skipped rather than misfiled.
    Lease db = Acquire();
    {
        SqlRows moduleRows = db->Query(
            "SELECT module_name, cover_img, audio, training_guide_img FROM course_modules WHERE module_type = $1 "
            "ORDER BY position",
            {type});
        for (const SqlRow& row : moduleRows) {
            CourseModuleRecord module;
            module.CatalogueType = catalogueType;
            module.ModuleName = row.at(0);
            module.CoverImg = row.at(1);
            module.Audio = row.at(2);
            module.TrainingGuideImg = row.at(3);
            modules.push_back(std::move(module));
        }
        SqlRows courseRows = db->Query(
            "SELECT module_position, id, name, scene_name, video, cover_img, images_texts, train_time, course_type "
            "FROM courses WHERE module_type = $1 ORDER BY module_position, position",
            {type});
        for (const SqlRow& row : courseRows) {
            std::int64_t position = ToInt(row.at(0));
            // module_position is an index into `modules`, since the modules were read in order of
            // positions that start at 0. With three modules, only 0 to 2 are accepted.
            if (position < 0 || position >= static_cast<std::int64_t>(modules.size())) continue;
            CourseRecord course;
            course.Id = ToInt(row.at(1));
            course.Name = row.at(2);
            course.SceneName = row.at(3);
            course.Video = row.at(4);
            course.CoverImg = row.at(5);
            course.ImagesTexts = row.at(6);
            course.TrainTime = ToInt(row.at(7));
            course.Type = ToInt(row.at(8));
            // Courses arrive ordered by position within their module, so appending keeps the order
            // in which they were stored.
            modules[static_cast<size_t>(position)].Courses.push_back(std::move(course));
        }
    }
    return modules;
}

}  // namespace Lumora::Server
