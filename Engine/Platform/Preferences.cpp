/*
 * Keeps typed settings in one SQLite table, using five statements that are prepared when the store
 * opens and reused by later reads and writes. Reads and writes take the mutex first, then call the
 * helpers ending in Locked, which expect it to be held. A getter goes through FindLocked, which
 * leaves _select on the matching row until the value is copied out and the statement reset. A
 * setter binds its parameters and passes the statement to StepWriteLocked, which runs, resets and
 * clears it. An open that fails part way ends in CloseLocked, so the store is either fully
 * prepared or closed.
 */
#include "Engine/Platform/Preferences.h"

#include "Engine/Core/Log.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

namespace Engine {
namespace {

// WITHOUT ROWID: the key is the only lookup path, so the primary-key b-tree is the table itself.
// `value` has no declared type, so SQLite keeps each value exactly as bound.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

// SQLite keeps only the latest error per connection, so call this before the next call on the same
// handle. The handle is null only when SQLite could not allocate one.
std::string ErrorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

}  // namespace

Preferences::~Preferences() {
    std::lock_guard lock(_mutex);
    CloseLocked();
}

// The result is never null. If opening fails, the returned store is simply closed: getters give
// their defaults and setters log.
std::unique_ptr<Preferences> Preferences::OpenInMemory() {
    auto prefs = std::make_unique<Preferences>();
    std::lock_guard lock(prefs->_mutex);
    if (!prefs->OpenLocked(":memory:", true)) {
        Log::Error("Preferences: could not create an in-memory store");
    }
    return prefs;
}

// The old database is closed before the new path is checked, so a failed Open leaves the store
// closed even if it was usable before.
bool Preferences::Open(const std::string& dbPath) {
    std::lock_guard lock(_mutex);
    CloseLocked();
    if (dbPath.empty()) {
        Log::Error("Preferences: no database path given");
        return false;
    }
    // A bare file name such as "prefs.db" has an empty parent path and needs no folder. A folder
    // that already exists is not an error.
    std::filesystem::path parent = std::filesystem::path(dbPath).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            Log::Error("Preferences: cannot create folder " + parent.string() + ": " + ec.message());
            return false;
        }
    }
    return OpenLocked(dbPath, false);
}

bool Preferences::IsOpen() const {
    return _db != nullptr;
}

// Needs the mutex held and the store closed, since _db and the statements are overwritten here.
// NOMUTEX turns off SQLite's own per-connection locking; _mutex takes its place, so each use of
// the connection has to hold it.
bool Preferences::OpenLocked(const std::string& path, bool inMemory) {
    // No SQLITE_OPEN_URI: the path is always a plain file name, never parsed for options.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &_db, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails. It carries the error text and
    // still has to be closed.
    if (rc != SQLITE_OK) {
        Log::Error("Preferences: cannot open " + path + ": " + ErrorText(_db));
        CloseLocked();
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    // When another connection holds a lock, SQLite retries for up to 2000 ms before a call gives
    // up with a busy error.
    sqlite3_busy_timeout(_db, 2000);

    if (!inMemory) {
        sqlite3_stmt* mode = nullptr;
        std::string journal;
        if (sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
            sqlite3_step(mode) == SQLITE_ROW) {
            // The text belongs to the statement and is gone after sqlite3_finalize, so it is
            // copied into journal first.
            const unsigned char* text = sqlite3_column_text(mode, 0);
            journal = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(mode);
        if (journal.empty()) {
            Log::Error("Preferences: cannot use " + path + ": " + ErrorText(_db));
            CloseLocked();
            return false;
        }
        if (journal != "wal") {
            // Still durable with a rollback journal and synchronous=FULL, only slower.
            Log::Warning("Preferences: write-ahead log unavailable for " + path + ", using " + journal);
        }
    }
    // The table has to exist before the statements below are prepared, because SQLite resolves
    // table names while preparing. An existing table keeps its rows.
    char* error = nullptr;
    std::string setup = std::string("PRAGMA synchronous=FULL;") + kSchema;
    if (sqlite3_exec(_db, setup.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        Log::Error("Preferences: cannot prepare " + path + ": " + (error ? error : ErrorText(_db)));
        // SQLite allocated the message, so its own free function must release it; null is
        // accepted.
        sqlite3_free(error);
        CloseLocked();
        return false;
    }
    // The chain stops at the first failure, so the error text still describes that statement.
    // Those not reached stay null, which CloseLocked accepts.
    bool ok = Prepare(&_select, "SELECT type, value FROM preferences WHERE key = ?1") &&
              Prepare(&_upsert, "INSERT OR REPLACE INTO preferences(key, type, value) VALUES(?1, ?2, ?3)") &&
              Prepare(&_has, "SELECT 1 FROM preferences WHERE key = ?1") &&
              Prepare(&_delete, "DELETE FROM preferences WHERE key = ?1") &&
              Prepare(&_deleteAll, "DELETE FROM preferences");
    if (!ok) {
        Log::Error("Preferences: cannot prepare statements for " + path + ": " + ErrorText(_db));
        CloseLocked();
        return false;
    }
    _path = path;
    _inMemory = inMemory;
    return true;
}

// The persistent flag tells SQLite that the statement will be kept and reused for a long time. On
// failure the statement pointer is set to null.
bool Preferences::Prepare(sqlite3_stmt** statement, const char* sql) {
    return sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
}

// Works on a fully open, half open or closed store, since finalizing a null statement does
// nothing. Statements go before the connection, because sqlite3_close_v2 keeps a connection alive
// while statements on it remain.
void Preferences::CloseLocked() {
    for (sqlite3_stmt** s : {&_select, &_upsert, &_has, &_delete, &_deleteAll}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
    _path.clear();
    _inMemory = false;
}

// Guards the writes, which log when the store is closed; getters and HasKey stay silent and answer
// as if it were empty.
bool Preferences::UsableLocked(const char* what) {
    if (_db) return true;
    Log::Error(std::string("Preferences: ") + what + " on a store that is not open");
    return false;
}

// True only if the key exists with the requested type. After SetFloat("x", 1.5f), GetInt("x", 7)
// finds type 1 where it wants 0 and returns 7. The caller must read column 1 before resetting
// _select, and must reset it whatever the result.
bool Preferences::FindLocked(const std::string& key, ValueType type) {
    if (!_db) return false;
    // A statement that has been stepped refuses new bindings until it is reset.
    sqlite3_reset(_select);
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) return sqlite3_column_int(_select, 0) == static_cast<int>(type);
    if (rc != SQLITE_DONE) Log::Error("Preferences: read failed in " + _path + ": " + ErrorText(_db));
    return false;
}

// The setters bind keys and values as SQLITE_STATIC, so SQLite reads the caller's own memory
// during the step. Those strings have to live until the bindings are cleared here.
void Preferences::StepWriteLocked(sqlite3_stmt* statement, const char* what) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        Log::Error(std::string("Preferences: ") + what + " failed in " + _path + ": " + ErrorText(_db));
    }
    // Reset at once so the statement holds no read snapshot and no bound key between calls.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

int Preferences::GetInt(const std::string& key, int def) {
    std::lock_guard lock(_mutex);
    // The column is read before the reset, which would invalidate the row. _select is null while
    // the store is closed.
    int value = FindLocked(key, ValueType::Int) ? sqlite3_column_int(_select, 1) : def;
    if (_select) sqlite3_reset(_select);
    return value;
}

float Preferences::GetFloat(const std::string& key, float def) {
    std::lock_guard lock(_mutex);
    float value = def;
    if (FindLocked(key, ValueType::Float)) {
        // SQLite stores NaN as NULL.
        value = sqlite3_column_type(_select, 1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                               : static_cast<float>(sqlite3_column_double(_select, 1));
    }
    if (_select) sqlite3_reset(_select);
    return value;
}

std::string Preferences::GetString(const std::string& key, const std::string& def) {
    std::lock_guard lock(_mutex);
    std::string value = def;
    if (FindLocked(key, ValueType::String)) {
        // Stored as a blob so embedded zero bytes survive.
        const void* bytes = sqlite3_column_blob(_select, 1);
        int size = sqlite3_column_bytes(_select, 1);
        value = bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
    }
    if (_select) sqlite3_reset(_select);
    return value;
}

// The upsert replaces the whole row, so writing a key that held another type changes its type as
// well as its value.
void Preferences::SetInt(const std::string& key, int value) {
    std::lock_guard lock(_mutex);
    if (!UsableLocked("SetInt")) return;
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(ValueType::Int));
    sqlite3_bind_int(_upsert, 3, value);
    StepWriteLocked(_upsert, "SetInt");
}

void Preferences::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(_mutex);
    if (!UsableLocked("SetFloat")) return;
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(ValueType::Float));
    // Each finite float fits a double exactly, so the cast back in GetFloat restores the same
    // number.
    sqlite3_bind_double(_upsert, 3, static_cast<double>(value));
    StepWriteLocked(_upsert, "SetFloat");
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    if (!UsableLocked("SetString")) return;
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(ValueType::String));
    // A null pointer would store NULL instead of an empty blob; data() of a std::string never is.
    sqlite3_bind_blob(_upsert, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    StepWriteLocked(_upsert, "SetString");
}

// Ignores the stored type, so this can be true for a key whose typed getter still returns the
// default. A failed read counts as not found.
bool Preferences::HasKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    if (!_db) return false;
    sqlite3_bind_text(_has, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    bool found = sqlite3_step(_has) == SQLITE_ROW;
    sqlite3_reset(_has);
    sqlite3_clear_bindings(_has);
    return found;
}

// Deleting a key that does not exist is a successful statement that changes no rows, so nothing is
// logged.
void Preferences::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    if (!UsableLocked("DeleteKey")) return;
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    StepWriteLocked(_delete, "DeleteKey");
}

void Preferences::DeleteAll() {
    std::lock_guard lock(_mutex);
    if (!UsableLocked("DeleteAll")) return;
    StepWriteLocked(_deleteAll, "DeleteAll");
}

void Preferences::Save() {
    std::lock_guard lock(_mutex);
    if (!_db || _inMemory) return;
    // A passive checkpoint copies what it can without waiting for other readers or writers. Busy
    // is therefore a normal outcome, and the remaining frames stay in the log for a later
    // checkpoint.
    int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        Log::Warning("Preferences: checkpoint failed in " + _path + ": " + ErrorText(_db));
    }
}

}  // namespace Engine
