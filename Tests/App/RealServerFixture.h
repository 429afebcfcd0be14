#pragma once

#include "Tests/ServerSupport/AppConnection.h"
#include "Tests/ServerSupport/ChildProcess.h"
#include "Tests/ServerSupport/NginxFront.h"
#include "Tests/Support/SceneTest.h"
#include "Tests/Support/TempDir.h"

#include <memory>
#include <string>

namespace Lumora::Testing {

// The app in this process against the real lumora-server binary (backend and content roles) serving the
// checkout's content (built once per run, see CheckoutContent) with its own copy of the course seed; the app's
// settings point at it and the real HTTP client is installed. The boot scene and every HotUpdate scene are
// registered.
class RealServerTest : public SceneTest {
protected:
    // The screen the engine starts with.
    RealServerTest();
    // `stage` without its registration: every scene is registered.
    explicit RealServerTest(Stage stage);

    void TearDown() override;

    // Who serves the content tree: lumora-server's content role, or nginx in front of a backend-only server as
    // the "At scale" deployment runs it (the app then talks to nginx only).
    enum class ContentFrom { Server, Nginx };
    // `devAccount` ("PHONE:PASSWORD", may be empty) reaches the server through its environment.
    void StartServer(const std::string& devAccount = "", ContentFrom content = ContentFrom::Server);
    std::string PackageVersion(const std::string& package) const;

private:
    TempDir _dir;
    std::unique_ptr<ChildProcess> _server;
    std::unique_ptr<NginxFront> _nginx;
    AppConnection _app;
};

}  // namespace Lumora::Testing
