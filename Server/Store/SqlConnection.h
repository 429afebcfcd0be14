#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Lumora::Server {

using SqlParam = std::variant<std::int64_t, std::string>;
// Every column as text (our columns are never NULL), converted by the caller.
using SqlRow = std::vector<std::string>;
using SqlRows = std::vector<SqlRow>;

// One database connection, used by one thread at a time. Statements are written with numbered parameters
// ($1, $2, ...) and values are always bound, never spliced into the text. Failures throw StoreError.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    virtual SqlRows Query(const std::string& sql, const std::vector<SqlParam>& params = {}) = 0;
    // Starts a transaction that holds the write lock from its first statement on.
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
};

}  // namespace Lumora::Server
