#pragma once

#include "Server/Store/SqlStore.h"

#include <memory>
#include <string>

namespace Lumora::Server {

// The embedded engine: one SQLite file in WAL mode, a small pool of connections so readers run side by side
// while writers take turns (busy timeout, immediate transactions). The file belongs to one store at a time (a lock
// beside it says so), which lets the store answer token lookups from memory.
class SqliteStore : public SqlStore {
public:
    // Creates the file and its tables when missing; nullptr and `error` when it cannot, or when another store
    // (of this or another process) has the file open.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, int connections, std::string& error);
    ~SqliteStore() override;

protected:
    std::vector<std::string> SchemaStatements() const override;
    std::string CatalogueLockStatement() const override { return {}; }

private:
    SqliteStore() = default;

    // Holds the lock file's exclusive lock for the store's life.
    int _lockFd = -1;
};

}  // namespace Lumora::Server
