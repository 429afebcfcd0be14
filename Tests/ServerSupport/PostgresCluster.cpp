/*
 * Runs one throw-away PostgreSQL server by spawning the server's own command line tools and
 * waiting for each to finish. Get starts the cluster once and gives later callers the same pointer
 * or the same failure text. NewDatabase relies on the port that a successful start has set.
 * Starting and stopping share the data folder and the user flag, so both act on the same cluster
 * under the same account. The destructor stops the server before it deletes the folder.
 */
#include "Tests/ServerSupport/PostgresCluster.h"

#include "Tests/Support/Ports.h"

#include <libpq-fe.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Lumora::Testing {
namespace {

namespace fs = std::filesystem;

// The newest installed server's bin folder, e.g. /usr/lib/postgresql/15/bin; LUMORA_PG_BIN overrides.
std::string FindBinDir() {
    // When the variable is set, the installed versions are not searched: a folder lacking either
    // tool gives "" instead of falling back.
    if (const char* dir = std::getenv("LUMORA_PG_BIN")) {
        return fs::exists(fs::path(dir) / "initdb") && fs::exists(fs::path(dir) / "pg_ctl") ? dir : "";
    }
    // With the error code, a missing /usr/lib/postgresql makes the loop run zero times instead of
    // throwing.
    std::error_code ec;
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        if (fs::exists(entry.path() / "bin" / "initdb") && fs::exists(entry.path() / "bin" / "pg_ctl")) {
            found.push_back(entry.path() / "bin");
        }
    }
    if (found.empty()) return {};
    // Compares the version folder above bin as a number: 9 sorts before 15, while as text "9"
    // would come last and be taken for the newest.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::atoi(a.parent_path().filename().c_str()) < std::atoi(b.parent_path().filename().c_str());
    });
    return found.back().string();
}

int FreePort() {
    return Lumora::Testing::FreeLoopbackPort();
}

// Runs a program to its end with its output in `log`; its exit status, or -1.
int Run(std::vector<std::string> argv, const std::string& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Appending lets initdb and pg_ctl write to the same log one after the other without the
    // second erasing the first.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Must follow the open above, since it points stderr at whatever stdout is by then.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    // The pointers refer into argv's own strings, which is why argv is taken by value and left
    // unchanged until the spawn is done.
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    // The PATH search finds runuser by its bare name; names with a slash are used as they are.
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) < 0) return -1;
    // A program ended by a signal has no exit status and counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The end of a log file, for a skip message: the folder holding it is removed with the failed cluster.
std::string Tail(const std::string& path) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Keeps at most the last 600 bytes: a 1000-byte log is returned from offset 400. A file that
    // cannot be opened gives "".
    return text.size() > 600 ? text.substr(text.size() - 600) : text;
}

}  // namespace

bool PostgresCluster::Installed(std::string& why) {
    if (!FindBinDir().empty()) return true;
    why =
        "PostgreSQL server binaries not found (no /usr/lib/postgresql/*/bin/initdb; LUMORA_PG_BIN names another "
        "folder)";
    return false;
}

PostgresCluster* PostgresCluster::Get(std::string& why) {
    static std::unique_ptr<PostgresCluster> cluster;
    static std::string failure;
    static std::once_flag once;
    // A failed candidate is destroyed inside this call and takes its folder along, so only the
    // text in `failure` survives. There is no second attempt in this process.
    std::call_once(once, [] {
        std::unique_ptr<PostgresCluster> candidate(new PostgresCluster());
        if (candidate->Start(failure)) cluster = std::move(candidate);
    });
    why = failure;
    return cluster.get();
}

bool PostgresCluster::Start(std::string& why) {
    _binDir = FindBinDir();
    // Searches again only to fill in `why`; with nothing found it returns false.
    if (_binDir.empty()) return Installed(why);
    char pattern[] = "/tmp/lumora-pg-XXXXXX";
    if (!::mkdtemp(pattern)) {
        why = "cannot make a temp folder for the cluster";
        return false;
    }
    _folder = pattern;
    // mkdtemp gives access to the owner alone; the added bits let other accounts pass through to
    // paths inside without listing the folder.
    fs::permissions(_folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    _asPostgresUser = ::geteuid() == 0;
    if (_asPostgresUser) {
        passwd* user = ::getpwnam("postgres");
        // initdb will run as postgres and has to create the data folder in here, so that user must
        // own it.
        if (!user || ::chown(_folder.c_str(), user->pw_uid, user->pw_gid) != 0) {
            why = "running as root but there is no postgres user to own the cluster";
            return false;
        }
    }
    auto command = [this](std::vector<std::string> argv) {
        // The "--" ends runuser's own options, so that flags such as -D reach the program behind
        // it.
        if (_asPostgresUser) argv.insert(argv.begin(), {"runuser", "-u", "postgres", "--"});
        return argv;
    };
    const std::string log = _folder + "/setup.log";
    const std::string data = _folder + "/data";
    if (Run(command({_binDir + "/initdb", "-D", data, "-U", "postgres", "-A", "trust", "-E", "UTF8", "--locale=C",
                     "--no-sync"}),
            log) != 0) {
        why = "initdb failed: " + Tail(log);
        return false;
    }
    // Picked only after initdb has finished, which keeps the time short in which another process
    // could take the port.
    _port = FreePort();
    // pg_ctl hands this on to the server as a single string. The switched-off sync settings give
    // up crash safety for speed, which costs nothing for data that is deleted anyway.
    std::string options = "-p " + std::to_string(_port) + " -k " + _folder +
                          " -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off"
                          " -c full_page_writes=off -c max_connections=60 -c shared_buffers=16MB";
    // With -w, pg_ctl returns once the server is ready, waiting up to 60 seconds, so NewDatabase
    // can connect right after Start.
    if (Run(command({_binDir + "/pg_ctl", "-D", data, "-l", _folder + "/server.log", "-w", "-t", "60", "-o", options,
                     "start"}),
            log) != 0) {
        why = "pg_ctl start failed: " + Tail(log) + Tail(_folder + "/server.log");
        return false;
    }
    // Set only after a successful start; until then StopCluster does nothing.
    _running = true;
    return true;
}

std::optional<std::string> PostgresCluster::NewDatabase(std::string& why) {
    std::string base = "host=127.0.0.1 port=" + std::to_string(_port) + " user=postgres";
    // Counts up before use, so the first name is lumora_test_1; a failed creation still uses up
    // its number.
    std::string name = "lumora_test_" + std::to_string(++_databases);
    // CREATE DATABASE has to be sent from a connection to an existing database. The connection
    // object needs PQfinish even when connecting failed.
    PGconn* conn = PQconnectdb((base + " dbname=postgres").c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        why = PQerrorMessage(conn);
        PQfinish(conn);
        return std::nullopt;
    }
    // A name of our own making: the one statement here that cannot take a bound parameter.
    PGresult* result = PQexec(conn, ("CREATE DATABASE " + name + " TEMPLATE template0").c_str());
    bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    // Copied before PQclear, which frees the message together with the result.
    if (!ok) why = PQresultErrorMessage(result);
    PQclear(result);
    PQfinish(conn);
    if (!ok) return std::nullopt;
    return base + " dbname=" + name;
}

void PostgresCluster::StopCluster() {
    if (!_running) return;
    // Immediate mode skips the orderly shutdown, as the data is not kept. The wait matters because
    // the destructor removes the folder next.
    std::vector<std::string> argv = {_binDir + "/pg_ctl", "-D", _folder + "/data", "-m", "immediate", "-w", "stop"};
    if (_asPostgresUser) argv.insert(argv.begin(), {"runuser", "-u", "postgres", "--"});
    Run(argv, "/dev/null");
    _running = false;
}

PostgresCluster::~PostgresCluster() {
    StopCluster();
    std::error_code ec;
    // An empty path means that no folder was made. The error code overload reports failures
    // without throwing out of the destructor.
    if (!_folder.empty()) fs::remove_all(_folder, ec);
}

}  // namespace Lumora::Testing
