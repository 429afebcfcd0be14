#pragma once

#include <optional>
#include <string>

namespace Lumora::Testing {

// A private, throw-away PostgreSQL cluster for the storage tests: initdb into a temp folder, a free port on
// 127.0.0.1, its socket in the same folder, trust authentication (nothing but loopback reaches it). Started on
// first use, stopped at process exit. Under root it runs as the postgres user, since postgres refuses root.
class PostgresCluster {
public:
    // False with `why` when the server binaries (initdb, pg_ctl) are not installed.
    static bool Installed(std::string& why);
    // The cluster, or null with `why` when it will not start.
    static PostgresCluster* Get(std::string& why);

    // A fresh, empty database; its libpq connection string.
    std::optional<std::string> NewDatabase(std::string& why);

    ~PostgresCluster();

private:
    PostgresCluster() = default;
    bool Start(std::string& why);
    void StopCluster();

    std::string _binDir;
    std::string _folder;
    int _port = 0;
    int _databases = 0;
    bool _running = false;
    bool _asPostgresUser = false;
};

}  // namespace Lumora::Testing
