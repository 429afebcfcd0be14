#pragma once

#include "Tests/ServerSupport/LoopbackAppServers.h"
#include "Tests/Support/EngineTest.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {

// A runtime whose app settings point at a content server on a loopback port, serving a temporary content tree,
// with the real HTTP client installed. Packages are written into the tree with a key made for the test.
class ContentServerTest : public EngineTest {
public:
    void SetUp() override;
    void TearDown() override;

    // Starts (or starts again, on the same port) the content server.
    void StartServer();
    void StopServer() { Servers().Stop(); }

    LoopbackAppServers& Servers() { return *_servers; }
    std::filesystem::path PackageFolder(const std::string& package) const { return _servers->PackageFolder(package); }
    // Publishes one version of `package`: each scene path with its archives (AssetArchive bytes).
    void Publish(const std::string& package, const std::string& version,
                 const std::vector<LoopbackAppServers::PackageScene>& scenes) {
        _servers->Publish(package, version, scenes);
    }
    static std::vector<uint8_t> Archive(const std::vector<std::pair<std::string, std::string>>& texts) {
        return LoopbackAppServers::Archive(texts);
    }

private:
    std::unique_ptr<LoopbackAppServers> _servers;
};

}  // namespace Lumora::Testing
