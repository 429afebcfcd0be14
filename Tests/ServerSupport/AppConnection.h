#pragma once

#include "Engine/Core/MainLoop.h"
#include "Engine/Net/CurlHttpClient.h"
#include "Tests/ServerSupport/RecordingHttpClient.h"

#include <memory>
#include <string>

namespace Lumora::Testing {

// The app's end of a test's servers: its settings pointed at them, and the real HTTP client (behind a recorder
// when a test reads the requests) installed as the current client. Close it before the runtime whose main
// loop the client uses goes.
class AppConnection {
public:
    // What the app is pointed at; an empty field keeps the app's default.
    struct Targets {
        std::string Backend;
        // The main and the fallback content base.
        std::string Content;
        // Where error reports go.
        std::string Statistics;
        std::string PackagePublicKey;
    };

    AppConnection() = default;
    ~AppConnection();
    AppConnection(const AppConnection&) = delete;
    AppConnection& operator=(const AppConnection&) = delete;

    // The app's settings: the defaults with the targets over them.
    static void Point(const Targets& targets);

    void Open(Engine::MainLoop& loop, bool record);
    // Takes the client out again (no current client) and destroys it.
    void Close();

    // The recorder in front of the real client; only after Open(loop, true).
    RecordingHttpClient& Recorder() const { return *_recorder; }

private:
    std::unique_ptr<Engine::CurlHttpClient> _curl;
    std::unique_ptr<RecordingHttpClient> _recorder;
};

}  // namespace Lumora::Testing
