// The lumora-server binary as a child process: its one listening line, the console codes, a clean stop.
#include "Tests/Server/ServerFixture.h"
#include "Tests/ServerSupport/ChildProcess.h"

#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace Lumora::Testing {
namespace {

// The server binary with `args`, its stdout read line by line and its stderr thrown away.
ChildProcess ServerProcess(std::vector<std::string> args) {
    // The binary's path goes in front, so callers list only the arguments. `args` is a copy, and
    // the caller's vector stays as it was.
    args.insert(args.begin(), LUMORA_SERVER_BINARY);
    return ChildProcess(std::move(args),
                        {.Stdout = ChildProcess::Output::Pipe, .Stderr = ChildProcess::Output::Discard});
}

TEST(ServerProcessTest, PrintsItsListeningLineServesAndStopsOnSigterm) {
    TempDir dir;
    ChildProcess server = ServerProcess({"--backend", "--listen", "127.0.0.1:0", "--data", dir.Str(), "--seed",
                                         LUMORA_SERVER_SEED, "--sms-console", "--dev-account", "13700000001:devpass1"});
    ASSERT_TRUE(server.Started());
    std::string line;
    ASSERT_TRUE(server.ReadLine(line));
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, std::regex(R"(^listening on http://127\.0\.0\.1:(\d+)$)"))) << line;
    int port = std::stoi(match[1]);

    ASSERT_EQ(PostRaw(port, "/app/send_code", R"({"phone":"13900000100","type":"1"})").Code(), 200);
    ASSERT_TRUE(server.ReadLine(line));
    // The phone is masked to its first three and last four digits, so 13900000100 is printed as
    // 139****0100.
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(^sms-console: code for 139\*\*\*\*0100: \d{6}$)"))) << line;
    EXPECT_EQ(PostRaw(port, "/app/login", R"({"phone":"13700000001","password":"devpass1","userType":"5"})").Code(),
              200);

    EXPECT_EQ(server.Terminate(), 0);
    // False here means the output ended: the login and the stop printed nothing.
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
        // Appended last, so the lone `--listen` case really runs as `--listen --data <dir>`, with
        // `--data` standing where the address belongs.
        full.insert(full.end(), {"--data", dir.Str()});
        ChildProcess server = ServerProcess(full);
        ASSERT_TRUE(server.Started());
        std::string line;
        // Stdout must end without a single line, which rules out a listening line printed before
        // the refusal. The reason given on stderr is discarded, so only the exit code is checked.
        EXPECT_FALSE(server.ReadLine(line)) << args.front() << " printed " << line;
        EXPECT_NE(server.Wait(), 0) << args.front();
    }
}

}  // namespace
}  // namespace Lumora::Testing
