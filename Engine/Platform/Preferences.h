#pragma once

#include <memory>
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// Typed key-value store on SQLite. Every setter is its own committed statement in WAL mode with
// synchronous=FULL, so a value is on disk when the setter returns and a killed process loses nothing.
// Keys are arbitrary UTF-8 text and only ever reach SQLite as bound parameters.
// A value stored with one type and read with another gives the caller's default.
class Preferences {
public:
    Preferences() = default;
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Creates missing folders. Returns false and logs on failure; the store then behaves as empty and
    // ignores writes (logging them) until a later Open succeeds.
    bool Open(const std::string& dbPath);
    static std::unique_ptr<Preferences> OpenInMemory();
    bool IsOpen() const;

    int GetInt(const std::string& key, int def = 0);
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float def = 0);
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& def = "");
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Values are already durable; this only folds the write-ahead log back into the main file.
    void Save();

private:
    enum class ValueType { Int = 0, Float = 1, String = 2 };

    bool OpenLocked(const std::string& path, bool inMemory);
    void CloseLocked();
    bool Prepare(sqlite3_stmt** statement, const char* sql);
    // Binds the key, steps to a row of the given type; leaves the statement positioned on it.
    bool FindLocked(const std::string& key, ValueType type);
    void StepWriteLocked(sqlite3_stmt* statement, const char* what);
    bool UsableLocked(const char* what);

    std::mutex _mutex;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _has = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::string _path;
    bool _inMemory = false;
};

}  // namespace Engine
