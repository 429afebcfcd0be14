/*
 * Publishes signed packages into a temporary folder, serves that folder and the backend from one
 * server object, and turns the app towards it. Addresses are built from _port, so with Port 0 a
 * Start has to come before PointApp and Post. The folder, the key pair, the port and the captured
 * codes belong to this object rather than to the server, so they outlast a Stop and the next
 * Start.
 */
#include "Tests/ServerSupport/LoopbackAppServers.h"

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/PackageWriter.h"
#include "Scripts/Tools/UtilityTool.h"

#include <gtest/gtest.h>

namespace Lumora::Testing {

LoopbackAppServers::LoopbackAppServers(Options options)
    : _options(std::move(options)), _keys(Engine::PackageSigner::Generate()), _port(_options.Port) {
    if (_options.Backend) _sms = std::make_shared<CapturedSms>();
    // The content server refuses to start without its tree, even an empty one.
    if (_options.Content) std::filesystem::create_directories(ContentRoot());
}

LoopbackAppServers::~LoopbackAppServers() {
    // The app's client goes before the server it talks to.
    Disconnect();
    Stop();
}

std::filesystem::path LoopbackAppServers::PackageFolder(const std::string& package) const {
    return ContentRoot() / "Lumora" / "Package" / UtilityTool::PlatformUtility::GetPlatform() /
           UtilityTool::PlatformUtility::GetVersion() / package;
}

void LoopbackAppServers::Publish(const std::string& package, const std::string& version,
                                 const std::vector<PackageScene>& scenes) {
    Engine::PackageWriter writer(package, version, UtilityTool::PlatformUtility::GetVersion());
    for (const PackageScene& scene : scenes) writer.AddScene(scene.Path, scene.Archives);
    std::string error;
    // ASSERT_TRUE returns from this function alone; after a failure the caller runs on unless it
    // checks for one.
    ASSERT_TRUE(writer.Write(PackageFolder(package).string(), _keys.secretKeyHex, &error)) << error;
}

void LoopbackAppServers::PublishScenes(const std::string& package, const std::vector<std::string>& scenePaths) {
    std::vector<PackageScene> scenes;
    // The path doubles as content: a scene "Home" gets one archive whose scene.txt reads "Home",
    // which tells the scenes' archives apart.
    for (const std::string& path : scenePaths) scenes.push_back({path, {Archive({{"scene.txt", path}})}});
    Publish(package, "v1", scenes);
}

std::vector<uint8_t> LoopbackAppServers::Archive(const std::vector<std::pair<std::string, std::string>>& texts) {
    Engine::AssetArchiveWriter writer;
    for (const auto& [name, text] : texts) writer.AddText(name, text);
    return writer.Build();
}

void LoopbackAppServers::Start() {
    Server::ServerSettings settings;
    settings.Backend = _options.Backend;
    if (_options.Content) settings.ContentDir = ContentRoot().string();
    settings.Host = "127.0.0.1";
    settings.Port = _port;
    settings.DataDir = (_dir.Path() / "server").string();
    settings.Seed = _options.Seed.empty() ? LUMORA_SERVER_SEED : _options.Seed;
    settings.RequestLog = false;
    if (_options.Threads > 0) settings.Threads = _options.Threads;
    settings.DevAccount = _options.DevAccount;
    Server::ServerParts parts;
    parts.Sms = _sms;
    // A server still running must let go of the port and the data folder before the new one takes
    // them.
    Stop();
    _server = std::make_unique<Server::LumoraServer>(settings, parts);
    std::string error;
    ASSERT_TRUE(_server->Start(error)) << error;
    // If a first start with Port 0 gets 40123, _port becomes 40123 and the next Start asks for it
    // again.
    _port = _server->Port();
}

void LoopbackAppServers::Stop() {
    if (_server) _server->Stop();
    _server.reset();
}

std::string LoopbackAppServers::Url() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

HttpReply LoopbackAppServers::Post(const std::string& path, const nlohmann::json& body) const {
    // "/login" is sent to "/app/login".
    return PostRaw(_port, "/app" + path, body.dump());
}

void LoopbackAppServers::PointApp() const {
    AppConnection::Targets targets;
    if (_options.Backend) targets.Backend = Url();
    if (_options.Content) {
        targets.Content = Url();
        // The key pair is generated for each object, so the app needs this public key to match the
        // packages signed here.
        targets.PackagePublicKey = _keys.publicKeyHex;
    }
    if (_options.ReportErrorsHere) targets.Statistics = Url() + "/logstores/varnel/track?APIVersion=0.6.0&";
    AppConnection::Point(targets);
}

void LoopbackAppServers::Connect(Engine::MainLoop& loop) {
    _app.Open(loop, _options.RecordRequests);
}

void LoopbackAppServers::Disconnect() {
    _app.Close();
}

}  // namespace Lumora::Testing
