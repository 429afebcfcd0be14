#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The app's settings: one JSON file, then LUMORA_<FIELD> environment overrides (backendBase is
// LUMORA_BACKEND_BASE; webPageLinks takes a JSON object). Defaults point at the local embedded servers and
// hold no secret. protectedStorageKey is a secret: it is never logged, not even on a parse problem.
class Settings {
public:
    std::string BackendBase = "http://127.0.0.1:8470";
    std::string ContentBase = "http://127.0.0.1:8470";
    // May be plain http to any host: package files fetched from it are checked against the signed manifest,
    // so a tampering network can only make a download fail.
    std::string ContentFallbackBase = "http://127.0.0.1:8470";
    std::string StatisticsEndpoint = "http://127.0.0.1:8470/logstores/varnel/track?APIVersion=0.6.0&";
    std::string ServiceUrl = "http://127.0.0.1:8470/service";
    std::map<std::string, std::string> WebPageLinks;
    // The scheme in-app web pages navigate to for their messages to the app ("lumora://action?key=000"); never a
    // scheme that loads something.
    std::string WebViewMessageScheme = "lumora";
    std::string PackagePublicKey;
    // Empty: the system's certificate authorities.
    std::string CaFile;
    // Empty: the device services' default data folder.
    std::string DataFolder;
    std::string LogLevel = "info";
    std::string ProtectedStorageKey;
    // Empty: detect; otherwise "none", "carrier" or "lan".
    std::string ForceReachability;
    std::string AppVersion = "1.0.0";

    using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

    static Settings Defaults();
    // A missing file gives the defaults; a malformed one gives the defaults and logs the file and the error.
    static Settings Load(const std::string& path);

    void ApplyEnvironment();
    void ApplyEnvironment(const EnvironmentLookup& lookup);

    // One message per problem; the caller refuses to start when there is any.
    std::vector<std::string> Validate() const;

    // Any top-level value of the file by its JSON key: strings as they are, other values as JSON text.
    // Known fields answer with their current value (after environment overrides).
    std::string Get(const std::string& key, const std::string& def = "") const;

    // "backendBase" -> "LUMORA_BACKEND_BASE".
    static std::string EnvironmentName(std::string_view field);

private:
    std::map<std::string, std::string> _extras;
};

}  // namespace Engine
