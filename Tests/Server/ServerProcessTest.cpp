// The lumora-server binary as a child process: its one listening line, the console codes, a clean stop.
#include "Tests/Server/ServerFixture.h"

#include <regex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Lumora::Testing {
namespace {

class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> args) {
        args.insert(args.begin(), LUMORA_SERVER_BINARY);
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        _out = out[0];
    }
    ~ServerProcess() {
        if (_pid > 0 && !_reaped) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
        if (_out >= 0) ::close(_out);
    }

    // The next line of its stdout; false at end of output.
    bool ReadLine(std::string& line) {
        line.clear();
        char c = 0;
        for (;;) {
            ssize_t n = ::read(_out, &c, 1);
            if (n <= 0) return !line.empty();
            if (c == '\n') return true;
            line.push_back(c);
        }
    }
    // Its exit code after SIGTERM (or -1 when it died otherwise).
    int Terminate() {
        ::kill(_pid, SIGTERM);
        return Wait();
    }
    int Wait() {
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool Started() const { return _pid > 0; }

private:
    pid_t _pid = -1;
    int _out = -1;
    bool _reaped = false;
};

TEST(ServerProcessTest, PrintsItsListeningLineServesAndStopsOnSigterm) {
    TempDir dir;
    ServerProcess server({"--backend", "--listen", "127.0.0.1:0", "--data", dir.Str(), "--seed", LUMORA_SERVER_SEED,
                          "--sms-console", "--dev-account", "13700000001:devpass1"});
    ASSERT_TRUE(server.Started());
    std::string line;
    ASSERT_TRUE(server.ReadLine(line));
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, std::regex(R"(^listening on http://127\.0\.0\.1:(\d+)$)"))) << line;
    int port = std::stoi(match[1]);

    ASSERT_EQ(PostRaw(port, "/app/send_code", R"({"phone":"13900000100","type":"1"})").Code(), 200);
    ASSERT_TRUE(server.ReadLine(line));
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(^sms-console: code for 139\*\*\*\*0100: \d{6}$)"))) << line;
    EXPECT_EQ(PostRaw(port, "/app/login", R"({"phone":"13700000001","password":"devpass1","userType":"5"})").Code(),
              200);

    EXPECT_EQ(server.Terminate(), 0);
    EXPECT_FALSE(server.ReadLine(line)) << "more output: " << line;
}

TEST(ServerProcessTest, RefusesBadArgumentsWithoutListening) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--listen"},
        {"--listen", "127.0.0.1"},
        {"--tls-cert", "/nonexistent.pem"},
        {"--content", "/nonexistent/folder"},
        {"--backend", "--seed", "/nonexistent/seed.json"},
    };
    for (const auto& args : cases) {
        TempDir dir;
        std::vector<std::string> full = args;
        full.insert(full.end(), {"--data", dir.Str()});
        ServerProcess server(full);
        ASSERT_TRUE(server.Started());
        std::string line;
        EXPECT_FALSE(server.ReadLine(line)) << args.front() << " printed " << line;
        EXPECT_NE(server.Wait(), 0) << args.front();
    }
}

}  // namespace
}  // namespace Lumora::Testing
