// A flood of password logins (each an Argon2id check) must not hold up code requests or the course list: they
// wait on queues of their own.
#include "Tests/Server/ServerFixture.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace Lumora::Testing {
namespace {

using nlohmann::json;
using Seconds = std::chrono::duration<double>;

// Several seconds of hashing: on one shared queue a code request waited behind all of it.
constexpr int kFlood = 256;

class BlockingQueuesTest : public LoopbackServerTest {};

TEST_F(BlockingQueuesTest, CodeRequestsAndTheCourseListAnswerWhileWrongPasswordsFlood) {
    _settings.DevAccount = "13700000000:devpass1";
    // No lockout here: every wrong password must cost its hash.
    _settings.LoginFailuresPerPhone = 1'000'000;
    _settings.LoginFailuresPerAddress = 1'000'000;
    _settings.SmsSender = "console";
    StartServer();
    HttpReply login = PostRaw(_server->Port(), "/app/login",
                              json{{"phone", "13700000000"}, {"password", "devpass1"}, {"userType", "5"}}.dump());
    ASSERT_EQ(login.Code(), 200) << login.Body;
    const std::string token = login.Json["data"]["token"];

    std::atomic<int> answered{0};
    std::vector<std::thread> flood;
    const std::string wrong = json{{"phone", "13700000000"}, {"password", "wrong-pass"}, {"userType", "5"}}.dump();
    for (int i = 0; i < kFlood; ++i) {
        flood.emplace_back([&] {
            if (PostRaw(_server->Port(), "/app/login", wrong).Code() == 1002) ++answered;
        });
    }
    // Let the flood fill the login queue first.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    auto start = std::chrono::steady_clock::now();
    HttpReply code = PostRaw(_server->Port(), "/app/send_code", json{{"phone", "13900000400"}, {"type", "1"}}.dump());
    double codeSeconds = Seconds(std::chrono::steady_clock::now() - start).count();
    const int answeredBeforeCode = answered.load();
    start = std::chrono::steady_clock::now();
    HttpReply list = PostRaw(_server->Port(), "/app/lmrxCourseModuleList", json{{"type", 1}}.dump(), token);
    double listSeconds = Seconds(std::chrono::steady_clock::now() - start).count();
    const int answeredBeforeList = answered.load();

    // The logins still queued are dropped with the server; they have served their purpose.
    _server->Stop();
    for (std::thread& t : flood) t.join();
    EXPECT_EQ(code.Code(), 200) << code.Body;
    EXPECT_EQ(list.Code(), 200) << list.Body.substr(0, 200);
    // Both were answered inside the flood, not after it: some wrong logins were still waiting. (On one shared queue
    // the code request would have waited for every login queued before it, which is all of them by now.) How long
    // each took depends on how busy the machine is, so no time is asked; the times are printed.
    EXPECT_LT(answeredBeforeCode, kFlood);
    EXPECT_LT(answeredBeforeList, kFlood);
    std::printf("during %d wrong passwords: /send_code %.3f s, course list %.3f s\n", kFlood, codeSeconds, listSeconds);
}

}  // namespace
}  // namespace Lumora::Testing
