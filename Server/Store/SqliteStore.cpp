#include "Server/Store/SqliteStore.h"

#include "Server/Security/PrivateFiles.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>
#include <unordered_map>

namespace Lumora::Server {
namespace {

// "$3" becomes "?3": SQLite numbers its parameters the same way, so both engines share one statement text.
std::string ToSqliteParams(const std::string& sql) {
    std::string out;
    out.reserve(sql.size());
    for (size_t i = 0; i < sql.size(); ++i) {
        if (sql[i] == '$' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
            out.push_back('?');
        } else {
            out.push_back(sql[i]);
        }
    }
    return out;
}

// Writers of this process take turns here, first come first served, before they ask SQLite for its write lock.
// SQLite's own busy wait sleeps in steps of up to 100 ms and favours no one, and so would a plain mutex: under a
// stream of writes (counted login attempts) a single other writer (a code request) could wait for seconds.
class WriterQueue {
public:
    void lock() {
        std::unique_lock<std::mutex> lock(_mutex);
        const std::uint64_t ticket = _next++;
        _turn.wait(lock, [&] { return _serving == ticket; });
    }
    void unlock() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            ++_serving;
        }
        _turn.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _turn;
    std::uint64_t _next = 0;
    std::uint64_t _serving = 0;
};

WriterQueue& WriterTurn() {
    static WriterQueue turn;
    return turn;
}

class SqliteConnection : public SqlConnection {
public:
    explicit SqliteConnection(sqlite3* db) : _db(db) {}
    ~SqliteConnection() override {
        for (auto& [text, statement] : _statements) sqlite3_finalize(statement);
        sqlite3_close_v2(_db);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlRows Query(const std::string& sql, const std::vector<SqlParam>& params) override {
        sqlite3_stmt* statement = Prepare(sql);
        std::unique_lock<WriterQueue> turn;
        if (!_turn.owns_lock() && !sqlite3_stmt_readonly(statement)) turn = std::unique_lock<WriterQueue>(WriterTurn());
        for (size_t i = 0; i < params.size(); ++i) {
            int index = static_cast<int>(i) + 1;
            int rc =
                std::holds_alternative<std::int64_t>(params[i])
                    ? sqlite3_bind_int64(statement, index, std::get<std::int64_t>(params[i]))
                    : sqlite3_bind_text(statement, index, std::get<std::string>(params[i]).data(),
                                        static_cast<int>(std::get<std::string>(params[i]).size()), SQLITE_TRANSIENT);
            if (rc != SQLITE_OK) Fail(statement, "bind");
        }
        SqlRows rows;
        for (;;) {
            int rc = sqlite3_step(statement);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) Fail(statement, "step");
            SqlRow row;
            int columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c) {
                const unsigned char* text = sqlite3_column_text(statement, c);
                int size = sqlite3_column_bytes(statement, c);
                row.emplace_back(text ? std::string(reinterpret_cast<const char*>(text), size) : std::string());
            }
            rows.push_back(std::move(row));
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rows;
    }

    void Begin() override {
        _turn = std::unique_lock<WriterQueue>(WriterTurn());
        try {
            Exec("BEGIN IMMEDIATE");
        } catch (...) {
            _turn = {};
            throw;
        }
    }
    void Commit() override { End("COMMIT"); }
    void Rollback() override { End("ROLLBACK"); }

    void Exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            std::string text = message ? message : sqlite3_errmsg(_db);
            sqlite3_free(message);
            throw StoreError(std::string("sqlite: ") + text);
        }
    }

private:
    void End(const char* sql) {
        // The turn ends with the transaction, whether or not the statement that ends it succeeds.
        std::unique_lock<WriterQueue> turn = std::move(_turn);
        Exec(sql);
    }

    sqlite3_stmt* Prepare(const std::string& sql) {
        auto found = _statements.find(sql);
        if (found != _statements.end()) return found->second;
        sqlite3_stmt* statement = nullptr;
        std::string text = ToSqliteParams(sql);
        if (sqlite3_prepare_v3(_db, text.c_str(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                               nullptr) != SQLITE_OK) {
            throw StoreError(std::string("sqlite prepare: ") + sqlite3_errmsg(_db));
        }
        _statements.emplace(sql, statement);
        return statement;
    }

    [[noreturn]] void Fail(sqlite3_stmt* statement, const char* what) {
        std::string text = sqlite3_errmsg(_db);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        throw StoreError(std::string("sqlite ") + what + ": " + text);
    }

    sqlite3* _db;
    std::unordered_map<std::string, sqlite3_stmt*> _statements;
    // Held from Begin to Commit or Rollback.
    std::unique_lock<WriterQueue> _turn;
};

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, int connections, std::string& error) {
    // Memory statistics take one process-wide mutex on every allocation, which request threads then queue on.
    // Only possible before SQLite initialises; if something else started it first, the setting is refused.
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    // A lock of its own beside the database: closing any descriptor of the database file itself would drop the
    // locks SQLite holds on it.
    const std::string lockPath = path + ".lock";
    store->_lockFd = PrivateFiles::Open(lockPath, O_RDWR);
    if (store->_lockFd < 0) {
        error = "cannot open " + lockPath + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(store->_lockFd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "the database " + path + " is in use by another server"
                                     : "cannot lock " + lockPath + ": " + std::strerror(errno);
        return nullptr;
    }
    store->KeepTokensInMemory();
    try {
        for (int i = 0; i < std::max(connections, 1); ++i) {
            sqlite3* db = nullptr;
            int rc = sqlite3_open_v2(path.c_str(), &db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
            if (rc != SQLITE_OK) {
                error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
                sqlite3_close_v2(db);
                return nullptr;
            }
            auto connection = std::make_unique<SqliteConnection>(db);
            sqlite3_busy_timeout(db, 5000);
            // WAL lets readers run beside the one writer; FULL makes an answered registration survive power loss.
            connection->Exec("PRAGMA journal_mode=WAL");
            connection->Exec("PRAGMA synchronous=FULL");
            store->AddConnection(std::move(connection));
        }
        store->Migrate();
    } catch (const StoreError& e) {
        error = e.what();
        return nullptr;
    }
    return store;
}

SqliteStore::~SqliteStore() {
    if (_lockFd >= 0) ::close(_lockFd);
}

std::vector<std::string> SqliteStore::SchemaStatements() const {
    return {
        // AUTOINCREMENT: a phone that registers again after cancelling gets a new id, never an old one.
        "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, phone TEXT NOT NULL UNIQUE, "
        "password_hash TEXT NOT NULL DEFAULT '', rivozo_labels TEXT NOT NULL DEFAULT '', "
        "labels_set INTEGER NOT NULL DEFAULT 0, device_info TEXT NOT NULL DEFAULT '', created_at INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS tokens (token_hash TEXT PRIMARY KEY, account_id INTEGER NOT NULL, "
        "created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL)",
        "CREATE INDEX IF NOT EXISTS tokens_account ON tokens (account_id)",
        "CREATE TABLE IF NOT EXISTS sms_codes (phone TEXT NOT NULL, purpose TEXT NOT NULL, code_hash TEXT NOT NULL, "
        "expires_at INTEGER NOT NULL, attempts INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (phone, purpose))",
        "CREATE TABLE IF NOT EXISTS sms_phone_sends (phone TEXT PRIMARY KEY, last_sent INTEGER NOT NULL)",
        // Replaced by code_address_budget, which counts only codes that were sent.
        "DROP TABLE IF EXISTS sms_address_sends",
        "CREATE TABLE IF NOT EXISTS code_address_budget (address TEXT PRIMARY KEY, window_start INTEGER NOT NULL, "
        "sends INTEGER NOT NULL, misses INTEGER NOT NULL DEFAULT 0)",
        "CREATE TABLE IF NOT EXISTS code_phone_budget (phone TEXT PRIMARY KEY, window_start INTEGER NOT NULL, "
        "sends INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS login_failures (key TEXT PRIMARY KEY, failures INTEGER NOT NULL, "
        "last_attempt INTEGER NOT NULL, locked_until INTEGER NOT NULL)",
        "CREATE INDEX IF NOT EXISTS login_failures_last ON login_failures (last_attempt)",
        "CREATE TABLE IF NOT EXISTS course_modules (module_type INTEGER NOT NULL, position INTEGER NOT NULL, "
        "module_name TEXT NOT NULL, cover_img TEXT NOT NULL, audio TEXT NOT NULL, training_guide_img TEXT NOT NULL, "
        "PRIMARY KEY (module_type, position))",
        "CREATE TABLE IF NOT EXISTS courses (id INTEGER PRIMARY KEY, module_type INTEGER NOT NULL, "
        "module_position INTEGER NOT NULL, position INTEGER NOT NULL, name TEXT NOT NULL, scene_name TEXT NOT NULL, "
        "video TEXT NOT NULL, cover_img TEXT NOT NULL, images_texts TEXT NOT NULL, train_time INTEGER NOT NULL, "
        "course_type INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    };
}

}  // namespace Lumora::Server
