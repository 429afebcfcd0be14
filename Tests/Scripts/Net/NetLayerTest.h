#pragma once

#include "Engine/Net/CurlHttpClient.h"
#include "Engine/Net/FakeHttpClient.h"
#include "Engine/Net/LoopbackServer.h"
#include "Scripts/Control/ShellBoxes.h"
#include "Tests/Support/EngineTest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {

// Writes down every call the network layer makes on the shell, in order.
class RecordingShell : public IShellBoxes {
public:
    std::vector<std::string> Calls;

    void OpenNotReachable() override { Calls.push_back("NotReachable"); }
    void WaitLoadActiveSet(bool visible) override { Calls.push_back(visible ? "Spinner:on" : "Spinner:off"); }
    void OpenLoginExpired() override { Calls.push_back("LoginExpired"); }
    void OpenDateRequest() override { Calls.push_back("DateRequest"); }
    void ShowLogText(const std::string& text, double seconds) override {
        Calls.push_back("LogText");
        LogTexts.push_back(text);
        LogSeconds.push_back(seconds);
    }

    // The shell's other parts are not what these suites watch (a toast is checked in the log).
    void StatusBarTip(const std::string&) override {}
    void LoadScenePanelSet(bool) override {}
    bool LoadingScene() const override { return false; }
    void SetVersionProgressInfo(const std::string&, const std::string&, float) override {}
    void PackageLogError(const std::string&, const std::string&) override {}
    void OpenGameTime() override {}
    void LoginExpiredPanelSet() override {}
    void InitGlobalConfig() override {}

    std::vector<std::string> LogTexts;
    std::vector<double> LogSeconds;
    size_t Count(const std::string& call) const;
};

// A fresh engine with the recording shell registered and either a scripted client (UseFake) or the real client
// against a loopback server on 127.0.0.1 (UseLoopback). The client goes before the runtime.
class NetLayerTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Engine::FakeHttpClient& UseFake();
    Engine::LoopbackServer& UseLoopback();

    // Frames, each after a moment of real time, until `done`; false when it never came.
    bool Pump(const std::function<bool()>& done, int maxFrames = 20000);
    // Frames until the client has nothing in flight (the loopback client) or one drain (the fake).
    void Settle();

    // The backend base with "/app" pointing at the loopback server (or "https://backend.test" for the fake).
    void PointBackendAt(const std::string& base);
    static std::string ReadFile(const std::string& path);
    static bool Exists(const std::string& path);
    static std::vector<std::string> FilesBelow(const std::string& folder);

    RecordingShell Shell;
    std::unique_ptr<Engine::LoopbackServer> Server;

private:
    std::unique_ptr<Engine::FakeHttpClient> _fake;
    std::unique_ptr<Engine::CurlHttpClient> _curl;
};

}  // namespace Lumora::Testing
