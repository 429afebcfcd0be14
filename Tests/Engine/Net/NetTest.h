#pragma once

#include "Engine/Net/CurlHttpClient.h"
#include "Engine/Net/LoopbackServer.h"
#include "Tests/Support/EngineTest.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Lumora::Testing {

// A fresh runtime, a loopback server and a client bound to the runtime's main loop. The client goes before the
// runtime, as the contract asks.
class NetTest : public EngineTest {
public:
    // Every file in the folder whose name contains ".part-".
    static std::vector<std::string> PartFiles(const std::filesystem::path& folder);
    static std::string ReadFile(const std::filesystem::path& path);
    static void WriteFile(const std::filesystem::path& path, const std::string& text);
    // A port on 127.0.0.1 that nobody listens on.
    static int ClosedPort();

protected:
    void SetUp() override;
    void TearDown() override;

    Engine::CurlHttpClient& Client() { return *_client; }
    void MakeClient(Engine::CurlHttpClientOptions options = {});
    void DestroyClient() { _client.reset(); }

    // Steps frames, each after a moment of real time, until `done`; the bound only keeps a broken build from
    // hanging the suite.
    bool Pump(const std::function<bool()>& done, int maxFrames = 30000);
    // Sends and pumps until the callback has run.
    Engine::HttpResponse Fetch(Engine::HttpRequest request);
    Engine::HttpResponse Fetch(Engine::IHttpClient& client, Engine::HttpRequest request);

    Engine::LoopbackServer Server;

private:
    std::unique_ptr<Engine::CurlHttpClient> _client;
};

}  // namespace Lumora::Testing
