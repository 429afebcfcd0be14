#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets/PackageManifest.h"
#include "Engine/Net/CurlHttpClient.h"
#include "Server/LumoraServer.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/TempDir.h"

namespace Lumora::Testing {

// A runtime whose app settings point at a content server on a loopback port, serving a temporary content tree,
// with the real HTTP client installed. Packages are written into the tree with a key made for the test.
class ContentServerTest : public EngineTest {
public:
    void SetUp() override;
    void TearDown() override;

    // Starts (or starts again, on the same port) the content server.
    void StartServer();
    void StopServer();

    std::filesystem::path ContentRoot() const { return _content.Path(); }
    // Where the app looks for a package: <root>/Lumora/Package/<platform>/<version>/<name>.
    std::filesystem::path PackageFolder(const std::string& package) const;
    // Publishes one version of `package`: each scene path with its archives (AssetArchive bytes).
    void Publish(const std::string& package, const std::string& version,
                 const std::vector<std::pair<std::string, std::vector<std::vector<uint8_t>>>>& scenes);
    // An archive of text assets, e.g. {{"Title.txt", "hello"}}.
    static std::vector<uint8_t> Archive(const std::vector<std::pair<std::string, std::string>>& texts);


    Engine::PackageSigner::KeyPair Keys;
    std::unique_ptr<Engine::CurlHttpClient> Http;
    std::unique_ptr<Server::LumoraServer> Server;
    int Port = 0;

private:
    TempDir _content;
};

}  // namespace Lumora::Testing
