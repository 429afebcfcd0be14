#pragma once

#include "Server/Store/SqlStore.h"

#include <memory>
#include <string>

namespace Lumora::Server {

// The embedded engine: one SQLite file in WAL mode, a small pool of connections so readers run side by side
// while writers take turns (busy timeout, immediate transactions).
class SqliteStore : public SqlStore {
public:
    // Creates the file and its tables when missing; nullptr and `error` when it cannot.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, int connections, std::string& error);

protected:
    std::vector<std::string> SchemaStatements() const override;
    std::string CatalogueLockStatement() const override { return {}; }

private:
    SqliteStore() = default;
};

}  // namespace Lumora::Server
