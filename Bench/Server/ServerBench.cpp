// The backend's "/lmrxCourseModuleList" and a 60 KB package file from the content role under load, each against
// nginx serving the same bytes as static files, all on loopback: wrk with 64 and with 256 connections (a Lua script
// makes the POST with its token and body). Budget: the course list at least nginx's requests per second.
//
// The machine is shared, so one load's rate says little: each arm runs rounds, a round loads lumora-server and
// nginx back to back (which goes first alternates), and the ratio reported is the median of the rounds' ratios.
// At scale: the course list through nginx to three lumora-server processes on one PostgreSQL database, against
// the first of them alone, at 256 connections (skipped without PostgreSQL's server binaries).
//
// LUMORA_BENCH_SECONDS sets each load's duration (default 5), LUMORA_BENCH_ROUNDS the rounds per arm (default 3).
// Without wrk or nginx the arm is skipped with a message.
#include "Bench/Support/BenchSupport.h"
#include "Engine/Core/Log.h"
#include "Server/LumoraServer.h"
#include "Tests/ServerSupport/ChildProcess.h"
#include "Tests/ServerSupport/NginxFront.h"
#include "Tests/ServerSupport/PostgresCluster.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <optional>
#include <random>
#include <regex>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// wrk splits its connections over these threads, so 64 connections give 8 per thread and 256 give
// 32. A connection count should stay a multiple of 8 to keep the threads equally loaded.
constexpr int kWrkThreads = 8;
constexpr size_t kPackageFileBytes = 60 * 1024;
// Used both as a URL path and, with its leading slash dropped, as the file's place under the
// backend's content folder and under nginx's www folder. One constant serves all three, so the two
// sides answer the same request.
constexpr const char* kPackagePath = "/Lumora/Package/Android/100/HomePage/data.bin";
constexpr const char* kDevPhone = "13700000009";
constexpr const char* kDevPassword = "bench-only-password";

// Set once in main before anything else uses it. Scripts, wrk's output, nginx's files and the
// servers' data go below it, so removing this one folder at the end cleans up.
fs::path g_folder;
int g_seconds = 5;
int g_rounds = 3;
// Requests per second of the two loads of one round. Server is the side under test and Nginx the
// baseline, whatever the target: for kScaleOut, Server holds the rate through the nginx front and
// Nginx the rate of the single process.
struct Round {
    double Server = 0;
    double Nginx = 0;
};
// The rounds of each arm, by [target][connections].
std::map<int, std::map<int, std::vector<Round>>> g_arms;
// The values are the first benchmark argument and the index into kTargetNames, kOurSide and
// kBaseline, so a new target needs an entry at the same position in each of those arrays.
enum Target { kCourseList, kPackageFile, kScaleOut };
const char* const kTargetNames[] = {"course list", "60 KB package file", "course list at scale"};
// The two sides of a round per target.
const char* const kOurSide[] = {"lumora-server", "lumora-server", "nginx to 3 lumora-server on PostgreSQL"};
const char* const kBaseline[] = {"nginx static", "nginx static", "1 lumora-server alone"};

// Looks in fixed system folders rather than on PATH, because nginx often sits in an sbin folder
// that a normal user's PATH leaves out. Empty when no folder has an executable of that name.
std::string FindProgram(const std::string& name) {
    for (const char* dir : {"/usr/sbin", "/usr/bin", "/usr/local/sbin", "/usr/local/bin"}) {
        fs::path candidate = fs::path(dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// Starts argv[0], which must be a full path because posix_spawn does not search PATH. The
// arguments are taken by value since posix_spawn wants mutable char pointers, which stay valid
// while this copy lives. Returns -1 when the process could not be started; otherwise the caller
// has to reap the pid with WaitFor.
pid_t Spawn(std::vector<std::string> argv, const std::string& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added: stdout is opened on the file first, then
    // stderr is made a copy of it, so error messages land in the same file. Swapped, stderr would
    // keep pointing at the bench's own stdout.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Blocks until the child ends. A child killed by a signal has no exit code and gives -1, so a
// caller's test against 0 catches that too.
int WaitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, which suits its use in error messages.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Binding to port 0 lets the kernel choose an unused port, and getsockname tells which one it was.
// The socket is closed again so that nginx can listen there. Returns 0 when the bind fails.
int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

// Tells whether something listens on the loopback port; the connection is closed at once without
// sending a request.
bool Accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// Errors adds up what wrk reports as failed responses and as connect and write errors. Text keeps
// the whole output for the message when an arm is skipped.
struct WrkResult {
    double RequestsPerSecond = 0;
    long Errors = 0;
    std::string Text;
};

// Runs wrk for g_seconds; the Lua script (may be empty) shapes the request.
std::optional<WrkResult> RunWrk(const std::string& url, const std::string& script, int connections,
                                std::string& error) {
    std::string wrk = FindProgram("wrk");
    if (wrk.empty()) {
        error = "wrk is not installed";
        return std::nullopt;
    }
    std::vector<std::string> argv = {wrk,
                                     "-t",
                                     std::to_string(kWrkThreads),
                                     "-c",
                                     std::to_string(connections),
                                     "-d",
                                     std::to_string(g_seconds) + "s"};
    if (!script.empty()) {
        fs::path lua = g_folder / "request.lua";
        // The temporary stream is closed at the end of this statement, so the script is completely
        // on disk before wrk starts. Loads run one after another, which lets each reuse the same
        // script and output file names.
        std::ofstream(lua) << script;
        argv.insert(argv.end(), {"-s", lua.string()});
    }
    argv.push_back(url);
    fs::path out = g_folder / "wrk.out";
    pid_t pid = Spawn(argv, out.string());
    // A failed start and a non-zero exit are reported alike, with whatever wrk wrote as the
    // reason.
    if (pid < 0 || WaitFor(pid) != 0) {
        error = "wrk failed: " + ReadAll(out);
        return std::nullopt;
    }
    WrkResult result;
    result.Text = ReadAll(out);
    std::smatch match;
    if (!std::regex_search(result.Text, match, std::regex(R"(Requests/sec:\s+([0-9.]+))"))) {
        error = "no rate in wrk's output: " + result.Text;
        return std::nullopt;
    }
    result.RequestsPerSecond = std::stod(match[1]);
    // wrk prints this line and the socket error line only when there is something to report, so a
    // missing line leaves the count at 0.
    if (std::regex_search(result.Text, match, std::regex(R"(Non-2xx or 3xx responses:\s+(\d+))"))) {
        result.Errors += std::stol(match[1]);
    }
    if (std::regex_search(result.Text, match, std::regex(R"(Socket errors: connect (\d+), read (\d+), write (\d+))"))) {
        result.Errors += std::stol(match[1]) + std::stol(match[3]);
    }
    return result;
}

// The lumora-server running inside this process and what its nginx counterpart needs. StartBackend
// fills in everything but NginxPort; StartNginx then writes Reply and PackageFile out as static
// files and sets NginxPort once it has seen them served correctly. A port of 0 therefore means
// there is no baseline, and Paired skips the arms that need one.
struct Backend {
    std::unique_ptr<Lumora::Server::LumoraServer> Server;
    std::string Token;
    std::string Reply;
    std::string PackageFile;
    int NginxPort = 0;
};

// Benchmark functions take no arguments of their own, so Paired reaches the backend through this
// pointer to main's local, which outlives the run.
Backend* g_backend = nullptr;

// The deployment at scale on this machine: three backend processes on one PostgreSQL database behind nginx, and the
// first of them also loaded alone. On one machine this shows what the balancer costs; the scaling itself needs
// more machines than one.
struct ScaleOut {
    // Processes and Ports grow together, so index i is the same backend in both, and Ports.front()
    // is the one loaded alone. Members are destroyed in reverse order, so Front goes before the
    // processes it forwards to.
    std::vector<std::unique_ptr<Lumora::Testing::ChildProcess>> Processes;
    std::vector<int> Ports;
    Lumora::Testing::NginxFront Front;
    std::string Token;
    // Not empty means the arm cannot run, and is the message it is skipped with. Only the last
    // step of StartScaleOut clears it.
    std::string Problem = "not started";
};

ScaleOut* g_scale = nullptr;

// Makes wrk send a POST with the same body and token header that StartBackend used to capture
// Reply. The body has to stay the same in both places, or nginx would serve different bytes from
// those the backend produces under load.
std::string CourseListScript(const std::string& token) {
    return "wrk.method = \"POST\"\n"
           "wrk.body = '{\"type\":1}'\n"
           "wrk.headers[\"Content-Type\"] = \"application/json; charset=utf-8\"\n"
           "wrk.headers[\"X-Authorization-With\"] = \"" +
           token + "\"\n";
}

// `baseline`: the side a round compares with (nginx static, or one process alone).
std::string TargetUrl(int target, bool baseline) {
    if (target == kScaleOut) {
        // Here the baseline goes straight to the first process, while the side under test goes
        // through the nginx front. Both end in the same handler, so both use the same path.
        std::string origin =
            baseline ? "http://127.0.0.1:" + std::to_string(g_scale->Ports.front()) : g_scale->Front.Url();
        return origin + "/app/lmrxCourseModuleList";
    }
    std::string origin =
        baseline ? "http://127.0.0.1:" + std::to_string(g_backend->NginxPort) : g_backend->Server->Url();
    // The package file has the same path on both sides. The course list is a route on the backend
    // but a plain file on nginx, hence the two names below.
    if (target == kPackageFile) return origin + kPackagePath;
    return origin + (baseline ? "/course-list.json" : "/app/lmrxCourseModuleList");
}

std::string TargetScript(int target, bool baseline) {
    if (target == kScaleOut) return CourseListScript(g_scale->Token);
    // An empty script leaves wrk at its plain GET. The static course list needs that, since nginx
    // answers a POST to a static file with 405, and so does the package file on either side. At
    // scale both sides reach a backend, so both get the POST.
    return target == kCourseList && !baseline ? CourseListScript(g_backend->Token) : "";
}

// Sorts its own copy, so the caller keeps the order of the rounds. An even count gives the mean of
// the two middle values: 1, 2, 3, 4 gives 2.5. The list must not be empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Ratio is the median of the per-round ratios, not Server divided by Nginx. Rounds of 100/100,
// 50/40 and 90/100 have the ratios 1.00, 1.25 and 0.90 and so a Ratio of 1.00, while the medians
// 90 and 100 would give 0.90. Pairing within a round cancels load that hit both sides of it.
struct Summary {
    double Server = 0;
    double Nginx = 0;
    double Ratio = 0;
    // Every round's ratio, in order.
    std::string Each;
};

Summary Summarise(const std::vector<Round>& rounds) {
    std::vector<double> server, nginx, ratio;
    Summary summary;
    for (const Round& round : rounds) {
        server.push_back(round.Server);
        nginx.push_back(round.Nginx);
        ratio.push_back(round.Server / round.Nginx);
        char text[16];
        // The separator is left out for the first round only, giving text such as "1.00 1.25
        // 0.90".
        std::snprintf(text, sizeof text, "%s%.2f", summary.Each.empty() ? "" : " ", ratio.back());
        summary.Each += text;
    }
    summary.Server = Median(server);
    summary.Nginx = Median(nginx);
    summary.Ratio = Median(ratio);
    return summary;
}

// One arm: each benchmark iteration is one round of two wrk loads. The rates are kept in g_arms,
// from which main prints its lines after the run, and their medians also become this arm's
// counters.
void Paired(benchmark::State& state) {
    const int target = static_cast<int>(state.range(0));
    const int connections = static_cast<int>(state.range(1));
    // Both checks come before g_arms is touched, so an arm that cannot run leaves no entry there
    // and main prints nothing for it.
    if (target != kScaleOut && g_backend->NginxPort == 0) return state.SkipWithError("nginx did not start");
    if (target == kScaleOut && !g_scale->Problem.empty()) return state.SkipWithError(g_scale->Problem.c_str());
    std::vector<Round>& rounds = g_arms[target][connections];
    // A repeated call, as with --benchmark_repetitions, starts the arm over, so main's line covers
    // the last call's rounds.
    rounds.clear();
    for (auto _ : state) {
        Round round;
        // Alternating who goes first keeps a trend in the machine's load from favouring one side.
        const bool nginxFirst = rounds.size() % 2 == 1;
        // The loop variable is also the side to load, true for the baseline. Round 0 runs false
        // then true, our side first; round 1 runs true then false, the baseline first.
        for (bool nginx : {nginxFirst, !nginxFirst}) {
            std::string error;
            std::optional<WrkResult> result =
                RunWrk(TargetUrl(target, nginx), TargetScript(target, nginx), connections, error);
            if (!result) return state.SkipWithError(error.c_str());
            // Failed requests can be much cheaper than real ones, so a rate that includes them
            // would not be comparable; the arm is given up instead.
            if (result->Errors) return state.SkipWithError(("errors under load:\n" + result->Text).c_str());
            (nginx ? round.Nginx : round.Server) = result->RequestsPerSecond;
        }
        // Reached only after both loads succeeded, so a stored round has both of its rates.
        rounds.push_back(round);
    }
    Summary summary = Summarise(rounds);
    state.counters["ours_req_per_s"] = summary.Server;
    state.counters["baseline_req_per_s"] = summary.Nginx;
    state.counters["ratio"] = summary.Ratio;
}

// Registers five arms: two targets at two connection counts, and the scale-out target at 256
// connections.
void Arms(benchmark::internal::Benchmark* bench) {
    for (int target : {kCourseList, kPackageFile}) {
        for (int connections : {64, 256}) bench->Args({target, connections});
    }
    bench->Args({kScaleOut, 256});
    // The iteration count is fixed so that the library does not pick its own, which makes one
    // iteration one round. With the defaults an arm takes 3 rounds of 2 loads of 5 s, about 30 s.
    // Real time is used because the work happens in wrk and the servers, not on this thread's CPU
    // clock.
    bench->ArgNames({"target", "connections"})->Iterations(g_rounds)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// nginx with the course list reply and the package file at fixed paths; its pid, or -1.
pid_t StartNginx(Backend& backend) {
    std::string nginx = FindProgram("nginx");
    if (nginx.empty()) return -1;
    fs::path prefix = g_folder / "nginx";
    fs::create_directories(prefix / "www");
    fs::create_directories(prefix / "temp");
    std::ofstream(prefix / "www" / "course-list.json", std::ios::binary) << backend.Reply;
    // relative_path drops the leading slash. Joined as it is, an absolute path would replace the
    // prefix and point at the root of the file system.
    fs::path package = prefix / "www" / fs::path(kPackagePath).relative_path();
    fs::create_directories(package.parent_path());
    std::ofstream(package, std::ios::binary) << backend.PackageFile;
    int port = FreePort();
    std::string temp = (prefix / "temp").string();
    // "daemon off" keeps the spawned pid the nginx master, so the later signal and wait reach it.
    // The temp paths move nginx's working folders into the scratch folder, where the user running
    // the bench can write. The high keepalive_requests stops nginx from closing connections during
    // a load, which would add reconnects to its side only.
    std::ofstream(prefix / "nginx.conf") << "worker_processes auto;\n"
                                         << "daemon off;\n"
                                         << "pid " << (prefix / "nginx.pid").string() << ";\n"
                                         << "error_log " << (prefix / "error.log").string() << " warn;\n"
                                         << "events { worker_connections 4096; }\n"
                                         << "http {\n"
                                         << "  access_log off;\n"
                                         << "  sendfile on;\n"
                                         << "  keepalive_requests 1000000;\n"
                                         << "  client_body_temp_path " << temp << ";\n"
                                         << "  proxy_temp_path " << temp << ";\n"
                                         << "  fastcgi_temp_path " << temp << ";\n"
                                         << "  uwsgi_temp_path " << temp << ";\n"
                                         << "  scgi_temp_path " << temp << ";\n"
                                         << "  types { application/json json; application/octet-stream bin; }\n"
                                         << "  server {\n"
                                         << "    listen 127.0.0.1:" << port << ";\n"
                                         << "    root " << (prefix / "www").string() << ";\n"
                                         << "  }\n"
                                         << "}\n";
    // Workers run as an unprivileged user when started by root; they must be able to read the files.
    for (fs::path dir = prefix / "www"; dir != g_folder.parent_path(); dir = dir.parent_path()) {
        // Covers www, nginx and g_folder and stops at the temp folder, which is left as it was. A
        // worker needs the execute bit on each folder it passes through.
        fs::permissions(dir, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
    }
    for (const auto& entry : fs::recursive_directory_iterator(prefix / "www")) {
        fs::permissions(entry.path(), fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
    }
    pid_t pid =
        Spawn({nginx, "-p", prefix.string(), "-c", (prefix / "nginx.conf").string()}, (prefix / "nginx.out").string());
    if (pid < 0) return -1;
    // Waits up to 500 times 10 ms, about 5 s, for nginx to listen. Running out of tries needs no
    // handling here, because the requests below then fail and take the same exit.
    for (int i = 0; i < 500 && !Accepts(port); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    httplib::Client check("127.0.0.1", port);
    httplib::Result list = check.Get("/course-list.json");
    httplib::Result file = check.Get(kPackagePath);
    // The comparison means something only if both sides send the same bytes, so both bodies are
    // compared in full. On a mismatch nginx is stopped and reaped, and NginxPort stays 0.
    if (!list || list->body != backend.Reply || !file || file->body != backend.PackageFile) {
        std::fprintf(stderr, "nginx does not serve the same bytes: %s\n", ReadAll(prefix / "error.log").c_str());
        ::kill(pid, SIGQUIT);
        WaitFor(pid);
        return -1;
    }
    backend.NginxPort = port;
    return pid;
}

// Brings up the database, then three backends on it, then nginx in front, then logs in. A failure
// at any step leaves its reason in Problem and returns, so the other arms still run.
void StartScaleOut(ScaleOut& scale) {
    std::string why;
    if (!Lumora::Testing::PostgresCluster::Installed(why)) {
        scale.Problem = why;
        return;
    }
    Lumora::Testing::PostgresCluster* cluster = Lumora::Testing::PostgresCluster::Get(why);
    std::optional<std::string> conninfo = cluster ? cluster->NewDatabase(why) : std::nullopt;
    if (!conninfo) {
        scale.Problem = "the PostgreSQL cluster did not start: " + why;
        return;
    }
    // All three processes get the same database, code key and account, because the one token
    // fetched below is used both through the front and against the first process alone.
    const std::vector<std::string> environment = {
        "LUMORA_SERVER_POSTGRES=" + *conninfo,
        "LUMORA_SERVER_CODE_KEY=bench-only-code-key",
        "LUMORA_SERVER_DEV_ACCOUNT=" + std::string(kDevPhone) + ":" + kDevPassword,
        "LUMORA_SERVER_TRUST_FORWARDED_FOR=1",
        "LUMORA_SERVER_REQUEST_LOG=0",
    };
    for (int i = 0; i < 3; ++i) {
        // Each process listens on port 0, so it gets a port of its own, and has its own data
        // folder.
        auto process = std::make_unique<Lumora::Testing::ChildProcess>(
            std::vector<std::string>{LUMORA_SERVER_BINARY, "--backend", "--listen", "127.0.0.1:0", "--data",
                                     (g_folder / ("scale-" + std::to_string(i))).string(), "--seed",
                                     LUMORA_SERVER_SEED},
            Lumora::Testing::ChildProcess::Options{.Environment = environment,
                                                   .Stdout = Lumora::Testing::ChildProcess::Output::Pipe,
                                                   .Stderr = Lumora::Testing::ChildProcess::Output::Discard});
        std::string line;
        std::smatch match;
        if (!process->ReadLine(line) ||
            !std::regex_match(line, match, std::regex(R"(^listening on http://127\.0\.0\.1:(\d+)$)"))) {
            scale.Problem = "a backend on PostgreSQL did not start";
            return;
        }
        scale.Ports.push_back(std::stoi(match[1]));
        scale.Processes.push_back(std::move(process));
    }
    if (!scale.Front.Start(g_folder / "scale-nginx", 0, scale.Ports, (g_folder / "content").string(), why)) {
        scale.Problem = why;
        return;
    }
    // Logging in through the front also shows that nginx reaches a backend before the arm is
    // allowed to run.
    httplib::Client client("127.0.0.1", scale.Front.Port());
    nlohmann::json login = {{"phone", kDevPhone}, {"password", kDevPassword}, {"userType", "5"}};
    httplib::Result logged = client.Post("/app/login", login.dump(), "application/json; charset=utf-8");
    // Parsing without exceptions turns a malformed body into a discarded value, and no reply gives
    // null. Neither is an object, so the one check below covers both.
    nlohmann::json reply = logged ? nlohmann::json::parse(logged->body, nullptr, false) : nlohmann::json();
    if (!reply.is_object() || reply["code"] != 200) {
        scale.Problem = "login through nginx failed";
        return;
    }
    scale.Token = reply["data"]["token"];
    scale.Problem.clear();
}

// Starts the server in this process, logs in and captures the course list reply. Returns false
// with the reason in error, and main then ends, since most arms need this backend.
bool StartBackend(Backend& backend, std::string& error) {
    // Incompressible bytes, as a package's data files are.
    std::mt19937 random(7);
    // The fixed seed gives the same 61440 bytes in every run, and the cast keeps the low 8 bits of
    // each random number.
    for (size_t i = 0; i < kPackageFileBytes; ++i) backend.PackageFile.push_back(static_cast<char>(random()));
    fs::path package = g_folder / "content" / fs::path(kPackagePath).relative_path();
    fs::create_directories(package.parent_path());
    std::ofstream(package, std::ios::binary) << backend.PackageFile;
    Lumora::Server::ServerSettings settings;
    settings.Backend = true;
    settings.Port = 0;
    settings.DataDir = (g_folder / "data").string();
    settings.ContentDir = (g_folder / "content").string();
    settings.RequestLog = false;
    settings.DevAccount = std::string(kDevPhone) + ":" + kDevPassword;
    backend.Server = std::make_unique<Lumora::Server::LumoraServer>(settings);
    if (!backend.Server->Start(error)) return false;
    httplib::Client client("127.0.0.1", backend.Server->Port());
    nlohmann::json login = {{"phone", kDevPhone}, {"password", kDevPassword}, {"userType", "5"}};
    httplib::Result logged = client.Post("/app/login", login.dump(), "application/json; charset=utf-8");
    if (!logged) {
        error = "login failed";
        return false;
    }
    nlohmann::json reply = nlohmann::json::parse(logged->body, nullptr, false);
    if (!reply.is_object() || reply["code"] != 200) {
        error = "login refused: " + logged->body;
        return false;
    }
    backend.Token = reply["data"]["token"];
    httplib::Headers headers = {{"X-Authorization-With", backend.Token}};
    httplib::Result list =
        client.Post("/app/lmrxCourseModuleList", headers, R"({"type":1})", "application/json; charset=utf-8");
    if (!list || list->status != 200) {
        error = "course list failed";
        return false;
    }
    // Captured from the live server, so nginx's static copy has exactly the size and content of
    // the real reply.
    backend.Reply = list->body;
    return true;
}

}  // namespace

// The order matters: options and environment are read before the arms are registered, the backend
// must run before StartNginx can copy its reply, and both global pointers are set before the
// benchmarks start.
int main(int argc, char** argv) {
    if (!BenchSupport::InitializeInterleaved(argc, argv)) return 1;
    Engine::Log::SetConsoleLevel(Engine::LogType::Error);
    // Text that is not a number reads as 0 and is raised to 1, as are 0 and negative values. Unset
    // variables keep the defaults.
    if (const char* seconds = std::getenv("LUMORA_BENCH_SECONDS")) g_seconds = std::max(1, std::atoi(seconds));
    if (const char* rounds = std::getenv("LUMORA_BENCH_ROUNDS")) g_rounds = std::max(1, std::atoi(rounds));
    // Registered here: the rounds per arm come from the environment.
    benchmark::RegisterBenchmark("Paired", Paired)->Apply(Arms);
    // The server under load shares this process, and wrk drops its connections when its time is
    // up. A write to such a socket would otherwise end the whole bench.
    std::signal(SIGPIPE, SIG_IGN);

    g_folder = fs::temp_directory_path() / ("lumora-bench-server-" + std::to_string(::getpid()));
    fs::create_directories(g_folder);
    Backend backend;
    std::string error;
    if (!StartBackend(backend, error)) {
        std::fprintf(stderr, "cannot start the backend: %s\n", error.c_str());
        return 1;
    }
    g_backend = &backend;
    pid_t nginx = StartNginx(backend);
    auto scale = std::make_unique<ScaleOut>();
    g_scale = scale.get();
    StartScaleOut(*scale);
    std::printf("course list reply: %zu bytes; package file %zu bytes; %d wrk threads, %d s per load\n",
                backend.Reply.size(), backend.PackageFile.size(), kWrkThreads, g_seconds);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    backend.Server->Stop();
    scale.reset();
    // The check matters beyond skipping work: kill with a pid of -1 would signal every process
    // this user may signal.
    if (nginx > 0) {
        ::kill(nginx, SIGQUIT);
        WaitFor(nginx);
    }
    for (const auto& [target, byConnections] : g_arms) {
        for (const auto& [connections, rounds] : byConnections) {
            // An arm whose first round failed has an entry without rounds, and Median cannot take
            // an empty list.
            if (rounds.empty()) continue;
            Summary summary = Summarise(rounds);
            std::printf(
                "%s, %d connections: %s %.0f req/s, %s %.0f req/s (medians of %zu rounds), ratio %.2f "
                "[rounds: %s]%s\n",
                kTargetNames[target], connections, kOurSide[target], summary.Server, kBaseline[target], summary.Nginx,
                rounds.size(), summary.Ratio, summary.Each.c_str(), target == kCourseList ? " (budget: >= 1.00)" : "");
        }
    }
    std::error_code ec;
    // The error code overload keeps a leftover file from throwing after the results are printed.
    fs::remove_all(g_folder, ec);
    return 0;
}
