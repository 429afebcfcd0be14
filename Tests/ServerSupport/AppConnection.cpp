/*
 * Resets the app's settings to the defaults plus a test's addresses, and puts the HTTP client in
 * place as the current one for just as long as the client objects held here exist.
 */
#include "Tests/ServerSupport/AppConnection.h"

#include "Engine/Net/IHttpClient.h"
#include "Engine/Platform/Settings.h"
#include "Scripts/Config/HttpsConfig.h"

namespace Lumora::Testing {

AppConnection::~AppConnection() {
    Close();
}

void AppConnection::Point(const Targets& targets) {
    // Starts from the defaults, so targets of an earlier call don't carry over.
    Engine::Settings app = Engine::Settings::Defaults();
    if (!targets.Backend.empty()) app.BackendBase = targets.Backend;
    if (!targets.Content.empty()) app.ContentBase = app.ContentFallbackBase = targets.Content;
    if (!targets.Statistics.empty()) app.StatisticsEndpoint = targets.Statistics;
    if (!targets.PackagePublicKey.empty()) app.PackagePublicKey = targets.PackagePublicKey;
    HttpsConfig::Apply(app);
}

void AppConnection::Open(Engine::MainLoop& loop, bool record) {
    Close();
    Engine::CurlHttpClientOptions options;
    options.LogRequests = false;
    _curl = std::make_unique<Engine::CurlHttpClient>(loop, options);
    if (record) _recorder = std::make_unique<RecordingHttpClient>(*_curl);
    Engine::IHttpClient::SetCurrent(record ? static_cast<Engine::IHttpClient*>(_recorder.get()) : _curl.get());
}

void AppConnection::Close() {
    if (!_curl) return;
    // The recorder was built on the curl client, so it is destroyed first, and by then neither is
    // the current client.
    Engine::IHttpClient::SetCurrent(nullptr);
    _recorder.reset();
    _curl.reset();
}

}  // namespace Lumora::Testing
