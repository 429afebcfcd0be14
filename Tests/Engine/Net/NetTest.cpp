#include "Tests/Engine/Net/NetTest.h"

#include "Tests/Support/Ports.h"

#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Lumora::Testing {

void NetTest::SetUp() {
    EngineTest::SetUp();
    ASSERT_TRUE(Server.Start());
    MakeClient();
}

void NetTest::TearDown() {
    _client.reset();
    Server.Stop();
    EngineTest::TearDown();
}

void NetTest::MakeClient(Engine::CurlHttpClientOptions options) {
    _client.reset();
    _client = std::make_unique<Engine::CurlHttpClient>(Rt().GetMainLoop(), std::move(options));
}

bool NetTest::Pump(const std::function<bool()>& done, int maxFrames) {
    return Rt().RunUntil(
        [&] {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        maxFrames);
}

Engine::HttpResponse NetTest::Fetch(Engine::HttpRequest request) {
    return Fetch(*_client, std::move(request));
}

Engine::HttpResponse NetTest::Fetch(Engine::IHttpClient& client, Engine::HttpRequest request) {
    std::optional<Engine::HttpResponse> got;
    client.Send(std::move(request), [&](Engine::HttpResponse r) { got = std::move(r); });
    EXPECT_TRUE(Pump([&] { return got.has_value(); })) << "no end delivered";
    return got.value_or(Engine::HttpResponse{});
}

std::vector<std::string> NetTest::PartFiles(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.find(".part-") != std::string::npos) out.push_back(it->path().string());
    }
    return out;
}

std::string NetTest::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void NetTest::WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

int NetTest::ClosedPort() {
    return FreeLoopbackPort();
}

}  // namespace Lumora::Testing
