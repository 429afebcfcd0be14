/*
 * Starts a lumora-server process for a test, optionally puts nginx in front of it, and points the
 * app in this process at the result. StartServer picks the ports, writes a course seed that names
 * the public address, waits until the server accepts connections and only then opens the app's
 * connection. TearDown undoes this from the app inwards, and it also copes with a start that
 * stopped halfway.
 */
#include "Tests/App/RealServerFixture.h"

#include "Engine/Core/Scene.h"
#include "Engine/Render/Screen.h"
#include "HotUpdate/HotUpdateScenes.h"
#include "Scripts/View/BootScenes.h"
#include "Tests/ServerSupport/CheckoutContent.h"
#include "Tests/Support/Ports.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace Lumora::Testing {

namespace {

// Replaces whatever Register the stage carried. It works on the stage before the base class is
// constructed, because SceneTest takes the finished stage in its constructor.
SceneTest::Stage WithEveryScene(SceneTest::Stage stage) {
    stage.Register = [] {
        RegisterBootScenes();
        RegisterHotUpdateScenes();
    };
    return stage;
}

}  // namespace

RealServerTest::RealServerTest()
    : RealServerTest(Stage{.Width = Engine::Screen::kDefaultWidth, .Height = Engine::Screen::kDefaultHeight}) {}

RealServerTest::RealServerTest(Stage stage) : SceneTest(WithEveryScene(std::move(stage))) {}

// The app closes first, so it is no longer using the servers when they stop, and nginx goes before
// the server behind it. The base comes last because the app was opened on its main loop. _server
// may be null if StartServer was not called or gave up early.
void RealServerTest::TearDown() {
    _app.Close();
    _nginx.reset();
    if (_server) _server->Terminate();
    _server.reset();
    SceneTest::TearDown();
}

// The assertions and the skip return from this function only, not from the test that called it, so
// a caller must check for a failure or skip before it goes on.
void RealServerTest::StartServer(const std::string& devAccount, ContentFrom from) {
    const int port = FreeLoopbackPort();
    // With nginx the app sees a second port: if the server listens on 40001 and nginx on 40002,
    // base names 40002. Without nginx both are the same port.
    const int front = from == ContentFrom::Nginx ? FreeLoopbackPort() : port;
    const std::string base = "http://127.0.0.1:" + std::to_string(front);
    const CheckoutContent& content = CheckoutContent::Get();
    ASSERT_TRUE(content.Ok()) << content.Error();
    // The course seed's media point at whoever serves the content.
    const std::string seed = (_dir.Path() / "courses.json").string();
    ASSERT_TRUE(content.WriteSeed(base, seed)) << "cannot write the course seed for " << base;

    ChildProcess::Options child;
    child.Stdout = ChildProcess::Output::Discard;
    if (!devAccount.empty()) child.Environment.push_back("LUMORA_SERVER_DEV_ACCOUNT=" + devAccount);
    std::vector<std::string> argv = {LUMORA_SERVER_BINARY,
                                     "--backend",
                                     "--data",
                                     (_dir.Path() / "server").string(),
                                     "--seed",
                                     seed,
                                     "--listen",
                                     "127.0.0.1:" + std::to_string(port),
                                     "--sms-console"};
    if (from == ContentFrom::Server) argv.insert(argv.end(), {"--content", content.Dir()});
    _server = std::make_unique<ChildProcess>(std::move(argv), child);
    ASSERT_TRUE(_server->Started()) << "lumora-server could not be run";
    // Started() does not mean listening, so the port is polled every 20 ms for up to 20 seconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!LoopbackAccepts(port)) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "lumora-server did not start";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (from == ContentFrom::Nginx) {
        if (NginxFront::Binary().empty()) GTEST_SKIP() << "skipped: nginx is not installed";
        _nginx = std::make_unique<NginxFront>();
        std::string error;
        ASSERT_TRUE(_nginx->Start(_dir.Path() / "nginx", front, {port}, content.Dir(), error)) << error;
    }

    AppConnection::Point({.Backend = base, .Content = base, .PackagePublicKey = content.PublicKeyHex()});
    _app.Open(Rt().GetMainLoop(), false);
}

std::string RealServerTest::PackageVersion(const std::string& package) const {
    return CheckoutContent::Get().PackageVersion(package);
}

}  // namespace Lumora::Testing
