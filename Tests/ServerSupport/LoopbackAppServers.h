#pragma once

#include "Engine/Assets/PackageManifest.h"
#include "Engine/Core/MainLoop.h"
#include "Server/LumoraServer.h"
#include "Tests/ServerSupport/AppConnection.h"
#include "Tests/ServerSupport/CapturedSms.h"
#include "Tests/ServerSupport/HttpReply.h"
#include "Tests/ServerSupport/RecordingHttpClient.h"
#include "Tests/Support/TempDir.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Lumora::Testing {

// The app's servers in the test's process on a loopback port: the backend (its codes captured by a CapturedSms)
// and/or the content server over a temporary content tree, into which packages are published with a signing key
// made for the test; and the app's end of them (AppConnection). A screen fixture holds one and calls its steps
// where its set-up needs them: Publish, Start, PointApp, Connect; then Disconnect before the runtime goes.
class LoopbackAppServers {
public:
    struct Options {
        bool Backend = true;
        bool Content = true;
        // 0: any free port; the first start picks it and later starts keep it.
        int Port = 0;
        // Requests that may block at once; 0 keeps the server's default.
        int Threads = 0;
        // The course seed file; "" takes the one that ships with the server.
        std::string Seed;
        // "PHONE:PASSWORD" of an account the backend creates at start.
        std::string DevAccount;
        // The app's error reports go to this server (its statistics collector keeps them) instead of the default
        // endpoint.
        bool ReportErrorsHere = false;
        // Connect puts a RecordingHttpClient in front of the real client.
        bool RecordRequests = false;
    };
    // One scene of a package and the asset archives it loads.
    struct PackageScene {
        std::string Path;
        std::vector<std::vector<uint8_t>> Archives;
    };

    explicit LoopbackAppServers(Options options);
    ~LoopbackAppServers();
    LoopbackAppServers(const LoopbackAppServers&) = delete;
    LoopbackAppServers& operator=(const LoopbackAppServers&) = delete;

    // The temporary folder everything lives in; a test may keep files of its own there (a seed).
    const std::filesystem::path& Folder() const { return _dir.Path(); }
    std::filesystem::path ContentRoot() const { return _dir.Path() / "content"; }
    // Where the app looks for a package: <root>/Lumora/Package/<platform>/<version>/<name>.
    std::filesystem::path PackageFolder(const std::string& package) const;
    const Engine::PackageSigner::KeyPair& Keys() const { return _keys; }

    // Publishes one version of `package` with each scene and its archives.
    void Publish(const std::string& package, const std::string& version, const std::vector<PackageScene>& scenes);
    // Publishes version "v1" of `package` with the scenes at `scenePaths`, each one archive naming its scene.
    void PublishScenes(const std::string& package, const std::vector<std::string>& scenePaths);
    // An archive of text assets, e.g. {{"Title.txt", "hello"}}.
    static std::vector<uint8_t> Archive(const std::vector<std::pair<std::string, std::string>>& texts);

    // Starts the server (again, on the same port and storage, after Stop). A gtest assertion when it fails.
    void Start();
    void Stop();
    Server::LumoraServer& Server() { return *_server; }
    int Port() const { return _port; }
    // "http://127.0.0.1:PORT".
    std::string Url() const;
    CapturedSms& Sms() { return *_sms; }
    // POSTs `body` to the backend path ("/login") as a plain client, not the app, would.
    HttpReply Post(const std::string& path, const nlohmann::json& body) const;

    // Points the app's settings at the roles served: the backend, the content bases and the package key.
    void PointApp() const;
    // Installs the real HTTP client on `loop` as the current client (behind the recorder when asked for).
    void Connect(Engine::MainLoop& loop);
    void Disconnect();
    // What the app sent; with RecordRequests only.
    RecordingHttpClient& Recorder() const { return _app.Recorder(); }

private:
    Options _options;
    TempDir _dir;
    Engine::PackageSigner::KeyPair _keys;
    std::shared_ptr<CapturedSms> _sms;
    std::unique_ptr<Server::LumoraServer> _server;
    int _port = 0;
    AppConnection _app;
};

}  // namespace Lumora::Testing
