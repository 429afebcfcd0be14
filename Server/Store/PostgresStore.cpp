/*
 * Connects the SQL store to PostgreSQL through libpq. Open fills the pool with connections, then
 * runs the schema statements through Migrate, and hands the store out only if both succeed. From
 * then on the base class borrows a connection per statement or transaction, and Query turns the
 * typed parameters into text, runs the statement and copies the result into plain strings. A libpq
 * failure becomes a StoreError, which Open turns into an error text for its caller.
 */
#include "Server/Store/PostgresStore.h"

#include <libpq-fe.h>

namespace Lumora::Server {
namespace {

// Advisory lock keys, arbitrary but fixed, so that processes migrating or seeding at once take turns.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(74700101)";
// An xact lock is released by the server at commit or rollback, so there is no unlock statement.
// Its key differs from the schema key, so seeding does not wait for a migration.
constexpr const char* kCatalogueLock = "SELECT pg_advisory_xact_lock(74700102)";

// Has the signature libpq expects of a notice processor. Only notices and warnings end here;
// errors still reach Query through the PGresult.
void IgnoreNotice(void*, const char*) {}

// Owns its PGconn and closes it on destruction. Copying is deleted because two owners would call
// PQfinish on the same handle.
class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(PGconn* conn) : _conn(conn) {
        // "relation already exists, skipping" and the like would otherwise go to stderr on every start.
        PQsetNoticeProcessor(_conn, IgnoreNotice, nullptr);
    }
    ~PostgresConnection() override { PQfinish(_conn); }
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    SqlRows Query(const std::string& sql, const std::vector<SqlParam>& params) override {
        // PQstatus does not probe the server, it reports what libpq last saw. So the statement
        // that meets a dropped connection throws, and the next one finds the bad status here and
        // reconnects. The failed statement is not repeated.
        if (PQstatus(_conn) != CONNECTION_OK) {
            PQreset(_conn);
            if (PQstatus(_conn) != CONNECTION_OK) throw StoreError("postgres: connection lost");
        }
        // Owns the parameter texts until PQexecParams returns. It is filled completely before
        // pointers are taken below, since a reallocation would leave c_str() pointers dangling.
        std::vector<std::string> texts;
        texts.reserve(params.size());
        for (const SqlParam& p : params) {
            texts.push_back(std::holds_alternative<std::int64_t>(p) ? std::to_string(std::get<std::int64_t>(p))
                                                                    : std::get<std::string>(p));
        }
        std::vector<const char*> values;
        std::vector<int> lengths;
        // Format 0 means text. For text parameters libpq reads a null-terminated string and
        // ignores the length.
        std::vector<int> formats(texts.size(), 0);
        for (const std::string& t : texts) {
            values.push_back(t.c_str());
            lengths.push_back(static_cast<int>(t.size()));
        }
        // The null type array leaves the server to infer each parameter's type from the statement,
        // so SQL where that is ambiguous must write a CAST. The last 0 asks for results as text,
        // which SqlRow relies on.
        PGresult* result = PQexecParams(
            _conn, sql.c_str(), static_cast<int>(texts.size()), nullptr, values.empty() ? nullptr : values.data(),
            lengths.empty() ? nullptr : lengths.data(), formats.empty() ? nullptr : formats.data(), 0);
        ExecStatusType status = PQresultStatus(result);
        // TUPLES_OK comes from SELECT and RETURNING, COMMAND_OK from statements without a result
        // set; the latter have zero tuples and give empty rows.
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            // The message belongs to the result, so it is copied before PQclear frees it.
            std::string message = PQresultErrorMessage(result);
            PQclear(result);
            throw StoreError("postgres: " + message);
        }
        SqlRows rows;
        int count = PQntuples(result);
        int columns = PQnfields(result);
        rows.reserve(static_cast<size_t>(count));
        for (int r = 0; r < count; ++r) {
            SqlRow row;
            row.reserve(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                // PQgetvalue points into the result, so the bytes are copied before PQclear. A
                // NULL column would look like an empty string here.
                row.emplace_back(PQgetvalue(result, r, c), static_cast<size_t>(PQgetlength(result, r, c)));
            }
            rows.push_back(std::move(row));
        }
        PQclear(result);
        return rows;
    }

    void Begin() override { Query("BEGIN", {}); }
    void Commit() override { Query("COMMIT", {}); }
    void Rollback() override { Query("ROLLBACK", {}); }

private:
    PGconn* _conn;
};

}  // namespace

// Returns null and fills `error` if a connection or the migration fails. Connections opened before
// the failure are closed as the half-built store is destroyed.
std::unique_ptr<PostgresStore> PostgresStore::Open(const std::string& conninfo, int connections, std::string& error) {
    std::unique_ptr<PostgresStore> store(new PostgresStore());
    try {
        // At least one connection is opened even for a count of 0 or less, because Acquire cannot
        // work with an empty pool.
        for (int i = 0; i < std::max(connections, 1); ++i) {
            PGconn* conn = PQconnectdb(conninfo.c_str());
            if (PQstatus(conn) != CONNECTION_OK) {
                error = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(conn);
                // libpq requires PQfinish even for a connection that failed, and the message has
                // to be read before it.
                PQfinish(conn);
                return nullptr;
            }
            store->AddConnection(std::make_unique<PostgresConnection>(conn));
        }
        // Runs after the loop because Migrate itself borrows a connection from the pool.
        store->Migrate();
    } catch (const StoreError& e) {
        error = e.what();
        return nullptr;
    }
    return store;
}

// Migrate runs these in order in one transaction, so the lock comes first and is held until the
// tables are committed. They run at each start and must therefore be repeatable. CREATE TABLE IF
// NOT EXISTS leaves an existing table as it is, so a column added to a definition here does not
// reach a database that already has the table; that takes a separate ALTER statement.
std::vector<std::string> PostgresStore::SchemaStatements() const {
    return {
        kSchemaLock,
        "CREATE TABLE IF NOT EXISTS accounts (id BIGSERIAL PRIMARY KEY, phone TEXT NOT NULL UNIQUE, "
        "password_hash TEXT NOT NULL DEFAULT '', rivozo_labels TEXT NOT NULL DEFAULT '', "
        "labels_set INTEGER NOT NULL DEFAULT 0, device_info TEXT NOT NULL DEFAULT '', created_at BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS tokens (token_hash TEXT PRIMARY KEY, account_id BIGINT NOT NULL, "
        "created_at BIGINT NOT NULL, expires_at BIGINT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS tokens_account ON tokens (account_id)",
        "CREATE TABLE IF NOT EXISTS sms_codes (phone TEXT NOT NULL, purpose TEXT NOT NULL, code_hash TEXT NOT NULL, "
        "expires_at BIGINT NOT NULL, attempts INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (phone, purpose))",
        "CREATE TABLE IF NOT EXISTS sms_phone_sends (phone TEXT PRIMARY KEY, last_sent BIGINT NOT NULL)",
        // Replaced by code_address_budget, which counts only codes that were sent.
        "DROP TABLE IF EXISTS sms_address_sends",
        "CREATE TABLE IF NOT EXISTS code_address_budget (address TEXT PRIMARY KEY, window_start BIGINT NOT NULL, "
        "sends BIGINT NOT NULL, misses BIGINT NOT NULL DEFAULT 0)",
        "CREATE TABLE IF NOT EXISTS code_phone_budget (phone TEXT PRIMARY KEY, window_start BIGINT NOT NULL, "
        "sends BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS login_failures (key TEXT PRIMARY KEY, failures BIGINT NOT NULL, "
        "last_attempt BIGINT NOT NULL, locked_until BIGINT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS login_failures_last ON login_failures (last_attempt)",
        "CREATE TABLE IF NOT EXISTS course_modules (module_type INTEGER NOT NULL, position INTEGER NOT NULL, "
        "module_name TEXT NOT NULL, cover_img TEXT NOT NULL, audio TEXT NOT NULL, training_guide_img TEXT NOT NULL, "
        "PRIMARY KEY (module_type, position))",
        "CREATE TABLE IF NOT EXISTS courses (id BIGINT PRIMARY KEY, module_type INTEGER NOT NULL, "
        "module_position INTEGER NOT NULL, position INTEGER NOT NULL, name TEXT NOT NULL, scene_name TEXT NOT NULL, "
        "video TEXT NOT NULL, cover_img TEXT NOT NULL, images_texts TEXT NOT NULL, train_time BIGINT NOT NULL, "
        "course_type BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    };
}

// Not empty, so ReplaceCatalogue runs it before it reads the stored digest.
std::string PostgresStore::CatalogueLockStatement() const {
    return kCatalogueLock;
}

}  // namespace Lumora::Server
