#pragma once

#include "Server/Store/SqlStore.h"

#include <memory>
#include <string>

namespace Lumora::Server {

// The engine for several server processes: PostgreSQL through libpq, a pool of connections, every statement
// sent with PQexecParams and its values as separate parameters. A connection that drops is reset on its next use.
class PostgresStore : public SqlStore {
public:
    // `conninfo` is a libpq connection string; it may hold a password, so it is never logged.
    static std::unique_ptr<PostgresStore> Open(const std::string& conninfo, int connections, std::string& error);

protected:
    std::vector<std::string> SchemaStatements() const override;
    std::string CatalogueLockStatement() const override;

private:
    PostgresStore() = default;
};

}  // namespace Lumora::Server
