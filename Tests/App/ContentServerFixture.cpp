#include "Tests/App/ContentServerFixture.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/PackageWriter.h"
#include "Engine/Net/IHttpClient.h"
#include "Engine/Platform/Settings.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Tools/UtilityTool.h"

namespace Lumora::Testing {

void ContentServerTest::SetUp() {
    EngineTest::SetUp();
    Keys = Engine::PackageSigner::Generate();
    StartServer();
    Engine::CurlHttpClientOptions options;
    options.LogRequests = false;
    Http = std::make_unique<Engine::CurlHttpClient>(Rt().GetMainLoop(), options);
    Engine::IHttpClient::SetCurrent(Http.get());
}

void ContentServerTest::TearDown() {
    Engine::IHttpClient::SetCurrent(nullptr);
    Http.reset();
    StopServer();
    EngineTest::TearDown();
}

void ContentServerTest::StartServer() {
    Server::ServerSettings settings;
    settings.ContentDir = _content.Str();
    settings.Port = Port;
    settings.RequestLog = false;
    Server = std::make_unique<Server::LumoraServer>(settings);
    std::string error;
    ASSERT_TRUE(Server->Start(error)) << error;
    Port = Server->Port();
    Engine::Settings app = Engine::Settings::Defaults();
    app.ContentBase = Server->Url();
    app.ContentFallbackBase = Server->Url();
    app.PackagePublicKey = Keys.publicKeyHex;
    HttpsConfig::Apply(app);
}

void ContentServerTest::StopServer() {
    if (Server) Server->Stop();
    Server.reset();
}

std::filesystem::path ContentServerTest::PackageFolder(const std::string& package) const {
    return _content.Path() / "Lumora" / "Package" / UtilityTool::PlatformUtility::GetPlatform() /
           UtilityTool::PlatformUtility::GetVersion() / package;
}

void ContentServerTest::Publish(
    const std::string& package, const std::string& version,
    const std::vector<std::pair<std::string, std::vector<std::vector<uint8_t>>>>& scenes) {
    Engine::PackageWriter writer(package, version, UtilityTool::PlatformUtility::GetVersion());
    for (const auto& [path, archives] : scenes) writer.AddScene(path, archives);
    std::string error;
    ASSERT_TRUE(writer.Write(PackageFolder(package).string(), Keys.secretKeyHex, &error)) << error;
}

std::vector<uint8_t> ContentServerTest::Archive(const std::vector<std::pair<std::string, std::string>>& texts) {
    Engine::AssetArchiveWriter writer;
    for (const auto& [name, text] : texts) writer.AddText(name, text);
    return writer.Build();
}

}  // namespace Lumora::Testing
