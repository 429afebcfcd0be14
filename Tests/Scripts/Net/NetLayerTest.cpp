/*
 * Gives network tests an HTTP client of their own: it registers either a scripted fake or a real
 * curl client as the current one and points the configured addresses at the host that client talks
 * to. SetUp registers the recording shell, a test then picks its client before sending anything,
 * and Settle or Pump runs frames until the replies have been delivered. TearDown takes the pieces
 * down again while the runtime, on whose main loop the clients were built, still exists.
 */
#include "Tests/Scripts/Net/NetLayerTest.h"

#include "Engine/Net/IHttpClient.h"
#include "Engine/Platform/Settings.h"
#include "Scripts/Config/HttpsConfig.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace Lumora::Testing {

size_t RecordingShell::Count(const std::string& call) const {
    return static_cast<size_t>(std::count(Calls.begin(), Calls.end(), call));
}

void NetLayerTest::SetUp() {
    EngineTest::SetUp();
    ShellBoxes::SetCurrent(&Shell);
}

void NetLayerTest::TearDown() {
    // Unregistering comes first, so the current-client pointer never refers to a freed object.
    Engine::IHttpClient::SetCurrent(nullptr);
    _curl.reset();
    _fake.reset();
    if (Server) Server->Stop();
    ShellBoxes::SetCurrent(nullptr);
    EngineTest::TearDown();
}

Engine::FakeHttpClient& NetLayerTest::UseFake() {
    _fake = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
    Engine::IHttpClient::SetCurrent(_fake.get());
    PointBackendAt("https://backend.test");
    return *_fake;
}

Engine::LoopbackServer& NetLayerTest::UseLoopback() {
    Server = std::make_unique<Engine::LoopbackServer>();
    EXPECT_TRUE(Server->Start());
    Engine::CurlHttpClientOptions options;
    options.LogRequests = false;
    _curl = std::make_unique<Engine::CurlHttpClient>(Rt().GetMainLoop(), options);
    Engine::IHttpClient::SetCurrent(_curl.get());
    PointBackendAt(Server->BaseUrl());
    return *Server;
}

bool NetLayerTest::Pump(const std::function<bool()>& done, int maxFrames) {
    return Rt().RunUntil(
        [&] {
            if (done()) return true;
            // Loopback replies travel through real sockets, so frames alone could use up maxFrames
            // before the bytes arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        maxFrames);
}

void NetLayerTest::Settle() {
    if (_curl) {
        EXPECT_TRUE(Pump([&] { return _curl->PendingCount() == 0; }));
    }
    // Ends delivered in the last drain may start awaiting routines that resume a frame later.
    RunFrames(3);
}

void NetLayerTest::PointBackendAt(const std::string& base) {
    Engine::Settings settings;
    settings.BackendBase = base;
    settings.ContentBase = base;
    settings.ContentFallbackBase = base;
    settings.StatisticsEndpoint = base + "/logstores/varnel/track?APIVersion=0.6.0&";
    HttpsConfig::Apply(settings);
}

std::string NetLayerTest::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool NetLayerTest::Exists(const std::string& path) {
    // With an error code the lookup reports false on a failure instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::vector<std::string> NetLayerTest::FilesBelow(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // A missing folder sets ec and gives an empty list. Results are bare file names, sorted
    // because directory order is unspecified.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) out.push_back(it->path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace Lumora::Testing
