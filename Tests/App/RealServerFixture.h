#pragma once

#include <memory>
#include <string>

#include "Tests/ServerSupport/AppConnection.h"
#include "Tests/ServerSupport/ChildProcess.h"
#include "Tests/Support/SceneTest.h"
#include "Tests/Support/TempDir.h"
#include "Tools/Content/ContentBuilder.h"

namespace Lumora::Testing {

// The app in this process against the real lumora-server binary (backend and content roles) serving the
// checkout's content, built by the content builder into a temporary folder; the app's settings point at it
// and the real HTTP client is installed. The boot scene and every HotUpdate scene are registered.
class RealServerTest : public SceneTest {
protected:
    // The screen the engine starts with.
    RealServerTest();
    // `stage` without its registration: every scene is registered.
    explicit RealServerTest(Stage stage);

    void TearDown() override;

    // `devAccount` ("PHONE:PASSWORD", may be empty) reaches the server through its environment.
    void StartServer(const std::string& devAccount = "");
    std::string PackageVersion(const std::string& package) const;

    // The checkout's content for a server at `contentBase`, written into `outDir` and signed with the key: the one
    // place the suite builds it.
    static Lumora::Content::ContentBuildResult BuildCheckoutContent(const std::string& outDir,
                                                                    const std::string& contentBase,
                                                                    const std::string& secretKeyHex);

    Lumora::Content::ContentBuildResult Built;

private:
    TempDir _dir;
    std::unique_ptr<ChildProcess> _server;
    AppConnection _app;
};

}  // namespace Lumora::Testing
