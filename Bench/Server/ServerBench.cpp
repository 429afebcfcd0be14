// "/lmrxCourseModuleList" under load against nginx serving the same reply bytes as a static file, in the same
// run, both on loopback: wrk with 64 connections (a Lua script makes the POST with its token and body).
// Budget: the backend at least half of nginx's requests per second.
//
// LUMORA_BENCH_SECONDS sets each load's duration (default 5). Without wrk or nginx the missing side is skipped
// with a message.
#include "Server/LumoraServer.h"

#include "Engine/Core/Log.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kConnections = 64;
constexpr int kWrkThreads = 8;
constexpr const char* kDevPhone = "13700000009";
constexpr const char* kDevPassword = "bench-only-password";

fs::path g_folder;
int g_seconds = 5;
double g_serverRate = 0;
double g_nginxRate = 0;

std::string FindProgram(const std::string& name) {
    for (const char* dir : {"/usr/sbin", "/usr/bin", "/usr/local/sbin", "/usr/local/bin"}) {
        fs::path candidate = fs::path(dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

pid_t Spawn(std::vector<std::string> argv, const std::string& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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

struct WrkResult {
    double RequestsPerSecond = 0;
    long Errors = 0;
    std::string Text;
};

// Runs wrk for g_seconds; the Lua script (may be empty) shapes the request.
std::optional<WrkResult> RunWrk(const std::string& url, const std::string& script, std::string& error) {
    std::string wrk = FindProgram("wrk");
    if (wrk.empty()) {
        error = "wrk is not installed";
        return std::nullopt;
    }
    std::vector<std::string> argv = {wrk,
                                     "-t",
                                     std::to_string(kWrkThreads),
                                     "-c",
                                     std::to_string(kConnections),
                                     "-d",
                                     std::to_string(g_seconds) + "s"};
    if (!script.empty()) {
        fs::path lua = g_folder / "request.lua";
        std::ofstream(lua) << script;
        argv.insert(argv.end(), {"-s", lua.string()});
    }
    argv.push_back(url);
    fs::path out = g_folder / "wrk.out";
    pid_t pid = Spawn(argv, out.string());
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
    if (std::regex_search(result.Text, match, std::regex(R"(Non-2xx or 3xx responses:\s+(\d+))"))) {
        result.Errors += std::stol(match[1]);
    }
    if (std::regex_search(result.Text, match, std::regex(R"(Socket errors: connect (\d+), read (\d+), write (\d+))"))) {
        result.Errors += std::stol(match[1]) + std::stol(match[3]);
    }
    return result;
}

struct Backend {
    std::unique_ptr<Lumora::Server::LumoraServer> Server;
    std::string Token;
    std::string Reply;
};

Backend* g_backend = nullptr;

void CourseListBackend(benchmark::State& state) {
    std::string error;
    std::optional<WrkResult> result;
    for (auto _ : state) {
        std::string script =
            "wrk.method = \"POST\"\n"
            "wrk.body = '{\"type\":1}'\n"
            "wrk.headers[\"Content-Type\"] = \"application/json; charset=utf-8\"\n"
            "wrk.headers[\"X-Authorization-With\"] = \"" +
            g_backend->Token + "\"\n";
        result = RunWrk(g_backend->Server->Url() + "/app/lmrxCourseModuleList", script, error);
    }
    if (!result) return state.SkipWithError(error.c_str());
    if (result->Errors) return state.SkipWithError(("errors under load:\n" + result->Text).c_str());
    g_serverRate = result->RequestsPerSecond;
    state.counters["req_per_s"] = g_serverRate;
}

void CourseListNginx(benchmark::State& state) {
    std::string nginx = FindProgram("nginx");
    if (nginx.empty()) return state.SkipWithError("nginx is not installed");
    fs::path prefix = g_folder / "nginx";
    fs::create_directories(prefix / "www");
    fs::create_directories(prefix / "temp");
    std::ofstream(prefix / "www" / "course-list.json", std::ios::binary) << g_backend->Reply;
    int port = FreePort();
    std::ofstream(prefix / "nginx.conf") << "worker_processes auto;\n"
                                            "daemon off;\n"
                                            "pid "
                                         << (prefix / "nginx.pid").string()
                                         << ";\n"
                                            "error_log "
                                         << (prefix / "error.log").string()
                                         << " warn;\n"
                                            "events { worker_connections 1024; }\n"
                                            "http {\n"
                                            "  access_log off;\n"
                                            "  keepalive_requests 1000000;\n"
                                            "  client_body_temp_path "
                                         << (prefix / "temp").string()
                                         << ";\n"
                                            "  proxy_temp_path "
                                         << (prefix / "temp").string()
                                         << ";\n"
                                            "  fastcgi_temp_path "
                                         << (prefix / "temp").string()
                                         << ";\n"
                                            "  uwsgi_temp_path "
                                         << (prefix / "temp").string()
                                         << ";\n"
                                            "  scgi_temp_path "
                                         << (prefix / "temp").string()
                                         << ";\n"
                                            "  types { application/json json; }\n"
                                            "  server {\n"
                                            "    listen 127.0.0.1:"
                                         << port
                                         << ";\n"
                                            "    root "
                                         << (prefix / "www").string()
                                         << ";\n"
                                            "  }\n"
                                            "}\n";
    // Workers run as an unprivileged user when started by root; they must be able to read the file.
    fs::permissions(g_folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    pid_t pid =
        Spawn({nginx, "-p", prefix.string(), "-c", (prefix / "nginx.conf").string()}, (prefix / "nginx.out").string());
    if (pid < 0) return state.SkipWithError("cannot start nginx");
    for (int i = 0; i < 500 && !Accepts(port); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));

    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/course-list.json";
    httplib::Client check("127.0.0.1", port);
    httplib::Result same = check.Get("/course-list.json");
    std::string error;
    std::optional<WrkResult> result;
    if (!same || same->status != 200 || same->body != g_backend->Reply) {
        error = "nginx does not serve the reply bytes: " + ReadAll(prefix / "error.log");
    } else {
        for (auto _ : state) result = RunWrk(url, "", error);
    }
    ::kill(pid, SIGQUIT);
    WaitFor(pid);
    if (!result) return state.SkipWithError(error.c_str());
    if (result->Errors) return state.SkipWithError(("errors under load:\n" + result->Text).c_str());
    g_nginxRate = result->RequestsPerSecond;
    state.counters["req_per_s"] = g_nginxRate;
}

BENCHMARK(CourseListBackend)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CourseListNginx)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

bool StartBackend(Backend& backend, std::string& error) {
    Lumora::Server::ServerSettings settings;
    settings.Backend = true;
    settings.Port = 0;
    settings.DataDir = (g_folder / "data").string();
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
    backend.Reply = list->body;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Engine::Log::SetConsoleLevel(Engine::LogType::Error);
    if (const char* seconds = std::getenv("LUMORA_BENCH_SECONDS")) g_seconds = std::max(1, std::atoi(seconds));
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
    std::printf("course list reply: %zu bytes; %d connections, %d wrk threads, %d s per load\n", backend.Reply.size(),
                kConnections, kWrkThreads, g_seconds);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    backend.Server->Stop();
    if (g_serverRate > 0 && g_nginxRate > 0) {
        std::printf("course list: lumora-server %.0f req/s, nginx static %.0f req/s, ratio %.2f (budget: >= 0.50)\n",
                    g_serverRate, g_nginxRate, g_serverRate / g_nginxRate);
    }
    std::error_code ec;
    fs::remove_all(g_folder, ec);
    return 0;
}
